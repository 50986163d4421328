#include "shell/gui/TInstanceLock.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QStringList lockNames(const QString& folder)
{
    const QString dir = folder.isEmpty() ? TInstanceLock::DefaultFolder() : folder;
    const QString name = QString::fromLatin1(TInstanceLock::LockName);
    return {dir + '/' + name, dir + QStringLiteral("/Global.") + name};
}

// Open-file-description locks belong to the open file, not to the process, so
// two instances in one process (tests) behave like two processes.
bool setLock(int fd, short type, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0;
}

}  // namespace

QString TInstanceLock::DefaultFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

TInstanceLock::TInstanceLock(const QString& folder)
{
    for (const QString& name : lockNames(folder)) {
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;  // only informs others; an instance runs without it
        if (!setLock(fd, F_RDLCK, true)) {
            ::close(fd);
            continue;
        }
        names_ << name;
        fds_ << fd;
    }
}

TInstanceLock::~TInstanceLock()
{
    for (int i = 0; i < fds_.size(); ++i) {
        const int fd = fds_[i];
        // The last holder can turn its shared lock into an exclusive one.
        if (setLock(fd, F_WRLCK, false))
            QFile::remove(names_[i]);
        ::close(fd);
    }
}

bool TInstanceLock::IsRunning(const QString& folder)
{
    const QString name = lockNames(folder).first();
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool held = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}
