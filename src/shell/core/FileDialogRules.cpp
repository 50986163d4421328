#include "shell/core/FileDialogRules.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"

namespace {

// The position of the extension's dot in the file-name part, or -1.
int extensionDot(const QString& name)
{
    const int slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? dot : -1;
}

QString fileNamePart(const QString& name)
{
    const int slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(slash + 1);
}

QString withoutTrailingSeparator(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))))
        f.chop(1);
    return f;
}

}  // namespace

QList<TFilterEntry> ParseDialogFilter(const QString& filter)
{
    QList<TFilterEntry> entries;
    const QStringList fields = filter.split(QLatin1Char('|'));
    if (filter.isEmpty())
        return entries;
    for (int i = 0; i < fields.size(); i += 2) {
        TFilterEntry e;
        e.description = fields[i];
        const QString patterns = i + 1 < fields.size() ? fields[i + 1] : QStringLiteral("*");
        for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            e.patterns << p.trimmed();
        if (e.patterns.isEmpty())
            e.patterns << QStringLiteral("*");
        entries << e;
    }
    return entries;
}

QString TypeExtension(const QStringList& patterns)
{
    if (patterns.isEmpty())
        return QString();
    const QString first = patterns.first();
    if (first.size() < 2 || first[1] != QLatin1Char('.'))
        return QString();
    return first.mid(1, 4).toLower();
}

QStringList SaveDialogExtensions(const QString& filter)
{
    QStringList exts;
    for (const TFilterEntry& e : ParseDialogFilter(filter))
        exts << TypeExtension(e.patterns);
    return exts;
}

bool IsConcreteExtension(const QString& ext)
{
    return ext.size() > 1 && ext.startsWith(QLatin1Char('.')) && !ext.contains(QLatin1Char('*')) &&
           !ext.contains(QLatin1Char('?'));
}

QString ApplyTypeExtension(const QString& boxText, const QString& ext, bool isFolder)
{
    if (boxText.trimmed().isEmpty() || isFolder || !IsConcreteExtension(ext))
        return boxText;
    const QString name = fileNamePart(boxText);
    if (name.isEmpty())
        return boxText;
    const int dot = extensionDot(name);
    const QString current = dot >= 0 ? name.mid(dot) : QString();
    if (current.compare(ext, Qt::CaseInsensitive) == 0)
        return boxText;
    return (dot >= 0 ? name.left(dot) : name) + ext;
}

QString BoxPathPart(const QString& boxText)
{
    const int slash =
        std::max(boxText.lastIndexOf(QLatin1Char('/')), boxText.lastIndexOf(QLatin1Char('\\')));
    if (slash < 0)
        return QString();
    return slash == 0 ? boxText.left(1) : boxText.left(slash);
}

QString ResolveBoxText(const QString& boxText, const QString& currentDir)
{
    QString text = boxText.trimmed();
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.startsWith(QStringLiteral("~/")))
        text = QDir::homePath() + text.mid(1);
    if (QDir::isAbsolutePath(text))
        return QDir::cleanPath(text);
    return QDir::cleanPath(QDir(currentDir).filePath(text));
}

bool BoxPathExists(const QString& boxText, const QString& currentDir)
{
    QString path = BoxPathPart(boxText.trimmed());
    if (path.isEmpty())
        return true;
    return QFileInfo(ResolveBoxText(path, currentDir)).isDir();
}

QString PathNotFoundMessage(const QString& boxText)
{
    return QStringLiteral(
               "%1 \r\nPath does not exist.\r\nPlease verify the correct path was given.")
        .arg(boxText);
}

void AddRecentFolder(QStringList& folders, const QString& folder)
{
    const QString f = withoutTrailingSeparator(folder);
    if (f.isEmpty())
        return;
    for (int i = 0; i < folders.size(); ++i)
        if (withoutTrailingSeparator(folders[i]) == f) {
            folders.move(i, 0);
            return;
        }
    folders.prepend(f);
    while (folders.size() > MaxRecentFolders)
        folders.removeLast();
}

QStringList ReadRecentFolders(const TPylIniFile& ini)
{
    QStringList folders;
    const QString section = QString::fromLatin1(Sections::RecentDir);
    for (int i = 1;; ++i) {
        const QString f = ini.ReadString(section, NumberedFileIdent(i));
        if (f.isEmpty())
            break;
        folders << f;
    }
    return folders;
}

void WriteRecentFolders(TPylIniFile& ini, const QStringList& folders)
{
    const QString section = QString::fromLatin1(Sections::RecentDir);
    ini.EraseSection(section);
    for (int i = 0; i < folders.size(); ++i)
        ini.WriteString(section, NumberedFileIdent(i + 1), folders[i]);
}

QString DialogSizeText(const QSize& size)
{
    return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
}

bool ParseDialogSize(const QString& text, QSize& size)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okW = false, okH = false;
    const int w = parts[0].trimmed().toInt(&okW);
    const int h = parts[1].trimmed().toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0)
        return false;
    size = QSize(w, h);
    return true;
}
