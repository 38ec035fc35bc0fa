#include "ui/qtservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QTime>

namespace ui {

float RepeatableRandom::next()
{
    constexpr std::uint32_t kMask = (1u << 24) - 1;
    m_state = (m_state * 1140671485u + 12820163u) & kMask;
    return static_cast<float>(m_state) / static_cast<float>(1u << 24);
}

void QtServices::pause(int milliseconds)
{
    if (m_beforePause)
        m_beforePause();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

float QtServices::secondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

std::string QtServices::programDirectory()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
}

std::string QtServices::picturesDirectory()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty() || !QDir().mkpath(pictures))
        return {};
    return QDir::toNativeSeparators(pictures).toStdString();
}

} // namespace ui
