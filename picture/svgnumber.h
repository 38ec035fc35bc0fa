// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QByteArray;

namespace picture {

// Appends `value` to `out` with six significant digits, the very text
// QByteArray::number(value, 'g', 6) gives, without its allocations: an SVG
// of numbered points writes seven numbers a point.
void appendSvgNumber(QByteArray &out, double value);

} // namespace picture
