// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pdffontsubset.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <string_view>

namespace picture {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole number at `at` (skipping blanks); -1 when there is none.
long long numberAt(std::string_view text, std::size_t &at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    if (at >= text.size() || !isDigit(text[at]))
        return -1;
    long long value = 0;
    // The bound stops the value long before it could overflow; digits beyond it stay unread, with
    // `at` on the first of them.
    while (at < text.size() && isDigit(text[at]) && value < (1LL << 40))
        value = value * 10 + (text[at++] - '0');
    return value;
}

// One object of a PDF file as the engine wrote it: its dictionary (or
// value) and, for a stream, the stream's keyword, bytes and end keyword.
struct Object {
    std::string_view head;
    std::string_view stream;
};

// The objects of a file the engine wrote, by number, read through its cross-reference table.
std::map<long long, Object> objectsOf(std::string_view file)
{
    // The objects are views into `file`, so its bytes must outlive the map. Anything not laid out
    // as expected gives an empty map, never a partial one.
    std::map<long long, Object> objects;
    const std::size_t startxref = file.rfind("startxref");
    if (startxref == std::string_view::npos)
        return {};
    std::size_t at = startxref + 9;
    const long long xref = numberAt(file, at);
    if (xref < 0 || std::size_t(xref) >= file.size() || file.substr(std::size_t(xref), 4) != "xref")
        return {};
    at = std::size_t(xref) + 4;
    const long long firstNumber = numberAt(file, at);
    const long long count = numberAt(file, at);
    // Only a table whose first section starts at object 0 is read, so an entry's index k is its
    // object number.
    if (firstNumber != 0 || count <= 0)
        return {};
    while (at < file.size() && (file[at] == '\n' || file[at] == '\r'))
        ++at;
    constexpr std::size_t kEntry = 20;
    std::map<long long, long long> offsets;
    for (long long k = 0; k < count; ++k, at += kEntry) {
        if (at + kEntry > file.size())
            return {};
        // A cursor of its own, since numberAt() moves it while `at` must advance by whole entries.
        // An entry is a ten-digit offset, a blank, a five-digit generation, a blank, then at byte
        // 17 the letter that marks it as in use.
        std::size_t digits = at;
        const long long offset = numberAt(file, digits);
        if (file[at + 17] == 'n' && offset > 0)
            offsets[k] = offset;
    }
    for (const auto &[number, offset] : offsets) {
        std::size_t body = std::size_t(offset);
        // The three tests run from left to right and each numberAt() moves `body` on, so together
        // they match "N 0 obj" with the number the table gave.
        if (numberAt(file, body) != number || numberAt(file, body) != 0 || file.substr(body, 4) != " obj")
            return {};
        body += 4;
        while (body < file.size() && (file[body] == '\n' || file[body] == '\r'))
            ++body;
        const std::size_t end = file.find("endobj", body);
        if (end == std::string_view::npos)
            return {};
        // A stream's bytes may hold "endobj": they end where its length says, read below.
        const std::size_t stream = file.find("stream\n", body);
        // The head ends at whichever comes first. For an object without a stream, the "stream"
        // found belongs to a later object or is npos, and "endobj" wins.
        objects[number] = {file.substr(body, std::min(end, stream) - body), {}};
    }
    // Streams: their length, direct or in an object of its own, bounds their bytes.
    for (auto &[number, object] : objects) {
        // The head is a view into `file`, so its end is also the place where a stream keyword
        // would stand.
        const std::size_t headEnd = std::size_t(object.head.data() - file.data()) + object.head.size();
        if (file.substr(headEnd, 7) != "stream\n")
            continue;
        const std::size_t key = object.head.find("/Length ");
        if (key == std::string_view::npos)
            return {};
        std::size_t at = key + 8;
        long long length = numberAt(object.head, at);
        // With "/Length 12 0 R" the number read is 12, an object whose head holds the real length.
        // It may come later in the file, which is why streams wait until all heads are known.
        if (object.head.substr(at, 4) == " 0 R") {
            const auto target = objects.find(length);
            std::size_t valueAt = 0;
            length = target == objects.end() ? -1 : numberAt(target->second.head, valueAt);
        }
        const std::size_t dataEnd = headEnd + 7 + std::size_t(length);
        if (length < 0 || dataEnd > file.size())
            return {};
        const std::size_t end = file.find("endobj", dataEnd);
        if (end == std::string_view::npos)
            return {};
        // "endstream" between the counted bytes and "endobj" confirms that the length was right.
        if (file.substr(dataEnd, end - dataEnd).find("endstream") == std::string_view::npos)
            return {};
        // Runs from the keyword through the end keyword, so embed() can append it to the head
        // unchanged.
        object.stream = file.substr(headEnd, end - headEnd);
    }
    return objects;
}

// Every "N 0 R" in `head`, by where it starts and how long it is.
struct Reference {
    std::size_t at;
    std::size_t length;
    long long number;
};
std::vector<Reference> referencesIn(std::string_view head)
{
    const auto inWord = [&](std::size_t at) {
        return at < head.size() && (isDigit(head[at]) || std::isalpha(static_cast<unsigned char>(head[at])));
    };
    std::vector<Reference> references;
    for (std::size_t at = 0; at < head.size(); ++at) {
        // A digit inside a word, such as the 12 of "/F12", starts no number.
        if (!isDigit(head[at]) || (at > 0 && inWord(at - 1)))
            continue;
        std::size_t end = at;
        const long long number = numberAt(head, end);
        // The character after the R must not continue a word, or an operator such as "RG" would
        // pass for a reference. In "/W 5 0 R" the 5 at index 3 gives at 3, length 5, number 5.
        if (head.substr(end, 4) == " 0 R" && !inWord(end + 4)) {
            references.push_back({at, end + 4 - at, number});
            end += 4;
        }
        // The loop's own step then lands on the first character not yet read.
        at = end - 1;
    }
    return references;
}

// The one font a page of the file refers to; -1 when there is not exactly one.
long long onlyFontOf(const std::map<long long, Object> &objects)
{
    long long font = -1;
    int fonts = 0;
    for (const auto &[number, object] : objects) {
        const std::size_t key = object.head.find("/Font <<");
        if (key == std::string_view::npos)
            continue;
        const std::size_t end = object.head.find(">>", key);
        for (const Reference &reference : referencesIn(object.head.substr(key, end - key))) {
            font = reference.number;
            // Counts references, not distinct fonts: one font referred to twice also gives -1.
            ++fonts;
        }
    }
    return fonts == 1 ? font : -1;
}

} // namespace

std::uint16_t PdfFontSubset::codeOf(std::uint32_t glyph)
{
    if (glyph == 0)
        return 0;
    if (glyph >= m_codes.size())
        m_codes.resize(std::size_t(glyph) + 1, 0);
    // Codes count from 1 in the order glyphs are first met: glyphs 40, 7, 40 get 1, 2, 1. Zero
    // marks a glyph without a code, and is also what a new glyph gets once the subset is full.
    if (m_codes[glyph] == 0 && !full()) {
        m_glyphs.push_back(glyph);
        m_codes[glyph] = std::uint16_t(m_glyphs.size());
    }
    return m_codes[glyph];
}

std::optional<PdfFontSubset::Objects> PdfFontSubset::embed(const QRawFont &face, int first) const
{
    // Has Qt write a throwaway PDF that uses just these glyphs, then lifts the font's objects out
    // of it. The inner scope destroys painter, writer and buffer before the bytes are read.
    QByteArray file;
    {
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        // One run in the order of the codes: the engine numbers glyphs as it meets them.
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes(QList<quint32>(m_glyphs.begin(), m_glyphs.end()));
        // The run needs one position for each glyph; they may all coincide, as only the font is
        // taken from this file.
        run.setPositions(QList<QPointF>(qsizetype(m_glyphs.size()), QPointF(0, 100)));
        painter.drawGlyphRun(QPointF(), run);
        if (!painter.end())
            return std::nullopt;
    }
    const std::string_view text(file.constData(), std::size_t(file.size()));
    const std::map<long long, Object> objects = objectsOf(text);
    const long long font = onlyFontOf(objects);
    if (font < 0)
        return std::nullopt;
    // The font and what it refers to, renumbered in the order they are met.
    std::map<long long, int> renumbered{{font, first}};
    std::deque<long long> pending{font};
    std::vector<long long> order;
    bool embedded = false;
    while (!pending.empty()) {
        const long long number = pending.front();
        pending.pop_front();
        const auto object = objects.find(number);
        if (object == objects.end())
            return std::nullopt;
        order.push_back(number);
        embedded = embedded || object->second.head.find("/FontFile2") != std::string_view::npos;
        for (const Reference &reference : referencesIn(object->second.head)) {
            // The map's size is taken before the insertion, so it yields the next free number.
            // With `first` 20, a font that refers to objects 5 and 6 makes them 21 and 22. An
            // object already known is not queued again, which ends the walk even when objects
            // refer to each other in a circle.
            if (renumbered.emplace(reference.number, first + int(renumbered.size())).second)
                pending.push_back(reference.number);
        }
    }
    // FontFile2 is the key of an embedded TrueType program; a font written in any other form is
    // refused.
    if (!embedded)
        return std::nullopt;
    Objects result;
    // `order` follows the numbering, so the body at index i is the one for object first + i.
    for (const long long number : order) {
        const Object &object = objects.at(number);
        QByteArray body;
        std::size_t from = 0;
        for (const Reference &reference : referencesIn(object.head)) {
            body.append(object.head.data() + from, qsizetype(reference.at - from));
            // A new number may have more or fewer digits than the old, so the head is rebuilt from
            // the text between references rather than patched in place.
            body.append(QByteArray::number(renumbered.at(reference.number)) + " 0 R");
            from = reference.at + reference.length;
        }
        body.append(object.head.data() + from, qsizetype(object.head.size() - from));
        // The stream's bytes stay as they are, so a direct length still holds, and a length in its
        // own object was renumbered and copied like any other reference.
        body.append(object.stream.data(), qsizetype(object.stream.size()));
        result.bodies.push_back(body);
    }
    return result;
}

} // namespace picture
