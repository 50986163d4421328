#include "cli/TDumpCommand.h"

#include "cli/CliSupport.h"
#include "model/TAzi2Dat.h"
#include "model/TMemoryClipboard.h"

int TDumpCommand::Run(const QStringList& args)
{
    Cli::CheckArgumentCount(args, 1, 1);
    const auto data = Cli::OpenDataFile(args[0]);
    TMemoryClipboard clipboard;
    QString text = data->CopyText(clipboard, 1, data->GetVarCount(), 0, data->GetCaseCount());
    // The clipboard's CR LF line ends become the terminal's LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Cli::Print(text);
    return ceOk;
}
