// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "fonts/fonts.h"
#include "ui/windowframe.h"
#include "testwindow.h"

// Runs on Qt's Wayland platform only (in_weston.sh), once with the title bar
// Qt draws itself and once with QT_WAYLAND_DISABLE_WINDOWDECORATION=1, which
// leaves the window without a frame that Qt knows of, as under a compositor
// that draws its own title bars.
class WaylandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        fonts::installFontSubstitutes();
    }

    void opensMaximisedOnTheWholeScreen()
    {
        ui::testing::TestWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QTRY_VERIFY(w.form->windowHandle()->windowStates() & Qt::WindowMaximized);
        // The compositor's own size for the maximised window, frame included.
        QTRY_COMPARE(w.form->frameGeometry().size(), w.form->screen()->geometry().size());
        QCOMPARE(w.form->canvas().image().size(), w.form->size());
    }

    void circleIsSizedToTheOuterHeight()
    {
        ui::testing::TestWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QTRY_COMPARE(w.form->frameGeometry().size(), w.form->screen()->geometry().size());

        const QMargins frame = w.form->windowHandle()->frameMargins();
        const double outer = w.form->windowHeight() / 15;
        if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
            QCOMPARE(frame, QMargins());
            QCOMPARE(outer, w.form->height() + double(ui::kWaylandTitleBarPixels));
        } else {
            // Qt's title bar is the one counted when there is none.
            QCOMPARE(frame.top(), ui::kWaylandTitleBarPixels);
            QCOMPARE(outer, double(w.form->frameGeometry().height()));
        }
    }
};

QTEST_MAIN(WaylandTest)
#include "wayland_test.moc"
