// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "fonts/utf8.h"
#include "ui/accessiblepicture.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

namespace {

// The window's picture, if it has one: its interface is then ours.
AccessiblePicture *pictureOf(const QObject *window)
{
    return window->findChild<AccessiblePicture *>(QString(), Qt::FindDirectChildrenOnly);
}

// The picture: a graphic over the window's client area, with no children.
class PictureInterface : public QAccessibleObject
{
public:
    explicit PictureInterface(AccessiblePicture *picture) : QAccessibleObject(picture) {}

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(picture()->window()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QWindow *window() const override { return picture()->window()->windowHandle(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !picture()->window()->isVisible();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name:
            return picture()->name();
        case QAccessible::Description:
            return picture()->description();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        const QWidget *surface = picture()->window();
        return {surface->mapToGlobal(QPoint(0, 0)), surface->size()};
    }

private:
    AccessiblePicture *picture() const { return static_cast<AccessiblePicture *>(object()); }
};

// The main window as a frame. Beside its controls it holds the picture, which
// has no widget, and the picture menu while it is open: a popup is nobody's
// child in Qt's tree, so a screen reader could not place its entries.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + int(extras().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        const QList<QObject *> more = extras();
        return index - controls < more.size() ? QAccessible::queryAccessibleInterface(more[index - controls]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int extra = child ? int(extras().indexOf(child->object())) : -1;
        return extra >= 0 ? QAccessibleWidget::childCount() + extra : QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<QObject *> extras() const
    {
        // The open menu first: it lies above the picture, which childAt() finds
        // wherever no control is.
        QList<QObject *> more;
        for (QMenu *menu : widget()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
            if (menu->isVisible())
                more << menu;
        if (AccessiblePicture *p = pictureOf(widget()))
            more << p;
        return more;
    }
};

// A menu opened by a key starts on its first entry that can be chosen, so
// that a screen reader has an entry to say; one opened by the mouse starts
// on none, as menus do.
class KeyboardMenuStart : public QObject
{
public:
    explicit KeyboardMenuStart(QMenu *menu) : QObject(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = static_cast<QMenu *>(watched);
        if (event->type() == QEvent::Show && QGuiApplication::mouseButtons() == Qt::NoButton) {
            // After the show, which would clear it.
            QMetaObject::invokeMethod(this, [menu] {
                const QList<QAction *> entries = menu->actions();
                const auto first = std::find_if(entries.begin(), entries.end(), [](const QAction *entry) {
                    return entry->isEnabled() && !entry->isSeparator();
                });
                if (menu->isVisible() && !menu->activeAction() && first != entries.end())
                    menu->setActiveAction(*first);
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *picture = qobject_cast<AccessiblePicture *>(object))
        return new PictureInterface(picture);
    if (object->isWidgetType() && static_cast<QWidget *>(object)->isWindow() && pictureOf(object))
        return new WindowInterface(static_cast<QWidget *>(object));
    return nullptr;
}

void describe(QWidget *control, std::string_view description)
{
    if (control)
        control->setAccessibleDescription(fromUtf8(description));
}

} // namespace

AccessiblePicture *describeForAssistiveTechnology(QWidget &window)
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);

    auto *picture = new AccessiblePicture(&window);
    // An interface Qt made before there was a picture (an event while the
    // controls were made) would be a plain widget's; the next one is ours.
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&window);
        if (made && !dynamic_cast<WindowInterface *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }

    auto control = [&window](const char *name) { return window.findChild<QWidget *>(QString::fromLatin1(name)); };
    window.setAccessibleDescription(fromUtf8(kWindowDescription));
    // The label names the box as a sighted user reads it; the box's tooltip describes it.
    if (auto *label = qobject_cast<QLabel *>(control("Label1")))
        label->setBuddy(control("Text1"));
    if (QWidget *bar = control("VScroll1")) {
        bar->setAccessibleName(fromUtf8(kPointCountBarName));
        bar->setAccessibleDescription(fromUtf8(kPointCountBarDescription));
    }
    // The term buttons share one name; their captions tell them apart.
    const std::pair<std::string_view, std::string_view> termDescriptions[] = {
        {kPowerTermCaption, kPowerTermDescription},
        {kExponentialTermCaption, kExponentialTermDescription},
        {kConstantTermCaption, kConstantTermDescription}};
    for (QPushButton *term : window.findChildren<QPushButton *>(QStringLiteral("cmdf"))) {
        for (const auto &[caption, description] : termDescriptions) {
            if (term->text() == fromUtf8(caption))
                describe(term, description);
        }
    }
    describe(control("Label2"), kFormulaDescription);
    describe(control("Command1"), kDrawDescription);
    describe(control("mkindex"), kNumberingDescription);
    describe(control("showf"), kShowFunctionDescription);
    if (auto *menu = window.findChild<QMenu *>(QStringLiteral("pictureMenu"))) {
        menu->setAccessibleName(fromUtf8(kPictureMenuName));
        new KeyboardMenuStart(menu);
    }
    return picture;
}

} // namespace ui
