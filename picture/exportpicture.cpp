// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/exportpicture.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sys/mman.h>

#include "canvas/imagecanvas.h"
#include "picture/diagramregion.h"
#include "picture/picturewriters.h"

namespace picture {

namespace {

using drawing::ExportBackground;
using drawing::ExportOptions;
using drawing::PictureFormat;
using drawing::SaveFailure;

bool holdsTransparency(PictureFormat format)
{
    return format == PictureFormat::Png || format == PictureFormat::Svg || format == PictureFormat::Pdf;
}

int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// `image`, painted in `foreground` on `background` (transparent: on nothing),
// as one bit a pixel, each pixel the nearer of the two. Lines are aliased
// already; Qt draws texts past about 64 pixels as smoothed outlines, which
// this makes as crisp as the screen's. And a PNG of a 4x picture takes a
// tenth of the time to encode: zlib and the filters see a 32nd of the bytes.
QImage asTwoColours(const QImage &image, QColor background, QColor foreground)
{
    QImage bits(image.size(), QImage::Format_Mono);
    if (bits.isNull())
        return image;
    const bool transparent = background.alpha() == 0;
    const QRgb ink = foreground.rgb();
    const QRgb paper = transparent ? 0 : background.rgb();
    bits.setColorTable({paper, ink});
    bits.setDotsPerMeterX(image.dotsPerMeterX());
    bits.setDotsPerMeterY(image.dotsPerMeterY());
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *to = bits.scanLine(y);
        std::fill(to, to + bits.bytesPerLine(), uchar(0));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = from[x];
            if (pixel == paper)
                continue;
            // Only a smoothed text's edge is neither colour: it goes to the nearer one.
            const bool inked = pixel == ink
                || (transparent ? qAlpha(pixel) >= 128 : distance(pixel, ink) < distance(pixel, paper));
            if (inked)
                to[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return bits;
}

void freeLargeImage(void *bits)
{
    std::free(bits);
}

// A 32-bit image in huge pages where the system lends them: a 4x picture
// is over a hundred megabytes, and faulting it in 4 KiB pages took a
// quarter of the export. Empty when there is no memory for it.
QImage largeImage(int width, int height, QImage::Format format)
{
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t bytes = (stride * std::size_t(height) + kHugePage - 1) / kHugePage * kHugePage;
    if (width <= 0 || height <= 0 || stride > std::size_t(INT_MAX))
        return {};
    void *bits = std::aligned_alloc(kHugePage, bytes);
    if (!bits)
        return {};
#ifdef MADV_HUGEPAGE
    madvise(bits, bytes, MADV_HUGEPAGE); // only advice: without it, ordinary pages
#endif
    QImage image(static_cast<uchar *>(bits), width, height, qsizetype(stride), format, freeLargeImage, bits);
    if (image.isNull())
        std::free(bits);
    return image;
}

} // namespace

VectorPicture exportVector(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp,
                           const ExportOptions &options, PictureFormat format)
{
    VectorPicture vector = vectorPictureOf(canvas, stamp);
    if (options.region == drawing::ExportRegion::Diagram)
        vector = cutTo(vector, diagramRegion(vector));
    switch (options.background) {
    case ExportBackground::Window:
        break;
    case ExportBackground::Transparent:
        if (holdsTransparency(format)) {
            vector.background = Qt::transparent;
            break;
        }
        [[fallthrough]];
    case ExportBackground::White:
        vector.background = Qt::white;
        break;
    }
    // A dark desktop theme's light ink would vanish on white paper or a white page.
    if (options.background != ExportBackground::Window && qGray(vector.foreground.rgb()) > 127)
        vector.foreground = Qt::black;
    return vector;
}

ExportedImage exportImage(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp,
                          const ExportOptions &options, PictureFormat format)
{
    if (canvas.image().isNull())
        return {{}, SaveFailure::CannotEncode};
    if (options.asOnScreen()) {
        QImage stamped = canvas.imageWithText(stamp.x, stamp.y, stamp.points, stamp.text);
        return {stamped, stamped.isNull() ? SaveFailure::OutOfMemory : SaveFailure::None};
    }
    VectorPicture vector = exportVector(canvas, stamp, options, format);
    const QSizeF natural(vector.size);
    const double scale = options.width > 0 ? options.width / natural.width() : double(options.scale);
    const double width = options.width > 0 ? options.width : std::round(natural.width() * scale);
    const double height = std::max(1.0, std::round(natural.height() * scale));
    if (width > drawing::kMaxExportSide || height > drawing::kMaxExportSide)
        return {{}, SaveFailure::TooLarge};
    const bool transparent = vector.background.alpha() == 0;
    QImage image = largeImage(int(width), int(height),
                              transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {{}, SaveFailure::OutOfMemory};
    // As large on paper as the screen's picture, only finer.
    image.setDotsPerMeterX(qRound(canvas.image().dotsPerMeterX() * scale));
    image.setDotsPerMeterY(qRound(canvas.image().dotsPerMeterY() * scale));
    // An opaque background is painted over the whole image anyway.
    if (transparent)
        image.fill(Qt::transparent);
    // One screen pixel wide, scaled with the rest; aliased, as crisp as the screen.
    vector.lineWidth = 1;
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPicture(painter, vector, natural);
    painter.end();
    return {asTwoColours(image, vector.background, vector.foreground), SaveFailure::None};
}

} // namespace picture
