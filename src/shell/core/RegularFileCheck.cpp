#include "shell/core/RegularFileCheck.h"

#include <sys/stat.h>

#include <QFile>

QString NotRegularFileMessage(const QString& fileName)
{
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    QString what;
    if (S_ISDIR(st.st_mode))
        what = QStringLiteral("a folder");
    else if (S_ISFIFO(st.st_mode))
        what = QStringLiteral("a named pipe (FIFO)");
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        what = QStringLiteral("a device");
    else if (S_ISSOCK(st.st_mode))
        what = QStringLiteral("a socket");
    else
        what = QStringLiteral("a special file");
    return QStringLiteral("%1 is %2, not a file that can be read.").arg(fileName, what);
}
