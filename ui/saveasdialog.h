// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileDialog>
#include <QSize>
#include <functional>

namespace ui {

// The save dialog for pictures: Qt's own widgets rather than the desktop's,
// so that it looks and behaves the same everywhere, listing the picture file
// types. A name without a picture suffix gets the chosen type's before the
// dialog closes. It asks nothing about a taken name: the Save As command
// does, once it knows what is there. It opens at
// `size` when that is valid (the size the user gave it last time), otherwise
// wide enough for its columns' texts.
class SaveAsDialog : public QFileDialog
{
public:
    SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName, QSize size = {});

    // The chosen type's index in drawing::kPictureFileTypes.
    int fileType() const;

    void accept() override;

private:
    // Widens the size, type and date columns to their texts, and the dialog
    // with them unless the user has chosen its size.
    void fitColumns();

    bool m_sizeChosen;
};

} // namespace ui
