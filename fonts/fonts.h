#pragma once

#include <QString>
#include <string_view>

class QFont;

namespace canvas {

// The fonts the window is designed with; Linux has neither, so both are
// mapped to installed look-alikes.
inline constexpr char kCourierNew[] = "Courier New";
QString microsoftYaHei();

// "Courier New" at 6.75 points: the window's font, in which the canvas prints.
QFont windowFont();

// The model's UTF-8 text as a QString.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps the designed font names to installed stand-ins. Call once after the
// application object exists.
void installFontSubstitutes();

} // namespace canvas
