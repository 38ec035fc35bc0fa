// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/picturewriters.h"

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "fonts/utf8.h"
#include "picture/bmpencoding.h"
#include "picture/numbertextrun.h"
#include "picture/pdfwriter.h"
#include "picture/pngencoding.h"
#include "picture/svgwriter.h"
#include "picture/textgrowth.h"

namespace picture {

using fonts::fromUtf8;

namespace {

// Draws the placed parts of a picture with a painter.
class PainterSink
{
public:
    // The sink keeps references to the painter and the picture, so both must outlive it. The font
    // is its own copy, resized in fontSize() without changing the picture's.
    PainterSink(QPainter &painter, const VectorPicture &picture, double smallestText)
        : m_painter(painter)
        , m_picture(picture)
        , m_font(picture.font)
        , m_growth(picture, smallestText)
        , m_numbers(painter)
    {
        m_lines.reserve(kLineBatch);
    }

    void line(const QLineF &line)
    {
        // Lines wait here so that the painter gets them in batches. The batch is drawn as soon as
        // it is full, so the reserved room is never outgrown.
        m_lines.push_back(line);
        if (m_lines.size() == kLineBatch)
            flush();
    }

    void dot(const QRectF &pixel)
    {
        // Waiting lines are drawn first, or a dot that follows them in the picture would end up
        // beneath them.
        flush();
        m_painter.drawPoint(pixel.center());
    }

    void circle(QPointF centre, double rx, double ry)
    {
        flush();
        m_painter.drawEllipse(centre, rx, ry);
    }

    // If a size of 12 is not grown, dotsPerInch 96 on a 1200 dpi device sets 12 * 96 / 1200 = 0.96
    // points. That is 16 device pixels, as many as 12 points make at 96 dpi.
    void fontSize(double points)
    {
        flush();
        const double grown = m_growth.setFontSize(points);
        // The same size in pixels as on the canvas, whatever the resolution
        // the device reckons points in.
        m_font.setPointSizeF(grown * m_picture.dotsPerInch / m_painter.device()->logicalDpiY());
        m_painter.setFont(m_font);
        // Numbers and other texts take different routes in text(), so both need the new font to
        // match.
        m_numbers.setFont(m_font);
    }

    void text(QPointF baseline, std::string_view utf8)
    {
        flush();
        baseline = m_growth.baseline(baseline, utf8);
        // A number goes to a PDF as glyphs shaped once; anything else as text.
        if (!m_numbers.draw(baseline, utf8))
            m_painter.drawText(baseline, fromUtf8(utf8));
    }

    // Whoever drives the sink calls this once more at the end, or a last batch that never filled
    // up would be lost.
    void flush()
    {
        if (m_lines.empty())
            return;
        m_painter.drawLines(m_lines.data(), int(m_lines.size()));
        m_lines.clear();
    }

private:
    QPainter &m_painter;
    const VectorPicture &m_picture;
    QFont m_font;
    TextGrowth m_growth;
    std::vector<QLineF> m_lines;
    NumberTextRun m_numbers;
};

// `page`: the area to fill with the background, in device pixels.
bool paint(QPaintDevice &device, const VectorPicture &picture, double scale, QSizeF page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(scale, scale);
    const bool whole = paintPicture(painter, picture, page);
    // end() stands first so that it also runs for a cancelled picture; success needs both.
    return painter.end() && whole;
}

constexpr int kJpegQuality = 95;

} // namespace

bool writeImage(QIODevice &device, const QImage &image, drawing::PictureFormat format)
{
    switch (format) {
    case drawing::PictureFormat::Png:
        return writePng(device, image);
    case drawing::PictureFormat::Bmp:
        return writeBmp(device, image);
    case drawing::PictureFormat::Jpeg:
        // High enough that the one-pixel chords keep clean edges.
        return image.save(&device, "JPEG", kJpegQuality);
    case drawing::PictureFormat::Svg:
    case drawing::PictureFormat::Pdf:
        break;
    }
    Q_ASSERT(!"writeImage takes raster formats only");
    return false;
}

bool paintPicture(QPainter &painter, const VectorPicture &picture, QSizeF area, double smallestText)
{
    // A fully transparent background leaves the paper bare, as runPrintJob() wants. Otherwise the
    // larger width and height count: an area of 100 x 50 for a picture of 80 x 60 fills 100 x 60.
    // The fill comes before the origin moves, so it starts at the painter's own corner.
    if (picture.background.alpha() != 0)
        painter.fillRect(QRectF(QPointF(0, 0), area.expandedTo(QSizeF(picture.size))), picture.background);
    // Width 0: a hairline, one device pixel wide however far the picture is zoomed.
    painter.setPen(QPen(picture.foreground, picture.lineWidth));
    painter.setBrush(Qt::NoBrush);
    // With an origin of (10, 20), the picture's point (15, 25) lands on (5, 5).
    painter.translate(-picture.origin);
    PainterSink sink(painter, picture, smallestText);
    const bool whole = placePicture(picture, sink);
    sink.flush();
    return whole;
}

bool writeSvg(QIODevice &device, const VectorPicture &picture)
{
    SvgWriter writer(device, picture);
    return writer.write();
}

bool writePdf(QIODevice &device, const VectorPicture &picture)
{
    PdfWriter writer(picture, pageLayoutOf(picture), fileSettingsOf(picture));
    const PdfWriter::Result result = writer.write(device);
    // Only a picture PdfWriter does not support goes to Qt's engine; a failed or cancelled write
    // is not tried again.
    if (result == PdfWriter::Result::Unsupported)
        return writePdfWithQt(device, picture);
    return result == PdfWriter::Result::Written;
}

bool writePdfWithQt(QIODevice &device, const VectorPicture &picture)
{
    const PdfPageLayout layout = pageLayoutOf(picture);
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Zelvorin"));
    writer.setTitle(picture.title);
    writer.setResolution(layout.resolution);
    // ExactMatch keeps the size from snapping to a standard paper, and Portrait keeps width and
    // height unswapped even for a wide picture.
    if (!writer.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.points), QPageSize::Point, QString(),
                                                    QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF())))
        return false;
    return paint(writer, picture, layout.transform.m11(), layout.area);
}

} // namespace picture
