#include "cli/TCorrelateCommand.h"

#include "analyses/PairTestForming.h"
#include "analyses/ResultFormat.h"
#include "analyses/ResultsJson.h"
#include "analyses/ResultsLayout.h"
#include "analyses/TCorrChoices.h"
#include "analyses/TResultSheet.h"
#include "cli/AnalysisCommandSupport.h"
#include "cli/CliSupport.h"
#include "model/TAzi2Dat.h"
#include "stats/TPairTestList.h"

int TCorrelateCommand::Run(const QStringList& args)
{
    Cli::TAnalysisArgs shared;
    TCorrChoices choices;
    QString kind;
    for (int k = 0; k < args.size(); ++k) {
        if (Cli::TakeSharedArgument(args, k, shared))
            continue;
        const QString& arg = args[k];
        if (arg == QLatin1String("--kind")) {
            kind = Cli::OptionValue(args, k).toLower();
            if (kind != QLatin1String("circ-circ") && kind != QLatin1String("circ-lin"))
                throw ECliUsage{
                    QStringLiteral("--kind must be circ-circ or circ-lin, not '%1'").arg(kind)};
        } else if (arg == QLatin1String("--jackknife")) {
            choices.Jackknife = true;
        } else {
            throw ECliUsage{QStringLiteral("unknown argument '%1'").arg(arg)};
        }
    }
    if (kind.isEmpty())
        throw ECliUsage{QStringLiteral("--kind is required")};
    choices.CircLin = kind == QLatin1String("circ-lin");

    std::vector<int> ticks;
    const auto data = Cli::OpenForAnalysis(shared, choices.CircLin, ticks);
    const int decimals = ResultsDecimals();
    const auto list = BuildCorrelations(*data, ticks, choices, decimals);
    if (shared.Json) {
        Cli::PrintLine(CorrelationsJson(*list, kind));
        return ceOk;
    }
    TResultSheet sheet(choices.CircLin ? TResultSheet::kCircLin : TResultSheet::kCircCirc,
                       decimals);
    ShowPairTests(sheet, *list, Cli::SheetContext(*data));
    Cli::PrintSheet(sheet);
    return ceOk;
}
