// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>

namespace picture {

struct VectorPicture;

// The diagram's rectangle in canvas pixels: the ink of every line, circle and
// text of `picture` (the circle's square with its point numbers, overlays of
// earlier Draws included), the stamp left out, with the same margin on each
// side. Whole pixels, so a picture cut to it at 1x has whole-pixel sizes.
// The whole picture when nothing is drawn.
QRectF diagramRegion(const VectorPicture &picture);

// `picture` showing only `region` (canvas pixels): its origin and size those
// of the region, the stamp at the region's top left as it stands at the
// whole picture's (the same offset).
VectorPicture cutTo(const VectorPicture &picture, const QRectF &region);

} // namespace picture
