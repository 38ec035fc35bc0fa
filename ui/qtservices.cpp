// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qtservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <climits>
#include <unistd.h>

namespace ui {

float RepeatableRandom::next()
{
    constexpr std::uint32_t kMask = (1u << 24) - 1;
    m_state = (m_state * 1140671485u + 12820163u) & kMask;
    return static_cast<float>(m_state) / static_cast<float>(1u << 24);
}

QtServices::QtServices(QWidget *window, std::function<void()> beforePause)
    : m_beforePause(std::move(beforePause))
    , m_busy(window)
{
}

void QtServices::pause(int milliseconds)
{
    if (m_beforePause)
        m_beforePause();
    if (!m_busy.isActive()) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    // Not ExcludeUserInputEvents: on X11 that also holds back the window
    // manager's close request until the drawing ends. BusyInputFilter drops the
    // input instead.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

float QtServices::secondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

std::string QtServices::programDirectory()
{
    // As bytes: a folder whose name is not in the locale's encoding has no
    // QString, and applicationDirPath() is then empty.
    std::string executable(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= executable.size())
        return {};
    executable.resize(static_cast<std::size_t>(length));
    const std::size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : executable.substr(0, slash);
}

std::string QtServices::picturesDirectory()
{
    // Made, if need be, by the picture store, which can say why it could not.
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).toStdString();
}

std::string QtServices::homeDirectory()
{
    return QFile::encodeName(QDir::homePath()).toStdString();
}

} // namespace ui
