#include "shell/core/TDesktopLock.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>

TDesktopLock::~TDesktopLock()
{
    Release();
}

bool TDesktopLock::Lock(const QString& fileName)
{
    Release();
    if (fileName.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == -1) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
    fileName_ = fileName;
    return true;
}

void TDesktopLock::Release()
{
    if (handle_ >= 0) {
        ::close(handle_);
        handle_ = -1;
    }
    fileName_.clear();
}
