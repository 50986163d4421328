#include "shell/core/KeyPathStore.h"

#include <QFileInfo>

#include "shell/core/TPylIniFile.h"

std::shared_ptr<TPylIniFile> OpenKeyPath(const QString& keyPath)
{
    TPylIniFile& program = IniFile();
    if (keyPath.compare(program.GetKeyPath(), Qt::CaseInsensitive) == 0)
        return std::shared_ptr<TPylIniFile>(&program, [](TPylIniFile*) {});
    QString last = keyPath;
    last.replace(QLatin1Char('/'), QLatin1Char('\\'));
    last = last.section(QLatin1Char('\\'), -1, -1, QString::SectionSkipEmpty);
    if (last.isEmpty())
        last = QStringLiteral("Settings");
    const QString file = QFileInfo(program.FileName()).absolutePath() + QLatin1Char('/') + last +
                         QStringLiteral(".ini");
    return std::make_shared<TPylIniFile>(keyPath, file);
}
