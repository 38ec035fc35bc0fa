// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/picturefiles.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#ifdef ZELVORIN_TESTS_READ_PDF
#include <QPdfDocument>
#endif

namespace support {

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage onWhite(const QImage &image)
{
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter(&white).drawImage(0, 0, image);
    return white;
}

QImage rasterise(const QString &path, drawing::PictureFormat format, QSize size)
{
    switch (format) {
    case drawing::PictureFormat::Png:
    case drawing::PictureFormat::Bmp:
    case drawing::PictureFormat::Jpeg:
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    case drawing::PictureFormat::Svg: {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    case drawing::PictureFormat::Pdf: {
#ifdef ZELVORIN_TESTS_READ_PDF
        QPdfDocument document;
        if (document.load(path) != QPdfDocument::Error::None || document.pageCount() != 1)
            return {};
        return document.render(0, size).convertToFormat(QImage::Format_RGB32);
#else
        return {};
#endif
    }
    }
    return {};
}

} // namespace support
