// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scripteduser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTickMilliseconds = 50;
// One minute for each step: 60 * 1000 / 50 gives 1200 ticks.
constexpr int kStepLimitTicks = 60 * 1000 / kTickMilliseconds;

void say(const QString &text)
{
    std::fprintf(stderr, "scripted user: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

bool onScreen(const QWidget *widget)
{
    // A null pointer counts as not on screen, so a failed cast can be passed straight in.
    // isVisible() is already true once show() was called; isExposed() also waits for the window
    // system to show the window. Only a widget with its own window handle can pass, which is why
    // this is asked of windows and dialogs, not of buttons.
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

// By mouse: a key event would crash Qt's Wayland plugin where the
// compositor has no keyboard. Posted, since a click that opens a modal dialog
// returns only when the dialog closes, and a timer does not fire again while
// its own tick is still running.
void click(QWidget *widget)
{
    QMetaObject::invokeMethod(
        widget, [widget] { QTest::mouseClick(widget, Qt::LeftButton); }, Qt::QueuedConnection);
}

} // namespace

ScriptedUser::ScriptedUser(QObject *parent)
    : QObject(parent)
{
    m_pause = qEnvironmentVariableIntValue("SCRIPTED_USER_PAUSE_MS");
    m_saveAfter = qEnvironmentVariable("SCRIPTED_USER_SAVE_AFTER");
    connect(&m_timer, &QTimer::timeout, this, &ScriptedUser::tick);
    m_timer.start(kTickMilliseconds);
}

void ScriptedUser::advance(Step next)
{
    // Starting the count again gives the next step its own full minute and its own pause.
    m_step = next;
    m_ticksOnStep = 0;
}

QWidget *ScriptedUser::find(const char *name, const QString &caption) const
{
    // Without a caption the first child of that name is taken. With one, it must also be a button
    // showing exactly that text, which tells buttons sharing a name apart. Null when none fits.
    for (QWidget *widget : m_window->findChildren<QWidget *>(QString::fromLatin1(name))) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (caption.isEmpty() || (button && button->text() == caption))
            return widget;
    }
    return nullptr;
}

bool ScriptedUser::answer(QWidget *modal, const QString &text, Step next)
{
    auto *dialog = qobject_cast<QInputDialog *>(modal);
    // The step stays as it is, so tick() asks again 50 ms later, until the dialog is there.
    if (!onScreen(dialog))
        return false;
    QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    dialog->setTextValue(text);
    say(QStringLiteral("answers %1").arg(text));
    // The step moves on before the posted click can run, so no later tick answers the same dialog
    // twice.
    advance(next);
    click(ok);
    return true;
}

void ScriptedUser::tick()
{
    if (m_step == Step::Done)
        return;
    // The pause counts towards this limit too. _Exit ends the program at once with status 3,
    // without destructors, even from inside a dialog's event loop.
    if (++m_ticksOnStep > kStepLimitTicks) {
        say(QStringLiteral("gave up waiting at step %1").arg(int(m_step)));
        std::_Exit(3);
    }
    // SCRIPTED_USER_PAUSE_MS slows each step down, to watch or take screenshots.
    if (m_ticksOnStep * kTickMilliseconds < m_pause)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    switch (m_step) {
    case Step::FindWindow:
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("Form1") && onScreen(widget))
                m_window = widget;
        // A window found but not yet maximized is looked for again on the next tick.
        if (!m_window || !m_window->isMaximized())
            return;
        advance(Step::EnterTerm);
        return;
    case Step::EnterTerm:
        if (modal)
            return;
        advance(Step::AnswerA);
        click(find("cmdf", QStringLiteral("ax^b")));
        return;
    case Step::AnswerA:
        answer(modal, QStringLiteral("2"), Step::AnswerB);
        return;
    case Step::AnswerB:
        answer(modal, QStringLiteral("1"), Step::Draw);
        return;
    case Step::Draw:
        if (modal)
            return;
        advance(Step::Report);
        click(find("Command1"));
        return;
    case Step::Report: {
        // savep becoming enabled is the sign that the drawing is there to be saved.
        if (modal || !find("savep")->isEnabled())
            return;
        // With the frame at (100, 100) and the client area at (104, 130) this is (4, 30).
        const QPoint origin = m_window->geometry().topLeft() - m_window->frameGeometry().topLeft();
        say(QStringLiteral("window %1 %2 %3 %4 %5")
                .arg(m_window->width())
                .arg(m_window->height())
                .arg(m_window->frameGeometry().height())
                .arg(origin.x())
                .arg(origin.y()));
        advance(Step::Save);
        return;
    }
    case Step::Save:
        // SCRIPTED_USER_SAVE_AFTER names a file to wait for, so that the
        // screen can be looked at before Save.
        if (!m_saveAfter.isEmpty() && !QFileInfo::exists(m_saveAfter))
            return;
        advance(Step::ConfirmMessage);
        click(find("savep"));
        return;
    case Step::ConfirmMessage:
        if (auto *box = qobject_cast<QMessageBox *>(modal); onScreen(box)) {
            say(QStringLiteral("message %1").arg(box->text()));
            advance(Step::Close);
            click(box->button(QMessageBox::Ok));
        }
        return;
    case Step::Close:
        if (modal)
            return;
        // Set before close(), so that any tick that still comes returns at once.
        advance(Step::Done);
        say(QStringLiteral("closes the window"));
        m_window->close();
        return;
    case Step::Done:
        return;
    }
}
