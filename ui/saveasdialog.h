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
// dialog closes, so its question about replacing a file asks about the file
// that will be written; a symbolic link counts as a file there, also one
// that points nowhere (which QFileDialog would not ask about). It opens at
// `size` when that is valid (the size the user gave it last time), otherwise
// wide enough for its columns' texts.
class SaveAsDialog : public QFileDialog
{
public:
    SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName, QSize size = {});

    // The chosen type's index in drawing::kPictureFileTypes.
    int fileType() const;

    void accept() override;

    // Asks whether `name` may be replaced; QFileDialog's own question unless
    // tests set another.
    using ReplaceQuestion = std::function<bool(const QString &name)>;
    void setReplaceQuestion(ReplaceQuestion question) { m_replaceQuestion = std::move(question); }

private:
    // Widens the size, type and date columns to their texts, and the dialog
    // with them unless the user has chosen its size.
    void fitColumns();
    bool mayReplace(const QString &name);

    bool m_sizeChosen;
    ReplaceQuestion m_replaceQuestion;
};

} // namespace ui
