// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <utility>

#include "fonts/fonts.h"
#include "drawing/services.h"
#include "testwindow.h"
#include "ui/form1.h"
#include "ui/qtservices.h"

using drawing::Interruption;

namespace {

enum class Command { Draw, Save, ShowFunction };

// The window's own services, whose pauses serve events, with pictures kept
// in temporary folders. Counts the pauses, and runs `duringPause` in the
// third, when the slow drawing is well under way.
class LiveServices : public drawing::Services
{
public:
    std::unique_ptr<ui::QtServices> qt; // made once the window exists
    std::string program;
    std::string pictures;
    int pauses = 0;
    std::function<void()> duringPause;

    void beginSlowDrawing() override { qt->beginSlowDrawing(); }
    void endSlowDrawing() override { qt->endSlowDrawing(); }
    Interruption interruption() const override { return qt->interruption(); }
    void pause(int milliseconds) override
    {
        if (++pauses == 3 && duringPause)
            std::exchange(duringPause, {})();
        qt->pause(milliseconds);
    }
    float secondsSinceMidnight() override { return 9042.0f; }
    float randomFraction() override { return 0.5f; }
    std::string programDirectory() override { return program; }
    std::string picturesDirectory() override { return pictures; }
    std::string homeDirectory() override { return {}; }
};

// A shown window on the live services, y = 2x on 30 points drawn once
// quickly, slow drawing then switched on: a slow Draw pauses 30 times, 3 s.
struct LiveWindow {
    QTemporaryDir programDir;
    QTemporaryDir picturesDir;
    drawing::testing::ScriptedDialogs dialogs;
    LiveServices services;
    std::unique_ptr<ui::Form1> form;

    LiveWindow()
    {
        services.program = programDir.path().toStdString();
        services.pictures = picturesDir.path().toStdString();
        form = std::make_unique<ui::Form1>(&dialogs, &services);
        services.qt = std::make_unique<ui::QtServices>(form.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        dialogs.answers = {"2", "1"};
        QTest::mouseClick(button("cmdf"), Qt::LeftButton); // the first is cmdf(0), "ax^b"
        control<QLineEdit>("Text1")->setText(QStringLiteral("30"));
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QTest::mouseClick(control("slow"), Qt::LeftButton);
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    // The button `name`; of the term buttons, "ax^b".
    QPushButton *button(const char *name) const
    {
        for (QPushButton *b : form->findChildren<QPushButton *>(QString::fromLatin1(name)))
            if (qstrcmp(name, "cmdf") != 0 || b->text() == QLatin1String("ax^b"))
                return b;
        return nullptr;
    }
    // Draw, running `during` in its third pause; returns how long Draw took.
    qint64 drawWhile(const std::function<void()> &during)
    {
        services.pauses = 0;
        services.duringPause = during;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        return timer.elapsed();
    }
    // The centre of a control, in the window's coordinates.
    QPoint centreOf(const char *name) const
    {
        QWidget *widget = control(name);
        return widget->mapTo(form.get(), widget->rect().center());
    }
};

struct Snapshot {
    QImage picture;
    QString count;
    int bar;
    QString formula;
    bool numbering, slow, circle, formulaShown, formulaVisible, saveEnabled;

    explicit Snapshot(const LiveWindow &w)
        : picture(w.form->canvas().image())
        , count(w.control<QLineEdit>("Text1")->text())
        , bar(w.control<QScrollBar>("VScroll1")->value())
        , formula(w.control<QLabel>("Label2")->text())
        , numbering(w.control<QCheckBox>("mkindex")->isChecked())
        , slow(w.control<QCheckBox>("slow")->isChecked())
        , circle(w.control<QCheckBox>("dc")->isChecked())
        , formulaShown(w.control<QCheckBox>("showf")->isChecked())
        , formulaVisible(w.control("Label2")->isVisible())
        , saveEnabled(w.control("savep")->isEnabled())
    {}
    bool operator==(const Snapshot &) const = default;
};

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Interruption)

class SlowDrawingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void interruptedCommands_data();
    void interruptedCommands();
    void inputDuringASlowDrawIsDroppedAndEscapeStopsIt();
    void closingDuringASlowDrawClosesTheWindowAtOnce();
};

void SlowDrawingTest::interruptedCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Interruption>("interruption");
    QTest::newRow("Draw, Escape") << Command::Draw << Interruption::Stop;
    QTest::newRow("Draw, closed") << Command::Draw << Interruption::Quit;
    QTest::newRow("Save, Escape") << Command::Save << Interruption::Stop;
    QTest::newRow("Save, closed") << Command::Save << Interruption::Quit;
    QTest::newRow("Show function, Escape") << Command::ShowFunction << Interruption::Stop;
    QTest::newRow("Show function, closed") << Command::ShowFunction << Interruption::Quit;
}

// What the window is left with when its command's slow Draw is interrupted:
// Escape ends only the Draw, a close ends the window and shows nothing more.
void SlowDrawingTest::interruptedCommands()
{
    QFETCH(Command, command);
    QFETCH(Interruption, interruption);

    ui::testing::TestWindow w;
    QVERIFY(w.show());
    w.setCount(QStringLiteral("12"));
    w.click("slow");
    w.drawDoubling();
    QCOMPARE(w.services.pauses.size(), size_t(12));
    w.services.interruptAt = 12 + 5;
    w.services.interruptWith = interruption;

    const char *control = command == Command::Draw ? "Command1" : command == Command::Save ? "savep" : "showf";
    w.click(control);

    const bool closed = interruption == Interruption::Quit;
    QCOMPARE(w.services.pauses.size(), size_t(12 + 5));
    QCOMPARE(w.form->isVisible(), !closed);
    QVERIFY(w.form->isDrawn());
    QVERIFY(w.control("savep")->isEnabled());
    QCOMPARE(QFile::exists(w.programFile("Zelvorin 4521.bmp")), command == Command::Save);
    std::vector<std::string> messages;
    if (command == Command::Save && !closed)
        messages.push_back("图片已保存在" + w.programFile("Zelvorin 4521.bmp").toStdString());
    QCOMPARE(w.dialogs.messages, messages);
    QCOMPARE(w.control("Label2")->isVisibleTo(w.form.get()), command != Command::ShowFunction);
}

void SlowDrawingTest::inputDuringASlowDrawIsDroppedAndEscapeStopsIt()
{
    LiveWindow w;
    QGuiApplication::clipboard()->clear();
    const Snapshot before(w);
    QVERIFY(before.saveEnabled);
    const size_t prompts = w.dialogs.prompts.size();
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool focusKept = false;
    bool menuOpened = true;
    w.drawWhile([&] {
        if (const QCursor *busy = QGuiApplication::overrideCursor())
            cursor = busy->shape();
        // The way the window system delivers: to the window, then on to a
        // control, which a press would also give the focus.
        QWidget *const focus = QApplication::focusWidget(); // Draw, just clicked
        QWindow *window = w.form->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, w.centreOf("Command2"));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        focusKept = QApplication::focusWidget() == focus;
        // Straight to the controls.
        for (const char *name : {"Command2", "Command3", "mkindex", "dc", "showf", "slow", "VScroll1", "savep"})
            QTest::mouseClick(w.control(name), Qt::LeftButton);
        QTest::mouseClick(w.button("cmdf"), Qt::LeftButton);
        QTest::mouseDClick(w.control("Text1"), Qt::LeftButton);
        QTest::keyClicks(w.control("Text1"), QStringLiteral("9"));
        QTest::keyClick(w.control("Text1"), Qt::Key_Backspace);
        QTest::keyClick(w.control("VScroll1"), Qt::Key_PageDown);
        QTest::keyClick(w.control("mkindex"), Qt::Key_Space);
        QTest::keyClick(w.control("Command1"), Qt::Key_Return);
        QTest::keyClick(w.control("Command1"), Qt::Key_Tab);
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
        // The picture's menu, by mouse and by key.
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(w.form->width() / 2, w.form->height() / 2));
        QTest::keyClick(window, Qt::Key_Menu);
        QTest::keyClick(w.control("Text1"), Qt::Key_F10, Qt::ShiftModifier);
        menuOpened = w.form->findChild<QMenu *>(QStringLiteral("pictureMenu"))->isVisible();
        QWidget *bar = w.control("VScroll1");
        QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        QTest::keyClick(window, Qt::Key_Escape);
    });

    QVERIFY(w.dialogs.messages.empty());
    QVERIFY(QDir(w.programDir.path()).isEmpty());
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    QCOMPARE(w.dialogs.prompts.size(), prompts);
    // The stopped Draw painted over the same diagram; nothing was cleared.
    QVERIFY(Snapshot(w) == before);
    QVERIFY(focusKept);
    QVERIFY(!menuOpened);
    QVERIFY(w.form->isVisible());
    // Escape stopped the drawing in the pause it came in.
    QCOMPARE(w.services.pauses, 3);
    QCOMPARE(cursor, Qt::WaitCursor);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // The window takes input again.
    QTest::mouseClick(w.control("mkindex"), Qt::LeftButton);
    QVERIFY(!w.control<QCheckBox>("mkindex")->isChecked());
}

void SlowDrawingTest::closingDuringASlowDrawClosesTheWindowAtOnce()
{
    LiveWindow w;
    QTest::mouseClick(w.control("Command2"), Qt::LeftButton); // clear: not drawn
    const qint64 elapsed = w.drawWhile([&] { w.form->windowHandle()->close(); });

    // Closed in the pause the close came in, not after the drawing's 3 s;
    // and, generously, well before a hung window would be noticed.
    QCOMPARE(w.services.pauses, 3);
    QVERIFY2(elapsed < 30000, qPrintable(QString::number(elapsed) + " ms from the start of Draw"));
    QVERIFY(!w.form->isVisible());
    QVERIFY(!w.form->isDrawn());
    QVERIFY(!w.control("savep")->isEnabled());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(w.dialogs.messages.empty());
}

QTEST_MAIN(SlowDrawingTest)
#include "slowdrawing_test.moc"
