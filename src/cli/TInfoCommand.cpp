#include "cli/TInfoCommand.h"

#include "cli/CliSupport.h"
#include "model/TAzi2Dat.h"

int TInfoCommand::Run(const QStringList& args)
{
    Cli::CheckArgumentCount(args, 1, 1);
    const auto data = Cli::OpenDataFile(args[0]);
    for (const QString& line : data->GetSummary())
        Cli::PrintLine(line);
    return ceOk;
}
