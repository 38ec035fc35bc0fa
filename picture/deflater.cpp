// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/deflater.h"

#include <zlib.h>

namespace picture {

struct Deflater::Stream {
    z_stream z{};
    // Set only once deflateInit has succeeded, so the destructor never ends a stream that was not
    // set up.
    bool open = false;
};

Deflater::Deflater(int level)
    : m_stream(std::make_unique<Stream>())
{
    m_stream->open = deflateInit(&m_stream->z, level) == Z_OK;
    m_failed = !m_stream->open;
}

Deflater::~Deflater()
{
    if (m_stream->open)
        deflateEnd(&m_stream->z);
}

bool Deflater::add(std::string_view input, bool last)
{
    if (m_failed)
        return false;
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    z.avail_in = uInt(input.size());
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
        const std::size_t done = m_output.size();
        const std::size_t room = deflateBound(&z, z.avail_in) + 64;
        m_output.resize(done + room);
        z.next_out = reinterpret_cast<Bytef *>(m_output.data() + done);
        z.avail_out = uInt(room);
        status = deflate(&z, flush);
        // Growing by a bound and then trimming what zlib left unused keeps m_output exactly the
        // bytes produced, so the next round or piece appends right behind them.
        m_output.resize(done + room - z.avail_out);
    } while (status == Z_OK && (z.avail_in > 0 || (last && status != Z_STREAM_END)));
    // The last piece succeeds only at Z_STREAM_END. Before that, Z_BUF_ERROR is no failure: it
    // says zlib could make no progress, as can happen with an empty piece.
    m_failed = last ? status != Z_STREAM_END : status != Z_OK && status != Z_BUF_ERROR;
    return !m_failed;
}

} // namespace picture
