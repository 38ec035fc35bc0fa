// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/recording.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>

namespace canvas {

namespace {

// libstdc++ allocates a deque in blocks of 512 bytes, each listed in a map.
template <typename T>
std::size_t dequeBytes(const std::deque<T> &items)
{
    constexpr std::size_t kBlock = 512;
    // Rounded up, plus one block for a partly used end: 33 records of 16 bytes are 528 bytes,
    // hence 2 + 1 blocks.
    const std::size_t blocks = (items.size() * sizeof(T) + kBlock - 1) / kBlock + 1;
    return blocks * (kBlock + sizeof(void *));
}

// A line, circle or short text as 24 bytes: kind and font size, then its
// 16-byte record. Equal keys draw the same pixels.
struct Key {
    std::uint64_t words[3];

    bool operator==(const Key &) const = default;
};

template <typename Record>
Key keyOf(std::uint8_t kind, float points, const Record &record)
{
    static_assert(sizeof(Record) == 16);
    Key key{};
    // The kind sits in the low byte and the bits of the size in the upper half: kind 2 at 10
    // points gives 0x4120000000000002. Bits 8 to 31 stay zero, which keeps every key distinct from
    // the empty slot.
    key.words[0] = kind | std::uint64_t{std::bit_cast<std::uint32_t>(points)} << 32;
    std::memcpy(&key.words[1], &record, sizeof record);
    return key;
}

// The keys seen so far, by open addressing: a compaction looks up every
// kept command once, and a node per command would cost more than the rest.
class SeenKeys
{
public:
    // Sized for `atMost` insertions with about a third of the slots left free, so that a probe
    // always ends at an empty one: 100 keys ask for 150 slots and get 256. The power of two lets
    // insert() wrap with a mask.
    explicit SeenKeys(std::size_t atMost)
        : m_slots(std::bit_ceil(std::max<std::size_t>(16, atMost + atMost / 2)), emptySlot())
    {
    }

    // True when `key` was not seen before.
    bool insert(const Key &key)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
            if (m_slots[i] == key)
                return false;
            if (m_slots[i] == emptySlot()) {
                m_slots[i] = key;
                return true;
            }
        }
    }

private:
    // No command has this kind.
    static Key emptySlot() { return Key{{~std::uint64_t{0}, 0, 0}}; }

    static std::size_t hashOf(const Key &key)
    {
        std::uint64_t h = key.words[0] * 0x9E3779B97F4A7C15u;
        h = (h ^ key.words[1]) * 0xC2B2AE3D27D4EB4Fu;
        h = (h ^ key.words[2]) * 0x165667B19E3779F9u;
        // Multiplying carries differences only upwards, while the mask in insert() takes the low
        // bits, so the high bits are folded down.
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    std::vector<Key> m_slots;
};

} // namespace

void Recording::clear()
{
    m_runs.clear();
    m_shapes.clear();
    m_texts.clear();
    m_characters.clear();
    m_kept = 0;
    // Compacting may have raised the threshold; the next picture starts from the floor again.
    m_compactAt = kCompactionFloor;
}

// Counts one command into the last run, or into a new one when the kind or size changes. The
// caller must push exactly one record to go with it, since readers find the records by walking the
// runs.
Recording::Run &Recording::runOf(Kind kind, float points)
{
    if (m_runs.empty() || m_runs.back().kind != kind || m_runs.back().points != points)
        m_runs.push_back({kind, points, 0});
    Run &run = m_runs.back();
    ++run.count;
    return run;
}

void Recording::addLine(double x1, double y1, double x2, double y2)
{
    runOf(Kind::Line);
    m_shapes.push_back({{float(x1), float(y1), float(x2), float(y2)}});
    // Comes last, as it may compact at once and the run and its record must agree by then.
    counted();
}

void Recording::addCircle(QPointF centre, double rx, double ry)
{
    runOf(Kind::Circle);
    m_shapes.push_back({{float(centre.x()), float(centre.y()), float(rx), float(ry)}});
    counted();
}

void Recording::addText(QPointF topLeft, double points, std::string_view text)
{
    appendText(float(topLeft.x()), float(topLeft.y()), float(points), text);
    counted();
}

// Stores a text without counting it, so that compact() can use it on the new recording without
// setting off another compaction.
void Recording::appendText(float x, float y, float points, std::string_view text)
{
    TextRecord record{x, y, {}};
    // A NUL inside the text would be taken for padding when read back, so such a text goes the
    // long way whatever its length.
    if (text.size() <= TextRecord::kInPlace && text.find('\0') == std::string_view::npos) {
        runOf(Kind::ShortText, points);
        if (!text.empty()) // an empty view may have no data at all
            std::memcpy(record.characters, text.data(), text.size());
    } else {
        runOf(Kind::LongText, points);
        // The offset is taken before the characters are appended: with 20 bytes held, a text of 12
        // is placed at {20, 12}.
        const std::uint32_t place[2] = {std::uint32_t(m_characters.size()), std::uint32_t(text.size())};
        std::memcpy(record.characters, place, sizeof place);
        m_characters += text;
    }
    m_texts.push_back(record);
}

// Walks the runs with one iterator for shapes and one for texts, each advanced only by its own
// kinds, and marks a command when its key is new. The marks number m_kept, which must equal the
// sum of the run counts.
std::vector<bool> Recording::firstOccurrences() const
{
    std::vector<bool> first(m_kept, false);
    SeenKeys seen(m_kept);
    std::unordered_set<std::string> seenLongTexts; // rare: no Draw prints one
    auto shape = m_shapes.begin();
    auto text = m_texts.begin();
    std::size_t index = 0;
    for (const Run &run : m_runs) {
        for (std::uint32_t k = 0; k < run.count; ++k, ++index) {
            switch (run.kind) {
            case Kind::Line:
            case Kind::Circle:
                first[index] = seen.insert(keyOf(std::uint8_t(run.kind), 0, *shape++));
                break;
            case Kind::ShortText:
                first[index] = seen.insert(keyOf(std::uint8_t(run.kind), run.points, *text++));
                break;
            case Kind::LongText: {
                // Keyed by the characters themselves, because equal long texts lie at different
                // offsets in m_characters.
                std::string key(sizeof(float) * 3, '\0');
                const float place[3] = {text->x, text->y, run.points};
                std::memcpy(key.data(), place, sizeof place);
                key += textOf(run.kind, *text++);
                first[index] = seenLongTexts.insert(std::move(key)).second;
                break;
            }
            }
        }
    }
    return first;
}

void Recording::compact()
{
    // Built afresh, so that the blocks the repeats held go back.
    Recording kept;
    const std::vector<bool> first = firstOccurrences();
    auto shape = m_shapes.begin();
    auto text = m_texts.begin();
    std::size_t index = 0;
    for (const Run &run : m_runs) {
        for (std::uint32_t k = 0; k < run.count; ++k) {
            const bool keep = first[index++];
            switch (run.kind) {
            case Kind::Line:
            case Kind::Circle:
                if (keep) {
                    // Going through runOf() joins runs that become neighbours: a line, a repeated
                    // text and another line end up as one run of two lines.
                    kept.runOf(run.kind);
                    kept.m_shapes.push_back(*shape);
                }
                ++shape;
                break;
            case Kind::ShortText:
                if (keep) {
                    kept.runOf(run.kind, run.points);
                    kept.m_texts.push_back(*text);
                }
                ++text;
                break;
            case Kind::LongText:
                if (keep)
                    kept.appendText(text->x, text->y, run.points, textOf(run.kind, *text));
                ++text;
                break;
            }
            kept.m_kept += keep;
        }
    }
    // If 100000 commands remain, the next compaction comes with the 200001st; if 10 remain, the
    // floor applies.
    kept.m_compactAt = std::max(kCompactionFloor, 2 * kept.m_kept);
    *this = std::move(kept);
}

std::string_view Recording::textOf(Kind kind, const TextRecord &record) const
{
    // A text of exactly 8 bytes has no NUL after it, so the search is bounded by the field. The
    // view points into the record or m_characters and lasts no longer than they do.
    if (kind == Kind::ShortText)
        return std::string_view(record.characters, strnlen(record.characters, TextRecord::kInPlace));
    std::uint32_t place[2];
    std::memcpy(place, record.characters, sizeof place);
    return std::string_view(m_characters).substr(place[0], place[1]);
}

std::size_t Recording::bytes() const
{
    // Capacities rather than sizes, as clear() and growth leave vectors and strings holding more
    // than they use.
    return sizeof(*this) + m_runs.capacity() * sizeof(Run) + dequeBytes(m_shapes) + dequeBytes(m_texts) +
           m_characters.capacity();
}

} // namespace canvas
