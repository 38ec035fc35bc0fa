// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/aboutdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

#include "fonts/utf8.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

// Builds the dialog, with the icon beside a rich-text label and a Close button below, and gives
// the label's text in plain form through text(). The constructor also uses text() for the
// accessible description, so the label must be filled before that is set.
AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(fromUtf8(kAboutTitle));

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/zelvorin.png")).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    m_text->setObjectName(QStringLiteral("aboutText"));
    // One arg() call fills both places, so a "%1" inside a value would not be replaced in turn.
    m_text->setText(fromUtf8(kAboutText).arg(QStringLiteral(ZELVORIN_VERSION), QString::fromLatin1(qVersion())));
    m_text->setWordWrap(true);
    // Selectable by keyboard, and so focusable: a screen reader reads it first.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, because setting those changes a QLabel's focus policy.
    m_text->setFocusPolicy(Qt::StrongFocus);
    // Wide enough for about 60 characters: at an average of 7 pixels, 420.
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 60);
    m_text->setAccessibleName(fromUtf8(kAboutTitle));
    m_text->setAccessibleDescription(text());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *content = new QHBoxLayout;
    content->addWidget(icon);
    content->addWidget(m_text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addWidget(buttons);
    m_text->setFocus();
}

QString AboutDialog::text() const
{
    // Parsing the label's markup drops the tags and decodes the entities.
    QTextDocument document;
    document.setHtml(m_text->text());
    return document.toPlainText();
}

} // namespace ui
