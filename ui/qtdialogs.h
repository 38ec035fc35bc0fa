#pragma once

#include "drawing/dialogs.h"

class QWidget;

namespace ui {

// The program's title on its dialogs, not the window caption.
inline constexpr char kApplicationTitle[] = "Torvessa";

// Message and input boxes on QMessageBox and QInputDialog, modal to `parent`.
class QtDialogs : public drawing::Dialogs
{
public:
    explicit QtDialogs(QWidget *parent) : m_parent(parent) {}

    void messageBox(std::string_view text) override;
    std::string inputBox(std::string_view prompt) override;

private:
    QWidget *m_parent;
};

} // namespace ui
