// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/imagecanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "canvas/glyphcache.h"
#include "canvas/rasterline.h"
#include "canvas/twips.h"
#include "fonts/fonts.h"
#include "fonts/utf8.h"

namespace canvas {

namespace {

constexpr double kMetresPerInch = 0.0254;

// A device coordinate rounded as QPointF::toPoint does; ends beyond the int
// range are kept (and clipped later) rather than wrapped.
std::optional<std::int64_t> devicePixel(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (std::abs(value) < 2147483647.0)
        return qRound(value);
    constexpr double kFar = 0x1p62;
    return std::llround(std::clamp(value, -kFar, kFar));
}

// The four ends of a line in device pixels; false when one is not finite.
bool devicePixels(const double (&values)[4], std::int64_t (&pixels)[4])
{
    // The usual chord, every end a plain int, takes no optional (GCC returns
    // one through memory, a stall on every chord). NaN fails the test too.
    if (std::abs(values[0]) < 2147483647.0 && std::abs(values[1]) < 2147483647.0
        && std::abs(values[2]) < 2147483647.0 && std::abs(values[3]) < 2147483647.0) [[likely]] {
        for (int k = 0; k < 4; ++k)
            pixels[k] = qRound(values[k]);
        return true;
    }
    for (int k = 0; k < 4; ++k) {
        const std::optional<std::int64_t> pixel = devicePixel(values[k]);
        if (!pixel)
            return false;
        pixels[k] = *pixel;
    }
    return true;
}

// damage |= rect for the normalised or null rectangles a line or a text
// returns, without QRect's out-of-line operator: it runs once a chord.
void unite(QRect &damage, const QRect &rect)
{
    if (rect.isNull())
        return;
    if (damage.isNull()) {
        damage = rect;
        return;
    }
    damage.setCoords(std::min(damage.left(), rect.left()), std::min(damage.top(), rect.top()),
                     std::max(damage.right(), rect.right()), std::max(damage.bottom(), rect.bottom()));
}

} // namespace

ImageCanvas::ImageCanvas(const Surface &surface)
    : m_dpiX(surface.logicalDpiX)
    , m_dpiY(surface.logicalDpiY)
    , m_ratio(surface.devicePixelRatio)
{
    m_pixelsPerTwipX = twipsToPixels(1, m_dpiX) * m_ratio;
    m_pixelsPerTwipY = twipsToPixels(1, m_dpiY) * m_ratio;
    m_foreground = surface.foreground;
    m_background = surface.background;
    m_font = surface.font;
    m_font.setStyleHint(QFont::TypeWriter);
    // Crisp like the lines, and drawing the same text twice changes nothing.
    m_font.setStyleStrategy(QFont::NoAntialias);
    if (!surface.size.isEmpty())
        ensureSize(surface.size);
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::ensureSize(QSize logicalSize)
{
    const QSize wanted(qCeil(logicalSize.width() * m_ratio), qCeil(logicalSize.height() * m_ratio));
    const QSize grown = m_image.size().expandedTo(wanted);
    if (grown == m_image.size())
        return;
    QImage image(grown, QImage::Format_RGB32);
    image.fill(m_background);
    // Point sizes then scale with the screen, as they do in the widgets.
    image.setDotsPerMeterX(qRound(m_dpiX * m_ratio / kMetresPerInch));
    image.setDotsPerMeterY(qRound(m_dpiY * m_ratio / kMetresPerInch));
    if (!m_image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(image);
    // The glyphs take their resolution from the image, which a cache made
    // before the first sizing did not have.
    m_glyphs.reset();
}

QPointF ImageCanvas::toDevice(double x, double y) const
{
    return {x * m_pixelsPerTwipX, y * m_pixelsPerTwipY};
}

void ImageCanvas::addDamage(const QRect &deviceRect)
{
    m_damage |= deviceRect.intersected(m_image.rect());
}

QRect ImageCanvas::takeDamage()
{
    const QRect device = m_damage;
    m_damage = QRect();
    if (device.isEmpty())
        return {};
    // Round outward so no changed device pixel is missed.
    return QRect(QPoint(qFloor(device.left() / m_ratio), qFloor(device.top() / m_ratio)),
                 QPoint(qCeil((device.right() + 1) / m_ratio), qCeil((device.bottom() + 1) / m_ratio)));
}

void ImageCanvas::paint(QPainter &painter, const QRect &exposed) const
{
    const QRectF source(exposed.x() * m_ratio, exposed.y() * m_ratio, exposed.width() * m_ratio,
                        exposed.height() * m_ratio);
    painter.drawImage(QRectF(exposed), m_image, source);
}

void ImageCanvas::clear()
{
    m_image.fill(m_background);
    m_position = {};
    m_recording.clear();
    addDamage(m_image.rect());
}

void ImageCanvas::moveTo(double x, double y)
{
    m_position = {x, y};
}

void ImageCanvas::print(std::string_view text)
{
    if (!m_glyphs)
        m_glyphs = std::make_unique<GlyphCache>(m_font, m_image);
    const QPointF topLeft = toDevice(m_position.x(), m_position.y());
    unite(m_damage, printOnto(m_image, *m_glyphs, topLeft, text));
    m_recording.addText(topLeft, m_font.pointSizeF(), text);
}

QRect ImageCanvas::printOnto(QImage &image, GlyphCache &glyphs, QPointF topLeft, std::string_view text) const
{
    QRect written;
    if (glyphs.draw(image, topLeft.x(), topLeft.y(), text, m_foreground.rgb(), written))
        return written;
    const QString string = fonts::fromUtf8(text);
    QPainter painter(&image);
    painter.setFont(glyphs.font());
    painter.setPen(m_foreground);
    const QFontMetricsF metrics(glyphs.font(), &image);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), string);
    return QRectF(topLeft, QSizeF(metrics.horizontalAdvance(string), metrics.height()))
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2)
        .intersected(image.rect());
}

void ImageCanvas::line(double x1, double y1, double x2, double y2)
{
    std::int64_t ends[4];
    if (!devicePixels({x1 * m_pixelsPerTwipX, y1 * m_pixelsPerTwipY, x2 * m_pixelsPerTwipX, y2 * m_pixelsPerTwipY},
                      ends))
        return;
    // Straight into the scanlines: a QPainter per chord costs more than the
    // pixels themselves. The result is QPainter's own aliased line.
    m_walkBackwards = !m_walkBackwards;
    unite(m_damage, drawSolidLine(m_image, ends[0], ends[1], ends[2], ends[3], m_foreground.rgb(),
                                  m_walkBackwards ? WalkOrder::Backwards : WalkOrder::Forwards));
    m_recording.addLine(double(ends[0]), double(ends[1]), double(ends[2]), double(ends[3]));
}

void ImageCanvas::circle(double x, double y, double r)
{
    const QPointF centre = toDevice(x, y);
    const double rx = r * m_pixelsPerTwipX;
    const double ry = r * m_pixelsPerTwipY;
    QPainter painter(&m_image);
    painter.setPen(QPen(m_foreground, 0));
    painter.drawEllipse(centre, rx, ry);
    addDamage(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry).toAlignedRect().adjusted(-2, -2, 2, 2));
    m_recording.addCircle(centre, rx, ry);
}

void ImageCanvas::setFontSize(double points)
{
    if (points > 0 && points != m_font.pointSizeF()) {
        m_font.setPointSizeF(points);
        m_glyphs.reset();
    }
}

QImage ImageCanvas::imageWithText(double x, double y, double points, std::string_view text) const
{
    QFont font = m_font;
    if (points > 0)
        font.setPointSizeF(points);
    QImage picture = m_image; // printing detaches it from the canvas's own
    GlyphCache glyphs(font, picture);
    printOnto(picture, glyphs, toDevice(x, y), text);
    return picture;
}

} // namespace canvas
