#include "canvas/drawingcommands.h"

namespace canvas {

namespace {

// libstdc++ allocates a deque in blocks of 512 bytes, each listed in a map.
template <typename T>
std::size_t dequeBytes(const std::deque<T> &items)
{
    constexpr std::size_t kBlock = 512;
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
    runOf(Kind::Text, float(points));
    m_texts.push_back({float(topLeft.x()), float(topLeft.y()), std::uint32_t(m_characters.size()),
                       std::uint32_t(text.size())});
    m_characters += text;
}

std::size_t DrawingCommands::bytes() const
{
    return sizeof(*this) + m_runs.capacity() * sizeof(Run) + dequeBytes(m_shapes) + dequeBytes(m_texts) +
           m_characters.capacity();
}

} // namespace canvas
