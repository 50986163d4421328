#include "cli/TExportCommand.h"

#include <QFileInfo>

#include "cli/CliSupport.h"
#include "io/ExportData.h"
#include "model/TAzi2Dat.h"

int TExportCommand::Run(const QStringList& args)
{
    QStringList files;
    QString type;
    for (int k = 0; k < args.size(); ++k) {
        if (args[k] == QLatin1String("--type")) {
            if (k + 1 >= args.size())
                throw ECliUsage{QStringLiteral("--type needs a file type")};
            type = args[++k].toLower();
        } else {
            files << args[k];
        }
    }
    Cli::CheckArgumentCount(files, 2, 2);
    if (type.isEmpty())
        type = QFileInfo(files[1]).suffix().toLower();
    struct TType {
        const char* name;
        int format;
        int separator;
    };
    static const TType types[] = {
        {"xls", efExcel, 0},   {"wks", efLotus, 0},   {"wrk", efSymphony, 0},
        {"wq1", efQuattro, 0}, {"dbf", efDBase3, 0},  {"db", efParadox, 0},
        {"csv", efText, ','},  {"txt", efText, '\t'}, {"azi", efAziVersion1, 0},
    };
    const TType* chosen = nullptr;
    for (const TType& t : types)
        if (type == QLatin1String(t.name))
            chosen = &t;
    if (!chosen)
        throw ECliUsage{QStringLiteral("unknown export type '%1'").arg(type)};
    const auto data = Cli::OpenDataFile(files[0]);
    ExportData(*data, files[1], chosen->format, chosen->separator);
    data->UnlockFile();
    return ceOk;
}
