// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/svgwriter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>

#include "picture/picturewriters.h"
#include "picture/svgnumber.h"

namespace picture {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
// The canvas's aliased pen fills the pixel right of and below an end
// point; the centre of that pixel is half a pixel further on.
constexpr double kPixelCentre = 0.5;
// The device gets the document in pieces of this size.
constexpr qsizetype kChunkBytes = 1 << 16;

QByteArray colour(const QColor &c)
{
    return c.name(QColor::HexRgb).toLatin1();
}

QByteArray escaped(QByteArrayView utf8)
{
    QByteArray escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            // XML has no place for the other control characters.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
                escaped += c;
        }
    }
    return escaped;
}

} // namespace

SvgWriter::SvgWriter(QIODevice &device, const VectorPicture &picture)
    : m_device(device)
    , m_picture(picture)
    , m_steps(picture.progress, picture.commands ? picture.commands->count() : 0)
{
    m_buffer.reserve(kChunkBytes + 1024);
}

bool SvgWriter::write()
{
    const double width = m_picture.size.width();
    const double height = m_picture.size.height();
    put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
    // As large on paper as on the screen.
    putNumber(width / m_picture.dotsPerInch * kMillimetresPerInch);
    put("mm\" height=\"");
    putNumber(height / m_picture.dotsPerInch * kMillimetresPerInch);
    put("mm\" viewBox=\"0 0 ");
    putNumber(width);
    put(" ");
    putNumber(height);
    put("\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n<title>");
    putEscaped(m_picture.title.toUtf8());
    put("</title>\n<desc>Zelvorin</desc>\n<rect x=\"0\" y=\"0\" width=\"");
    putNumber(width);
    put("\" height=\"");
    putNumber(height);
    put("\" fill=\"" + colour(m_picture.background) + "\" stroke=\"none\"/>\n");
    // Width 1 without scaling: a hairline, one pixel wide however far the
    // picture is zoomed.
    put("<g fill=\"none\" stroke=\"" + colour(m_picture.foreground)
        + "\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" stroke-linecap=\"square\">\n");
    if (m_picture.commands)
        m_picture.commands->replay(*this);
    text(m_picture.stamp);
    put("</g>\n</svg>\n");
    flush();
    return !m_failed && !m_steps.cancelled();
}

void SvgWriter::line(const QLineF &line)
{
    if (!m_steps.step())
        return;
    if (line.p1() == line.p2()) {
        // A chord from a point to itself: the canvas sets that one pixel.
        put("<rect x=\"");
        putNumber(line.x1());
        put("\" y=\"");
        putNumber(line.y1());
        put("\" width=\"1\" height=\"1\" fill=\"" + colour(m_picture.foreground) + "\" stroke=\"none\"/>\n");
        return;
    }
    put("<polyline points=\"");
    putNumber(line.x1() + kPixelCentre);
    put(",");
    putNumber(line.y1() + kPixelCentre);
    put(" ");
    putNumber(line.x2() + kPixelCentre);
    put(",");
    putNumber(line.y2() + kPixelCentre);
    put("\"/>\n");
}

void SvgWriter::circle(QPointF centre, double rx, double ry)
{
    if (!m_steps.step())
        return;
    put(rx == ry ? "<circle cx=\"" : "<ellipse cx=\"");
    putNumber(centre.x() + kPixelCentre);
    put("\" cy=\"");
    putNumber(centre.y() + kPixelCentre);
    if (rx == ry) {
        put("\" r=\"");
        putNumber(rx);
    } else {
        put("\" rx=\"");
        putNumber(rx);
        put("\" ry=\"");
        putNumber(ry);
    }
    put("\"/>\n");
}

void SvgWriter::text(const Recording::Text &text)
{
    if (!m_steps.step())
        return;
    if (text.points != m_points) {
        m_points = text.points;
        QFont onCanvas = m_picture.font;
        onCanvas.setPointSizeF(text.points);
        m_ascent = QFontMetricsF(onCanvas, m_picture.metrics).ascent();
        // What every text of this size says after its place, made once.
        m_textStyle = "\" font-family=\"" + escaped(m_picture.font.family().toUtf8()) + "\" font-size=\"";
        // The same size in pixels as on the canvas.
        appendSvgNumber(m_textStyle, text.points * m_picture.dotsPerInch / kPointsPerInch);
        m_textStyle += "\" fill=\"" + colour(m_picture.foreground) + "\" stroke=\"none\" xml:space=\"preserve\">";
    }
    put("<text x=\"");
    putNumber(text.topLeft.x());
    put("\" y=\"");
    putNumber(text.topLeft.y() + m_ascent);
    put(m_textStyle);
    putEscaped(QByteArrayView(text.text.data(), static_cast<qsizetype>(text.text.size())));
    put("</text>\n");
}

void SvgWriter::put(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= kChunkBytes)
        flush();
}

void SvgWriter::put(const char *bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= kChunkBytes)
        flush();
}

void SvgWriter::putNumber(double value)
{
    // Six significant digits, as Qt's own SVG writer gives them.
    appendSvgNumber(m_buffer, value);
    if (m_buffer.size() >= kChunkBytes)
        flush();
}

void SvgWriter::putEscaped(QByteArrayView utf8)
{
    put(escaped(utf8));
}

void SvgWriter::flush()
{
    if (!m_failed && !m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

} // namespace picture
