// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "fonts/fonts.h"
#include "testwindow.h"
#include "ui/form1.h"

namespace {

// Shown, since shortcuts and focus need a real window.
struct Window : ui::testing::TestWindow {
    Window() { QVERIFY(show()); }
    QString picture() const { return programFile("Zelvorin 4521.bmp"); }
};

// Widest run of ink along row y of the picture.
int thickestRun(const QImage &image, int y, QColor ink)
{
    int widest = 0;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = image.pixelColor(x, y) == ink ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void ctrlSSavesOnlyWhileSaveIsEnabled()
    {
        Window w;
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!QFile::exists(w.picture()));
        QVERIFY(w.dialogs.messages.empty());

        w.drawDoubling();
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(w.picture()));
        QCOMPARE(w.dialogs.messages.back(), "图片已保存在" + w.picture().toStdString());
    }

    void ctrlCCopiesThePictureButLeavesSelectedTextToTheBox()
    {
        Window w;
        w.drawDoubling();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w.button("Command1"), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image(), ui::testing::stampedPicture(*w.form));

        auto *box = w.form->findChild<QLineEdit *>(QStringLiteral("Text1"));
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("180"));

        box->deselect();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image(), ui::testing::stampedPicture(*w.form));
    }

    // Run with QT_SCALE_FACTOR=2: the picture has the screen's own pixels.
    void drawsAndSavesAtDeviceResolution()
    {
        Window w;
        const qreal ratio = w.form->devicePixelRatioF();
        if (ratio == 1)
            QSKIP("needs a scaled screen (QT_SCALE_FACTOR=2)");
        const QImage &image = w.form->canvas().image();
        QCOMPARE(image.width(), qRound(w.form->width() * ratio));

        // A vertical line is one device pixel wide.
        canvas::ImageCanvas &canvas = w.form->canvas();
        canvas.clear();
        canvas.line(3000, 300, 3000, 3000);
        QCOMPARE(thickestRun(canvas.image(), 100, canvas.foreground()), 1);
        w.drawDoubling();

        QTest::mouseClick(w.button("savep"), Qt::LeftButton);
        const QImage saved(w.picture(), "BMP");
        QCOMPARE(saved.size(), w.form->canvas().image().size());
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
