// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <string_view>

class QIODevice;

namespace picture {

struct VectorPicture;

// Writes a VectorPicture as SVG into a device as it goes, element by
// element: QSvgGenerator keeps the whole document in memory as UTF-16 until
// it ends, twice the size of the file, and a picture of many overlaid Draws
// runs to hundreds of megabytes. A sink of placePicture().
class SvgWriter
{
public:
    SvgWriter(QIODevice &device, const VectorPicture &picture);

    // The whole document; false when the device would not take it or the
    // user cancelled.
    bool write();

    void line(const QLineF &line);
    void dot(const QRectF &pixel);
    void circle(QPointF centre, double rx, double ry);
    void fontSize(double points);
    void text(QPointF baseline, std::string_view utf8);

    // `utf8` as XML text or attribute value: & < > " ' as entities, the
    // control characters XML has no place for dropped.
    static QByteArray escaped(std::string_view utf8);

private:
    void put(const QByteArray &bytes);
    void put(const char *bytes); // no QByteArray made for a literal
    void putNumber(double value);
    void flush();

    QIODevice &m_device;
    const VectorPicture &m_picture;
    QByteArray m_buffer;
    bool m_failed = false;
    double m_points = 0;
    QByteArray m_textStyle; // the attributes after a text's place, for m_points
};

} // namespace picture
