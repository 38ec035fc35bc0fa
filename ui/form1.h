// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "canvas/imagecanvas.h"
#include "drawing/exportoptions.h"
#include "drawing/window.h"
#include "model/termlist.h"
#include "picture/qtpicturefiles.h"
#include "picture/qtprinter.h"
#include "ui/saveprogressdialog.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace drawing {
class Dialogs;
class Services;
struct DrawContext;
enum class Interruption;
} // namespace drawing

namespace ui {

class AccessiblePicture;

// The one window: its controls, the state of the run and the handlers.
// `dialogs` and `services` may be given (tests do), otherwise Qt's are used;
// given ones must outlive the window.
class Form1 : public QWidget, public drawing::Window
{
    Q_OBJECT

public:
    explicit Form1(drawing::Dialogs *dialogs = nullptr, drawing::Services *services = nullptr,
                   QWidget *parent = nullptr);
    ~Form1() override;

    canvas::ImageCanvas &canvas() { return m_canvas; }
    // What Print prints on; the print dialog sets it up.
    picture::QtPrinter &printer() { return m_printer; }

    // drawing::Window
    std::string formulaText() const override;
    std::string pointCountText() const override;
    bool numberingOn() const override;
    bool slowOn() const override;
    bool circleOn() const override;
    const model::TermList &terms() const override { return m_terms; }
    double windowHeight() const override;
    bool isDrawn() const override { return m_drawn; }
    void markDrawn() override;
    void toggleFormulaVisibility() override;

public slots:
    void Command1_Click(); // Draw
    void Command2_Click(); // Clear screen
    void Command3_Click(); // Clear function
    void cmdf_Click(int index);
    void showf_Click();
    void savep_Click();
    // Save As: the picture, stamped, to a file of the user's choice.
    void saveAs();
    void VScroll1_Change();
    // Puts the picture, stamped, on the clipboard as Save As would write it
    // with the options last chosen there.
    void copyPicture();
    // Prints the picture, stamped, on the printer the user chooses.
    void printPicture();
    // Shows the page Print would print, from which the user may print.
    void previewPrint();
    // The picture's menu at `globalPos`.
    void showPictureMenu(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    // Save, Save As, Copy, Print and Print preview, each one action: the
    // window's shortcut and the picture menu's entry.
    void createPictureActions();
    void createPictureMenu();
    // The actions above, in the menu's order.
    QList<QAction *> pictureActions() const;
    // Whether there is a picture for Save (savep), Save As, Copy, Print and Print preview to act on.
    void setPictureCommandsEnabled(bool enabled);
    void setFormulaText(const QString &text);
    void Form_Load();
    drawing::DrawContext context();
    // Shows the result of a drawing command; closes the window when it was
    // closed during a slow drawing.
    void finishCommand(drawing::Interruption interruption);
    // Shows what the canvas has changed; at once when `now`, for a drawing
    // that does not return to the event loop.
    void presentCanvas(bool now = false);

    std::unique_ptr<drawing::Dialogs> m_ownDialogs;
    std::unique_ptr<drawing::Services> m_ownServices;
    drawing::Dialogs *m_dialogs;
    drawing::Services *m_services;

    model::TermList m_terms;
    bool m_drawn = false;
    canvas::ImageCanvas m_canvas;
    SaveProgressDialog m_saveProgress{this};
    picture::QtPictureFiles m_pictures;
    picture::QtPrinter m_printer;
    // The Save As dialog's options, for the rest of the run; Copy uses them too.
    drawing::ExportOptions m_exportOptions;

    QPushButton *m_savep = nullptr;
    QPushButton *m_Command3 = nullptr;
    QCheckBox *m_showf = nullptr;
    std::array<QPushButton *, 3> m_cmdf{};
    QCheckBox *m_mkindex = nullptr;
    QCheckBox *m_slow = nullptr;
    QCheckBox *m_dc = nullptr;
    QPushButton *m_Command2 = nullptr;
    QPushButton *m_Command1 = nullptr;
    QScrollBar *m_VScroll1 = nullptr;
    QLineEdit *m_Text1 = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_Label1 = nullptr;

    QAction *m_saveAction = nullptr;
    QAction *m_saveAsAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QMenu *m_pictureMenu = nullptr;
    AccessiblePicture *m_accessiblePicture = nullptr; // a child of the window
};

} // namespace ui
