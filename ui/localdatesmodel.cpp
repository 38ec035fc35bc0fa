// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/localdatesmodel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace ui {

namespace {

// QFileSystemModel's column order is name, size, type, date.
constexpr int kDateColumn = 3;

} // namespace

// Only the display text of a valid date is worded here; other roles and columns go to the base
// class. lastModified() needs the source model's index, hence the mapping.
QVariant LocalDatesModel::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (files && role == Qt::DisplayRole && index.column() == kDateColumn) {
        const QDateTime modified = files->lastModified(mapToSource(index));
        if (modified.isValid())
            return QLocale().toString(modified, QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}

} // namespace ui
