// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include "canvas/twips.h"
#include "drawing/chorddiagram.h"
#include "drawing/drawcontext.h"
#include "drawing/save.h"
#include "drawing/print.h"
#include "drawing/saveas.h"
#include "drawing/services.h"
#include "drawing/texts.h"
#include "fonts/fonts.h"
#include "fonts/utf8.h"
#include "model/formulatext.h"
#include "model/numbertext.h"
#include "model/termentry.h"
#include "picture/copiedpicture.h"
#include "ui/accessibility.h"
#include "ui/accessiblepicture.h"
#include "ui/canvassurface.h"
#include "ui/focusscrollbar.h"
#include "ui/helpentries.h"
#include "ui/qtdialogs.h"
#include "ui/qtservices.h"
#include "ui/texts.h"
#include "ui/windowframe.h"

namespace ui {

using canvas::twipsToPixels;
using fonts::fromUtf8;
using fonts::kCourierNew;
using fonts::microsoftYaHei;
using fonts::windowFont;

namespace {

// Builds the main window and turns its buttons, shortcuts and menu entries into drawing commands.
// A command handler passes the window, canvas, files, printer, dialogs and services to the drawing
// code as one context, then presents what changed on the canvas. The window paints itself from
// that canvas, so a drawing reaches the screen through presentCanvas() and paintEvent().
// markDrawn() and Command2_Click() keep the drawn flag, the picture commands and the accessible
// picture in step.
constexpr double kClientWidthTwips = 5280;
constexpr double kClientHeightTwips = 7935;

struct Placement {
    double left, top, width, height; // twips
};

// Takes the size as a double because some captions use 10.5 points, which an integer size could
// not hold.
QFont yaHei(double points, bool bold = false)
{
    QFont font(microsoftYaHei());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// The canvas is made while this widget has not been resized, so its surface carries no size yet;
// ensureSize() below supplies it. m_pictures and m_printer are built from m_canvas and
// m_saveProgress, so those two must stay declared ahead of them in the class.
Form1::Form1(drawing::Dialogs *dialogs, drawing::Services *services, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_services(services)
    , m_canvas(canvasSurfaceOf(*this))
    , m_pictures(m_canvas, &m_saveProgress)
    , m_printer(m_canvas)
{
    // The rest of the class uses only the plain pointers, which are non-null from here on; the
    // owning pointer stays empty when the caller supplied the object.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<QtDialogs>(this, &m_printer);
        m_dialogs = m_ownDialogs.get();
    }
    if (!m_services) {
        // The callback repaints before it returns, so progress can show while a drawing keeps the
        // event loop waiting.
        m_ownServices = std::make_unique<QtServices>(this, [this] { presentCanvas(true); });
        m_services = m_ownServices.get();
    }

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(fromUtf8(kWindowTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zelvorin.png")));
    setFont(windowFont());
    // The whole client area is painted from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The controls come first: the tab order, the actions and the event filter all dereference
    // them. The menu comes after the actions, since it lists them.
    createControls();
    setTabOrder();
    createPictureActions();
    createPictureMenu();
    // Must be set before a command can run, because markDrawn(), finishCommand() and
    // Command2_Click() use it without a null check.
    m_accessiblePicture = describeForAssistiveTechnology(*this);

    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // At 96 dpi a pixel is 15 twips, so the client area becomes 5280 / 15 = 352 by 7935 / 15 = 529
    // pixels.
    resize(qRound(twipsToPixels(kClientWidthTwips, dpiX)), qRound(twipsToPixels(kClientHeightTwips, dpiY)));
    // Qt holds back the resize event of a hidden widget until it is shown, so the canvas gets its
    // size here and can be drawn on before that.
    m_canvas.ensureSize(size());
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Form_Load();
}

// Defined here because the header only forward-declares Dialogs and Services, and the unique_ptr
// members need the complete types to delete them.
Form1::~Form1() = default;

// Creates the controls as children of the window, which deletes them. They sit at fixed positions
// with no layout, so resizing the window does not move them.
void Form1::createControls()
{
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    auto place = [&](QWidget *widget, const char *name, Placement p) {
        widget->setObjectName(QString::fromLatin1(name));
        // Each axis uses its own resolution. At 96 dpi savep's {120, 4680, 1455, 495} becomes left
        // 8, top 312, width 97 and height 33 pixels.
        widget->setGeometry(qRound(twipsToPixels(p.left, dpiX)), qRound(twipsToPixels(p.top, dpiY)),
                            qRound(twipsToPixels(p.width, dpiX)), qRound(twipsToPixels(p.height, dpiY)));
    };
    auto button = [&](const char *name, const QString &caption, Placement p, double points) {
        auto *b = new QPushButton(caption, this);
        place(b, name, p);
        b->setFont(yaHei(points));
        // Enter presses the focused button; elsewhere it presses Draw.
        b->setAutoDefault(true);
        return b;
    };
    auto checkBox = [&](const char *name, const QString &caption, Placement p, bool checked) {
        auto *c = new QCheckBox(caption, this);
        place(c, name, p);
        c->setFont(yaHei(12));
        c->setChecked(checked);
        return c;
    };

    m_savep = button("savep", fromUtf8(kSaveCaption), {120, 4680, 1455, 495}, 12);
    m_Command3 = button("Command3", fromUtf8(kClearFunctionCaption), {120, 3480, 1455, 615}, 10.5);
    m_showf = checkBox("showf", fromUtf8(kShowFunctionCaption), {120, 2640, 1575, 615}, true);
    // The array index is what cmdf_Click() casts to a term kind, so it must match that enum's
    // order. All three buttons share one object name, so a lookup by name cannot tell them apart.
    m_cmdf[2] = button("cmdf", fromUtf8(kConstantTermCaption), {3360, 1200, 495, 495}, 9);
    m_cmdf[1] = button("cmdf", fromUtf8(kExponentialTermCaption), {2760, 1200, 615, 495}, 9);
    m_cmdf[0] = button("cmdf", fromUtf8(kPowerTermCaption), {2160, 1200, 615, 495}, 9);
    m_mkindex = checkBox("mkindex", fromUtf8(kNumberingCaption), {120, 2040, 1455, 495}, true);
    m_slow = checkBox("slow", fromUtf8(kSlowCaption), {120, 1440, 1455, 495}, false);
    m_dc = checkBox("dc", fromUtf8(kCircleCaption), {120, 840, 1335, 495}, true);
    m_Command2 = button("Command2", fromUtf8(kClearScreenCaption), {120, 4080, 1455, 615}, 10.5);
    m_Command1 = button("Command1", fromUtf8(kDrawCaption), {120, 5400, 1455, 495}, 12);
    m_Command1->setFont(yaHei(12, true));
    // Outside a QDialog, Qt does not press a default button on Enter; keyPressEvent() does that
    // for this window.
    m_Command1->setDefault(true);

    m_VScroll1 = new FocusScrollBar(Qt::Vertical, this);
    place(m_VScroll1, "VScroll1", {1800, 240, 255, 4935});
    m_VScroll1->setRange(0, 1800);
    m_VScroll1->setSingleStep(1);
    m_VScroll1->setPageStep(10);
    // Set before valueChanged is connected below, because VScroll1_Change() writes to m_Text1,
    // which does not exist yet. The box therefore starts with its own "180", and the two literals
    // must agree.
    m_VScroll1->setValue(180);
    // Change fires at the end of a drag, not while the thumb moves.
    m_VScroll1->setTracking(false);
    // Part of the tab order, and then driven by the arrow keys.
    m_VScroll1->setFocusPolicy(Qt::StrongFocus);

    m_Text1 = new QLineEdit(QStringLiteral("180"), this);
    place(m_Text1, "Text1", {480, 240, 1095, 375});
    m_Text1->setFont(yaHei(12));

    m_Label2 = new QLabel(fromUtf8(model::kEmptyFormula), this);
    // At 96 dpi the label starts at pixel 144 and is 865 wide, far past the 352 pixels of the
    // unmaximized client area, so a long formula shows in full only in a wider window.
    place(m_Label2, "Label2", {2160, 120, 12975, 975});
    QFont formulaFont(QString::fromLatin1(kCourierNew));
    formulaFont.setPointSizeF(36);
    formulaFont.setBold(true);
    m_Label2->setFont(formulaFont);
    m_Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Label2->setForegroundRole(QPalette::WindowText);

    m_savep->setToolTip(fromUtf8(kSaveTip));
    m_slow->setToolTip(fromUtf8(kSlowTip));
    m_Text1->setToolTip(fromUtf8(kPointCountTip));

    m_Label1 = new QLabel(fromUtf8(kPointCountCaption), this);
    place(m_Label1, "Label1", {120, 240, 495, 375});
    m_Label1->setFont(yaHei(12));

    // Labels are transparent over the picture and never take the focus.
    for (QLabel *label : {m_Label1, m_Label2}) {
        label->setAutoFillBackground(false);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setFocusPolicy(Qt::NoFocus);
    }

    // k is captured by value, so each button keeps its own index after the loop ends.
    for (int k = 0; k < 3; ++k)
        connect(m_cmdf[k], &QPushButton::clicked, this, [this, k] { cmdf_Click(k); });
    connect(m_Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(m_savep, &QPushButton::clicked, this, &Form1::savep_Click);
    // Connected to clicked rather than toggled, so setting the box from code does not run the
    // command.
    connect(m_showf, &QCheckBox::clicked, this, &Form1::showf_Click);
    connect(m_VScroll1, &QScrollBar::valueChanged, this, &Form1::VScroll1_Change);
}

void Form1::createPictureActions()
{
    auto action = [this](const char *name, std::string_view text, const QList<QKeySequence> &keys, auto slot) {
        auto *command = new QAction(fromUtf8(text), this);
        command->setObjectName(QString::fromLatin1(name));
        command->setShortcuts(keys);
        connect(command, &QAction::triggered, this, slot);
        // Adding the action to the window makes its shortcut work while the menu is closed.
        addAction(command);
        return command;
    };
    // Ctrl+Shift+S first, the key the menu shows; some desktops bind Save As
    // to more keys.
    const QKeySequence ctrlShiftS(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QList<QKeySequence> saveAsKeys{ctrlShiftS};
    for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::SaveAs))
        if (keys != ctrlShiftS)
            saveAsKeys.append(keys);
    // Clicking the button sends the shortcut through savep_Click(), and click() does nothing while
    // the button is disabled.
    m_saveAction = action("saveEntry", kSaveEntry, QKeySequence::keyBindings(QKeySequence::Save),
                          [this] { m_savep->click(); });
    m_saveAsAction = action("saveAsEntry", kSaveAsEntry, saveAsKeys, &Form1::saveAs);
    m_copyAction = action("copyEntry", kCopyEntry, QKeySequence::keyBindings(QKeySequence::Copy), &Form1::copyPicture);
    m_printAction = action("printEntry", kPrintEntry, QKeySequence::keyBindings(QKeySequence::Print),
                           &Form1::printPicture);
    // With an empty key list, print preview is reached from the menu only.
    m_printPreviewAction = action("printPreviewEntry", kPrintPreviewEntry, {}, &Form1::previewPrint);
    // Nothing to act on before the first Draw.
    setPictureCommandsEnabled(false);
    // The point-count box keeps Ctrl+C for its own selected text only.
    m_Text1->installEventFilter(this);
}

void Form1::createPictureMenu()
{
    m_pictureMenu = new QMenu(this);
    m_pictureMenu->setObjectName(QStringLiteral("pictureMenu"));
    // The menu shares the window's action objects, so enabling or disabling one changes its entry
    // and its shortcut together.
    m_pictureMenu->addActions(pictureActions());
    m_pictureMenu->addSeparator();
    addHelpEntries(*this, *m_pictureMenu);

    // Shift+F10 opens the menu wherever the focus is. The Menu key does where
    // the platform sends it as a key; on X11 it asks the focused control for
    // its own menu, which the ε： box (edit menu) and the scroll bar have, and
    // the others leave to the window, which shows this one.
    auto *menuKeys = new QShortcut(this);
    menuKeys->setKeys({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(menuKeys, &QShortcut::activated, this, [this] { showPictureMenu(mapToGlobal(rect().center())); });
}

// Feeds both the menu and setPictureCommandsEnabled(), so an action added here gets an entry and
// is enabled with the others.
QList<QAction *> Form1::pictureActions() const
{
    return {m_saveAction, m_saveAsAction, m_copyAction, m_printAction, m_printPreviewAction};
}

void Form1::setPictureCommandsEnabled(bool enabled)
{
    // The Save button is a widget, not one of the actions, so it is switched separately.
    m_savep->setEnabled(enabled);
    for (QAction *command : pictureActions())
        command->setEnabled(enabled);
}

void Form1::showPictureMenu(const QPoint &globalPos)
{
    // popup() returns at once, without waiting for a choice.
    m_pictureMenu->popup(globalPos);
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    // A request from the keyboard has no click to open at, so the menu opens at the window's
    // centre.
    showPictureMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                 : mapToGlobal(rect().center()));
    event->accept();
}

// Qt first offers a shortcut key to the focused widget as a ShortcutOverride, and a line edit
// claims Ctrl+C. With nothing selected, the event is ignored and kept from the box, so the
// window's Copy action fires; with a selection, the box handles it as usual.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Text1 && event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) && !m_Text1->hasSelectedText()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::printPicture()
{
    drawing::printPicture(context());
}

void Form1::previewPrint()
{
    drawing::previewPrint(context());
}

void Form1::copyPicture()
{
    // Nothing to copy before the first Draw or after Clear screen.
    if (!m_copyAction->isEnabled())
        return;
    picture::CopiedPicture copied =
        picture::copiedPicture(m_canvas, drawing::formulaStamp(formulaText()), m_exportOptions);
    if (!copied.data) {
        // The failure is wrapped as a failed SaveResult so that saveFailureText() can word the
        // reason.
        m_dialogs->messageBox(std::string(kNotCopied) +
                              drawing::saveFailureText({drawing::SaveResult::Status::Failed, copied.failure}));
        return;
    }
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(copied.data.release());
}

void Form1::setTabOrder()
{
    const QWidget *order[] = {m_Text1, m_VScroll1, m_Command1, m_Command2, m_dc,      m_slow,    m_mkindex, m_cmdf[0],
                              m_cmdf[1], m_cmdf[2], m_showf,   m_Command3, m_savep};
    // Links neighbouring pairs: 13 controls give 12 links, and the bound i + 1 keeps the last pair
    // inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(order[i]), const_cast<QWidget *>(order[i + 1]));
    m_Text1->setFocus();
}

void Form1::Form_Load()
{
    // Adds the maximized flag to whatever state is already set.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_terms.reset();
}

drawing::DrawContext Form1::context()
{
    // Made afresh for each command. Dereferencing the two pointers relies on the constructor
    // having filled them.
    return {*this, m_canvas, m_pictures, m_printer, *m_dialogs, *m_services};
}

std::string Form1::formulaText() const
{
    // The label's text is the formula as the drawing code, the stamp and term entry read it, so
    // whatever changes the label changes them too. The result is UTF-8.
    return m_Label2->text().toStdString();
}

std::string Form1::pointCountText() const
{
    // Passed on exactly as typed; it may be empty or not a number.
    return m_Text1->text().toStdString();
}

bool Form1::numberingOn() const
{
    return m_mkindex->checkState() != Qt::Unchecked;
}

bool Form1::slowOn() const
{
    return m_slow->checkState() != Qt::Unchecked;
}

bool Form1::circleOn() const
{
    return m_dc->checkState() != Qt::Unchecked;
}

double Form1::windowHeight() const
{
    // Measures the top-level window and converts with the vertical resolution: at 96 dpi, 600
    // pixels give 9000 twips.
    return canvas::pixelsToTwips(outerHeight(*window()), logicalDpiY());
}

// Turns on together what Command2_Click() turns off: the drawn flag, the picture commands and the
// accessible picture's texts.
void Form1::markDrawn()
{
    m_drawn = true;
    setPictureCommandsEnabled(true);
    m_accessiblePicture->drawn(*this);
}

void Form1::toggleFormulaVisibility()
{
    // Each control flips from its own state, as set on it, not from whether
    // the window happens to be shown.
    for (QWidget *widget : {static_cast<QWidget *>(m_Label2), static_cast<QWidget *>(m_cmdf[0]),
                            static_cast<QWidget *>(m_cmdf[1]), static_cast<QWidget *>(m_cmdf[2])})
        widget->setVisible(!widget->isVisibleTo(this));
}

void Form1::Command1_Click()
{
    finishCommand(drawing::drawDiagram(context()));
}

// Clears the picture but keeps the terms and the formula, so Draw can be pressed again straight
// away.
void Form1::Command2_Click()
{
    m_canvas.clear();
    m_drawn = false;
    setPictureCommandsEnabled(false);
    presentCanvas();
    m_accessiblePicture->cleared();
}

// Clears the terms and the formula but leaves the canvas alone, so the picture stays visible and
// its commands stay enabled although isDrawn() turns false.
void Form1::Command3_Click()
{
    m_terms.reset();
    setFormulaText(fromUtf8(model::kEmptyFormula));
    m_drawn = false;
}

void Form1::cmdf_Click(int index)
{
    Q_ASSERT(index >= 0 && index < 3);
    // enterTerm() asks for its values through the callback, which keeps the model free of dialog
    // code. An outcome other than the two handled below leaves the shown formula as it was.
    const auto result = model::enterTerm(m_terms, static_cast<model::TermKind>(index), formulaText(),
                                         [this](std::string_view prompt) { return m_dialogs->inputBox(prompt); });
    using Outcome = model::TermEntryResult::Outcome;
    if (result.outcome == Outcome::OutOfRange)
        m_dialogs->messageBox(model::kValueOutOfRange);
    else if (result.outcome == Outcome::Accepted)
        setFormulaText(fromUtf8(result.formula));
}

void Form1::setFormulaText(const QString &text)
{
    m_Label2->setText(text);
    // A long formula runs past the label's right edge; the tooltip shows all of it.
    const bool cut = m_Label2->fontMetrics().horizontalAdvance(text) > m_Label2->width();
    // An empty string removes the tooltip a longer formula left behind. The label's size is fixed,
    // so measuring when the text changes is enough.
    m_Label2->setToolTip(cut ? text : QString());
}

void Form1::showf_Click()
{
    finishCommand(drawing::showFunction(context()));
}

void Form1::savep_Click()
{
    finishCommand(drawing::savePicture(context()));
}

// Closing comes last, after the canvas and the accessible picture have been brought up to date.
// After any other result the window stays open.
void Form1::finishCommand(drawing::Interruption interruption)
{
    presentCanvas();
    m_accessiblePicture->finished(interruption);
    // The close was held off while the drawing ran; the drawing has left
    // everything else undone, so nothing more is written or shown.
    if (interruption == drawing::Interruption::Quit)
        close();
}

void Form1::saveAs()
{
    drawing::savePictureAs(context(), m_exportOptions);
    // Presents directly instead of through finishCommand(), so Save As neither reports an ending
    // to the accessible picture nor closes the window.
    presentCanvas();
}

void Form1::VScroll1_Change()
{
    // Replaces whatever was typed in the box. The link runs one way: typing there does not move
    // the scroll bar.
    m_Text1->setText(fromUtf8(model::plainNumberText(m_VScroll1->value())));
}

void Form1::presentCanvas(bool now)
{
    const QRect damage = m_canvas.takeDamage();
    if (damage.isEmpty())
        return;
    // repaint() paints before returning; update() only queues the area, and Qt merges queued areas
    // into one later paint.
    if (now)
        repaint(damage);
    else
        update(damage);
}

void Form1::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The widget is marked opaque, so Qt does not erase it first; without this fill, parts the
    // picture leaves uncovered could show stale pixels.
    painter.fillRect(exposed, m_canvas.background());
    m_canvas.paint(painter, exposed);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    // Done ahead of the paint that follows a resize, so paintEvent() finds a canvas fitted to the
    // new size.
    m_canvas.ensureSize(size());
    QWidget::resizeEvent(event);
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere but on another push button presses Draw, the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_Command1->isEnabled() &&
        m_Command1->isVisible()) {
        // Enter arrives here when the focused control leaves it unhandled, as the text box does. A
        // focused push button presses itself through autoDefault, so the key does not also start a
        // drawing.
        m_Command1->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
