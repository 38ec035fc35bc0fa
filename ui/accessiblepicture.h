// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

namespace drawing {
class Window;
enum class Interruption;
} // namespace drawing

namespace ui {

// The picture as a screen reader meets it. The window paints the picture
// itself and has no widget for it, so this object stands for it in the
// accessibility tree (as a graphic, see accessibility.cpp): its name says what
// is drawn, its description how (formula, points, numbers, circle). The
// window tells it what it drew; it tells assistive technology when the texts
// change, and announces the end of a slow drawing, whether it ran to the end
// or was stopped.
class AccessiblePicture : public QObject
{
    Q_OBJECT

public:
    // A child of `window`, whose client area the picture fills.
    explicit AccessiblePicture(QWidget *window);

    // A diagram was drawn from the window's formula, point count and options
    // as they stand.
    void drawn(const drawing::Window &window);
    // The command that drew ended as `interruption` says.
    void finished(drawing::Interruption interruption);
    // The picture was cleared.
    void cleared();

    QString name() const;
    QString description() const;
    QWidget *window() const;

private:
    struct Diagram {
        QString formula;
        int points = 0;
        bool numbered = false;
        bool circle = false;
        bool slow = false;
        bool stopped = false;
    };

    // Tells assistive technology that the texts changed; an announcement
    // also raises an alert, for a change the user did not just cause.
    void changed(bool announce);

    std::optional<Diagram> m_diagram;
};

} // namespace ui
