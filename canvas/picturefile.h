#pragma once

#include <QByteArray>
#include <QString>

#include "drawing/canvas.h"

namespace canvas {

// Whether writing a picture may replace a file already at its path.
enum class Overwrite { Never, Allowed };

// Writes an encoded picture to `path` so that the path only ever holds a whole
// picture: the bytes go to a temporary file beside it, which then takes the
// name. With Overwrite::Never a taken path gives NameTaken and is left alone.
// A failure leaves no file behind and says why in the interface's language.
drawing::SaveResult writePictureFile(const QString &path, const QByteArray &bytes, Overwrite overwrite);

} // namespace canvas
