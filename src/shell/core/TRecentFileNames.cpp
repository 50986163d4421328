#include "shell/core/TRecentFileNames.h"

#include <algorithm>

#include "shell/core/SettingsLayout.h"
#include "shell/core/ShellErrors.h"
#include "shell/core/TPylIniFile.h"

int TRecentFileNames::IndexOf(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TRecentFileNames::Add(const QString& name, int maxCount)
{
    if (maxCount <= 0 || name.isEmpty())
        return -1;
    const int at = IndexOf(name);
    if (at >= 0) {
        names_.move(at, 0);
    } else {
        names_.prepend(name);
        if (names_.size() > maxCount)
            names_.removeLast();
    }
    return 0;
}

void TRecentFileNames::RemoveAt(int index)
{
    if (index >= 0 && index < names_.size())
        names_.removeAt(index);
}

void TRecentFileNames::Load(const TPylIniFile& ini, int maxCount)
{
    names_.clear();
    int num = 0;
    try {
        num = Keys::RecentFilesNum.Read(ini);
    } catch (const EIniConvertError&) {
        num = 0;  // a damaged count loses the list, not the start-up
    }
    const int n = std::min(maxCount, num);
    const QString section = QString::fromLatin1(Sections::RecentFiles);
    for (int i = 1; i <= n; ++i) {
        const QString name = ini.ReadString(section, NumberedFileIdent(i));
        if (!name.isEmpty())
            names_ << name;
    }
}

void TRecentFileNames::Save(TPylIniFile& ini) const
{
    const QString section = QString::fromLatin1(Sections::RecentFiles);
    ini.EraseSection(section);
    Keys::RecentFilesNum.Write(ini, Count());
    for (int i = 0; i < names_.size(); ++i)
        ini.WriteString(section, NumberedFileIdent(i + 1), names_[i]);
}

QString TRecentFileNames::Caption(int position, const QString& shortName)
{
    return QStringLiteral("&%1 %2").arg(QString::number(position), shortName);
}
