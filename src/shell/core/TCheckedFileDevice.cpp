#include "shell/core/TCheckedFileDevice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TCheckedFileDevice::~TCheckedFileDevice()
{
    close();
}

bool TCheckedFileDevice::OpenDescriptor(int fd)
{
    close();
    fd_ = fd;
    error_ = 0;
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void TCheckedFileDevice::note(int errorNumber)
{
    if (error_ == 0) {
        error_ = errorNumber;
        setErrorString(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

bool TCheckedFileDevice::seek(qint64 pos)
{
    if (fd_ < 0 || ::lseek(fd_, pos, SEEK_SET) < 0) {
        note(fd_ < 0 ? EBADF : errno);
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 TCheckedFileDevice::size() const
{
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<qint64>(st.st_size) : 0;
}

void TCheckedFileDevice::close()
{
    if (isOpen())
        QIODevice::close();
    if (fd_ >= 0) {
        if (::close(fd_) != 0)
            note(errno);
        fd_ = -1;
    }
}

qint64 TCheckedFileDevice::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

qint64 TCheckedFileDevice::writeData(const char* data, qint64 size)
{
    if (error_ != 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            note(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}
