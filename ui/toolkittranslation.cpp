// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/toolkittranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>

namespace ui {

ToolkitTranslation::ToolkitTranslation()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    m_installed = m_translator.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                  QCoreApplication::installTranslator(&m_translator);
    // The application only posts the change; delivered now, windows that
    // already exist are worded in Chinese before they are next shown.
    if (m_installed)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ToolkitTranslation::~ToolkitTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    QLocale::setDefault(m_previousLocale);
}

} // namespace ui
