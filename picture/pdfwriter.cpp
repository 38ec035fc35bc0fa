// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pdfwriter.h"

#include <QDateTime>
#include <QIODevice>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "picture/deflater.h"
#include "picture/pdfnumber.h"
#include "picture/vectorpicture.h"

namespace picture {

namespace {

// Level 1 deflates a numbered page's text four times as fast as the
// engine's level 6 and makes the file a quarter larger (N = 32767: 17 ms
// against 64 ms, 453 KB against 356 KB).
constexpr int kDeflateLevel = 1;
// The page's text is deflated a piece at a time: a picture of many
// overlaid Draws holds millions of lines, hundreds of megabytes of text.
constexpr std::size_t kPiece = std::size_t(1) << 20;

// A point drawn as the engine draws one: a line a thousandth of a pixel long.
constexpr double kDotLength = 0.001;

// Numbers are written by the engine's own hand, objects in plain text.
void append(std::string &out, std::string_view text)
{
    out.append(text);
}

void appendHex4(std::string &out, unsigned value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char text[4] = {kDigits[(value >> 12) & 15], kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15],
                          kDigits[value & 15]};
    out.append(text, 4);
}

// `text` as a PDF text string: UTF-16 with its byte order mark, in hexadecimal.
std::string textString(const QString &text)
{
    if (text.isEmpty())
        return "()";
    std::string out = "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    out += '>';
    return out;
}

} // namespace

PdfPageLayout pageLayoutOf(const VectorPicture &picture)
{
    PdfPageLayout layout;
    // Qt sizes pages in whole points; rounded up, the page holds all of the
    // picture, with at most a point more of background.
    const QSizeF exact = QSizeF(picture.size) * (kPointsPerInch / picture.dotsPerInch);
    layout.points = QSize(int(std::ceil(exact.width() - 1e-9)), int(std::ceil(exact.height() - 1e-9)));
    layout.resolution = qRound(picture.dotsPerInch);
    const double scale = layout.resolution / picture.dotsPerInch;
    layout.transform.scale(scale, scale);
    layout.area = QSizeF(layout.points) * (picture.dotsPerInch / kPointsPerInch);
    return layout;
}

PdfFileSettings fileSettingsOf(const VectorPicture &picture)
{
    PdfFileSettings settings;
    settings.title = picture.title;
    settings.creator = QStringLiteral("Zelvorin");
    return settings;
}

PdfWriter::PdfWriter(const VectorPicture &picture, const PdfPageLayout &layout, const PdfFileSettings &settings)
    : m_picture(picture)
    , m_layout(layout)
    , m_settings(settings)
    , m_deflater(kDeflateLevel)
    , m_growth(picture, layout.smallestText)
    , m_shaper(picture.font, picture.dotsPerInch, layout.resolution)
{
}

PdfWriter::~PdfWriter() = default;

bool PdfWriter::supported() const
{
    // Anything not opaque the engine draws through graphics states of its
    // own. A background under a clip or a pen of a width would be filled in
    // another state than the one written here.
    const bool noBackground = m_picture.background.alpha() == 0;
    const bool clipped = !m_layout.clip.isEmpty();
    if (m_picture.foreground.alpha() != 255 || (!noBackground && m_picture.background.alpha() != 255)
        || !(m_picture.lineWidth >= 0) || ((clipped || m_picture.lineWidth > 0) && !noBackground))
        return false;
    // PDF 1.6 measures a page beyond 200 inches in larger units.
    constexpr int kLargestPlainPage = 14400;
    return !m_settings.version16 || std::max(m_layout.points.width(), m_layout.points.height()) <= kLargestPlainPage;
}

PdfWriter::Result PdfWriter::write(QIODevice &device)
{
    if (!supported())
        return Result::Unsupported;
    begin();
    const bool whole = placePicture(m_picture, *this);
    end();
    if (m_refused)
        return Result::Unsupported;
    if (!whole || m_failed)
        return Result::Failed;
    std::optional<PdfFontSubset::Objects> font;
    if (m_shaper.font().isValid()) {
        font = m_font.embed(m_shaper.font(), 7);
        if (!font)
            return Result::Unsupported;
    }
    if (!m_deflater.add(m_content, true))
        return Result::Failed;
    std::string().swap(m_content);
    const std::string &deflated = m_deflater.output();
    const File parts = file(deflated.size(), font ? &*font : nullptr);
    for (const std::string *part : {&parts.head, &deflated, &parts.tail}) {
        if (device.write(part->data(), qint64(part->size())) != qint64(part->size()))
            return Result::Failed;
    }
    return Result::Written;
}

void PdfWriter::begin()
{
    m_content.reserve(kPiece + kPiece / 8);
    append(m_content, "/GSa gs /CSp cs /CSp CS\n");
    const double scale = kPointsPerInch / m_layout.resolution;
    QTransform pageMatrix(scale, 0, 0, -scale, 0, m_layout.points.height());
    pageMatrix.translate(m_layout.printableOrigin.x(), m_layout.printableOrigin.y());
    matrix(pageMatrix);
    const QTransform &page = m_layout.transform;
    if (m_picture.background.alpha() != 0) {
        append(m_content, "q\n/CSp cs ");
        color(m_picture.background);
        append(m_content, "scn\n/GSa gs\n");
        const bool transformed = !page.isIdentity();
        if (transformed) {
            append(m_content, "q\n");
            matrix(page);
        }
        const QRectF rect(QPointF(0, 0), m_layout.area.expandedTo(QSizeF(m_picture.size)));
        appendPdfReal(m_content, rect.x());
        appendPdfReal(m_content, rect.y());
        appendPdfReal(m_content, rect.width());
        appendPdfReal(m_content, rect.height());
        append(m_content, transformed ? "re\nf\nQ\nQ\n" : "re\nf\nQ\n");
    }
    if (!m_layout.clip.isEmpty()) {
        // The engine maps the clip's rectangle as the painter stood when it was set.
        QPainterPath kept;
        kept.addRect(m_layout.clip);
        append(m_content, "q\n");
        path(page.map(kept), false);
        append(m_content, "W* n\n");
    }
    append(m_content, "q\n");
    // As the painter moves the picture's origin to the page's corner.
    m_world = page;
    m_world.translate(-m_picture.origin.x(), -m_picture.origin.y());
    // A hairline stays one device pixel wide: the engine maps each point.
    // A pen of a width goes through the painter's matrix, set once.
    const bool hairline = m_picture.lineWidth == 0;
    m_transformed = hairline && !m_world.isIdentity();
    if (!hairline && !m_world.isIdentity())
        matrix(m_world);
    // Square caps, bevel joins, solid.
    color(m_picture.foreground);
    append(m_content, "SCN\n");
    appendPdfReal(m_content, m_picture.lineWidth);
    append(m_content, "w 2 J 2 j []0  d\n");
}

void PdfWriter::end()
{
    endStroke();
    endText();
    append(m_content, m_layout.clip.isEmpty() ? "Q\n" : "Q\nQ\n");
}

void PdfWriter::color(const QColor &color)
{
    if (m_settings.grayscale) {
        const double gray = qGray(color.rgba()) / 255.;
        for (int k = 0; k < 3; ++k)
            appendPdfReal(m_content, gray);
        return;
    }
    appendPdfReal(m_content, color.redF());
    appendPdfReal(m_content, color.greenF());
    appendPdfReal(m_content, color.blueF());
}

void PdfWriter::matrix(const QTransform &transform)
{
    for (const double value : {transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx(),
                               transform.dy()})
        appendPdfReal(m_content, value);
    append(m_content, "cm\n");
}

void PdfWriter::point(QPointF p)
{
    if (m_transformed)
        p = m_world.map(p);
    appendPdfReal(m_content, p.x());
    appendPdfReal(m_content, p.y());
}

void PdfWriter::endStroke()
{
    if (m_strokeLines == 0)
        return;
    append(m_content, "S\n");
    m_strokeLines = 0;
}

void PdfWriter::line(const QLineF &line)
{
    endText();
    point(line.p1());
    append(m_content, "m\n");
    point(line.p2());
    append(m_content, "l\n");
    // Where two lines of one stroke cross, a pixel is painted once: the
    // strokes end where the painter's batches end.
    if (++m_strokeLines == kLineBatch)
        endStroke();
    deflateAPiece();
}

void PdfWriter::deflateAPiece()
{
    if (m_content.size() < kPiece)
        return;
    m_failed = !m_deflater.add(m_content) || m_failed;
    m_content.clear();
}

void PdfWriter::dot(const QRectF &pixel)
{
    endStroke();
    endText();
    const QPointF centre = pixel.center();
    point(centre);
    append(m_content, "m\n");
    point(centre + QPointF(0, kDotLength));
    append(m_content, "l\nS\n");
}

void PdfWriter::circle(QPointF centre, double rx, double ry)
{
    endStroke();
    endText();
    // The painter's ellipse: four Bezier quarters from its right end.
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry));
    path(ellipse, true);
    append(m_content, "S\n");
}

void PdfWriter::path(const QPainterPath &path, bool mapped)
{
    const auto at = [&](int k) {
        const QPointF p = path.elementAt(k);
        if (mapped) {
            point(p);
        } else {
            appendPdfReal(m_content, p.x());
            appendPdfReal(m_content, p.y());
        }
    };
    // Each subpath that ends where it began is closed.
    const auto closeFrom = [&](int start, int last) {
        if (start >= 0 && QPointF(path.elementAt(start)) == QPointF(path.elementAt(last)))
            append(m_content, "h\n");
    };
    int start = -1;
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element &e = path.elementAt(k);
        if (e.type == QPainterPath::MoveToElement) {
            closeFrom(start, k - 1);
            at(k);
            append(m_content, "m\n");
            start = k;
        } else if (e.type == QPainterPath::LineToElement) {
            at(k);
            append(m_content, "l\n");
        } else if (e.type == QPainterPath::CurveToElement && k + 2 < path.elementCount()) {
            at(k);
            at(k + 1);
            at(k + 2);
            append(m_content, "c\n");
            k += 2;
        }
    }
    closeFrom(start, path.elementCount() - 1);
}

void PdfWriter::fontSize(double points)
{
    endStroke();
    m_shaper.setPoints(m_growth.setFontSize(points));
}

void PdfWriter::beginText()
{
    if (m_inText)
        return;
    append(m_content, "q\n");
    if (m_transformed)
        matrix(m_world);
    append(m_content, "/CSp cs ");
    color(m_picture.foreground);
    append(m_content, "scn\n/GSa gs\nBT\n");
    m_inText = true;
    m_textSize = -1;
}

void PdfWriter::endText()
{
    if (!m_inText)
        return;
    append(m_content, "ET\nQ\n");
    m_inText = false;
}

void PdfWriter::text(QPointF baseline, std::string_view utf8)
{
    endStroke();
    if (m_refused)
        return;
    if (!m_shaper.shape(m_growth.baseline(baseline, utf8), utf8, m_glyphs) || m_font.full()) {
        m_refused = true;
        return;
    }
    // Blanks at the end have nothing to draw and nothing after them to place.
    std::size_t count = m_glyphs.size();
    while (count > 0 && m_glyphs[count - 1].blank)
        --count;
    if (count == 0)
        return;
    beginText();
    if (m_shaper.pixelSize() != m_textSize) {
        m_textSize = m_shaper.pixelSize();
        append(m_content, "/F1 ");
        appendPdfReal(m_content, m_textSize);
        append(m_content, "Tf\n");
    }
    // Each text from a fresh text matrix, each glyph placed from the one
    // before, as the engine places them: the same numbers, the same phase.
    append(m_content, "1 0 0 -1 0 0 Tm\n");
    constexpr double kSubpixels = 64;
    std::int64_t lastX = 0, lastY = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const PlacedGlyph &glyph = m_glyphs[k];
        appendPdfReal(m_content, double(glyph.x) / kSubpixels - double(lastX) / kSubpixels);
        appendPdfReal(m_content, double(lastY) / kSubpixels - double(glyph.y) / kSubpixels);
        // A blank draws nothing, yet a text extractor reads the number by it.
        append(m_content, "Td <");
        appendHex4(m_content, m_font.codeOf(glyph.index));
        append(m_content, "> Tj\n");
        lastX = glyph.x;
        lastY = glyph.y;
    }
    deflateAPiece();
}

PdfWriter::File PdfWriter::file(std::size_t deflatedSize, const PdfFontSubset::Objects *font) const
{
    constexpr int kContents = 6;
    constexpr int kFirstFont = 7;
    File out;
    std::string &head = out.head;
    std::vector<std::size_t> offsets(std::size_t(kFirstFont - 1 + (font ? font->bodies.size() : 0)));
    const auto object = [&](int number, std::string_view body) {
        offsets[std::size_t(number - 1)] = head.size();
        appendPdfInt(head, number);
        append(head, "0 obj\n");
        append(head, body);
        if (number != kContents)
            append(head, "endobj\n");
    };
    append(head, m_settings.version16 ? "%PDF-1.6\n%\xe2\xe3\xcf\xd3\n" : "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QString::asprintf("%c%02d'%02d'", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                                                         std::abs(offset) % 60);
    object(1, "<<\n/Title " + textString(m_settings.title) + "\n/Creator " + textString(m_settings.creator)
                  + "\n/Producer " + textString(QStringLiteral("Zelvorin")) + "\n/CreationDate (D:"
                  + now.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + zone.toStdString() + ")\n>>\n");
    object(2, "<<\n/Type /Catalog\n/Pages 3 0 R\n>>\n");
    object(3, "<<\n/Type /Pages\n/Kids [4 0 R]\n/Count 1\n>>\n");
    std::string page = "<<\n/Type /Page\n/Parent 3 0 R\n/MediaBox [0 0 ";
    appendPdfInt(page, m_layout.points.width());
    appendPdfInt(page, m_layout.points.height());
    // The page's unit, in PDF 1.6, for a page no larger than 200 inches.
    page += "]\n";
    if (m_settings.version16)
        page += "/UserUnit 1.000000\n";
    page += "/Contents 6 0 R\n/Resources <<\n/ColorSpace << /CSp /DeviceRGB >>\n/ExtGState << /GSa 5 0 R >>\n";
    if (font)
        page += "/Font << /F1 7 0 R >>\n";
    page += ">>\n>>\n";
    object(4, page);
    // The engine's state for everything it draws; stroke adjustment shapes hairlines.
    object(5, "<<\n/Type /ExtGState\n/SA true\n/SM 0.02\n/ca 1.0\n/CA 1.0\n/AIS false\n/SMask /None\n>>\n");
    if (font) {
        int number = kFirstFont;
        for (const QByteArray &body : font->bodies)
            object(number++, std::string_view(body.constData(), std::size_t(body.size())));
    }
    // The page's text last: its deflated bytes go between head and tail.
    std::string contents = "<<\n/Length ";
    appendPdfInt(contents, static_cast<long long>(deflatedSize));
    contents += "\n/Filter /FlateDecode\n>>\nstream\n";
    object(kContents, contents);
    std::string &tail = out.tail;
    tail = "\nendstream\nendobj\n";
    const std::size_t xref = head.size() + deflatedSize + tail.size();
    append(tail, "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n");
    for (const std::size_t at : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        append(tail, entry);
    }
    append(tail, "trailer\n<<\n/Size ");
    appendPdfInt(tail, static_cast<long long>(offsets.size() + 1));
    append(tail, "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    return out;
}

} // namespace picture
