// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/helpdialog.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "fonts/utf8.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

HelpDialog::HelpDialog(QWidget *parent, const QString &picturesFolder)
    : QDialog(parent)
    , m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(fromUtf8(kHelpTitle));
    m_text->setObjectName(QStringLiteral("helpText"));
    m_text->setAccessibleName(fromUtf8(kHelpTitle));
    m_text->setHtml(fromUtf8(kHelpText).arg(picturesFolder.toHtmlEscaped()));
    // Tab leaves the text for the button instead of being typed into nothing.
    m_text->setTabChangesFocus(true);
    m_text->setOpenLinks(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);

    // Wide enough for a key's line, tall enough for most of the text.
    const QFontMetrics metrics = m_text->fontMetrics();
    resize(metrics.averageCharWidth() * 90, metrics.height() * 46);
    m_text->setFocus();
}

QString HelpDialog::text() const
{
    return m_text->toPlainText();
}

} // namespace ui
