// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "fonts/fonts.h"
#include "drawing/chorddiagram.h"
#include "drawing/texts.h"
#include "model/termentry.h"
#include "ui/form1.h"
#include "model/imageindex.h"
#include "testwindow.h"

using Window = ui::testing::TestWindow;

class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void controlTable_data();
    void controlTable();
    void windowAtStart();
    void windowHeightIsTheOuterHeightInTwips();
    void tabOrder();
    void scrollBarSetsTheBoxButNotTheReverse();
    void enterPressesDrawExceptOnAnotherButton();
    void clearScreen();
    void termEntryBuildsTheFormula_data();
    void termEntryBuildsTheFormula();
    void termEntryAsksAndRefuses();
    void clearFunction();
    void showFunctionTogglesFormulaAndTermButtons();
};

void Form1Test::controlTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    const QString yaHei = fonts::microsoftYaHei();
    const QString courier = QString::fromLatin1(fonts::kCourierNew);
    auto row = [&](const char *name, const char *className, const QString &caption, QRect twips,
                   const QString &family, double points, bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className) << caption << twips
                            << family << points << bold;
    };
    row("savep", "QPushButton", QStringLiteral("保存图片"), {120, 4680, 1455, 495}, yaHei, 12);
    row("Command3", "QPushButton", QStringLiteral("清除函数"), {120, 3480, 1455, 615}, yaHei, 10.5);
    row("showf", "QCheckBox", QStringLiteral("显示函数"), {120, 2640, 1575, 615}, yaHei, 12);
    row("cmdf(2)", "QPushButton", QStringLiteral("c"), {3360, 1200, 495, 495}, yaHei, 9);
    row("cmdf(1)", "QPushButton", QStringLiteral("ab^x"), {2760, 1200, 615, 495}, yaHei, 9);
    row("cmdf(0)", "QPushButton", QStringLiteral("ax^b"), {2160, 1200, 615, 495}, yaHei, 9);
    row("mkindex", "QCheckBox", QStringLiteral("标号"), {120, 2040, 1455, 495}, yaHei, 12);
    row("slow", "QCheckBox", QStringLiteral("观察过程"), {120, 1440, 1455, 495}, yaHei, 12);
    row("dc", "QCheckBox", QStringLiteral("显示圆"), {120, 840, 1335, 495}, yaHei, 12);
    row("Command2", "QPushButton", QStringLiteral("清除屏幕"), {120, 4080, 1455, 615}, yaHei, 10.5);
    row("Command1", "QPushButton", QStringLiteral("Draw"), {120, 5400, 1455, 495}, yaHei, 12, true);
    row("VScroll1", "QScrollBar", QString(), {1800, 240, 255, 4935}, QString(), 0);
    row("Text1", "QLineEdit", QStringLiteral("180"), {480, 240, 1095, 375}, yaHei, 12);
    row("Label2", "QLabel", QStringLiteral("y="), {2160, 120, 12975, 975}, courier, 36, true);
    row("Label1", "QLabel", QStringLiteral("ε："), {120, 240, 495, 375}, yaHei, 12);
}

void Form1Test::controlTable()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);

    Window w;
    QWidget *widget = nullptr;
    if (name.startsWith(QStringLiteral("cmdf(")))
        widget = w.termButton(name.mid(5, 1).toInt());
    else
        widget = w.control(name.toLatin1().constData());
    QVERIFY(widget);
    QVERIFY2(widget->inherits(className.toLatin1().constData()), widget->metaObject()->className());

    QString text;
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        text = button->text();
    else if (auto *label = qobject_cast<QLabel *>(widget))
        text = label->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        text = edit->text();
    QCOMPARE(text, caption);

    QCOMPARE(w.form->logicalDpiX(), 96);
    QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, qRound(twips.width() / 15.0),
                                       qRound(twips.height() / 15.0)));
    if (!family.isEmpty()) {
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
    }
}

void Form1Test::windowAtStart()
{
    Window w;
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Zelvorin"));
    QVERIFY(w.form->windowState() & Qt::WindowMaximized);
    QCOMPARE(w.form->font().family(), QString::fromLatin1(fonts::kCourierNew));
    QCOMPARE(w.form->font().pointSizeF(), 6.75);
    QVERIFY(!w.form->windowIcon().isNull());

    QVERIFY(!w.control("savep")->isEnabled());
    QVERIFY(w.control<QCheckBox>("showf")->isChecked());
    QVERIFY(w.control<QCheckBox>("mkindex")->isChecked());
    QVERIFY(!w.control<QCheckBox>("slow")->isChecked());
    QVERIFY(w.control<QCheckBox>("dc")->isChecked());
    auto *bar = w.control<QScrollBar>("VScroll1");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 1800);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 10);
    QCOMPARE(bar->value(), 180);
    QVERIFY(w.control<QPushButton>("Command1")->isDefault());
    QVERIFY(w.form->terms().committed().empty());
    QVERIFY(!w.form->isDrawn());
}

// Off Wayland the frame is what the platform says it is (wayland_test has
// the title bar Qt does not know of).
void Form1Test::windowHeightIsTheOuterHeightInTwips()
{
    Window w;
    w.form->resize(300, 740);
    QCOMPARE(w.form->windowHeight(), w.form->frameGeometry().height() * 15.0);
}

void Form1Test::tabOrder()
{
    Window w;
    QVERIFY(w.show());
    QCOMPARE(QApplication::focusWidget(), w.control("Text1"));

    const QList<QWidget *> expected{w.control("Text1"),   w.control("VScroll1"), w.control("Command1"),
                                    w.control("Command2"), w.control("dc"),       w.control("slow"),
                                    w.control("mkindex"),  w.termButton(0),       w.termButton(1),
                                    w.termButton(2),       w.control("showf"),    w.control("Command3")};
    // savep comes last but is disabled at start, so the chain wraps past it.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
    w.control("savep")->setEnabled(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.control("savep"));
}

void Form1Test::scrollBarSetsTheBoxButNotTheReverse()
{
    Window w;
    auto *bar = w.control<QScrollBar>("VScroll1");
    auto *box = w.control<QLineEdit>("Text1");

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(box->text(), QStringLiteral("181"));
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(box->text(), QStringLiteral("171"));
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(box->text(), QStringLiteral("0"));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(box->text(), QStringLiteral("1800"));

    box->clear();
    QTest::keyClicks(box, QStringLiteral("42"));
    QCOMPARE(bar->value(), 1800);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(box->text(), QStringLiteral("1799"));
}

void Form1Test::enterPressesDrawExceptOnAnotherButton()
{
    Window w;
    QVERIFY(w.show());

    // Draw with the empty formula answers with its message.
    QTest::keyClick(w.control("Text1"), Qt::Key_Return);
    QCOMPARE(w.dialogs.messages, std::vector<std::string>{std::string(drawing::kNoFunction)});
    QTest::keyClick(w.control("dc"), Qt::Key_Enter);
    QCOMPARE(w.dialogs.messages.size(), size_t(2));

    // On the term button Enter starts a term entry instead.
    w.termButton(2)->setFocus();
    w.dialogs.answers.emplace_back("4");
    QTest::keyClick(w.termButton(2), Qt::Key_Return);
    QCOMPARE(w.formula(), QStringLiteral("y= 4"));
    QCOMPARE(w.dialogs.messages.size(), size_t(2));
}

void Form1Test::clearScreen()
{
    Window w;
    auto *save = w.control<QPushButton>("savep");
    QTest::mouseClick(w.control("Command2"), Qt::LeftButton);
    QVERIFY(!save->isEnabled());

    w.enterTerm(0, {"2", "1"});
    QTest::mouseClick(w.control("Command1"), Qt::LeftButton);
    QVERIFY(w.form->isDrawn());
    QVERIFY(save->isEnabled());
    const QImage drawn = w.form->canvas().image();

    QTest::mouseClick(w.control("Command2"), Qt::LeftButton);
    QVERIFY(!w.form->isDrawn());
    QVERIFY(!save->isEnabled());
    QImage blank(drawn.size(), drawn.format());
    blank.fill(w.form->canvas().background());
    QVERIFY(w.form->canvas().image() != drawn);
    QCOMPARE(w.form->canvas().image(), blank);
}

void Form1Test::termEntryBuildsTheFormula_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("formula");

    QTest::newRow("four terms in a row")
        << QList<int>{0, 1, 2, 0} << QStringList{"2", "1", "3", "2", "-5", "1", "3"}
        << QStringLiteral("y= 2x+ 3* 2^x+-5+x^ 3");
    // How each term's answers become its text is termentry_test's; here,
    // that each button enters its own kind and the label shows the formula.
    QTest::newRow("two powers round to even") << QList<int>{0, 0} << QStringList{"2.5", "3.5", "3.5", "1"}
                                              << QStringLiteral("y= 2x^ 4+ 4x");
}

void Form1Test::termEntryBuildsTheFormula()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, answers);
    QFETCH(QString, formula);

    Window w;
    for (const QString &answer : answers)
        w.dialogs.answers.push_back(answer.toStdString());
    for (int kind : kinds)
        QTest::mouseClick(w.termButton(kind), Qt::LeftButton);
    QCOMPARE(w.formula(), formula);
    QCOMPARE(w.form->terms().committed().size(), size_t(kinds.size()));
    QVERIFY(w.dialogs.messages.empty());
}

void Form1Test::termEntryAsksAndRefuses()
{
    Window w;
    // Cancel on the first question still asks the second; a = 0 is not accepted.
    w.enterTerm(0, {"", "5"});
    const std::vector<std::string> prompts{std::string(model::kPromptA), std::string(model::kPromptB)};
    QCOMPARE(w.dialogs.prompts, prompts);
    QCOMPARE(w.formula(), QStringLiteral("y="));

    w.enterTerm(2, {"0"});
    QCOMPARE(w.dialogs.prompts.back(), std::string(model::kPromptConstant));
    QCOMPARE(w.formula(), QStringLiteral("y="));

    w.enterTerm(0, {"3", "0"});
    QCOMPARE(w.formula(), QStringLiteral("y="));
    QVERIFY(w.form->terms().committed().empty());
    QCOMPARE(model::f(w.form->terms().committed(), 7, 180), 1); // a refused term is no part of the function

    w.enterTerm(0, {"99999"});
    QCOMPARE(w.dialogs.messages, std::vector<std::string>{std::string(model::kValueOutOfRange)});
    QCOMPARE(w.formula(), QStringLiteral("y="));
    QVERIFY(w.form->terms().committed().empty());
    QVERIFY(w.dialogs.messages.size() == 1 && w.dialogs.answers.empty());
}

void Form1Test::clearFunction()
{
    Window w;
    w.enterTerm(0, {"2", "1"});
    QTest::mouseClick(w.control("Command1"), Qt::LeftButton);
    const QImage drawn = w.form->canvas().image();

    QTest::mouseClick(w.control("Command3"), Qt::LeftButton);
    QCOMPARE(w.formula(), QStringLiteral("y="));
    QVERIFY(w.form->terms().committed().empty());
    QVERIFY(!w.form->isDrawn());
    QVERIFY(w.control("savep")->isEnabled());
    QCOMPARE(w.form->canvas().image(), drawn);

    // With the flag clear, Show function does not redraw, and Draw refuses.
    QTest::mouseClick(w.control("showf"), Qt::LeftButton);
    QCOMPARE(w.form->canvas().image(), drawn);
    QTest::mouseClick(w.control("Command1"), Qt::LeftButton);
    QCOMPARE(w.dialogs.messages, std::vector<std::string>{std::string(drawing::kNoFunction)});
    QCOMPARE(w.form->canvas().image(), drawn);
}

void Form1Test::showFunctionTogglesFormulaAndTermButtons()
{
    Window w;
    QVERIFY(w.show());
    auto *check = w.control<QCheckBox>("showf");
    const QList<QWidget *> toggled{w.control("Label2"), w.termButton(0), w.termButton(1), w.termButton(2)};

    w.termButton(1)->hide(); // each control flips from its own state
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
    QCOMPARE(toggled[0]->isVisible(), false);
    QCOMPARE(toggled[1]->isVisible(), false);
    QCOMPARE(toggled[2]->isVisible(), true);
    QCOMPARE(toggled[3]->isVisible(), false);
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(toggled[0]->isVisible(), true);
    QCOMPARE(toggled[2]->isVisible(), false);

    // With a diagram drawn, the toggle redraws it on a clear canvas.
    w.enterTerm(0, {"2", "1"});
    QTest::mouseClick(w.control("Command1"), Qt::LeftButton);
    const QImage once = w.form->canvas().image();
    QTest::mouseClick(w.control("Command1"), Qt::LeftButton); // painting over itself changes nothing
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(w.form->canvas().image(), once);
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
