/*
 * Keeps the picture in an off-screen image, so a repaint copies pixels instead of drawing
 * everything again. Positions arrive in twips and are scaled to device pixels; each shape or text
 * goes into the image at once, and the rectangle it touched joins the pending damage. takeDamage()
 * hands that area out in logical pixels, and paint() copies an exposed area to the surface. Until
 * ensureSize() has given the image a size, drawing leaves no mark.
 */
#include "ui/imagecanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QTemporaryFile>
#include <QWidget>
#include <cmath>

#include "ui/fonts.h"
#include "ui/twips.h"

namespace ui {

namespace {

constexpr double kInitialFontPoints = 6.75;
constexpr double kMetresPerInch = 0.0254;

} // namespace

ImageCanvas::ImageCanvas(QWidget *surface)
    : m_surface(surface)
{
    m_ratio = surface->devicePixelRatioF();
    // A twip is 1/1440 inch, so at 96 dpi and ratio 2 the factor is 2/15: 1500 twips become 200
    // device pixels.
    m_pixelsPerTwipX = twipsToPixels(1, surface->logicalDpiX()) * m_ratio;
    m_pixelsPerTwipY = twipsToPixels(1, surface->logicalDpiY()) * m_ratio;
    m_foreground = surface->palette().color(QPalette::ButtonText);
    m_background = surface->palette().color(QPalette::Button);
    m_font = QFont(QString::fromLatin1(kCourierNew));
    m_font.setPointSizeF(kInitialFontPoints);
    m_font.setStyleHint(QFont::TypeWriter);
    // Crisp like the lines, and drawing the same text twice changes nothing.
    m_font.setStyleStrategy(QFont::NoAntialias);
    // A window not yet given its size would leave a default-sized picture behind.
    if (surface->testAttribute(Qt::WA_Resized))
        ensureSize(surface->size());
}

void ImageCanvas::ensureSize(QSize logicalSize)
{
    const QSize wanted(qCeil(logicalSize.width() * m_ratio), qCeil(logicalSize.height() * m_ratio));
    // Each side only grows: an image of 800 x 600 asked for 1000 x 500 becomes 1000 x 600, so
    // shrinking the window loses nothing drawn.
    const QSize grown = m_image.size().expandedTo(wanted);
    if (grown == m_image.size())
        return;
    QImage image(grown, QImage::Format_RGB32);
    image.fill(m_background);
    // Point sizes then scale with the screen, as they do in the widgets.
    image.setDotsPerMeterX(qRound(m_surface->logicalDpiX() * m_ratio / kMetresPerInch));
    image.setDotsPerMeterY(qRound(m_surface->logicalDpiY() * m_ratio / kMetresPerInch));
    if (!m_image.isNull()) {
        // This painter must end before the image is moved below, as a paint device may not go away
        // under an active painter.
        QPainter painter(&image);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(image);
}

QPointF ImageCanvas::toDevice(double x, double y) const
{
    return {x * m_pixelsPerTwipX, y * m_pixelsPerTwipY};
}

void ImageCanvas::addDamage(const QRect &deviceRect)
{
    // The union is one bounding rectangle, so two small changes in opposite corners damage
    // everything between them.
    m_damage |= deviceRect.intersected(m_image.rect());
}

QRect ImageCanvas::takeDamage()
{
    const QRect device = m_damage;
    // Reset on reading, so the caller must repaint what it is given: the same damage is not
    // reported twice.
    m_damage = QRect();
    if (device.isEmpty())
        return {};
    // Round outward so no changed device pixel is missed.
    return QRect(QPoint(qFloor(device.left() / m_ratio), qFloor(device.top() / m_ratio)),
                 QPoint(qCeil((device.right() + 1) / m_ratio), qCeil((device.bottom() + 1) / m_ratio)));
}

void ImageCanvas::paint(QPainter &painter, const QRect &exposed) const
{
    // The image is addressed in device pixels and the painter in logical ones: at ratio 1.5, x =
    // 10 reads from x = 15.
    const QRectF source(exposed.x() * m_ratio, exposed.y() * m_ratio, exposed.width() * m_ratio,
                        exposed.height() * m_ratio);
    painter.drawImage(QRectF(exposed), m_image, source);
}

void ImageCanvas::clear()
{
    m_image.fill(m_background);
    m_position = {};
    addDamage(m_image.rect());
}

void ImageCanvas::moveTo(double x, double y)
{
    // Kept in twips and read by print(), which does not advance it.
    m_position = {x, y};
}

void ImageCanvas::print(std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QPainter painter(&m_image);
    painter.setFont(m_font);
    painter.setPen(m_foreground);
    // Measured for the image, whose dots per metre may differ from the screen's.
    const QFontMetricsF metrics(m_font, &m_image);
    const QPointF topLeft = toDevice(m_position.x(), m_position.y());
    // drawText() wants the baseline, while the position is the text's top left corner.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), string);
    addDamage(QRectF(topLeft, QSizeF(metrics.horizontalAdvance(string), metrics.height()))
                  .toAlignedRect()
                  .adjusted(-2, -2, 2, 2));
}

void ImageCanvas::line(double x1, double y1, double x2, double y2)
{
    const QPoint from = toDevice(x1, y1).toPoint();
    const QPoint to = toDevice(x2, y2).toPoint();
    QPainter painter(&m_image);
    // Width 0 is a cosmetic pen, one device pixel wide at any scale.
    painter.setPen(QPen(m_foreground, 0));
    painter.drawLine(from, to);
    addDamage(QRect(from, to).normalized().adjusted(-1, -1, 1, 1));
}

void ImageCanvas::circle(double x, double y, double r)
{
    const QPointF centre = toDevice(x, y);
    // A radius for each axis, as the two resolutions may differ.
    const double rx = r * m_pixelsPerTwipX;
    const double ry = r * m_pixelsPerTwipY;
    QPainter painter(&m_image);
    painter.setPen(QPen(m_foreground, 0));
    painter.drawEllipse(centre, rx, ry);
    addDamage(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void ImageCanvas::setFontSize(double points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
}

double ImageCanvas::windowHeight() const
{
    const QWidget *window = m_surface->window();
    // The frame includes the title bar and is in logical pixels, so m_ratio plays no part.
    return pixelsToTwips(window->frameGeometry().height(), m_surface->logicalDpiY());
}

drawing::SaveResult ImageCanvas::saveImage(const std::string &path)
{
    using Status = drawing::SaveResult::Status;
    const QString target = QString::fromStdString(path);
    const QFileInfo info(target);
    // exists() follows links and is false for a dangling one, which still takes the name.
    if (info.exists() || info.isSymLink())
        return {Status::NameTaken, {}};
    const QDir directory = info.absoluteDir();
    if (!directory.exists())
        return {Status::Failed, "文件夹不存在"};

    // Written beside the target and renamed into place, so a failed save
    // leaves nothing half-written, and the rename never replaces a file.
    QTemporaryFile file(directory.filePath(QStringLiteral(".Zelvorin-XXXXXX.part")));
    if (!file.open())
        return {Status::Failed, "无法写入：" + file.errorString().toStdString()};
    // Flushed here so that a late write error, such as a full disk, shows before the rename.
    if (!m_image.save(&file, "BMP") || !file.flush())
        return {Status::Failed, "写入失败：" + file.errorString().toStdString()};
    // A temporary file starts out readable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (!file.rename(target)) {
        // The name may have been taken since the check above.
        if (QFileInfo::exists(target))
            return {Status::NameTaken, {}};
        return {Status::Failed, "无法写入：" + file.errorString().toStdString()};
    }
    // Without this the destructor would delete the saved picture under its new name.
    file.setAutoRemove(false);
    return {Status::Saved, {}};
}

} // namespace ui
