#pragma once

#include <string>
#include <string_view>

namespace drawing {

// Modal dialogs; texts are UTF-8.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows `text` with an OK button and returns when it is closed.
    virtual void messageBox(std::string_view text) = 0;
    // Shows `prompt` with an empty one-line field; returns the entered text,
    // or "" on Cancel.
    virtual std::string inputBox(std::string_view prompt) = 0;
};

} // namespace drawing
