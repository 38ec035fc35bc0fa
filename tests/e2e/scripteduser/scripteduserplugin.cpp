// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QGenericPlugin>

#include "scripteduser.h"

// Loaded by Qt into any program started with QT_PLUGIN_PATH naming the
// folder above generic/ and QT_QPA_GENERIC_PLUGINS=scripteduser.
class ScriptedUserPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "scripteduser.json")

public:
    QObject *create(const QString &key, const QString &) override
    {
        return key.compare(QLatin1String("scripteduser"), Qt::CaseInsensitive) == 0 ? new ScriptedUser : nullptr;
    }
};

#include "scripteduserplugin.moc"
