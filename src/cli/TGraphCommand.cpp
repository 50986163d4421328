#include "cli/TGraphCommand.h"

#include <algorithm>
#include <memory>

#include "PylChart/PylGConst.h"
#include "PylChart/ScatterPlotMaking.h"
#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "analyses/SampleForming.h"
#include "analyses/TSampleSelection.h"
#include "cli/AnalysisCommandSupport.h"
#include "cli/CliSupport.h"
#include "cli/GraphDefaults.h"
#include "graphs/HistChartPreparation.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziDOY.h"
#include "model/TAziTempGroup.h"
#include "model/TAziWOY.h"
#include "stats/TAziBasicStats.h"

namespace {

enum TGraphFamily { gfHistogram, gfUniform, gfVonMises, gfScatter };

struct TGraphKind {
    const char* name;
    TGraphFamily family;
    THistType type;
};

const TGraphKind kKinds[] = {
    {"rose", gfHistogram, htRose},
    {"circular", gfHistogram, htCirc},
    {"stacked-rose", gfHistogram, htStackRose},
    {"stacked-circular", gfHistogram, htStackCirc},
    {"stepped-circular", gfHistogram, htStepCirc},
    {"raw", gfHistogram, htRaw},
    {"stacked-raw", gfHistogram, htStackRaw},
    {"arrow", gfHistogram, htArrow},
    {"linear", gfHistogram, htLin},
    {"stacked-linear", gfHistogram, htStackLin},
    {"uniform", gfUniform, htRose},
    {"vonmises", gfVonMises, htRose},
    {"scatter", gfScatter, htRose},
};

struct TGraphArgs {
    QString file;
    QString out;
    const TGraphKind* kind = nullptr;
    QString var;
    QString var2;
    QString group;
    QString subgroup;  // empty or "all": every case (stacked kinds: every subgroup)
    QString title;
    int width = TGraphCommand::DefaultWidth;
    int height = TGraphCommand::DefaultHeight;
    double classWidth = 0;  // 0: not given
};

int PositiveInt(const QString& option, const QString& value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1 || n > 10000)
        throw ECliUsage{QStringLiteral("%1 needs a number of pixels from 1 to 10000, not '%2'")
                            .arg(option, value)};
    return n;
}

TGraphArgs ParseArguments(const QStringList& args)
{
    TGraphArgs a;
    QStringList files;
    for (int k = 0; k < args.size(); ++k) {
        const QString& arg = args[k];
        if (arg == QLatin1String("--kind")) {
            const QString v = Cli::OptionValue(args, k);
            for (const TGraphKind& g : kKinds)
                if (v == QLatin1String(g.name))
                    a.kind = &g;
            if (!a.kind)
                throw ECliUsage{QStringLiteral("unknown graph kind '%1'").arg(v)};
        } else if (arg == QLatin1String("--var")) {
            a.var = Cli::OptionValue(args, k);
        } else if (arg == QLatin1String("--var2")) {
            a.var2 = Cli::OptionValue(args, k);
        } else if (arg == QLatin1String("--group")) {
            a.group = Cli::OptionValue(args, k);
        } else if (arg == QLatin1String("--subgroup")) {
            a.subgroup = Cli::OptionValue(args, k);
        } else if (arg == QLatin1String("--title")) {
            a.title = Cli::OptionValue(args, k);
        } else if (arg == QLatin1String("--width")) {
            a.width = PositiveInt(arg, Cli::OptionValue(args, k));
        } else if (arg == QLatin1String("--height")) {
            a.height = PositiveInt(arg, Cli::OptionValue(args, k));
        } else if (arg == QLatin1String("--class-width")) {
            const QString v = Cli::OptionValue(args, k);
            bool ok = false;
            a.classWidth = v.toDouble(&ok);
            // The histogram dialog's range.
            if (!ok || a.classWidth < 0.01 || a.classWidth > 90)
                throw ECliUsage{
                    QStringLiteral("--class-width must be a number from 0.01 to 90, not '%1'")
                        .arg(v)};
        } else if (arg.startsWith(QLatin1String("--"))) {
            throw ECliUsage{QStringLiteral("unknown option '%1'").arg(arg)};
        } else {
            files << arg;
        }
    }
    Cli::CheckArgumentCount(files, 2, 2);
    a.file = files[0];
    a.out = files[1];
    if (!a.kind)
        throw ECliUsage{QStringLiteral("--kind is required")};
    if (a.var.isEmpty())
        throw ECliUsage{QStringLiteral("--var is required")};
    if (a.kind->family == gfScatter && a.var2.isEmpty())
        throw ECliUsage{QStringLiteral("a scatter plot needs --var2")};
    if (a.kind->family != gfScatter && !a.var2.isEmpty())
        throw ECliUsage{QStringLiteral("--var2 applies to the scatter plot only")};
    const int exportKind = PylExportKindOfFile(a.out);
    if (exportKind < 0)
        throw ECliUsage{
            QStringLiteral("unknown picture type of '%1'; use .png, .svg, .pdf, .emf, .wmf, "
                           ".bmp, .jpg or .gif")
                .arg(a.out)};
    return a;
}

// The variable named by an option, which must be one the graph dialogs list.
int GraphVariable(const TAzi2Dat& data, const QString& name, bool includeLinear)
{
    const int index = Cli::FindVariable(data, name);
    if (index == 0)
        throw ECliUsage{QStringLiteral("no variable '%1' in the data file").arg(name)};
    const std::vector<int> listed = ListedVariables(data, includeLinear);
    if (std::find(listed.begin(), listed.end(), index) == listed.end())
        throw ECliUsage{QStringLiteral("variable '%1' is not %2")
                            .arg(name, includeLinear ? QStringLiteral("circular or linear")
                                                     : QStringLiteral("circular"))};
    return index;
}

// What the histogram preparation needs to know of the variable and the subgrouping.
THistVariableFacts FactsOf(const TAzi2Dat& data, int var)
{
    THistVariableFacts facts;
    if (const TAziTempGroup* group = data.SubgroupingVar())
        facts.dateGrouping = group->DateGrouping();
    if (const auto* woy = dynamic_cast<const TAziWOY*>(data.GetVariable(var)))
        facts.weeks = woy->WeeksInData();
    if (const auto* doy = dynamic_cast<const TAziDOY*>(data.GetVariable(var)))
        facts.days = doy->DaysInData();
    return facts;
}

// The histogram dialog's class width: the first grouped angles, axial or time
// variable's own, else the designed width.
double DefaultClassWidth(const TAzi2Dat& data)
{
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const auto* v = dynamic_cast<const TAziCircular*>(data.GetVariable(i));
        if (v && v->IsGrouped() &&
            (v->VarType() == vtAngles || v->VarType() == vtAxial || v->VarType() == vtTime))
            return v->GetGroupWidth();
    }
    return GraphDefaults::kClassWidth;
}

// The subset label of --subgroup: empty for every case, else a label of the
// active subgrouping.
QString SubsetLabel(const TAzi2Dat& data, const QString& subgroup)
{
    if (subgroup.isEmpty() || subgroup == QLatin1String("all"))
        return {};
    if (!data.SubgroupingVar())
        throw ECliUsage{QStringLiteral("--subgroup needs a subgrouping (--group VAR)")};
    for (const QString& label : SubsetLabels(data))
        if (label == subgroup)
            return label;
    throw ECliUsage{QStringLiteral("no subgroup '%1'").arg(subgroup)};
}

std::unique_ptr<TAziBasicStats> Sample(const TAzi2Dat& data, int var, const QString& label)
{
    auto stats = MakeSample(data, var, label, std::nullopt);
    if (stats->Count() == 0)
        throw EAziError(
            QStringLiteral("No observations of %1 to draw").arg(VariableLabel(data, var)));
    return stats;
}

std::unique_ptr<TPylBaseChart> MakeHistogram(const TAzi2Dat& data, const TGraphArgs& a, int var,
                                             const QString& label)
{
    const THistType type = a.kind->type;
    // A stacked graph shows every subgroup, one series each.
    const bool allSubgroups = IsStackedHist(type);
    if (allSubgroups && !data.SubgroupingVar())
        throw ECliUsage{QStringLiteral("a stacked graph needs a subgrouping (--group VAR)")};
    if (allSubgroups && !label.isEmpty())
        throw ECliUsage{
            QStringLiteral("a stacked graph shows all subgroups; leave out --subgroup")};
    const auto stats = Sample(data, var, allSubgroups ? QString() : label);
    auto chart = std::make_unique<TAziHistChart>();
    const int varType = data.GetVariable(var)->VarType();
    ApplyHistogramData(*chart, FormHistogramData(data, var, label, allSubgroups), varType);
    GraphDefaults::ApplyHistogram(*chart, type,
                                  a.classWidth > 0 ? a.classWidth : DefaultClassWidth(data),
                                  data.SubgroupingVar() != nullptr);
    SetChartStatistics(*chart, *stats, QString(), FactsOf(data, var));
    ComputeFrequencies(*chart);
    return chart;
}

std::unique_ptr<TPylBaseChart> MakeDistributionPlot(const TAzi2Dat& data, int var,
                                                    const QString& label, bool vonMises)
{
    const auto stats = Sample(data, var, label);
    // A von Mises distribution needs a concentration (-999: not calculated).
    const long double kappa = stats->Concentration();
    if (vonMises && (kappa == 0 || kappa == -999))
        throw EAziError(QStringLiteral("No von Mises plot of %1: its concentration cannot be "
                                       "estimated")
                            .arg(SampleCaption(*stats)));
    auto chart = std::make_unique<TPylUniformChart>();
    GraphDefaults::ApplyDistribution(*chart, vonMises);
    MakeProbabilityPlot(*chart, *stats);
    return chart;
}

}  // namespace

int TGraphCommand::Run(const QStringList& args)
{
    const TGraphArgs a = ParseArguments(args);
    Cli::TAnalysisArgs open;
    open.File = a.file;
    open.Group = a.group;
    std::vector<int> ticks;
    const auto data = Cli::OpenForAnalysis(open, false, ticks);
    const QString label = SubsetLabel(*data, a.subgroup);

    std::unique_ptr<TPylBaseChart> chart;
    switch (a.kind->family) {
        case gfHistogram:
            chart = MakeHistogram(*data, a, GraphVariable(*data, a.var, false), label);
            break;
        case gfUniform:
        case gfVonMises:
            chart = MakeDistributionPlot(*data, GraphVariable(*data, a.var, false), label,
                                         a.kind->family == gfVonMises);
            break;
        case gfScatter: {
            const int x = GraphVariable(*data, a.var, true);
            const int y = GraphVariable(*data, a.var2, true);
            if (x == y)
                throw ECliUsage{QStringLiteral("--var and --var2 name the same variable")};
            auto scatter = std::make_unique<TAziScatterChart>();
            GraphDefaults::ApplyScatter(*scatter);
            MakeScatterPlot(*scatter, *data, x, y, label);
            chart = std::move(scatter);
            break;
        }
    }
    if (!a.title.isEmpty())
        chart->SetTitle(a.title);
    chart->Resize(a.width, a.height);
    chart->SetDrawingEnabled(true);
    try {
        chart->ExportToFile(a.out, PylExportKindOfFile(a.out));
    } catch (const EPylChartExport& e) {
        throw EAziError(QString::fromStdString(e.what()));
    }
    data->UnlockFile();
    return ceOk;
}
