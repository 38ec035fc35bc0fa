// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "fonts/fonts.h"
#include "drawing/chorddiagram.h"
#include "drawing/texts.h"
#include "model/imageindex.h"
#include "testwindow.h"
#include "model/termentry.h"
#include "ui/form1.h"

namespace {

struct Window : ui::testing::TestWindow {
    QStringList pictures(const QTemporaryDir &dir) const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    }
};

int powMod(int base, int exponent, int modulus)
{
    long long result = 1 % modulus;
    for (int i = 0; i < exponent; ++i)
        result = result * base % modulus;
    return static_cast<int>(result);
}

} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void pointCounts_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("chords");
        QTest::addColumn<bool>("message");

        QTest::newRow("empty") << QString() << true << false << false;
        QTest::newRow("not a number") << QStringLiteral("abc") << true << false << false;
        QTest::newRow("minus one") << QStringLiteral("-1") << true << false << false;
        QTest::newRow("smallest") << QStringLiteral("-32768") << true << false << false;
        QTest::newRow("largest") << QStringLiteral("32767") << true << true << false;
        QTest::newRow("one too many") << QStringLiteral("32768") << false << false << true;
        QTest::newRow("exponent form") << QStringLiteral("1e9") << false << false << true;
        QTest::newRow("hexadecimal minus one") << QStringLiteral("&HFFFF") << true << false << false;
        QTest::newRow("blanks between digits") << QStringLiteral(" 1 8 0 ") << true << true << false;
        // A pasted carriage return ends the number: 0 points, only the circle.
        QTest::newRow("carriage return first") << QStringLiteral("\r180") << true << false << false;
        // A Chinese input method's digits; they drew an empty circle.
        QTest::newRow("full-width digits") << QStringLiteral("２００") << true << true << false;
        QTest::newRow("full-width one too many") << QStringLiteral("３２７６８") << false << false << true;
    }

    void fullWidthDigitsDrawAsTheirAsciiForms()
    {
        Window typed;
        typed.setCount(QStringLiteral("２００"));
        typed.drawDoubling();
        Window ascii;
        ascii.setCount(QStringLiteral("200"));
        ascii.drawDoubling();
        QCOMPARE(typed.form->canvas().image(), ascii.form->canvas().image());
    }

    void pointCounts()
    {
        QFETCH(QString, count);
        QFETCH(bool, drawn);
        QFETCH(bool, chords);
        QFETCH(bool, message);

        Window w;
        w.enterTerm(0, {"2", "1"});
        w.setCount(count);
        const QImage blank = w.form->canvas().image();
        w.click("Command1");

        QCOMPARE(w.form->isDrawn(), drawn);
        QCOMPARE(w.button("savep")->isEnabled(), drawn);
        QCOMPARE(w.dialogs.messages.size(), size_t(message ? 1 : 0));
        if (message)
            QCOMPARE(w.dialogs.messages[0], std::string(drawing::kPointCountOutOfRange));
        QCOMPARE(w.form->canvas().image() != blank, drawn);
        if (drawn) {
            Window circleOnly;
            circleOnly.setCount(QStringLiteral("0"));
            circleOnly.drawDoubling();
            QCOMPARE(w.form->canvas().image() != circleOnly.form->canvas().image(), chords);
        }
    }

    void termAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("message");

        QTest::newRow("empty") << QString() << QStringLiteral("y=") << false;
        QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("y=") << false;
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("y=") << false;
        QTest::newRow("minus zero") << QStringLiteral("-0") << QStringLiteral("y=") << false;
        QTest::newRow("too large") << QStringLiteral("99999") << QStringLiteral("y=") << true;
        QTest::newRow("exponent form too large") << QStringLiteral("1e5") << QStringLiteral("y=") << true;
        QTest::newRow("half rounds to even") << QStringLiteral("2.5") << QStringLiteral("y= 2x") << false;
        QTest::newRow("hexadecimal largest") << QStringLiteral("&H7FFF") << QStringLiteral("y= 32767x") << false;
        // Full-width forms, as a Chinese input method types them; "３" was dropped.
        QTest::newRow("full-width three") << QStringLiteral("３") << QStringLiteral("y= 3x") << false;
        QTest::newRow("full-width minus one and a half") << QStringLiteral("－１．５") << QStringLiteral("y=-2x") << false;
        QTest::newRow("full-width hexadecimal") << QStringLiteral("＆Ｈ１０") << QStringLiteral("y= 16x") << false;
    }

    void termAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, formula);
        QFETCH(bool, message);

        Window w;
        w.dialogs.answers = {answer.toStdString(), "1"};
        w.click(w.termButton(0));
        QCOMPARE(w.formula(), formula);
        QCOMPARE(w.form->terms().committed().size(), size_t(formula == QStringLiteral("y=") ? 0 : 1));
        QCOMPARE(w.dialogs.messages.size(), size_t(message ? 1 : 0));
        if (message)
            QCOMPARE(w.dialogs.messages[0], std::string(model::kValueOutOfRange));
    }

    void exponentialsKeepExactResiduesOnTheLargestCircle()
    {
        for (int base : {2, 3}) {
            Window w;
            w.enterTerm(1, {"1", base == 2 ? "2" : "3"});
            for (int x : {31, 64, 1024, 20000, 32767})
                QCOMPARE(model::f(w.form->terms().committed(), static_cast<std::int16_t>(x), 32767),
                    powMod(base, x, 32767) + 1);
            w.setCount(QStringLiteral("32767"));
            w.click("Command1");
            QVERIFY(w.form->isDrawn());
            QVERIFY(w.dialogs.messages.empty());
        }
    }

    void savingWhereNothingCanBeWrittenLosesNothing()
    {
        Window w;
        w.enterTerm(0, {"2", "1"});
        w.click("Command1");
        w.click("savep");
        QCOMPARE(w.pictures(w.programDir), QStringList{QStringLiteral("Zelvorin 4521.bmp")});
        const QString earlier = w.programDir.filePath(QStringLiteral("Zelvorin 4521.bmp"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray earlierBytes = file.readAll();
        file.close();

        w.services.program = "/no/such/folder";
        w.click("savep");
        QCOMPARE(w.pictures(w.picturesDir).size(), 1);
        QVERIFY(QString::fromStdString(w.dialogs.messages.back())
                    .startsWith(QStringLiteral("图片已保存在") + w.picturesDir.path()));

        w.services.pictures = "/proc/sys";
        w.click("savep");
        QVERIFY(QString::fromStdString(w.dialogs.messages.back()).startsWith(QStringLiteral("图片没有保存")));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlierBytes);
        QVERIFY(w.form->isDrawn());
    }

    void savingTwiceInOneSecondKeepsBothPictures()
    {
        Window w;
        w.services.fractions = {0.5f, 0.5f, 0.25f}; // the second save first meets the taken name
        w.enterTerm(0, {"2", "1"});
        w.click("Command1");
        w.click("savep");
        w.enterTerm(2, {"1"});
        w.click("savep");
        const QStringList expected{QStringLiteral("Zelvorin 2260.bmp"), QStringLiteral("Zelvorin 4521.bmp")};
        QCOMPARE(w.pictures(w.programDir), expected);
        QCOMPARE(w.dialogs.messages.back(),
                 "图片已保存在" + w.programDir.filePath(QStringLiteral("Zelvorin 2260.bmp")).toStdString());
    }
};

QTEST_MAIN(BadInputTest)
#include "badinput_test.moc"
