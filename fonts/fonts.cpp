// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace fonts {

QString microsoftYaHei()
{
    return QStringLiteral("微软雅黑");
}

QFont windowFont()
{
    QFont font(QString::fromLatin1(kCourierNew));
    font.setPointSizeF(6.75);
    return font;
}

void installFontSubstitutes()
{
    // Liberation Mono has Courier New's metrics, so text keeps its width.
    QFont::insertSubstitutions(QString::fromLatin1(kCourierNew),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(microsoftYaHei(),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Zen Hei")});
}

} // namespace fonts
