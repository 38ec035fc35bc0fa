// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {

// The drawing commands since the canvas was last cleared, in device pixels,
// kept so that an export can draw the same picture again as vectors. Kept
// compactly: 16 bytes a line, circle or text of up to 8 bytes (a point
// number), 16 bytes plus the characters a longer text, in blocks that grow
// without copying; each run of commands of one kind (and one font size)
// adds 12 bytes.
//
// Drawing a primitive again in the one colour of the canvas changes nothing,
// so repeats need not be kept: once the commands have grown to twice what
// the last compaction left (and past kCompactionFloor), the repeats are
// dropped, first occurrences kept in order. Repeated Draws of one picture
// thus keep at most twice what one Draw keeps, or the floor; a first Draw
// never pays for it.
class Recording
{
public:
    struct Text {
        QPointF topLeft;
        double points;
        std::string_view text; // valid until the next change
    };

    // Lines, circles and texts kept before a compaction is first considered:
    // more than one Draw of the largest point count, numbered, keeps (65535).
    static constexpr std::size_t kCompactionFloor = std::size_t{1} << 17;

    void clear();
    // Ends in device pixels; the line covers the pixels from one to the other.
    void addLine(double x1, double y1, double x2, double y2);
    // Centre and radii in device pixels.
    void addCircle(QPointF centre, double rx, double ry);
    // UTF-8 `text` in the canvas font at `points`, its top-left at `topLeft`.
    void addText(QPointF topLeft, double points, std::string_view text);
    // Drops every command that repeats an earlier one (same kind, ends,
    // centre and radii, or corner, size and characters), keeping the first
    // of each in order, and gives back the memory the repeats held.
    void compact();
    // For each command in order, whether it is the first of its kind:
    // what compact() keeps.
    std::vector<bool> firstOccurrences() const;

    // How many lines, circles and texts there are.
    std::size_t count() const { return m_kept; }
    // The memory the commands hold, in bytes.
    std::size_t bytes() const;

    // Calls visitor.line(QLineF), visitor.circle(QPointF centre, double rx,
    // double ry) and visitor.text(const Text &) for the commands in order;
    // with `kept`, only for those it marks (one mark a command).
    template <typename Visitor>
    void replay(Visitor &visitor, const std::vector<bool> *kept = nullptr) const;

private:
    enum class Kind : std::uint8_t { Line, Circle, ShortText, LongText };
    struct Run {
        Kind kind;
        float points; // Text only
        std::uint32_t count;
    };
    // A line's ends, or a circle's centre and radii.
    struct Shape {
        float values[4];
    };
    // A text's top-left corner and its characters: in place, padded with
    // NULs, or as offset and length in m_characters.
    struct TextRecord {
        static constexpr std::size_t kInPlace = 8;
        float x, y;
        char characters[kInPlace];
    };
    static_assert(sizeof(Shape) == 16 && sizeof(TextRecord) == 16);

    Run &runOf(Kind kind, float points = 0);
    std::string_view textOf(Kind kind, const TextRecord &record) const;
    void appendText(float x, float y, float points, std::string_view text);
    // Counts one more kept command and compacts when they have doubled.
    void counted()
    {
        if (++m_kept > m_compactAt)
            compact();
    }

    std::vector<Run> m_runs;
    std::deque<Shape> m_shapes;
    std::deque<TextRecord> m_texts;
    std::string m_characters;
    std::size_t m_kept = 0; // lines, circles and texts
    std::size_t m_compactAt = kCompactionFloor;
};

// A recording as it would be after compact(), the recording itself left as
// it is: its repeats are dropped as it is replayed. Valid while the
// recording stays unchanged.
class RecordingView
{
public:
    RecordingView() = default;
    explicit RecordingView(const Recording &recording)
        : m_recording(&recording)
        , m_kept(recording.firstOccurrences())
        , m_count(std::size_t(std::count(m_kept.begin(), m_kept.end(), true)))
    {
    }

    // How many lines, circles and texts a replay visits.
    std::size_t count() const { return m_count; }
    // As Recording::replay, each command once, in order of first occurrence.
    template <typename Visitor>
    void replay(Visitor &visitor) const
    {
        if (m_recording)
            m_recording->replay(visitor, &m_kept);
    }

private:
    const Recording *m_recording = nullptr;
    std::vector<bool> m_kept;
    std::size_t m_count = 0;
};

template <typename Visitor>
void Recording::replay(Visitor &visitor, const std::vector<bool> *kept) const
{
    auto shape = m_shapes.begin();
    auto text = m_texts.begin();
    std::size_t index = 0;
    for (const Run &run : m_runs) {
        for (std::uint32_t k = 0; k < run.count; ++k) {
            const bool visited = !kept || (*kept)[index++];
            switch (run.kind) {
            case Kind::Line: {
                const float *v = (shape++)->values;
                if (visited)
                    visitor.line(QLineF(v[0], v[1], v[2], v[3]));
                break;
            }
            case Kind::Circle: {
                const float *v = (shape++)->values;
                if (visited)
                    visitor.circle(QPointF(v[0], v[1]), v[2], v[3]);
                break;
            }
            case Kind::ShortText:
            case Kind::LongText:
                if (visited)
                    visitor.text(Text{QPointF(text->x, text->y), run.points, textOf(run.kind, *text)});
                ++text;
                break;
            }
        }
    }
}

} // namespace canvas
