#include "cli/TStatsCommand.h"

#include "analyses/ResultFormat.h"
#include "analyses/ResultsJson.h"
#include "analyses/ResultsLayout.h"
#include "analyses/SampleForming.h"
#include "analyses/TResultSheet.h"
#include "analyses/TStatsChoices.h"
#include "cli/AnalysisCommandSupport.h"
#include "cli/CliSupport.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"

namespace {

struct TShowName {
    const char* name;
    bool TStatsChoices::*box;
};

constexpr TShowName kShow[] = {
    {"mean", &TStatsChoices::MeanAng},      {"r", &TStatsChoices::LenVect},
    {"median", &TStatsChoices::MedianAng},  {"kappa", &TStatsChoices::Conc},
    {"variance", &TStatsChoices::Variance}, {"sd", &TStatsChoices::StdDev},
    {"stderr", &TStatsChoices::StdErr},     {"ci", &TStatsChoices::ConfInt},
    {"rayleigh", &TStatsChoices::Rayl},     {"vtest", &TStatsChoices::VTest},
    {"rao", &TStatsChoices::RaoSpace},      {"u2", &TStatsChoices::WatsonsU2},
    {"kuiper", &TStatsChoices::Kuipers},    {"chisq", &TStatsChoices::ChiSq},
};

bool SomeGroupedCircular(const TAzi2Dat& data)
{
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const auto* c = dynamic_cast<const TAziCircular*>(data.GetVariable(i));
        if (c && c->IsGrouped())
            return true;
    }
    return false;
}

}  // namespace

int TStatsCommand::Run(const QStringList& args)
{
    Cli::TAnalysisArgs shared;
    TStatsChoices choices = TStatsChoices::Load();
    QString show;
    bool chiSqAsked = false;
    for (int k = 0; k < args.size(); ++k) {
        if (Cli::TakeSharedArgument(args, k, shared))
            continue;
        const QString& arg = args[k];
        if (arg == QLatin1String("--show")) {
            show = Cli::OptionValue(args, k);
        } else if (arg == QLatin1String("--dist")) {
            const QString d = Cli::OptionValue(args, k).toLower();
            if (d != QLatin1String("uniform") && d != QLatin1String("vonmises"))
                throw ECliUsage{
                    QStringLiteral("--dist must be uniform or vonmises, not '%1'").arg(d)};
            choices.WatsonDist = d == QLatin1String("vonmises") ? 1 : 0;
        } else if (arg == QLatin1String("--p-values")) {
            choices.PValues = true;
        } else if (arg == QLatin1String("--expected-mean")) {
            const QString text = Cli::OptionValue(args, k);
            bool ok = false;
            const double mean = text.toDouble(&ok);
            if (!ok || mean < 0 || mean > 360)
                throw ECliUsage{
                    QStringLiteral("--expected-mean must be 0 to 360, not '%1'").arg(text)};
            choices.ExpMeanText = text;
            choices.ExpMean = mean;
        } else {
            throw ECliUsage{QStringLiteral("unknown argument '%1'").arg(arg)};
        }
    }
    if (!show.isEmpty()) {
        for (const TShowName& s : kShow)
            choices.*s.box = show == QLatin1String("all");
        if (show != QLatin1String("all"))
            for (const QString& name : show.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const TShowName* found = nullptr;
                for (const TShowName& s : kShow)
                    if (name.trimmed() == QLatin1String(s.name))
                        found = &s;
                if (!found)
                    throw ECliUsage{QStringLiteral("--show does not know '%1'").arg(name)};
                choices.*found->box = true;
                chiSqAsked = chiSqAsked || found->box == &TStatsChoices::ChiSq;
            }
    }

    std::vector<int> ticks;
    const auto data = Cli::OpenForAnalysis(shared, false, ticks);
    // The dialog offers the chi-squared test only when some circular variable is grouped.
    if (!chiSqAsked && !SomeGroupedCircular(*data))
        choices.ChiSq = false;
    // The JSON carries the p-values of the table-based tests whatever the sheet shows.
    if (shared.Json)
        choices.PValues = true;
    const TStatsRun run = BuildStatistics(*data, ticks, choices);
    if (shared.Json) {
        Cli::PrintLine(StatsJson(run, choices));
        return ceOk;
    }
    TResultSheet sheet(TResultSheet::kStatistics, ResultsDecimals());
    ShowBasicStats(sheet, choices, run, Cli::SheetContext(*data));
    Cli::PrintSheet(sheet);
    return ceOk;
}
