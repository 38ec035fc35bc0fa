#pragma once

class QString;

namespace ui {

// The fonts the window is designed with; Linux has neither, so both are
// mapped to installed look-alikes.
inline constexpr char kCourierNew[] = "Courier New";
QString microsoftYaHei();

// Maps the designed font names to installed stand-ins. Call once after the
// application object exists.
void installFontSubstitutes();

} // namespace ui
