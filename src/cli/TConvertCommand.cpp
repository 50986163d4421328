#include "cli/TConvertCommand.h"

#include "cli/CliSupport.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"

int TConvertCommand::Run(const QStringList& args)
{
    QStringList files;
    int version = 2;
    for (int k = 0; k < args.size(); ++k) {
        if (args[k] == QLatin1String("--version")) {
            if (k + 1 >= args.size())
                throw ECliUsage{QStringLiteral("--version needs 1 or 2")};
            const QString v = args[++k];
            if (v != QLatin1String("1") && v != QLatin1String("2"))
                throw ECliUsage{QStringLiteral("--version must be 1 or 2, not '%1'").arg(v)};
            version = v.toInt();
        } else {
            files << args[k];
        }
    }
    Cli::CheckArgumentCount(files, 2, 2);
    const auto data = Cli::OpenDataFile(files[0]);
    // Written as a new data set's file: the input was opened read-only.
    data->SetReadOnly(false);
    if (!data->WriteAziFile(files[1], version == 1 ? 1 : 2))
        throw EAziError(QStringLiteral("%1 was not written").arg(files[1]));
    data->UnlockFile();
    return ceOk;
}
