// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>

namespace files {

// Where an encoder puts the bytes of a file.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // All `size` bytes, or false (the writer knows why).
    virtual bool write(const char *data, std::size_t size) = 0;
};

// Writes a file's bytes into the sink it is given; false when they could
// not be made. May throw (std::bad_alloc): the writer leaves nothing behind
// and lets it through.
using Encoder = std::function<bool(ByteSink &)>;

} // namespace files
