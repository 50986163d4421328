#include "shell/gui/PathShortening.h"

QString ShortenPath(const QString& path, int maxLength)
{
    if (path.length() <= maxLength)
        return path;

    const QChar sep = path.contains('\\') && !path.contains('/') ? QChar('\\') : QChar('/');
    const QString dots = QStringLiteral("...") + sep;
    const QString rootDots = sep + dots;

    QString rest = path;
    QString drive;
    if (rest.length() >= 2 && rest.at(1) == ':') {
        drive = rest.left(2);
        rest = rest.mid(2);
    }
    const qsizetype lastSep = rest.lastIndexOf(sep);
    QString folders = lastSep >= 0 ? rest.left(lastSep + 1) : QString();
    const QString file = rest.mid(lastSep + 1);

    QString result = path;
    while (result.length() > maxLength) {
        if (folders == rootDots) {
            drive.clear();
            folders = dots;
        } else if (!folders.isEmpty()) {
            const QString lead = folders.startsWith(sep) ? QString(sep) : QString();
            QString inner = folders.mid(lead.length());
            if (inner.startsWith(dots))
                inner = inner.mid(dots.length());
            const qsizetype cut = inner.indexOf(sep);
            folders = cut < 0 ? QString() : lead + dots + inner.mid(cut + 1);
        } else if (!drive.isEmpty()) {
            drive.clear();
        } else {
            break;  // nothing left to remove
        }
        result = drive + folders + file;
    }
    return result;
}
