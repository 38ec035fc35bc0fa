// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPageLayout>
#include <QSize>
#include <functional>

class QPrinter;

namespace picture {

struct VectorPicture;

// Asks the user where and how to print, `printer` set up with what is
// proposed; false when they cancel.
using ChoosePrinter = std::function<bool(QPrinter &printer)>;

// Landscape for a picture wider than tall, portrait otherwise.
QPageLayout::Orientation orientationFor(QSize pictureSize);

enum class PrintOutcome { Printed, CannotStart, Aborted };

// Prints `picture` on one page of `printer`: as vectors (hairlines, texts as
// text) on the bare paper, scaled to fit the printable area with its aspect
// kept, centred.
// CannotStart when the printer could not be opened, Aborted when it did not
// finish the job.
PrintOutcome runPrintJob(QPrinter &printer, const VectorPicture &picture);

} // namespace picture
