#include "cli/CliSupport.h"

#include <QFileInfo>
#include <cstdio>

#include "cli/TCliCommand.h"
#include "model/AziFile.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"

namespace Cli {

std::unique_ptr<TAzi2Dat> OpenDataFile(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw EAziError(QStringLiteral("File %1 does not exist").arg(fileName));
    auto data = std::make_unique<TAzi2Dat>();
    data->SetReadOnly(true);
    TAziDataHeader header;
    ReadAziFileHeader(fileName, header, false);
    data->LoadFromFile(fileName);
    return data;
}

void Print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void PrintLine(const QString& line)
{
    Print(line + QLatin1Char('\n'));
}

void CheckArgumentCount(const QStringList& args, int min, int max)
{
    if (args.size() < min)
        throw ECliUsage{QStringLiteral("missing argument")};
    if (args.size() > max)
        throw ECliUsage{QStringLiteral("too many arguments")};
}

}  // namespace Cli
