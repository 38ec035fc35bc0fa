#include "ui/saveasdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>

#include "drawing/saveas.h"
#include "fonts/utf8.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

SaveAsDialog::SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName)
    : QFileDialog(parent, fromUtf8(kSaveAsTitle), folder)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const drawing::PictureFileType &type : drawing::kPictureFileTypes)
        filters << fromUtf8(fileTypeFilter(type.format));
    setNameFilters(filters);
    selectNameFilter(filters.front());
    selectFile(proposedName);

    // Without Debian's translations the dialog simply stays in English.
    m_translated = m_toolkitTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(&m_toolkitTexts);
    // The application only posts the change to its windows; delivered now,
    // the dialog is laid out in Chinese before it is shown.
    if (m_translated)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

SaveAsDialog::~SaveAsDialog()
{
    if (m_translated)
        QCoreApplication::removeTranslator(&m_toolkitTexts);
}

int SaveAsDialog::fileType() const
{
    return int(nameFilters().indexOf(selectedNameFilter()));
}

void SaveAsDialog::accept()
{
    const QStringList files = selectedFiles();
    auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (files.size() == 1 && name) {
        const QFileInfo typed(files.front());
        // A folder is opened, and a name in a missing folder fails later with its reason.
        if (!typed.isDir() && typed.absoluteDir().exists()) {
            const std::string path = files.front().toStdString();
            const std::string target = drawing::pictureTarget(path, fileType()).path;
            // Only ever a suffix added; selectFile() would not touch the box while it has the focus.
            if (target.size() > path.size() && target.compare(0, path.size(), path) == 0)
                name->setText(name->text() + QString::fromStdString(target.substr(path.size())));
        }
    }
    // QFileDialog asks only about names that lead to a file; a dangling
    // link is a name taken all the same.
    if (const QStringList chosen = selectedFiles(); chosen.size() == 1) {
        const QFileInfo target(chosen.front());
        if (target.isSymLink() && !target.exists() && !mayReplace(target.fileName()))
            return;
    }
    QFileDialog::accept();
}

bool SaveAsDialog::mayReplace(const QString &name)
{
    if (m_replaceQuestion)
        return m_replaceQuestion(name);
    // QFileDialog's own words, in Chinese while the dialog is up.
    return QMessageBox::warning(this, windowTitle(),
                                QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ui
