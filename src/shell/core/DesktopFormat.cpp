#include "shell/core/DesktopFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>
#include <QtEndian>
#include <cmath>

namespace {

constexpr int kMagicLength = 12;

void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

quint16 get16(const QByteArray& b, int at)
{
    return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

// The folders and file name of a stored path, without a drive ("C:") and
// without empty parts.
QStringList pathParts(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter())
        path = path.mid(2);
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

}  // namespace

QByteArray TDesktopHeader::Encode() const
{
    QByteArray b(Size, '\0');
    b[0] = static_cast<char>(kMagicLength);
    for (int i = 0; i < kMagicLength; ++i)
        b[1 + i] = Magic[i];
    b[13] = 1;
    b[14] = ResultsPresent ? 1 : 0;
    put16(b, 15, ResultsSheets);
    b[17] = GraphPresent ? 1 : 0;
    put16(b, 18, GraphPagesLessOne);
    b[20] = EditorPresent ? 1 : 0;
    b[21] = NotepadPresent ? 1 : 0;
    put16(b, 22, WindowCount);
    put16(b, 24, Version);
    return b;
}

bool TDesktopHeader::Decode(const QByteArray& b)
{
    if (b.size() < Size || static_cast<quint8>(b[0]) != kMagicLength ||
        b.mid(1, kMagicLength) != QByteArray(Magic))
        return false;
    ResultsPresent = b[14] != 0;
    ResultsSheets = get16(b, 15);
    GraphPresent = b[17] != 0;
    GraphPagesLessOne = get16(b, 18);
    EditorPresent = b[20] != 0;
    NotepadPresent = b[21] != 0;
    WindowCount = get16(b, 22);
    Version = get16(b, 24);
    return true;
}

double DesktopDateFromDateTime(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    const QDateTime local = time.toLocalTime();
    const QDate epoch(1899, 12, 30);
    const double days = static_cast<double>(epoch.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / 86400000.0;
    return days + fraction;
}

QDateTime DateTimeFromDesktopDate(double days)
{
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::llround((days - whole) * 86400000.0));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(std::min(ms, 86399999)));
}

double DesktopFileDate(const QString& fileName)
{
    const QFileInfo fi(fileName);
    if (!fi.exists())
        return 0;
    return DesktopDateFromDateTime(fi.lastModified());
}

QString LocateDesktopDataFile(const QString& storedName, const QString& desktopPath)
{
    if (storedName.isEmpty())
        return QString();
    if (QFileInfo(storedName).isFile())
        return storedName;
    const QStringList parts = pathParts(storedName);
    if (parts.isEmpty())
        return QString();
    const QDir desktopDir = QFileInfo(desktopPath).absoluteDir();
    const QString beside = desktopDir.filePath(parts.last());
    if (QFileInfo(beside).isFile())
        return beside;
    // The desktop's drive: the root of the file system that holds it.
    const QStorageInfo storage(desktopDir);
    const QString root = storage.isValid() ? storage.rootPath() : QDir::rootPath();
    const QDir rootDir(root);
    for (int first = 0; first < parts.size() - 1; ++first) {
        const QString candidate = rootDir.filePath(parts.mid(first).join(QLatin1Char('/')));
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return QString();
}
