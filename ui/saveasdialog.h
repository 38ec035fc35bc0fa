// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileDialog>
#include <QSize>
#include <functional>

#include "drawing/exportoptions.h"

class QComboBox;
class QLineEdit;

namespace ui {

// The save dialog for pictures: Qt's own widgets rather than the desktop's,
// so that it looks and behaves the same everywhere, listing the picture file
// types. A name without a picture suffix gets the chosen type's before the
// dialog closes. It asks nothing about a taken name: the Save As command
// does, once it knows what is there. It opens at
// `size` when that is valid (the size the user gave it last time), otherwise
// wide enough for its columns' texts.
// Under the file type, a row of options (region, background, size) shows
// `options`; the size, which only the raster types have, is disabled while
// SVG or PDF is chosen. A width it cannot take keeps the dialog open and
// says why.
class SaveAsDialog : public QFileDialog
{
public:
    SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName, QSize size = {},
                 const drawing::ExportOptions &options = {});

    // The chosen type's index in drawing::kPictureFileTypes.
    int fileType() const;
    // What the options row shows; its width is valid once the dialog was accepted.
    drawing::ExportOptions exportOptions() const;

    void accept() override;

    // Tells the user why the options cannot be taken; a message box unless
    // tests set another.
    using Complaint = std::function<void(const QString &reason)>;
    void setComplaint(Complaint complaint) { m_complaint = std::move(complaint); }

private:
    // Widens the size, type and date columns to their texts, and the dialog
    // with them unless the user has chosen its size.
    void fitColumns();
    void addOptionsRow(const drawing::ExportOptions &options);
    // The size applies to the raster types only.
    void showSizeFor(const QString &filter);
    // False, after saying why, when the typed width cannot be taken.
    bool widthAccepted();

    bool m_sizeChosen;
    Complaint m_complaint;
    QComboBox *m_region = nullptr;
    QComboBox *m_background = nullptr;
    QComboBox *m_size = nullptr;
    QLineEdit *m_width = nullptr;
};

} // namespace ui
