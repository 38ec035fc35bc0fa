// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace picture {

// Deflates (zlib format) what it is given piece by piece, so that a long
// text is held in memory only as compressed bytes.
class Deflater
{
public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Takes `input`; `last` ends the stream. False when zlib fails.
    bool add(std::string_view input, bool last = false);
    // What has been deflated so far; the whole stream after the last piece.
    const std::string &output() const { return m_output; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    std::string m_output;
    bool m_failed = false;
};

} // namespace picture
