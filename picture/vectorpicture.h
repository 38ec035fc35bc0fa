// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstddef>
#include <string_view>

#include "canvas/recording.h"
#include "drawing/pictureresults.h"
#include "picture/saveprogress.h"

class QPaintDevice;

namespace canvas {
class ImageCanvas;
}

namespace picture {

constexpr double kPointsPerInch = 72;

// Lines go to a painter in batches, which is how it takes them fastest, and
// each batch is one stroke: a PDF page strokes them in the same batches,
// since where two lines of one stroke cross a pixel is painted only once.
constexpr std::size_t kLineBatch = 1024;
constexpr double kMillimetresPerInch = 25.4;

// The canvas as vectors: its recording drawn again, every line a line, the
// circle a circle and each text a text in the canvas font, then the stamp
// as one more text. Coordinates are the canvas's device pixels; lines are
// one device pixel wide at any zoom and lie on the pixels the canvas set.
struct VectorPicture {
    QSize size;                 // device pixels
    QPointF origin;             // the canvas pixel at the picture's top left
    double dotsPerInch = 96;    // of the device pixels
    QColor background;          // transparent: none drawn
    QColor foreground;
    double lineWidth = 0;       // in picture pixels; 0: a hairline, one device pixel wide
    QFont font;                 // the canvas font; each text brings its size
    const QPaintDevice *metrics = nullptr; // the canvas image, whose font metrics place the text
    canvas::RecordingView commands;
    canvas::Recording::Text stamp;
    QString title;
    // Told of every few thousand commands written; may stop the writing.
    SaveProgress *progress = nullptr;
};

// The metrics of the canvas font at `points`, as the canvas measured its texts.
inline QFontMetricsF canvasMetrics(const VectorPicture &picture, double points)
{
    QFont font = picture.font;
    font.setPointSizeF(points);
    return QFontMetricsF(font, picture.metrics);
}

// What `canvas` holds, with `stamp` on it, as a vector picture; it refers to
// the canvas and the stamp, which must outlive it and stay as they are while
// it is used.
VectorPicture vectorPictureOf(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp);

// Where the picture's parts lie, for every device that draws it: hands
// `sink` each part, placed, in the order the canvas drew them, the stamp last:
// - sink.line(QLineF): a chord through the centres of the pixels it covers;
// - sink.dot(QRectF): the one pixel a chord from a point to itself sets;
// - sink.circle(QPointF centre, double rx, double ry), on pixel centres;
// - sink.fontSize(double points) before a text whose size differs from the last;
// - sink.text(QPointF baseline, std::string_view utf8): where the canvas
//   font's baseline starts, the text in UTF-8.
// Returns false when the picture's progress was cancelled; the rest is skipped.
template <typename Sink>
bool placePicture(const VectorPicture &picture, Sink &sink);

namespace detail {

// The canvas's aliased pen fills the pixel right of and below an end
// point; the centre of that pixel is half a pixel further on.
constexpr double kPixelCentre = 0.5;

template <typename Sink>
class Placement
{
public:
    Placement(const VectorPicture &picture, Sink &sink)
        : m_picture(picture)
        , m_sink(sink)
        , m_steps(picture.progress, picture.commands.count())
    {
    }

    void line(const QLineF &line)
    {
        if (!m_steps.step())
            return;
        if (line.p1() == line.p2())
            m_sink.dot(QRectF(line.p1(), QSizeF(1, 1)));
        else
            m_sink.line(line.translated(kPixelCentre, kPixelCentre));
    }

    void circle(QPointF centre, double rx, double ry)
    {
        if (m_steps.step())
            m_sink.circle(centre + QPointF(kPixelCentre, kPixelCentre), rx, ry);
    }

    void text(const canvas::Recording::Text &text)
    {
        if (!m_steps.step())
            return;
        if (text.points != m_points) {
            m_points = text.points;
            // The canvas prints a text from its top-left corner.
            m_ascent = canvasMetrics(m_picture, text.points).ascent();
            m_sink.fontSize(text.points);
        }
        m_sink.text(QPointF(text.topLeft.x(), text.topLeft.y() + m_ascent), text.text);
    }

    bool cancelled() const { return m_steps.cancelled(); }

private:
    const VectorPicture &m_picture;
    Sink &m_sink;
    ProgressSteps m_steps;
    double m_points = -1;
    double m_ascent = 0;
};

} // namespace detail

template <typename Sink>
bool placePicture(const VectorPicture &picture, Sink &sink)
{
    detail::Placement<Sink> placement(picture, sink);
    picture.commands.replay(placement);
    placement.text(picture.stamp);
    return !placement.cancelled();
}

} // namespace picture
