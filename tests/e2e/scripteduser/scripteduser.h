// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// Plays a user in the program it is loaded into: enters y = 2x, presses
// Draw and then Save, closes the message and then the window. Each step
// waits for what it needs on screen; the steps inside a modal dialog run in
// the dialog's own event loop. Progress goes to standard error as
// "scripted user: ..." lines, among them the window's client width and
// height, outer height and the client area's offset in its frame, once drawn.
class ScriptedUser : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedUser(QObject *parent = nullptr);

private:
    enum class Step { FindWindow, EnterTerm, AnswerA, AnswerB, Draw, Report, Save, ConfirmMessage, Close, Done };

    void tick();
    void advance(Step next);
    bool answer(QWidget *modal, const QString &text, Step next);
    QWidget *find(const char *name, const QString &caption = {}) const;

    QTimer m_timer;
    Step m_step = Step::FindWindow;
    int m_ticksOnStep = 0;
    int m_pause = 0; // milliseconds before each step
    QString m_saveAfter;
    QPointer<QWidget> m_window;
};
