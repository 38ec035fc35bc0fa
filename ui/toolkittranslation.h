// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QTranslator>

namespace ui {

// Qt's own texts in Chinese, like the rest of the program, for as long as
// this exists: the boxes' 确定 and 取消, the Save As and print dialogs, the
// question about replacing a file. The default locale becomes Chinese too, so
// dates and numbers that Qt words take the Chinese form. Without Debian's
// translations Qt's texts simply stay in English.
class ToolkitTranslation
{
public:
    ToolkitTranslation();
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation &) = delete;
    ToolkitTranslation &operator=(const ToolkitTranslation &) = delete;

    bool isInstalled() const { return m_installed; }

private:
    QTranslator m_translator;
    QLocale m_previousLocale;
    bool m_installed = false;
};

} // namespace ui
