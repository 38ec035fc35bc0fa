#pragma once

#include <QFileDialog>
#include <QTranslator>
#include <functional>

namespace ui {

// The save dialog for pictures: Qt's own widgets rather than the desktop's,
// so that it looks and behaves the same everywhere, listing the picture file
// types. A name without a picture suffix gets the chosen type's before the
// dialog closes, so its question about replacing a file asks about the file
// that will be written; a symbolic link counts as a file there, also one
// that points nowhere (which QFileDialog would not ask about). While it exists, Qt's own texts (its labels, buttons
// and the question about replacing) are in Chinese, like the rest of the
// program; the message and input boxes keep their OK and Cancel.
class SaveAsDialog : public QFileDialog
{
public:
    SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName);
    ~SaveAsDialog() override;

    // The chosen type's index in drawing::kPictureFileTypes.
    int fileType() const;

    void accept() override;

    // Asks whether `name` may be replaced; QFileDialog's own question unless
    // tests set another.
    using ReplaceQuestion = std::function<bool(const QString &name)>;
    void setReplaceQuestion(ReplaceQuestion question) { m_replaceQuestion = std::move(question); }

private:
    bool mayReplace(const QString &name);

    ReplaceQuestion m_replaceQuestion;
    QTranslator m_toolkitTexts;
    bool m_translated = false;
};

} // namespace ui
