#include "shell/gui/AziFileInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/AziFileIO.h"
#include "model/StreamIO.h"
#include "model/TAziDataHeader.h"

namespace {

const char desktopMagic[] = "AZI2 Desktop";
constexpr int desktopHeaderSize = 26;
constexpr qint32 maxStoredNameBytes = 32768;

quint32 littleEndian32(const QByteArray& b)
{
    return static_cast<quint32>(static_cast<quint8>(b[0])) |
           static_cast<quint32>(static_cast<quint8>(b[1])) << 8 |
           static_cast<quint32>(static_cast<quint8>(b[2])) << 16 |
           static_cast<quint32>(static_cast<quint8>(b[3])) << 24;
}

QString versionOneType(const TAziDataHeader& h)
{
    switch (h.DataKind) {
        case 0:
            return h.AxialKind == 1 ? QStringLiteral("Angles (axial)")
                                    : QStringLiteral("Angles (vectorial)");
        case 1:
            return QStringLiteral("Time of day");
        default:
            return QStringLiteral("Day of year");
    }
}

// The file-name part of a stored name, whichever separator it was written with.
QString storedFileName(const QString& stored)
{
    const int slash =
        std::max(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    return stored.mid(slash + 1);
}

}  // namespace

bool ReadDesktopDataFile(const QString& desktopPath, QString& dataFile)
{
    QFile f(desktopPath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(desktopHeaderSize);
    if (header.size() < desktopHeaderSize || static_cast<quint8>(header[0]) != 12 ||
        header.mid(1, 12) != QByteArray(desktopMagic))
        return false;
    const QByteArray lengthBytes = f.read(4);
    if (lengthBytes.size() < 4)
        return false;
    const qint32 n = static_cast<qint32>(littleEndian32(lengthBytes));
    if (n < 0 || n > maxStoredNameBytes)
        return false;
    const QByteArray bytes = f.read(n);
    if (bytes.size() < n)
        return false;
    const QString stored = AziStream::BytesToString(bytes);
    dataFile = stored;
    if (stored.isEmpty() || QFileInfo::exists(stored))
        return true;
    const QString besideDesktop =
        QFileInfo(desktopPath).absoluteDir().filePath(storedFileName(stored));
    if (QFileInfo::exists(besideDesktop))
        dataFile = besideDesktop;
    return true;
}

TInfoStrings DescribeAzimaraFile(const QString& path)
{
    TInfoStrings info;
    const QFileInfo fi(path);
    if (!fi.isFile())
        return info;
    const QString ext = fi.suffix().toLower();
    if (ext == QStringLiteral("azi")) {
        TAziDataHeader h;
        if (AziFileIO().ReadAziFileHeader(path, h, true)) {
            info[TInfoStrings::TitleLabel] = QStringLiteral("Title:");
            info[TInfoStrings::FileTitle] = h.Title;
            if (h.Version == 1) {
                info[TInfoStrings::VarLab] = QStringLiteral("Samples:");
                info[TInfoStrings::Vars] = QString::number(h.CaseCount);
                info[TInfoStrings::CaseLab] = QStringLiteral("Type:");
                info[TInfoStrings::Cases] = versionOneType(h);
            } else {
                info[TInfoStrings::VarLab] = QStringLiteral("Variables:");
                info[TInfoStrings::Vars] = QString::number(h.VarCount);
                info[TInfoStrings::CaseLab] = QStringLiteral("Cases:");
                info[TInfoStrings::Cases] = QString::number(h.CaseCount);
            }
            return info;
        }
    } else if (ext == QStringLiteral("adk")) {
        QString dataFile;
        if (ReadDesktopDataFile(path, dataFile)) {
            info[TInfoStrings::TitleLabel] = QStringLiteral("Data file:");
            info[TInfoStrings::FileTitle] = dataFile;
            return info;
        }
    }
    info[TInfoStrings::TitleLabel] = QStringLiteral("File is not an Azimara file");
    return info;
}

void ShowAzimaraFileInfo(TPylNewFileDlg*, const QFileInfo& item, const QString&, TInfoStrings& info)
{
    info = DescribeAzimaraFile(item.absoluteFilePath());
}
