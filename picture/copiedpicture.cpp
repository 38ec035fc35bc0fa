// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/copiedpicture.h"

#include <QBuffer>
#include <QString>

#include "picture/exportpicture.h"
#include "picture/picturewriters.h"

namespace picture {

using drawing::PictureFormat;
using drawing::SaveFailure;

CopiedPicture copiedPicture(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp,
                            const drawing::ExportOptions &options)
{
    const ExportedImage image = exportImage(canvas, stamp, options, PictureFormat::Png);
    if (image.failure != SaveFailure::None)
        return {nullptr, image.failure};
    QByteArray png;
    QBuffer pngDevice(&png);
    if (!pngDevice.open(QIODevice::WriteOnly) || !writeImage(pngDevice, image.image, PictureFormat::Png))
        return {nullptr, SaveFailure::CannotEncode};
    QByteArray svg;
    QBuffer device(&svg);
    const VectorPicture vector = exportVector(canvas, stamp, options, PictureFormat::Svg);
    if (!device.open(QIODevice::WriteOnly) || !writeSvg(device, vector))
        return {nullptr, SaveFailure::CannotEncode};

    auto data = std::make_unique<QMimeData>();
    // The image itself too, for programs that take Qt's own form, this one
    // among them; image/png stays the bytes encoded here.
    data->setImageData(image.image);
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setText(QString::fromStdString(stamp.text));
    return {std::move(data), SaveFailure::None};
}

} // namespace picture
