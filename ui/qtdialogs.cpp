// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qtdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QString>

#include "fonts/utf8.h"
#include "picture/qtprinter.h"
#include "ui/printoptions.h"
#include "ui/saveasdialog.h"
#include "ui/texts.h"
#include "ui/virtualfolder.h"

namespace ui {

using fonts::fromUtf8;

namespace {

QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

} // namespace

void QtDialogs::messageBox(std::string_view text)
{
    // The text and OK, nothing more: no icon.
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(kApplicationTitle), fromUtf8(text), QMessageBox::Ok,
                    m_parent);
    // A short text makes a box so narrow that the title bar, with its icon and
    // buttons, cuts the title down to "To…sa"; keep room for it whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int titleRoom = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 2 + 120;
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    box.exec();
}

std::string QtDialogs::inputBox(std::string_view prompt)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(m_parent, fromUtf8(kApplicationTitle),
                                                 fromUtf8(prompt), QLineEdit::Normal, QString(), &ok);
    // Cancel reads as an empty answer.
    return ok ? answer.toStdString() : std::string();
}

bool QtDialogs::question(std::string_view text)
{
    return QMessageBox::question(m_parent, fromUtf8(kApplicationTitle), fromUtf8(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<drawing::SaveFileAnswer> QtDialogs::saveFileAs(std::string_view proposedName,
                                                             const drawing::ExportOptions &options)
{
    SaveAsDialog dialog(m_parent, m_saveFolder.isEmpty() ? picturesFolder() : m_saveFolder, fromUtf8(proposedName),
                        m_saveDialogSize, options);
    const int result = dialog.exec();
    m_saveDialogSize = dialog.size();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    // A folder the kernel makes up takes no picture: after the failure the
    // dialog comes back in the pictures folder rather than list it again.
    const QString folder = QFileInfo(path).absolutePath();
    m_saveFolder = isVirtualFolder(folder) ? QString() : folder;
    return drawing::SaveFileAnswer{path.toStdString(), dialog.fileType(), dialog.exportOptions()};
}

bool QtDialogs::choosePrinter()
{
    if (!m_printer)
        return false;
    QPrintDialog dialog(&m_printer->device(), m_parent);
    // The picture is one page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    addPrintOptions(dialog, *m_printer);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<drawing::PrintResult> QtDialogs::previewPrint()
{
    if (!m_printer)
        return std::nullopt;
    QPrintPreviewDialog dialog(&m_printer->device(), m_parent);
    // The preview paints each page again as it is zoomed or set up, and
    // last for the print; only then does the dialog close as accepted.
    std::optional<drawing::PrintResult> last;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &last](QPrinter *printer) { last = m_printer->printOn(*printer); });
    addPrintOptions(dialog, *m_printer);
    if (m_parent)
        dialog.resize(m_parent->size() * 4 / 5);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return last;
}

} // namespace ui
