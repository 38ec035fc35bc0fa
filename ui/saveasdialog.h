#pragma once

#include <QFileDialog>

namespace ui {

// The save dialog for pictures: Qt's own widgets rather than the desktop's,
// so that it looks and behaves the same everywhere, listing the picture file
// types. A name without a picture suffix gets the chosen type's before the
// dialog closes, so its question about replacing a file asks about the file
// that will be written.
class SaveAsDialog : public QFileDialog
{
public:
    SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName);

    // The chosen type's index in drawing::kPictureFileTypes.
    int fileType() const;

    void accept() override;
};

} // namespace ui
