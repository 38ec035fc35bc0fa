// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessiblepicture.h"

#include <QAccessible>
#include <QWidget>

#include "drawing/services.h"
#include "drawing/window.h"
#include "fonts/utf8.h"
#include "model/numbertext.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

// Keeps a record of the diagram last drawn and words it as a name and description for assistive
// technology. drawn() replaces the record, finished() completes it after a slow drawing and
// cleared() drops it; changed() then tells listeners that the texts differ.
AccessiblePicture::AccessiblePicture(QWidget *window)
    : QObject(window)
{
    setObjectName(QStringLiteral("picture"));
}

QWidget *AccessiblePicture::window() const
{
    // The cast holds because the constructor takes only a QWidget as parent.
    return static_cast<QWidget *>(parent());
}

void AccessiblePicture::drawn(const drawing::Window &window)
{
    Diagram diagram;
    diagram.formula = fromUtf8(window.formulaText());
    // Read as Draw reads it; Draw has refused any count this cannot read.
    diagram.points = model::numberFromText(window.pointCountText()).value_or(0);
    diagram.numbered = window.numberingOn();
    diagram.circle = window.circleOn();
    diagram.slow = window.slowOn();
    // Stored before changed(), since a listener may ask for the new texts while it handles the
    // event.
    m_diagram = diagram;
    // A slow drawing is announced when it ends, in finished().
    if (!diagram.slow)
        changed(false);
}

void AccessiblePicture::finished(drawing::Interruption interruption)
{
    // A quick drawing was already reported in drawn(), so it ends here, as does a call with no
    // diagram. The record's slow flag thus means that an announcement is still due.
    if (!m_diagram || !m_diagram->slow)
        return;
    m_diagram->stopped = interruption == drawing::Interruption::Stop;
    changed(true);
    // Once: a later command that draws nothing must not announce it again.
    m_diagram->slow = false;
}

void AccessiblePicture::cleared()
{
    m_diagram.reset();
    changed(false);
}

QString AccessiblePicture::name() const
{
    return m_diagram ? fromUtf8(kPictureName).arg(m_diagram->formula) : fromUtf8(kEmptyPictureName);
}

QString AccessiblePicture::description() const
{
    if (!m_diagram)
        return fromUtf8(kEmptyPictureDescription);
    const Diagram &d = *m_diagram;
    // With 0 points the numbering sentence is left out too. A numbered diagram on 30 points
    // without a circle, stopped early, joins kPictureDescription, kPictureNumbered,
    // kPictureWithoutCircle and kPictureStopped.
    QString text = d.points > 0 ? fromUtf8(kPictureDescription).arg(d.formula).arg(d.points)
                                : fromUtf8(kPictureWithoutPoints).arg(d.formula);
    if (d.points > 0)
        text += fromUtf8(d.numbered ? kPictureNumbered : kPictureNotNumbered);
    text += fromUtf8(d.circle ? kPictureWithCircle : kPictureWithoutCircle);
    text += fromUtf8(d.stopped ? kPictureStopped : kPictureEnd);
    return text;
}

void AccessiblePicture::changed(bool announce)
{
    if (!QAccessible::isActive())
        return;
    // Both changes are sent before the alert, so whoever reacts to the alert already knows that
    // the old texts are stale.
    for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }
    if (announce) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace ui
