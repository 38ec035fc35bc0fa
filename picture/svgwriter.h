// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLineF>
#include <QPointF>

#include "canvas/recording.h"
#include "picture/saveprogress.h"

class QIODevice;

namespace picture {

using canvas::Recording;
struct VectorPicture;

// Writes a VectorPicture as SVG into a device as it goes, element by
// element: QSvgGenerator keeps the whole document in memory as UTF-16 until
// it ends, twice the size of the file, and a picture of many overlaid Draws
// runs to hundreds of megabytes. A visitor of Recording::replay.
class SvgWriter
{
public:
    SvgWriter(QIODevice &device, const VectorPicture &picture);

    // The whole document; false when the device would not take it or the
    // user cancelled.
    bool write();

    void line(const QLineF &line);
    void circle(QPointF centre, double rx, double ry);
    void text(const Recording::Text &text);

private:
    void put(const QByteArray &bytes);
    void put(const char *bytes); // no QByteArray made for a literal
    void putNumber(double value);
    void putEscaped(QByteArrayView utf8);
    void flush();

    QIODevice &m_device;
    const VectorPicture &m_picture;
    QByteArray m_buffer;
    bool m_failed = false;
    double m_points = -1;
    double m_ascent = 0;
    QByteArray m_textStyle; // the attributes after a text's place, for m_points
    ProgressSteps m_steps;
};

} // namespace picture
