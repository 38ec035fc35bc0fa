// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pngencoding.h"

#include <QIODevice>
#include <QImage>
#include <png.h>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <vector>

namespace picture {

namespace {

constexpr int kMaxPaletteColours = 256;

// The image's pixels as indexes into its colours, in the order they first
// appear; nothing when there are more than a palette holds.
struct Indexed {
    std::vector<QRgb> colours;
    std::vector<std::uint8_t> indexes; // a byte a pixel, row after row
};

std::optional<Indexed> indexedOf(const QImage &image)
{
    Indexed indexed;
    indexed.indexes.resize(std::size_t(image.width()) * std::size_t(image.height()));
    std::uint8_t *out = indexed.indexes.data();
    const int width = image.width();
    // Runs of one colour are the rule: a colour is looked up where it changes.
    QRgb last = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x] | 0xff000000u; // RGB32 is opaque whatever its top byte
            if (!haveLast || colour != last) {
                auto found = std::find(indexed.colours.begin(), indexed.colours.end(), colour);
                if (found == indexed.colours.end()) {
                    if (indexed.colours.size() == kMaxPaletteColours)
                        return std::nullopt;
                    found = indexed.colours.insert(found, colour);
                }
                last = colour;
                lastIndex = std::uint8_t(found - indexed.colours.begin());
                haveLast = true;
            }
            *out++ = lastIndex;
        }
    }
    return indexed;
}

int bitDepthFor(std::size_t colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// The indexes packed `depth` bits a pixel, leftmost pixel in the high bits,
// each row on a byte boundary, as PNG stores them.
std::vector<std::uint8_t> packedRows(const Indexed &indexed, int width, int height, int depth)
{
    const std::size_t rowBytes = (std::size_t(width) * depth + 7) / 8;
    std::vector<std::uint8_t> packed(rowBytes * std::size_t(height), 0);
    const int perByte = 8 / depth;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *in = indexed.indexes.data() + std::size_t(y) * width;
        std::uint8_t *out = packed.data() + std::size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x)
            out[x / perByte] |= std::uint8_t(in[x] << (8 - depth * (1 + x % perByte)));
    }
    return packed;
}

png_color pngColour(QRgb colour)
{
    return {png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))};
}

void writeToDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void flushNothing(png_structp) {}

// The writer's caller reports a failure; libpng would print it as well.
[[noreturn]] void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Only plain data lives here: libpng reports an error by a long jump out.
// Row y starts at rows + y * stride; libpng reads only the bytes it packs.
bool writePalettePng(QIODevice &device, int width, int height, int depth, const png_color *palette, int colours,
                     const png_byte *alphas, const png_byte *rows, std::size_t stride, int dotsPerMeterX,
                     int dotsPerMeterY)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &device, writeToDevice, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, palette, colours);
    if (alphas)
        png_set_tRNS(png, info, alphas, colours, nullptr);
    if (dotsPerMeterX > 0 && dotsPerMeterY > 0)
        png_set_pHYs(png, info, png_uint_32(dotsPerMeterX), png_uint_32(dotsPerMeterY), PNG_RESOLUTION_METER);
    // Rows of indexes gain nothing from filters. The fastest compression
    // already leaves the canvas's pictures at about half the size of Qt's
    // files; the best takes five times as long for a quarter less.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows + std::size_t(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A picture of one bit a pixel, its rows already packed as PNG packs them
// (the leftmost pixel in the highest bit); a colour without alpha is transparent.
bool writeMonoPng(QIODevice &device, const QImage &image)
{
    const QList<QRgb> table = image.colorTable();
    const png_color palette[2] = {pngColour(table[0]), pngColour(table[1])};
    const png_byte alpha[2] = {png_byte(qAlpha(table[0])), png_byte(qAlpha(table[1]))};
    const bool opaque = alpha[0] == 255 && alpha[1] == 255;
    // The image's own rows: only their padding to four bytes differs, and libpng leaves it unread.
    return writePalettePng(device, image.width(), image.height(), 1, palette, 2, opaque ? nullptr : alpha,
                           image.constBits(), std::size_t(image.bytesPerLine()), image.dotsPerMeterX(),
                           image.dotsPerMeterY());
}

} // namespace

bool writePng(QIODevice &device, const QImage &image)
{
    if (image.isNull())
        return false;
    if (image.format() == QImage::Format_Mono && image.colorCount() == 2)
        return writeMonoPng(device, image);
    const bool opaque32 = image.format() == QImage::Format_RGB32;
    const std::optional<Indexed> indexed = opaque32 ? indexedOf(image) : std::nullopt;
    if (!indexed)
        return image.save(&device, "PNG");
    const int depth = bitDepthFor(indexed->colours.size());
    const std::vector<std::uint8_t> rows = packedRows(*indexed, image.width(), image.height(), depth);
    std::vector<png_color> palette;
    for (const QRgb colour : indexed->colours)
        palette.push_back(pngColour(colour));
    return writePalettePng(device, image.width(), image.height(), depth, palette.data(), int(palette.size()), nullptr,
                           rows.data(), rows.size() / std::size_t(image.height()), image.dotsPerMeterX(),
                           image.dotsPerMeterY());
}

} // namespace picture
