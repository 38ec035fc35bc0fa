// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFontMetricsF>
#include <QString>

#include "picture/numbercharacters.h"

namespace picture {

// QFontMetricsF::horizontalAdvance of texts in `font` on `device`, exactly,
// without shaping each point number: a number's advance is the sum of its
// characters' from the number characters' one checked shaping. Printing
// grows thousands of numbers about their centres, and shaping each cost a
// sixth of the page.
class TextAdvance
{
public:
    TextAdvance(const QFont &font, const QPaintDevice *device);

    double of(const QString &text);
    const QFontMetricsF &metrics() const { return m_metrics; }

private:
    QFont m_font;
    const QPaintDevice *m_device;
    QFontMetricsF m_metrics;
    bool m_shaped = false;
    NumberShaping m_shaping;
};

} // namespace picture
