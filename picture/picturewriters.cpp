// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/picturewriters.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <vector>

#include "canvas/imagecanvas.h"
#include "canvas/twips.h"
#include "fonts/utf8.h"
#include "picture/bmpencoding.h"
#include "picture/numbertextrun.h"
#include "picture/pngencoding.h"
#include "picture/saveprogress.h"
#include "picture/svgwriter.h"

namespace picture {

using fonts::fromUtf8;

namespace {

constexpr double kPointsPerInch = 72;
// The canvas's aliased pen fills the pixel right of and below an end
// point; the centre of that pixel is half a pixel further on.
constexpr double kPixelCentre = 0.5;
// Lines go to the painter in batches, which is how it takes them fastest.
constexpr std::size_t kLineBatch = 1024;

class Replay
{
public:
    Replay(QPainter &painter, const VectorPicture &picture)
        : m_painter(painter)
        , m_picture(picture)
        , m_font(picture.font)
        , m_steps(picture.progress, picture.commands ? picture.commands->count() : 0)
        , m_numbers(painter)
    {
        m_lines.reserve(kLineBatch);
    }

    void line(const QLineF &line)
    {
        if (!m_steps.step())
            return;
        if (line.p1() == line.p2()) {
            // A chord from a point to itself: the canvas sets that one pixel.
            flush();
            m_painter.drawPoint(line.p1() + QPointF(kPixelCentre, kPixelCentre));
            return;
        }
        m_lines.push_back(line.translated(kPixelCentre, kPixelCentre));
        if (m_lines.size() == kLineBatch)
            flush();
    }

    void circle(QPointF centre, double rx, double ry)
    {
        if (!m_steps.step())
            return;
        flush();
        m_painter.drawEllipse(centre + QPointF(kPixelCentre, kPixelCentre), rx, ry);
    }

    void text(const Recording::Text &text)
    {
        if (!m_steps.step())
            return;
        flush();
        if (text.points != m_points) {
            m_points = text.points;
            QFont onCanvas = m_picture.font;
            onCanvas.setPointSizeF(text.points);
            m_ascent = QFontMetricsF(onCanvas, m_picture.metrics).ascent();
            // The same size in pixels as on the canvas, whatever the
            // resolution the device reckons points in.
            m_font.setPointSizeF(text.points * m_picture.dotsPerInch / m_painter.device()->logicalDpiY());
            m_painter.setFont(m_font);
            m_numbers.setFont(m_font);
        }
        const QPointF baseline(text.topLeft.x(), text.topLeft.y() + m_ascent);
        if (!m_numbers.draw(baseline, text.text))
            m_painter.drawText(baseline, fromUtf8(text.text));
    }

    void flush()
    {
        if (m_lines.empty())
            return;
        m_painter.drawLines(m_lines.data(), int(m_lines.size()));
        m_lines.clear();
    }

    bool cancelled() const { return m_steps.cancelled(); }

private:
    QPainter &m_painter;
    const VectorPicture &m_picture;
    QFont m_font;
    double m_points = -1;
    double m_ascent = 0;
    std::vector<QLineF> m_lines;
    ProgressSteps m_steps;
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
    return painter.end() && whole;
}

constexpr int kJpegQuality = 95;

} // namespace

VectorPicture vectorPictureOf(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp)
{
    VectorPicture vector;
    vector.size = canvas.image().size();
    vector.dotsPerInch = canvas.pixelsPerTwipY() * canvas::kTwipsPerInch;
    vector.background = canvas.background();
    vector.foreground = canvas.foreground();
    vector.font = canvas.font();
    vector.metrics = &canvas.image();
    vector.commands = &canvas.commands();
    vector.stamp = {canvas.toDevice(stamp.x, stamp.y), stamp.points > 0 ? stamp.points : canvas.font().pointSizeF(),
                    stamp.text};
    vector.title = fromUtf8(stamp.text);
    return vector;
}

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

bool paintPicture(QPainter &painter, const VectorPicture &picture, QSizeF area)
{
    painter.fillRect(QRectF(QPointF(0, 0), area.expandedTo(QSizeF(picture.size))), picture.background);
    // Width 0: a hairline, one device pixel wide however far the picture is zoomed.
    painter.setPen(QPen(picture.foreground, 0));
    painter.setBrush(Qt::NoBrush);
    Replay replay(painter, picture);
    if (picture.commands)
        picture.commands->replay(replay);
    replay.text(picture.stamp);
    replay.flush();
    return !replay.cancelled();
}

bool writeSvg(QIODevice &device, const VectorPicture &picture)
{
    SvgWriter writer(device, picture);
    return writer.write();
}

bool writePdf(QIODevice &device, const VectorPicture &picture)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Zelvorin"));
    writer.setTitle(picture.title);
    writer.setResolution(qRound(picture.dotsPerInch));
    // Qt sizes pages in whole points; rounded up, the page holds all of the
    // picture, with at most a point more of background.
    const QSizeF exact = QSizeF(picture.size) * (kPointsPerInch / picture.dotsPerInch);
    const QSizeF points(std::ceil(exact.width() - 1e-9), std::ceil(exact.height() - 1e-9));
    if (!writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF())))
        return false;
    return paint(writer, picture, writer.resolution() / picture.dotsPerInch,
                 points * (picture.dotsPerInch / kPointsPerInch));
}

} // namespace picture
