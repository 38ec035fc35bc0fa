// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIODevice>
#include <functional>

#include "files/bytesink.h"

namespace picture {

// A write-only, sequential device over a file writer's sink, for Qt's image
// writers, QSvgGenerator and QPdfWriter. The sink buffers.
class SinkDevice : public QIODevice
{
public:
    explicit SinkDevice(files::ByteSink &sink);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    files::ByteSink &m_sink;
};

// Writes the picture into the device it is given, straight into the file;
// false when it could not be made.
using PictureEncoder = std::function<bool(QIODevice &)>;

// `encode` as the file writer calls it.
files::Encoder throughDevice(PictureEncoder encode);

} // namespace picture
