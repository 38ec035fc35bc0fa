/*
 * Keeps drawing commands as runs of one kind plus flat record lists. Each add method counts its
 * command through runOf, then appends a record, so only the runs' order and counts tell lines from
 * circles in the shared list. Texts that don't fit a record go to one character pool.
 */
#include "canvas/drawingcommands.h"

#include <cstring>

namespace canvas {

namespace {

// libstdc++ allocates a deque in blocks of 512 bytes, each listed in a map.
template <typename T>
std::size_t dequeBytes(const std::deque<T> &items)
{
    constexpr std::size_t kBlock = 512;
    // Rounds up, then adds one block: 33 items of 16 bytes are 528 bytes, giving 2 + 1 = 3 blocks.
    const std::size_t blocks = (items.size() * sizeof(T) + kBlock - 1) / kBlock + 1;
    return blocks * (kBlock + sizeof(void *));
}

} // namespace

void DrawingCommands::clear()
{
    m_runs.clear();
    m_shapes.clear();
    m_texts.clear();
    m_characters.clear();
}

DrawingCommands::Run &DrawingCommands::runOf(Kind kind, float points)
{
    if (m_runs.empty() || m_runs.back().kind != kind || m_runs.back().points != points)
        m_runs.push_back({kind, points, 0});
    Run &run = m_runs.back();
    ++run.count;
    return run;
}

void DrawingCommands::addLine(double x1, double y1, double x2, double y2)
{
    runOf(Kind::Line);
    m_shapes.push_back({{float(x1), float(y1), float(x2), float(y2)}});
}

void DrawingCommands::addCircle(QPointF centre, double rx, double ry)
{
    runOf(Kind::Circle);
    m_shapes.push_back({{float(centre.x()), float(centre.y()), float(rx), float(ry)}});
}

void DrawingCommands::addText(QPointF topLeft, double points, std::string_view text)
{
    TextRecord record{float(topLeft.x()), float(topLeft.y()), {}};
    // textOf ends a short text at its first zero byte, so a text containing one must go to the
    // pool.
    if (text.size() <= TextRecord::kInPlace && text.find('\0') == std::string_view::npos) {
        runOf(Kind::ShortText, float(points));
        if (!text.empty()) // an empty view may have no data at all
            std::memcpy(record.characters, text.data(), text.size());
    } else {
        runOf(Kind::LongText, float(points));
        // The offset is the pool's size before the append, so it must be taken first.
        const std::uint32_t place[2] = {std::uint32_t(m_characters.size()), std::uint32_t(text.size())};
        std::memcpy(record.characters, place, sizeof place);
        m_characters += text;
    }
    m_texts.push_back(record);
}

// The view points into `record` or into the pool, so it must not outlive the record or a later
// addText or clear.
std::string_view DrawingCommands::textOf(Kind kind, const TextRecord &record) const
{
    if (kind == Kind::ShortText)
        return std::string_view(record.characters, strnlen(record.characters, TextRecord::kInPlace));
    std::uint32_t place[2];
    std::memcpy(place, record.characters, sizeof place);
    return std::string_view(m_characters).substr(place[0], place[1]);
}

std::size_t DrawingCommands::bytes() const
{
    return sizeof(*this) + m_runs.capacity() * sizeof(Run) + dequeBytes(m_shapes) + dequeBytes(m_texts) +
           m_characters.capacity();
}

} // namespace canvas
