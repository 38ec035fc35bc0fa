#pragma once

#include <QByteArray>
#include <QString>

#include "drawing/picturestore.h"

namespace picture {

class FileOperations;

// Whether writing a picture may replace a file already at its path.
enum class Overwrite { Never, Allowed };

// Writes an encoded picture to `path` so that the path only ever holds a whole
// picture, also across a crash or a power cut: the bytes go to a temporary
// file beside it and reach the disk before that file takes the name, and the
// folder is synced after. With Overwrite::Never a taken path gives NameTaken
// and is left alone; with Overwrite::Allowed the file (a symbolic link's
// target) is replaced and keeps its permissions. A failure leaves no
// temporary file behind and gives the reason, with the errno value for
// SaveFailure::Other.
drawing::SaveResult writePictureFile(const QString &path, const QByteArray &bytes, Overwrite overwrite);

// The same through `files`, which tests replace.
drawing::SaveResult writePictureFile(const QString &path, const QByteArray &bytes, Overwrite overwrite,
                                     FileOperations &files);

} // namespace picture
