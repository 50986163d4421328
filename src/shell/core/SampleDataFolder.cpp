#include "shell/core/SampleDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SampleDataFolder(const QString& programDir)
{
    const QDir program(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir);
    const QString beside = program.filePath(QStringLiteral("SampData"));
    const auto withSlash = [](const QString& dir) {
        return QDir::cleanPath(dir) + QLatin1Char('/');
    };
    if (QFileInfo(beside).isDir())
        return withSlash(beside);
    const QString installed = program.filePath(QStringLiteral("../share/azimara/SampData"));
    if (QFileInfo(installed).isDir())
        return withSlash(installed);
    const QString located =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("azimara/SampData"), QStandardPaths::LocateDirectory);
    if (!located.isEmpty())
        return withSlash(located);
    return withSlash(beside);
}
