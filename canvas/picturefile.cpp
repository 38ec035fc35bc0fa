/*
 * Stores a block of bytes under a path in one of two ways, by replacing or by refusing a taken
 * name. The public function checks the name and the folder first, then picks a helper. Both
 * helpers fill a temporary file and give it the final name last, and each step that fails ends in
 * a result carrying the reason.
 */
#include "canvas/picturefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace canvas {

namespace {

using Status = drawing::SaveResult::Status;

drawing::SaveResult failed(const QString &what, const QFileDevice &file)
{
    return {Status::Failed, (what + file.errorString()).toStdString()};
}

drawing::SaveResult replaceInto(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("无法写入："), file);
    // A short write counts as a failure too; leaving without commit() drops the new bytes and
    // keeps the old picture.
    if (file.write(bytes) != bytes.size())
        return failed(QStringLiteral("写入失败："), file);
    if (!file.commit())
        return failed(QStringLiteral("写入失败："), file);
    return {Status::Saved, {}};
}

drawing::SaveResult addBeside(const QString &path, const QByteArray &bytes)
{
    // Renamed into place without replacing, so an earlier picture is never lost.
    QTemporaryFile file(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".Zelvorin-XXXXXX.part")));
    if (!file.open())
        return failed(QStringLiteral("无法写入："), file);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed(QStringLiteral("写入失败："), file);
    // Temporary files start out readable by their owner alone, so the rights are widened before
    // the picture gets its name.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (!file.rename(path)) {
        if (QFileInfo::exists(path))
            return {Status::NameTaken, {}};
        return failed(QStringLiteral("无法写入："), file);
    }
    // After the rename the object stands for `path` itself, and its destructor would delete the
    // finished picture.
    file.setAutoRemove(false);
    return {Status::Saved, {}};
}

} // namespace

drawing::SaveResult writePictureFile(const QString &path, const QByteArray &bytes, Overwrite overwrite)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling one is only caught by isSymLink().
    if (overwrite == Overwrite::Never && (info.exists() || info.isSymLink()))
        return {Status::NameTaken, {}};
    if (!info.absoluteDir().exists())
        return {Status::Failed, "文件夹不存在"};
    return overwrite == Overwrite::Allowed ? replaceInto(path, bytes) : addBeside(path, bytes);
}

} // namespace canvas
