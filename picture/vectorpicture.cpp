// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/vectorpicture.h"

#include "canvas/imagecanvas.h"
#include "canvas/twips.h"
#include "fonts/utf8.h"

namespace picture {

VectorPicture vectorPictureOf(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp)
{
    VectorPicture vector;
    vector.size = canvas.image().size();
    vector.dotsPerInch = canvas.pixelsPerTwipY() * canvas::kTwipsPerInch;
    vector.background = canvas.background();
    vector.foreground = canvas.foreground();
    vector.font = canvas.font();
    vector.metrics = &canvas.image();
    // A repeat changes no pixel, yet drawn again it would darken an
    // antialiased line and take room in the file.
    vector.commands = canvas.withoutRepeats();
    vector.stamp = {canvas.toDevice(stamp.x, stamp.y), stamp.points > 0 ? stamp.points : canvas.font().pointSizeF(),
                    stamp.text};
    vector.title = fonts::fromUtf8(stamp.text);
    return vector;
}

} // namespace picture
