// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/sinkdevice.h"

namespace picture {

SinkDevice::SinkDevice(files::ByteSink &sink)
    : m_sink(sink)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SinkDevice::writeData(const char *data, qint64 size)
{
    // A negative size would become a huge count in the cast, so it fails like a refused write,
    // with -1.
    return size >= 0 && m_sink.write(data, static_cast<std::size_t>(size)) ? size : -1;
}

files::Encoder throughDevice(PictureEncoder encode)
{
    // The closure owns the encoder, so it stays callable after this returns.
    return [encode = std::move(encode)](files::ByteSink &sink) {
        SinkDevice device(sink);
        return encode(device);
    };
}

} // namespace picture
