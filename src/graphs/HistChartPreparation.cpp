#include "graphs/HistChartPreparation.h"

#include <cmath>
#include <vector>

#include "PylChart/TAziHistChart.h"
#include "analyses/SampleForming.h"
#include "graphs/HistogramPreparation.h"
#include "model/AziConstants.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziTempGroup.h"
#include "stats/StatsMarkers.h"
#include "stats/TAziBasicStats.h"

namespace {

QString chartTitle(const TAziBasicStats& stats, const QString& extraTitle, int dateGrouping)
{
    QString title = QString::fromStdString(stats.VarLabel());
    const QString group = QString::fromStdString(stats.GroupLabel());
    if (!group.isEmpty()) {
        if (dateGrouping == 3)
            title += QStringLiteral(" - Week ") + group;
        else if (dateGrouping == 4)
            title += QStringLiteral(" - Day ") + group;
        else
            title += QStringLiteral(" - ") + group;
    }
    if (!extraTitle.isEmpty())
        title += QStringLiteral(" & ") + extraTitle;
    return title;
}

// A mean vector length as the chart takes it: none (-999, a zero resultant)
// draws as 0, and a length a rounding step above 1 is 1.
double chartVectorLength(long double r)
{
    if (r < 0)
        return 0;
    if (r > 1 && r < 1 + 1e-9L)
        return 1;
    return static_cast<double>(r);
}

}  // namespace

void SetChartStatistics(TAziHistChart& chart, const TAziBasicStats& stats,
                        const QString& extraTitle, const THistVariableFacts& facts)
{
    if (chart.Title().isEmpty())
        chart.SetTitle(chartTitle(stats, extraTitle, facts.dateGrouping));

    const THistTypeScale scale = HistogramTypeScale(chart.VarType(), chart.StoredClassWidth(),
                                                    IsLinearHist(chart.HistType()),
                                                    chart.LinHistOpt(), facts.weeks, facts.days);
    chart.SetClassWidth(scale.classWidth);
    chart.SetXMax(scale.xMax);

    chart.SetVectorLength(chartVectorLength(stats.VectorLength()));
    chart.SetMeanAngle(static_cast<double>(stats.MeanAngle()));
    chart.SetCI95(static_cast<double>(stats.ConfInt95()));
    chart.SetCI99(static_cast<double>(stats.ConfInt99()));

    chart.SubStats().Clear();
    const int series = chart.SeriesTotal();
    if (series >= 2) {
        const TPylDynArrayDouble& x = chart.XData();
        const TPylDynArrayInt& codes = chart.SeriesCodes();
        for (int i = 0; i < series; ++i) {
            std::vector<double> angles;
            angles.reserve(20);
            for (std::size_t k = 0; k < x.size() && k < codes.size(); ++k)
                if (codes[k] == i)
                    angles.push_back(x[k]);
            const TAziBasicStats sub(std::move(angles), stats.IsAxial(), 0, std::nullopt,
                                     TAziBasicStats::kUniform, 0, "TDat");
            chart.SubStats().Add(std::make_unique<TSubStats>(
                chart.SeriesNames().value(i), chartVectorLength(sub.VectorLength()),
                static_cast<double>(sub.ConfInt99()), static_cast<double>(sub.ConfInt95()),
                static_cast<double>(sub.MeanAngle())));
        }
    }

    chart.SetCIWarning(stats.ConfIntUnreliable());
    chart.SetAxial(stats.IsAxial());
}

void ComputeFrequencies(TPylHistChart& chart)
{
    const THistType type = chart.HistType();
    if (IsVectorHist(type))
        return;
    const bool stacked = IsStackedHist(type);
    if (stacked)
        chart.SetSeriesCountField(chart.StoredSeriesCount());
    THistFrequencyRequest r;
    r.stacked = stacked;
    r.seriesTotal = chart.SeriesTotal();
    r.selectedGroup = chart.SelectedGroup();
    r.seriesCodes = chart.SeriesCodes();
    r.xData = chart.XData();
    r.classWidth = chart.ClassWidth();
    r.centerBars = chart.CenterBars();
    r.doubleRange = IsLinearHist(type) && chart.LinHistOpt() == lhoDouble;
    r.axial = chart.Axial();
    r.excludeZeros = chart.ExcludeZeros();
    r.area = chart.CircHistOpt() == choArea;
    chart.SetFrequencies(HistogramFrequencies(r));
}

void ApplyCircleLabels(TAziHistChart& chart, bool centerBarsBox)
{
    chart.SetUseFirstFourLabels(false);
    chart.SetDOYLabels(false);
    const THistLabels l = HistogramLabels(chart.VarType(), IsLinearHist(chart.HistType()),
                                          chart.LinHistOpt(), centerBarsBox);
    if (l.labels) {
        chart.SetXLabels(*l.labels);
        chart.SetXLabelCount(0);
    }
    chart.SetUseFirstFourLabels(l.useFirstFourLabels);
    if (l.xLabelsBetweenTicks)
        chart.SetXLabelsBetweenTicks(*l.xLabelsBetweenTicks);
    if (l.centerBars)
        chart.SetCenterBars(*l.centerBars);
    if (chart.XAxisTitle().isEmpty())
        chart.SetXAxisTitle(l.defaultXAxisTitle);
}

THistogramData FormHistogramData(const TAzi2Dat& data, int varIndex, const QString& label,
                                 bool allSubgroups)
{
    const auto* var = dynamic_cast<const TAziCircular*>(data.GetVariable(varIndex));
    if (!var)
        throw EAziError(QStringLiteral("Variable %1 cannot be analysed as circular data")
                            .arg(VariableLabel(data, varIndex)));
    const TAziTempGroup* group = data.SubgroupingVar();
    THistogramData h;
    auto present = [&](int r) { return !var->IsMissing(r) && !var->IsEmpty(r); };

    if (allSubgroups && group) {
        const int groups = group->LabelCount();
        bool missing = false;
        for (int r = 1; r <= var->Count(); ++r) {
            if (!present(r))
                continue;
            const int code = r <= group->Count() ? group->GetAsInteger(r) : MissingInt;
            const bool known = code >= 0 && code < groups;
            missing = missing || !known;
            h.angles.push_back(var->GetAngle(r));
            h.codes.push_back(known ? code : groups);
        }
        h.seriesNames = group->Labels();
        if (missing)
            h.seriesNames.append(QStringLiteral("Missing"));
        h.seriesCount = missing ? groups + 1 : groups;
        h.selectedGroup = 0;
        h.legendTitle = group->Name();
        return h;
    }

    const QString subset = label == QLatin1String("No group") ? kMissingGroupLabel : label;
    const std::vector<bool> rows = group ? SubsetRows(data, subset) : std::vector<bool>();
    for (int r = 1; r <= var->Count(); ++r) {
        const bool inSubset = rows.empty() || (r <= static_cast<int>(rows.size()) && rows[r - 1]);
        if (inSubset && present(r))
            h.angles.push_back(var->GetAngle(r));
    }
    h.selectedGroup = group && !label.isEmpty() ? -1 : 0;
    return h;
}

void ApplyHistogramData(TAziHistChart& chart, const THistogramData& data, int varType)
{
    chart.SetData(data.angles, {}, {}, data.codes, data.codes.empty() ? nullptr : &data.seriesNames,
                  0, data.selectedGroup);
    chart.SetSeriesCountField(data.seriesCount);
    if (chart.LegendTitle().isEmpty() && !data.legendTitle.isEmpty())
        chart.SetLegendTitle(data.legendTitle);
    chart.SetStoredSeriesCount(chart.SeriesTotal());
    chart.SetVarType(static_cast<quint8>(varType));
}
