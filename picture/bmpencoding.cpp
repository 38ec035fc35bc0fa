// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/bmpencoding.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace picture {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
// Rows go to the device in pieces of about this size.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;

void putLittleEndian(char *at, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        at[k] = char((value >> (8 * k)) & 0xff);
}

// The headers as Qt writes them for a 24-bit image.
QByteArray headersOf(const QImage &image, std::uint32_t rowBytes)
{
    QByteArray headers(kFileHeaderBytes + kInfoHeaderBytes, '\0');
    char *h = headers.data();
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(image.height());
    h[0] = 'B';
    h[1] = 'M';
    putLittleEndian(h + 2, kFileHeaderBytes + kInfoHeaderBytes + imageBytes, 4);
    putLittleEndian(h + 10, kFileHeaderBytes + kInfoHeaderBytes, 4); // where the pixels start
    char *info = h + kFileHeaderBytes;
    putLittleEndian(info, kInfoHeaderBytes, 4);
    putLittleEndian(info + 4, std::uint32_t(image.width()), 4);
    putLittleEndian(info + 8, std::uint32_t(image.height()), 4);
    putLittleEndian(info + 12, 1, 2);  // planes
    putLittleEndian(info + 14, 24, 2); // bits a pixel
    putLittleEndian(info + 20, imageBytes, 4);
    putLittleEndian(info + 24, std::uint32_t(image.dotsPerMeterX()), 4);
    putLittleEndian(info + 28, std::uint32_t(image.dotsPerMeterY()), 4);
    return headers;
}

// One row as blue, green, red bytes; gives the bytes written. Four pixels
// at a time make three 32-bit words: byte by byte, the packing took longer
// than writing the file.
std::size_t packRow(const QRgb *in, int width, unsigned char *out)
{
    int x = 0;
    unsigned char *o = out;
    for (; x + 4 <= width; x += 4, o += 12) {
        // QRgb is 0xAARRGGBB: in memory blue, green, red, alpha.
        const std::uint32_t p0 = in[x], p1 = in[x + 1], p2 = in[x + 2], p3 = in[x + 3];
        const std::uint32_t words[3] = {(p0 & 0xffffffu) | (p1 << 24), ((p1 >> 8) & 0xffffu) | (p2 << 16),
                                        ((p2 >> 16) & 0xffu) | (p3 << 8)};
        // The words' bytes in little-endian order, whatever the host's.
        for (int w = 0; w < 3; ++w)
            qToLittleEndian<quint32>(words[w], o + 4 * w);
    }
    for (; x < width; ++x, o += 3) {
        o[0] = std::uint8_t(qBlue(in[x]));
        o[1] = std::uint8_t(qGreen(in[x]));
        o[2] = std::uint8_t(qRed(in[x]));
    }
    return std::size_t(o - out);
}

} // namespace

bool writeBmp(QIODevice &device, const QImage &image)
{
    if (image.isNull())
        return false;
    if (image.format() != QImage::Format_RGB32)
        return image.save(&device, "BMP");
    const int width = image.width();
    const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) & ~3u; // padded to 4 bytes
    const QByteArray headers = headersOf(image, rowBytes);
    if (device.write(headers) != headers.size())
        return false;
    const int rowsPerChunk = int(std::max<qsizetype>(1, kChunkBytes / rowBytes));
    QByteArray chunk;
    for (int bottom = image.height() - 1; bottom >= 0; bottom -= rowsPerChunk) {
        const int rows = std::min(rowsPerChunk, bottom + 1);
        chunk.resize(qsizetype(rows) * rowBytes);
        auto *out = reinterpret_cast<unsigned char *>(chunk.data());
        for (int k = 0; k < rows; ++k) {
            const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(bottom - k));
            unsigned char *row = out + std::size_t(k) * rowBytes;
            const std::size_t written = packRow(in, width, row);
            std::fill(row + written, row + rowBytes, 0); // the padding
        }
        if (device.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace picture
