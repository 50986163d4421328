#include "cli/TMultisampleCommand.h"

#include "analyses/PairTestForming.h"
#include "analyses/ResultFormat.h"
#include "analyses/ResultsJson.h"
#include "analyses/ResultsLayout.h"
#include "analyses/TPairTestChoices.h"
#include "analyses/TResultSheet.h"
#include "analyses/TStatsChoices.h"
#include "cli/AnalysisCommandSupport.h"
#include "cli/CliSupport.h"
#include "model/TAzi2Dat.h"
#include "stats/TPairTestList.h"

int TMultisampleCommand::Run(const QStringList& args)
{
    static const QStringList kTests = {"f", "chisq", "mww", "u2"};
    Cli::TAnalysisArgs shared;
    TPairTestChoices choices = TPairTestChoices::Load();
    QString test;
    int classWidth = 0;
    bool multi = false;
    bool dropEmpty = false;
    // The sheet's p-value column follows the Statistics choice unless asked for here.
    bool showPValues = TStatsChoices::Load().PValues;
    for (int k = 0; k < args.size(); ++k) {
        if (Cli::TakeSharedArgument(args, k, shared))
            continue;
        const QString& arg = args[k];
        if (arg == QLatin1String("--test")) {
            test = Cli::OptionValue(args, k).toLower();
            if (!kTests.contains(test))
                throw ECliUsage{
                    QStringLiteral("--test must be f, chisq, mww or u2, not '%1'").arg(test)};
        } else if (arg == QLatin1String("--multi")) {
            multi = true;
        } else if (arg == QLatin1String("--p-values")) {
            showPValues = true;
        } else if (arg == QLatin1String("--drop-empty")) {
            dropEmpty = true;
        } else if (arg == QLatin1String("--class-width")) {
            const QString text = Cli::OptionValue(args, k);
            bool ok = false;
            classWidth = text.toInt(&ok);
            if (!ok || classWidth < 1 || classWidth > 180)
                throw ECliUsage{
                    QStringLiteral("--class-width must be 1 to 180, not '%1'").arg(text)};
        } else {
            throw ECliUsage{QStringLiteral("unknown argument '%1'").arg(arg)};
        }
    }
    if (test.isEmpty())
        throw ECliUsage{QStringLiteral("--test is required")};
    choices.TestType = TPairTestList::kWatsonWilliams + static_cast<int>(kTests.indexOf(test));
    if (multi && choices.TestType == TPairTestList::kWatsonU2)
        throw ECliUsage{QStringLiteral("Watson's U\u00B2 is calculated pairwise only")};
    choices.Multisample = multi;
    choices.DropEmpty = dropEmpty;

    std::vector<int> ticks;
    const auto data = Cli::OpenForAnalysis(shared, false, ticks);
    // The dialog presets the width of the first grouped variable.
    choices.ClassWidth = classWidth > 0 ? classWidth : PresetClassWidth(*data, choices.ClassWidth);
    const int decimals = ResultsDecimals();
    const auto list = BuildPairTests(*data, ticks, choices, decimals);
    if (shared.Json) {
        Cli::PrintLine(PairTestsJson(*list, test));
        return ceOk;
    }
    TResultSheet sheet(choices.TestType, decimals);
    ShowPairTests(sheet, *list, Cli::SheetContext(*data), {}, showPValues);
    Cli::PrintSheet(sheet);
    return ceOk;
}
