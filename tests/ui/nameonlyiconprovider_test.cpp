// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractProxyModel>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "ui/nameonlyiconprovider.h"
#include "ui/saveasdialog.h"
#include "ui/virtualfolder.h"

// The save dialog lists a folder without reading its files: in /proc a read
// may never return.
class NameOnlyIconProviderTest : public QObject
{
    Q_OBJECT

private slots:
    // A file's contents would tell another type than its name: the name wins.
    // A pipe blocks whoever opens it for reading until someone writes.
    void typesComeFromTheNameAndKind()
    {
        QTemporaryDir folder;
        QFile pdfWithoutSuffix(folder.filePath(QStringLiteral("report")));
        QVERIFY(pdfWithoutSuffix.open(QIODevice::WriteOnly));
        pdfWithoutSuffix.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n");
        pdfWithoutSuffix.close();
        QFile notReallyPng(folder.filePath(QStringLiteral("picture.png")));
        QVERIFY(notReallyPng.open(QIODevice::WriteOnly));
        notReallyPng.write("plain text");
        notReallyPng.close();
        const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        const QMimeDatabase types;
        // Qt's own provider reads the first: the test reads what it would.
        QCOMPARE(types.mimeTypeForFile(pdfWithoutSuffix.fileName()).name(), QStringLiteral("application/pdf"));

        const ui::NameOnlyIconProvider provider;
        const QString unknown = types.mimeTypeForName(QStringLiteral("application/octet-stream")).comment();
        QCOMPARE(provider.type(QFileInfo(pdfWithoutSuffix.fileName())), unknown);
        QCOMPARE(provider.type(QFileInfo(notReallyPng.fileName())),
                 types.mimeTypeForName(QStringLiteral("image/png")).comment());
        // Opening the pipe would hang the test here.
        QVERIFY(!provider.type(QFileInfo(pipe)).isEmpty());
        QVERIFY(!provider.icon(QFileInfo(pipe)).isNull());
        QVERIFY(!provider.icon(QFileInfo(pdfWithoutSuffix.fileName())).isNull());
        QVERIFY(!provider.type(QFileInfo(folder.path())).isEmpty());
    }

    // The list and the name box's completer share one model: both use it.
    void theSaveDialogUsesIt()
    {
        QTemporaryDir folder;
        ui::SaveAsDialog dialog(nullptr, folder.path(), QStringLiteral("y=2x, 180.png"));
        QVERIFY(dynamic_cast<ui::NameOnlyIconProvider *>(dialog.iconProvider()));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name && name->completer());
        QAbstractItemModel *model = name->completer()->model();
        if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
            model = proxy->sourceModel();
        auto *completed = qobject_cast<QFileSystemModel *>(model);
        QVERIFY(completed);
        QCOMPARE(completed->iconProvider(), dialog.iconProvider());
    }

    void virtualFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("isVirtual");
        QTest::newRow("a folder on disk") << QDir::tempPath() << false;
        QTest::newRow("/proc") << QStringLiteral("/proc/self") << true;
        QTest::newRow("/dev") << QStringLiteral("/dev") << true;
        QTest::newRow("missing") << QStringLiteral("/nonexistent/folder") << false;
    }

    void virtualFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, isVirtual);
        if (isVirtual && !QFileInfo::exists(folder))
            QSKIP("not mounted here");
        QCOMPARE(ui::isVirtualFolder(folder), isVirtual);
    }
};

QTEST_MAIN(NameOnlyIconProviderTest)
#include "nameonlyiconprovider_test.moc"
