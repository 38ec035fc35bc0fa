// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/businputfilter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

// What a user does to a window, as opposed to what the window system asks
// of it (paint, expose, move, resize, focus, hover).
bool isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        // A move with a button held drags (a scroll bar's thumb, a selection);
        // without one it only hovers.
        return static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

} // namespace

BusyInputFilter::BusyInputFilter(QWidget *window)
    : m_window(window)
{
    Q_ASSERT(m_window && m_window->isWindow());
}

BusyInputFilter::~BusyInputFilter()
{
    if (m_active)
        end();
}

void BusyInputFilter::begin()
{
    Q_ASSERT(!m_active);
    m_active = true;
    m_stopRequested = false;
    m_quitRequested = false;
    QCoreApplication::instance()->installEventFilter(this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void BusyInputFilter::end()
{
    Q_ASSERT(m_active);
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::instance()->removeEventFilter(this);
    m_active = false;
}

drawing::Interruption BusyInputFilter::interruption() const
{
    if (!m_active)
        return drawing::Interruption::None;
    if (m_quitRequested)
        return drawing::Interruption::Quit;
    if (m_stopRequested)
        return drawing::Interruption::Stop;
    return drawing::Interruption::None;
}

bool BusyInputFilter::isAimedAtWindow(QObject *receiver) const
{
    // Input reaches the window's QWindow first, then the widget under it.
    if (receiver == m_window->windowHandle())
        return true;
    // Shortcuts are delivered to QShortcut objects, children of a widget.
    for (QObject *object = receiver; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget *>(object)->window() == m_window;
    return false;
}

bool BusyInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && (watched == m_window || watched == m_window->windowHandle())) {
        // Refused for now; the window closes itself once the drawing has returned.
        m_quitRequested = true;
        event->ignore();
        return true;
    }
    if (!isUserInput(event) || !isAimedAtWindow(watched))
        return false;
    if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        m_stopRequested = true;
    // An accepted override keeps a shortcut from firing on this key.
    event->accept();
    return true;
}

} // namespace ui
