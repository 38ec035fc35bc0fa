#include "ui/qtdialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>

#include "canvas/fonts.h"

namespace ui {

using canvas::fromUtf8;

void QtDialogs::messageBox(std::string_view text)
{
    // The text and OK, nothing more: no icon.
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), fromUtf8(text), QMessageBox::Ok,
                    m_parent);
    box.exec();
}

std::string QtDialogs::inputBox(std::string_view prompt)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(m_parent, QString::fromLatin1(kApplicationTitle),
                                                 fromUtf8(prompt), QLineEdit::Normal, QString(), &ok);
    // Cancel reads as an empty answer.
    return ok ? answer.toStdString() : std::string();
}

} // namespace ui
