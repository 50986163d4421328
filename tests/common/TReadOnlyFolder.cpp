/*
 * Non-root processes clear the folder's write bit. Root, which ignores permissions, bind-mounts
 * the folder onto itself read-only. mounted_ and chmodded_ tell the destructor what to undo.
 */
#include "common/TReadOnlyFolder.h"

#include <sys/mount.h>
#include <unistd.h>

#include <QFile>

TReadOnlyFolder::TReadOnlyFolder(const QString& folder) : folder_(folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (geteuid() != 0) {
        chmodded_ = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        if (!chmodded_)
            why_ = QStringLiteral("the folder's permissions cannot be changed");
        return;
    }
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        why_ = QStringLiteral("running as root without the right to mount");
        return;
    }
    mounted_ = true;
    // The read-only flag is applied by a second, remount call. mounted_ is already set, so if this
    // call fails the bind is still detached.
    if (::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        why_ = QStringLiteral("the bind mount cannot be made read-only");
}

TReadOnlyFolder::~TReadOnlyFolder()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    if (chmodded_)
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
