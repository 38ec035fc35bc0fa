// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

namespace canvas {

// Draws a solid line one pixel wide between two pixel centres straight into
// a Format_RGB32 or Format_ARGB32(_Premultiplied) image, choosing the same
// pixels as QPainter's aliased cosmetic pen (with its square caps both end
// points are drawn). Any part outside the image is clipped; the ends may lie
// anywhere in the 64-bit range. Returns the bounding box of the pixels
// written, empty when none were.
//
// The pixels do not depend on `order`, only the order they are written in:
// a chord walked back from where the one before it ended finds that end's
// pixels still in the cache.
enum class WalkOrder { Forwards, Backwards };
QRect drawSolidLine(QImage &image, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    QRgb colour, WalkOrder order = WalkOrder::Forwards);

} // namespace canvas
