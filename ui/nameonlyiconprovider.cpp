// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/nameonlyiconprovider.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeType>

namespace ui {

NameOnlyIconProvider::NameOnlyIconProvider()
{
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    if (info.isFile()) {
        const QMimeType type = m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        const QIcon themed = QIcon::fromTheme(type.iconName());
        return themed.isNull() ? icon(File) : themed;
    }
    return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    // Qt's words for a drive, a folder, a link or an unknown kind read nothing.
    if (info.isRoot() || !info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

namespace {

// Holds the provider beside the model that uses it: the dialog does not own it.
class ProviderHolder : public QObject
{
public:
    explicit ProviderHolder(QObject *model) : QObject(model) {}
    NameOnlyIconProvider provider;
};

} // namespace

void NameOnlyIconProvider::install(QFileDialog &dialog)
{
    QObject *model = dialog.findChild<QFileSystemModel *>();
    auto *holder = new ProviderHolder(model ? model : &dialog);
    // The list and the completer share the dialog's file system model.
    dialog.setIconProvider(&holder->provider);
}

} // namespace ui
