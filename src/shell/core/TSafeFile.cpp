#include "shell/core/TSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace {

// Syncs a file or folder by name; false with errno set when the system refuses.
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

}  // namespace

TSafeFile::TSafeFile(const QString& target, const QString& tempName)
    : target_(target), temp_(tempName)
{
}

TSafeFile::~TSafeFile()
{
    Discard();
}

QString TSafeFile::SystemReason(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool TSafeFile::failErrno()
{
    Fail(SystemReason(errno));
    return false;
}

void TSafeFile::Fail(const QString& reason)
{
    if (!reason_.isEmpty())
        return;
    if (!reason.isEmpty())
        reason_ = reason;
    else if (file_.ErrorNumber() != 0)
        reason_ = SystemReason(file_.ErrorNumber());
    else
        reason_ = QStringLiteral("the file could not be written");
}

QString TSafeFile::Reason() const
{
    if (reason_.isEmpty() && file_.ErrorNumber() != 0)
        return SystemReason(file_.ErrorNumber());
    return reason_;
}

QString TSafeFile::ErrorText() const
{
    return QStringLiteral("Cannot write %1: %2").arg(target_, Reason());
}

bool TSafeFile::Open()
{
    // A link is followed, so that the file it points to is the one replaced.
    QString real = target_;
    const QFileInfo info(target_);
    if (info.isSymLink())
        real = info.symLinkTarget();
    const QByteArray path = QFile::encodeName(real);
    struct stat st {};
    const bool exists = ::stat(path.constData(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) {
            Fail(S_ISDIR(st.st_mode) ? SystemReason(EISDIR)
                                     : QStringLiteral("it is not a regular file"));
            return false;
        }
        if (::access(path.constData(), W_OK) != 0)
            return failErrno();
    }
    real_ = real;
    const QString folder = QFileInfo(real).absolutePath();
    int fd = -1;
    if (temp_.isEmpty()) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temp_ = folder + QStringLiteral("/~Pyl%1.tmp")
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16,
                                      QLatin1Char('0'));
            fd = ::open(QFile::encodeName(temp_).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    } else {
        fd = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                    0666);
    }
    if (fd < 0)
        return failErrno();
    created_ = true;
    file_.OpenDescriptor(fd);
    // The new file keeps the permissions of the one it replaces.
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    return true;
}

bool TSafeFile::Write(const QByteArray& bytes)
{
    if (Failed())
        return false;
    if (!file_.isOpen()) {
        Fail(QStringLiteral("the file is not open"));
        return false;
    }
    return file_.write(bytes) == bytes.size();
}

bool TSafeFile::keepBackup()
{
    const QByteArray target = QFile::encodeName(real_);
    const QByteArray backup = QFile::encodeName(backup_);
    if (::access(target.constData(), F_OK) != 0)
        return true;
    if (::unlink(backup.constData()) != 0 && errno != ENOENT)
        return failErrno();
    // A second name for the old file; a copy where the file system has no links.
    if (::link(target.constData(), backup.constData()) == 0)
        return true;
    QFile old(real_);
    if (!old.copy(backup_)) {
        Fail(old.errorString());
        return false;
    }
    return true;
}

bool TSafeFile::Commit()
{
    if (!created_) {
        Fail(QStringLiteral("the file was not created"));
        return false;
    }
    bool ok = !Failed();
    if (ok && file_.isOpen()) {
        if (::fsync(file_.Descriptor()) != 0)
            ok = failErrno();
        file_.close();
        ok = ok && !Failed();
    } else if (ok && !syncPath(temp_, O_RDONLY)) {
        ok = failErrno();
    }
    if (ok && !backup_.isEmpty())
        ok = keepBackup();
    if (ok &&
        ::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(real_).constData()) != 0)
        ok = failErrno();
    if (!ok) {
        Discard();
        return false;
    }
    committed_ = true;
    // The rename itself reaches the disk with the folder; nothing to undo if this fails.
    syncPath(QFileInfo(real_).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

void TSafeFile::Discard()
{
    file_.close();
    if (created_ && !committed_) {
        QFile::remove(temp_);
        created_ = false;
    }
}
