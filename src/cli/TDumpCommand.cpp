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
    // The clipboard's CR LF line ends become the terminal's LF, in one pass (a replace would
    // move the rest of the text again for every block of line ends).
    QChar* chars = text.data();
    const qsizetype size = text.size();
    qsizetype kept = 0;
    for (qsizetype k = 0; k < size; ++k)
        if (!(chars[k] == QLatin1Char('\r') && k + 1 < size && chars[k + 1] == QLatin1Char('\n')))
            chars[kept++] = chars[k];
    text.truncate(kept);
    Cli::Print(text);
    return ceOk;
}
