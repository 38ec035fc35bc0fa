// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/printoptions.h"

#include <QChildEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "fonts/utf8.h"
#include "picture/qtprinter.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

namespace {

// Waits for the preview's print dialog to be polished, just before it first
// shows, which is the first moment it is whole.
class PreviewPrintDialogWatch : public QObject
{
public:
    PreviewPrintDialogWatch(QPrintPreviewDialog &preview, picture::QtPrinter &printer)
        : QObject(&preview)
        , m_printer(printer)
    {
        // ChildPolished is sent to the parent, so the filter sits on the preview rather than on a
        // print dialog that does not exist yet.
        preview.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto *dialog = qobject_cast<QPrintDialog *>(static_cast<QChildEvent *>(event)->child());
            // The cast gives null for other children, and the search keeps a dialog polished again
            // from getting a second tab.
            if (dialog && !dialog->findChild<PrintOptionsTab *>())
                addPrintOptions(*dialog, m_printer);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    picture::QtPrinter &m_printer;
};

} // namespace

PrintOptionsTab::PrintOptionsTab(picture::QtPrinter &printer, QWidget *parent)
    : QWidget(parent)
    , m_printer(printer)
    , m_lineWidth(new QComboBox(this))
{
    // The print dialog uses this title as the tab's caption, so it is set before setOptionTabs().
    setWindowTitle(fromUtf8(kPrintOptionsTab));
    m_lineWidth->setObjectName(QStringLiteral("lineWidth"));
    for (std::string_view choice : kLineWidthChoices)
        m_lineWidth->addItem(fromUtf8(choice));
    // The index is the enumerator's value, here and in apply(), so kLineWidthChoices must keep the
    // order of PrintLineWidth.
    m_lineWidth->setCurrentIndex(static_cast<int>(printer.lineWidth()));
    auto *layout = new QFormLayout(this);
    layout->addRow(fromUtf8(kLineWidthLabel), m_lineWidth);
}

void PrintOptionsTab::apply()
{
    m_printer.setLineWidth(static_cast<picture::PrintLineWidth>(m_lineWidth->currentIndex()));
}

void addPrintOptions(QPrintDialog &dialog, picture::QtPrinter &printer)
{
    auto *tab = new PrintOptionsTab(printer);
    // The tab is made without a parent and is taken over by the dialog here.
    dialog.setOptionTabs({tab});
    // Cancelling never reaches apply(), so the printer keeps its former width.
    QObject::connect(&dialog, &QDialog::accepted, tab, &PrintOptionsTab::apply);
}

void addPrintOptions(QPrintPreviewDialog &preview, picture::QtPrinter &printer)
{
    // Not leaked: the watch makes itself a child of the preview and is deleted with it.
    new PreviewPrintDialogWatch(preview, printer);
}

} // namespace ui
