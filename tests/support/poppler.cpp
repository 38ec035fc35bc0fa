// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/poppler.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace support {

namespace {

// What a program printed on stdout, and whether it ran cleanly: exit 0 and nothing on stderr.
struct Run {
    bool clean = false;
    QByteArray out;
    QByteArray err;
};

Run run(const char *program, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QString::fromLatin1(program)), arguments);
    Run result;
    result.clean = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.clean = result.clean && result.err.isEmpty();
    return result;
}

} // namespace

bool havePoppler()
{
    for (const char *program : {"pdftoppm", "pdftotext", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return false;
    }
    return true;
}

QString popplerDifference(const QString &expected, const QString &actual, const QList<int> &resolutions)
{
    for (const int resolution : resolutions) {
        const QStringList arguments = {QStringLiteral("-r"), QString::number(resolution)};
        const Run want = run("pdftoppm", arguments + QStringList{expected});
        const Run got = run("pdftoppm", arguments + QStringList{actual});
        if (!want.clean || !got.clean)
            return QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(want.err + got.err);
        const QImage wantImage = QImage::fromData(want.out, "PPM");
        if (wantImage.isNull() || QImage::fromData(got.out, "PPM") != wantImage)
            return QStringLiteral("rendered otherwise at %1 dpi").arg(resolution);
    }
    const Run want = run("pdftotext", {expected, QStringLiteral("-")});
    const Run got = run("pdftotext", {actual, QStringLiteral("-")});
    if (!want.clean || !got.clean)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(want.err + got.err);
    if (got.out != want.out)
        return QStringLiteral("read as \"%1\", not \"%2\"")
            .arg(QString::fromUtf8(got.out), QString::fromUtf8(want.out));
    return {};
}

QByteArray popplerText(const QString &path)
{
    const Run text = run("pdftotext", {path, QStringLiteral("-")});
    return text.clean ? text.out : QByteArray();
}

QMap<QString, QString> popplerInfo(const QString &path)
{
    const Run info = run("pdfinfo", {path});
    QMap<QString, QString> fields;
    if (!info.clean)
        return fields;
    for (const QString &line : QString::fromUtf8(info.out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

} // namespace support
