// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/svgwriter.h"

#include <QIODevice>

#include "picture/svgnumber.h"
#include "picture/vectorpicture.h"

namespace picture {

namespace {

// The device gets the document in pieces of this size.
constexpr qsizetype kChunkBytes = 1 << 16;

// Gives the colour as #rrggbb; alpha is left out, so a background with any alpha but 0 is filled
// opaque.
QByteArray colour(const QColor &c)
{
    return c.name(QColor::HexRgb).toLatin1();
}

} // namespace

SvgWriter::SvgWriter(QIODevice &device, const VectorPicture &picture)
    : m_device(device)
    , m_picture(picture)
{
    m_buffer.reserve(kChunkBytes + 1024);
}

// The calls back from placePicture() land in line(), dot(), circle(), fontSize() and text(), so
// those elements fall between the opening and the closing tag of the group written here.
bool SvgWriter::write()
{
    const double width = m_picture.size.width();
    const double height = m_picture.size.height();
    put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
    // As large on paper as on the screen.
    putNumber(width / m_picture.dotsPerInch * kMillimetresPerInch);
    put("mm\" height=\"");
    putNumber(height / m_picture.dotsPerInch * kMillimetresPerInch);
    // The viewBox keeps every coordinate in picture pixels while width and height are in
    // millimetres: 960 pixels at 96 dots per inch make 254 mm.
    put("mm\" viewBox=\"");
    putNumber(m_picture.origin.x());
    put(" ");
    putNumber(m_picture.origin.y());
    put(" ");
    putNumber(width);
    put(" ");
    putNumber(height);
    put("\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n<title>");
    // Held in a variable because the string_view below points into its bytes.
    const QByteArray title = m_picture.title.toUtf8();
    put(escaped(std::string_view(title.constData(), std::size_t(title.size()))));
    put("</title>\n<desc>Zelvorin</desc>\n");
    // Written before the group, so it lies under everything else.
    if (m_picture.background.alpha() != 0) {
        put("<rect x=\"");
        putNumber(m_picture.origin.x());
        put("\" y=\"");
        putNumber(m_picture.origin.y());
        put("\" width=\"");
        putNumber(width);
        put("\" height=\"");
        putNumber(height);
        put("\" fill=\"" + colour(m_picture.background) + "\" stroke=\"none\"/>\n");
    }
    // Width 1 without scaling: a hairline, one pixel wide however far the
    // picture is zoomed.
    put("<g fill=\"none\" stroke=\"" + colour(m_picture.foreground)
        + "\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" stroke-linecap=\"square\">\n");
    // False after a cancel; the closing tags still follow, so the elements written so far end in a
    // complete document.
    const bool whole = placePicture(m_picture, *this);
    put("</g>\n</svg>\n");
    // Sends the rest, shorter than a chunk. It must run before m_failed is read, since this write
    // can fail too.
    flush();
    return !m_failed && whole;
}

void SvgWriter::line(const QLineF &line)
{
    put("<polyline points=\"");
    putNumber(line.x1());
    put(",");
    putNumber(line.y1());
    put(" ");
    putNumber(line.x2());
    put(",");
    putNumber(line.y2());
    put("\"/>\n");
}

// The rectangle covers its pixel exactly, so it is filled and drops the group's stroke, which
// would widen it.
void SvgWriter::dot(const QRectF &pixel)
{
    put("<rect x=\"");
    putNumber(pixel.x());
    put("\" y=\"");
    putNumber(pixel.y());
    put("\" width=\"1\" height=\"1\" fill=\"" + colour(m_picture.foreground) + "\" stroke=\"none\"/>\n");
}

void SvgWriter::circle(QPointF centre, double rx, double ry)
{
    put(rx == ry ? "<circle cx=\"" : "<ellipse cx=\"");
    putNumber(centre.x());
    put("\" cy=\"");
    putNumber(centre.y());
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

// Must come before the first text(), which appends m_textStyle as it stands; placePicture() sees
// to that. The style opens with the quote that closes the y attribute and ends with the tag's
// closing bracket. 6.75 points at 96 dots per inch become 9 pixels.
void SvgWriter::fontSize(double points)
{
    m_points = points;
    // What every text of this size says after its place, made once.
    const QByteArray family = m_picture.font.family().toUtf8();
    m_textStyle = "\" font-family=\"" + escaped(std::string_view(family.constData(), std::size_t(family.size())))
        + "\" font-size=\"";
    // The same size in pixels as on the canvas.
    appendSvgNumber(m_textStyle, m_points * m_picture.dotsPerInch / kPointsPerInch);
    m_textStyle += "\" fill=\"" + colour(m_picture.foreground) + "\" stroke=\"none\" xml:space=\"preserve\">";
}

void SvgWriter::text(QPointF baseline, std::string_view utf8)
{
    put("<text x=\"");
    putNumber(baseline.x());
    put("\" y=\"");
    putNumber(baseline.y());
    put(m_textStyle);
    put(escaped(utf8));
    put("</text>\n");
}

// The size is tested after appending, so a chunk may end in the middle of an element; the device
// gets the bytes in order all the same.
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

// Works byte by byte: in UTF-8 the bytes of a character beyond ASCII are all 0x80 or above, so
// none is taken for markup.
QByteArray SvgWriter::escaped(std::string_view utf8)
{
    QByteArray escaped;
    escaped.reserve(qsizetype(utf8.size()));
    for (const char c : utf8) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        // Without the cast, a signed char would make those bytes negative and drop them.
        default:
            // XML has no place for the other control characters.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
                escaped += c;
        }
    }
    return escaped;
}

// A short write counts as failure. After one, nothing more is written, but the buffer is still
// emptied, so it does not grow while the rest of the picture is placed.
void SvgWriter::flush()
{
    if (!m_failed && !m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

} // namespace picture
