#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <memory>
#include <optional>

#include "canvas/drawingcommands.h"
#include "drawing/canvas.h"

class QIODevice;
class QPainter;
class QWidget;

namespace canvas {

class GlyphCache;

// The canvas on a persistent QImage at device resolution. `surface` is the
// widget whose client area the picture fills; it supplies the DPI, the
// colours and the window height. The image only grows, so nothing drawn is
// lost when the window shrinks and grows again. Beside the image it keeps
// the drawing commands since the last clear, from which the vector pictures
// are made.
class ImageCanvas : public drawing::Canvas
{
public:
    explicit ImageCanvas(QWidget *surface);
    ~ImageCanvas() override;

    void clear() override;
    void moveTo(double x, double y) override;
    void print(std::string_view text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void circle(double x, double y, double r) override;
    void setFontSize(double points) override;
    double windowHeight() const override;
    drawing::SaveResult saveImage(const std::string &path) override;
    drawing::SaveResult exportPicture(const std::string &path, drawing::PictureFormat format,
                                      const drawing::Stamp &stamp) override;

    // Makes the picture cover `logicalSize` (widget pixels), keeping its content.
    void ensureSize(QSize logicalSize);
    // Draws the part of the picture under `exposed` (widget pixels).
    void paint(QPainter &painter, const QRect &exposed) const;
    // The area changed since the last call, in widget pixels.
    QRect takeDamage();

    const QImage &image() const { return m_image; }
    const DrawingCommands &commands() const { return m_commands; }
    const QFont &font() const { return m_font; }
    QColor foreground() const { return m_foreground; }
    QColor background() const { return m_background; }
    // Device pixels per twip, horizontally and vertically.
    double pixelsPerTwipX() const { return m_pixelsPerTwipX; }
    double pixelsPerTwipY() const { return m_pixelsPerTwipY; }

private:
    QPointF toDevice(double x, double y) const;
    void addDamage(const QRect &deviceRect);
    // Prints `text` onto `image` from `glyphs`, or with QPainter where they
    // cannot; returns the device pixels it may have changed.
    QRect printOnto(QImage &image, GlyphCache &glyphs, QPointF topLeft, std::string_view text) const;
    // Writes the picture as a `format` file into `device`; false when it
    // could not be made.
    bool encode(QIODevice &device, drawing::PictureFormat format, const drawing::Stamp &stamp) const;

    QWidget *m_surface;
    qreal m_ratio = 1;
    double m_pixelsPerTwipX = 1;
    double m_pixelsPerTwipY = 1;
    QImage m_image;
    QFont m_font;
    QColor m_foreground;
    QColor m_background;
    QPointF m_position; // twips
    QRect m_damage;     // device pixels
    std::unique_ptr<GlyphCache> m_glyphs; // for m_font, made on first use
    DrawingCommands m_commands;
};

} // namespace canvas
