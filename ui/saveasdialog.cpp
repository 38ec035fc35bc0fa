// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/saveasdialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

#include "drawing/saveas.h"
#include "fonts/utf8.h"
#include "ui/localdatesmodel.h"
#include "ui/nameonlyiconprovider.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

namespace {

// The widest text a column shows, so a column fits before its folder is read.
int sampleWidth(const QTreeView &view, int column)
{
    const QLocale locale;
    QString sample;
    switch (column) {
    case 1:
        sample = locale.formattedDataSize(qint64(1023.99 * 1024 * 1024));
        break;
    case 2:
        sample = QStringLiteral("PNG File") + QFileSystemModel::tr("File");
        break;
    case 3:
        sample = locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
        break;
    default:
        return 0;
    }
    return view.fontMetrics().horizontalAdvance(sample);
}

// The widest text the column shows now.
int listedWidth(const QTreeView &view, int column)
{
    const QAbstractItemModel *listed = view.model();
    int widest = 0;
    for (int row = 0; listed && row < listed->rowCount(view.rootIndex()); ++row) {
        const QString text = listed->index(row, column, view.rootIndex()).data().toString();
        widest = std::max(widest, view.fontMetrics().horizontalAdvance(text));
    }
    return widest;
}

} // namespace

SaveAsDialog::SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName, QSize size)
    : QFileDialog(parent, fromUtf8(kSaveAsTitle), folder)
    , m_sizeChosen(size.isValid())
{
    setOption(QFileDialog::DontUseNativeDialog);
    NameOnlyIconProvider::install(*this);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The Save As command asks about a taken name once it knows what is
    // there, and writes only what the user agreed to.
    setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const drawing::PictureFileType &type : drawing::kPictureFileTypes)
        filters << fromUtf8(fileTypeFilter(type.format));
    setNameFilters(filters);
    selectNameFilter(filters.front());
    selectFile(proposedName);
    setProxyModel(new LocalDatesModel(this));

    if (m_sizeChosen) {
        resize(size);
    } else {
        // Qt's own first size cuts the columns ("102…KiB"); the name column
        // gets room for a long picture name.
        if (auto *view = findChild<QTreeView *>(QStringLiteral("treeView")))
            view->header()->resizeSection(0, view->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('w'))));
        resize(sizeHint().expandedTo(QSize(sizeHint().width(), sizeHint().height() * 3 / 2)));
        fitColumns();
    }
    if (auto *files = qobject_cast<QFileSystemModel *>(proxyModel()->sourceModel()))
        connect(files, &QFileSystemModel::directoryLoaded, this, &SaveAsDialog::fitColumns);
}

void SaveAsDialog::fitColumns()
{
    auto *view = findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    const int margin = view->fontMetrics().horizontalAdvance(QStringLiteral("ww"));
    for (int column = 1; column < header->count(); ++column) {
        // A sample of the longest forms, so a folder listed later fits too.
        const int wanted
            = std::max({header->sectionSizeHint(column), listedWidth(*view, column), sampleWidth(*view, column)})
            + margin;
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
    if (m_sizeChosen)
        return;
    const int spare = view->viewport()->width() - header->length();
    if (spare >= 0)
        return;
    QRect available = screen() ? screen()->availableGeometry() : QRect();
    int width = this->width() - spare + view->verticalScrollBar()->sizeHint().width();
    if (available.isValid())
        width = std::min(width, available.width());
    resize(width, height());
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
            // selectFile() would not touch the box while it has the focus. A
            // suffix is added to what was typed; a name cut to make room for
            // it is given whole.
            if (target.size() > path.size() && target.compare(0, path.size(), path) == 0)
                name->setText(name->text() + QString::fromStdString(target.substr(path.size())));
            else if (target != path)
                name->setText(QString::fromStdString(target));
        }
    }
    QFileDialog::accept();
}

} // namespace ui
