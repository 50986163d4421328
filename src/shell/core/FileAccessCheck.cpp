#include "shell/core/FileAccessCheck.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>

TFileAccessResult FileAccessCheck(const QString& fileName)
{
    TFileAccessResult result;
    if (fileName.isEmpty())
        return result;
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        result.Error = errno;
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                result.Access = TFileAccess::Absent;
                break;
            case EACCES:
            case EPERM:
            case EROFS:
            case ETXTBSY:
                result.Access = TFileAccess::AccessDenied;
                break;
            case EREMOTEIO:
            case EHOSTUNREACH:
            case ENETUNREACH:
                result.Access = TFileAccess::NetworkDenied;
                break;
            default:
                result.Access = TFileAccess::OtherError;
                break;
        }
        return result;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    result.Access = locked ? TFileAccess::InUse : TFileAccess::Openable;
    return result;
}
