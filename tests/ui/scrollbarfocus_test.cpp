// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "fonts/fonts.h"
#include "testwindow.h"

using Window = ui::testing::TestWindow;

// Compares pictures of a scroll bar grabbed before, during and after it has the focus, so that the
// focus must be visible and must leave no trace. Each data row gives the focus in its own way, and
// both rows then take it away with Tab.
class ScrollBarFocusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void theFocusedScrollBarLooksFocused_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::newRow("by Tab") << Qt::TabFocusReason;
        // The arrow keys work after a click too, so it shows then as well.
        QTest::newRow("by a click") << Qt::MouseFocusReason;
    }

    void theFocusedScrollBarLooksFocused()
    {
        QFETCH(Qt::FocusReason, reason);

        Window w;
        QVERIFY(w.show());
        auto *bar = w.control<QScrollBar>("VScroll1");
        const QImage unfocused = bar->grab().toImage();

        // Tab goes to whatever has the focus now, so this row also needs the bar to come next in
        // the tab order. The other row only sets the focus: a real click could move the slider,
        // which would change the picture by itself.
        if (reason == Qt::TabFocusReason)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            bar->setFocus(reason);
        QTRY_VERIFY(bar->hasFocus());
        const QImage focused = bar->grab().toImage();
        QVERIFY(focused != unfocused);

        QTest::keyClick(bar, Qt::Key_Tab);
        QTRY_VERIFY(!bar->hasFocus());
        QCOMPARE(bar->grab().toImage(), unfocused);
    }
};

QTEST_MAIN(ScrollBarFocusTest)
#include "scrollbarfocus_test.moc"
