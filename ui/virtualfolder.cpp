// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/virtualfolder.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace ui {

namespace {

// The kernel's own file systems (statfs(2)); /dev is a tmpfs like /tmp and
// is known by its device instead.
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kMqueueMagic = 0x19800202;
constexpr unsigned long kFuseControlMagic = 0x65735543;
constexpr unsigned long kVirtualFileSystems[] = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,      DEVPTS_SUPER_MAGIC, DEBUGFS_MAGIC, TRACEFS_MAGIC,
    SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC, PSTOREFS_MAGIC,
    EFIVARFS_MAGIC,   SELINUX_MAGIC,    NSFS_MAGIC,         BINFMTFS_MAGIC, kConfigFsMagic,
    kMqueueMagic,     kFuseControlMagic,
};

} // namespace

bool isVirtualFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct statfs fileSystem {};
    if (::statfs(path.constData(), &fileSystem) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fileSystem.f_type);
    if (std::find(std::begin(kVirtualFileSystems), std::end(kVirtualFileSystems), type) != std::end(kVirtualFileSystems))
        return true;
    struct stat here {}, devices {};
    return ::stat(path.constData(), &here) == 0 && ::stat("/dev", &devices) == 0 && here.st_dev == devices.st_dev;
}

} // namespace ui
