// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QPrinter;
class QWidget;

namespace ui {

// The toolkit's print dialog for one picture, modal to `parent`: a printer,
// its options and the number of copies (no page ranges: the picture is one
// page). True when the user chose to print; `printer` is then set up.
bool askToPrint(QWidget *parent, QPrinter &printer);

} // namespace ui
