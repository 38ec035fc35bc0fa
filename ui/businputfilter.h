// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include "drawing/services.h"

class QEvent;
class QWidget;

namespace ui {

// Keeps a window from acting on input while it is busy, yet lets it repaint
// and answer the desktop: an application-wide event filter, installed only
// from begin() to end(), drops the input aimed at the window and its
// controls. Escape and the window's close request are dropped too, but
// noted, for interruption() to report. A busy cursor shows meanwhile.
class BusyInputFilter : public QObject
{
    Q_OBJECT

public:
    // `window` is the top-level widget and must outlive this.
    explicit BusyInputFilter(QWidget *window);
    ~BusyInputFilter() override;

    // Both are called once per busy spell, in that order; begin forgets
    // what an earlier spell noted.
    void begin();
    void end();
    bool isActive() const { return m_active; }
    drawing::Interruption interruption() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isAimedAtWindow(QObject *receiver) const;

    QWidget *m_window;
    bool m_active = false;
    bool m_stopRequested = false;
    bool m_quitRequested = false;
};

} // namespace ui
