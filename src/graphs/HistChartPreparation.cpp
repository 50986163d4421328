/*
 * Fills a histogram chart from a data set before it draws. FormHistogramData and
 * FormTwoVarHistogramData collect the angles of a circular variable's present rows, limited to a
 * subset label's rows, with series codes where there are series. ApplyHistogramData and
 * ApplyTwoVarHistogramData hand these to the chart through SetData. PrepareVectorData does both
 * steps for vector graphs by writing the angle and value pairs straight into the frequency table.
 * SetChartStatistics reads the chart's X data and series codes back for per-series statistics, so
 * the data must be applied first; ComputeFrequencies and ApplyCircleLabels then work only from
 * fields already on the chart.
 */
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

// Builds the title from the variable label, the group label and the extra title; date grouping 3
// prefixes the group with " - Week " and 4 with " - Day ". With label "Wind", group "12", grouping
// 3 and extra "North", the result is "Wind - Week 12 & North".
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
    // For example 1.0000000001 becomes 1, while 1.01 is outside the band and passes through
    // unchanged.
    if (r > 1 && r < 1 + 1e-9L)
        return 1;
    return static_cast<double>(r);
}

const TAziCircular& circularAt(const TAzi2Dat& data, int index)
{
    // A null variable fails the cast too, so a bad index also raises the circular-data error here
    // and not the missing-variable error.
    const auto* var = dynamic_cast<const TAziCircular*>(data.GetVariable(index));
    if (!var)
        throw EAziError(QStringLiteral("Variable %1 cannot be analysed as circular data")
                            .arg(VariableLabel(data, index)));
    return *var;
}

const TAziVariable& variableAt(const TAzi2Dat& data, int index)
{
    // Unlike circularAt, any variable type is accepted; only a null variable raises.
    const TAziVariable* var = data.GetVariable(index);
    if (!var)
        throw EAziError(QStringLiteral("There is no variable %1 in the data set").arg(index));
    return *var;
}

bool present(const TAziVariable& v, int r)
{
    // Rows are one-based. A row past the variable's end counts as absent, and the Count check runs
    // first so IsMissing and IsEmpty are never asked about it; this lets a shorter second variable
    // be walked with the first variable's row numbers.
    return r <= v.Count() && !v.IsMissing(r) && !v.IsEmpty(r);
}

// The rows of a subset label ("No group" are the rows without a group);
// empty: every row.
std::vector<bool> labelRows(const TAzi2Dat& data, const QString& label)
{
    // An empty vector stands for every row, which is how inRows reads it.
    if (!data.SubgroupingVar() || label.isEmpty())
        return {};
    return SubsetRows(data, label == QLatin1String("No group") ? kMissingGroupLabel : label);
}

bool inRows(const std::vector<bool>& rows, int r)
{
    // Row r maps to rows[r - 1]; a row beyond the vector's end lies outside the subset.
    return rows.empty() || (r <= static_cast<int>(rows.size()) && rows[r - 1]);
}

}  // namespace

// Needs ApplyHistogramData, ApplyTwoVarHistogramData or PrepareVectorData to have run, because the
// per-series statistics come from the chart's XData and SeriesCodes.
void SetChartStatistics(TAziHistChart& chart, const TAziBasicStats& stats,
                        const QString& extraTitle, const THistVariableFacts& facts)
{
    // Only an empty title is replaced, so a title the user set survives repeated calls.
    if (chart.Title().isEmpty())
        chart.SetTitle(chartTitle(stats, extraTitle, facts.dateGrouping));

    // The variable type can override the stored width; for example a compass variable always gets
    // 22.5 and an X maximum of 16.
    const THistTypeScale scale = HistogramTypeScale(chart.VarType(), chart.StoredClassWidth(),
                                                    IsLinearHist(chart.HistType()),
                                                    chart.LinHistOpt(), facts.weeks, facts.days);
    chart.SetClassWidth(scale.classWidth);
    chart.SetXMax(scale.xMax);

    chart.SetVectorLength(chartVectorLength(stats.VectorLength()));
    chart.SetMeanAngle(static_cast<double>(stats.MeanAngle()));
    chart.SetCI95(static_cast<double>(stats.ConfInt95()));
    chart.SetCI99(static_cast<double>(stats.ConfInt99()));

    // Cleared on every call so repeated preparation does not pile up entries; refilled only when
    // there are two or more series.
    chart.SubStats().Clear();
    const int series = chart.SeriesTotal();
    if (series >= 2) {
        const TPylDynArrayDouble& x = chart.XData();
        const TPylDynArrayInt& codes = chart.SeriesCodes();
        for (int i = 0; i < series; ++i) {
            std::vector<double> angles;
            angles.reserve(20);
            // Walks only up to the shorter of X data and codes. An observation whose code is not
            // in 0..series-1, such as the zero code, enters no series' statistics.
            for (std::size_t k = 0; k < x.size() && k < codes.size(); ++k)
                if (codes[k] == i)
                    angles.push_back(x[k]);
            // Each series is summarised with the same axial flag as the whole sample, and its
            // vector length is clamped the same way as the overall one.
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
    // Vector graphs already hold their angle and value table as frequencies from
    // PrepareVectorData, so it must not be overwritten.
    if (IsVectorHist(type))
        return;
    const bool stacked = IsStackedHist(type);
    // The stored series count is put back before the request is filled from the chart below.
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
    // The double range applies only to linear histograms with the double option; area scaling only
    // to the circular area option.
    r.doubleRange = IsLinearHist(type) && chart.LinHistOpt() == lhoDouble;
    r.axial = chart.Axial();
    r.excludeZeros = chart.ExcludeZeros();
    r.area = chart.CircHistOpt() == choArea;
    chart.SetFrequencies(HistogramFrequencies(r));
}

void ApplyCircleLabels(TAziHistChart& chart, bool centerBarsBox)
{
    // Both flags are reset first so a type that sets no labels does not keep flags left from an
    // earlier type.
    chart.SetUseFirstFourLabels(false);
    chart.SetDOYLabels(false);
    const THistLabels l = HistogramLabels(chart.VarType(), IsLinearHist(chart.HistType()),
                                          chart.LinHistOpt(), centerBarsBox);
    // New labels also reset the label count to 0; optional fields left empty by HistogramLabels
    // leave the chart's value as it was.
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
    const TAziCircular* var = &circularAt(data, varIndex);
    const TAziTempGroup* group = data.SubgroupingVar();
    THistogramData h;

    // Series mode: every present row is kept, coded by its group. A row beyond the group
    // variable's end, or with a code outside 0..groups-1, gets code groups. With 3 groups such a
    // row gets code 3, "Missing" is appended to the names, and seriesCount becomes 4.
    if (allSubgroups && group) {
        const int groups = group->LabelCount();
        bool missing = false;
        for (int r = 1; r <= var->Count(); ++r) {
            if (!present(*var, r))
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

    // Subset mode: no codes, and seriesCount keeps its default of -1.
    const std::vector<bool> rows = labelRows(data, label);
    for (int r = 1; r <= var->Count(); ++r)
        if (inRows(rows, r) && present(*var, r))
            h.angles.push_back(var->GetAngle(r));
    // -1 marks a labelled subset under an active subgrouping. With empty codes,
    // HistogramFrequencies still takes its all-observations branch.
    h.selectedGroup = group && !label.isEmpty() ? -1 : 0;
    return h;
}

void ApplyHistogramData(TAziHistChart& chart, const THistogramData& data, int varType)
{
    // Series names are passed only when there are codes; otherwise nullptr.
    chart.SetData(data.angles, {}, {}, data.codes, data.codes.empty() ? nullptr : &data.seriesNames,
                  0, data.selectedGroup);
    chart.SetSeriesCountField(data.seriesCount);
    if (chart.LegendTitle().isEmpty() && !data.legendTitle.isEmpty())
        chart.SetLegendTitle(data.legendTitle);
    // StoredSeriesCount is taken after SetSeriesCountField so ComputeFrequencies can restore it
    // for stacked types.
    chart.SetStoredSeriesCount(chart.SeriesTotal());
    chart.SetVarType(static_cast<quint8>(varType));
}

TTwoVarHistogramData FormTwoVarHistogramData(const TAzi2Dat& data, int varIndex, int secondIndex,
                                             const QString& label, int segmentCount)
{
    // The first variable must be circular; the second may be any type, including a shorter one,
    // since present checks its length.
    const TAziCircular& var = circularAt(data, varIndex);
    const TAziVariable& second = variableAt(data, secondIndex);
    const auto* secondCircular = dynamic_cast<const TAziCircular*>(&second);
    const int secondType = second.VarType();
    const bool days = secondType == vtDayOfWeek;
    const bool months = secondType == vtMonthOfYear;

    TTwoVarHistogramData t;
    std::vector<double> values;
    const std::vector<bool> rows = labelRows(data, label);
    double min = 0, max = 0;
    bool any = false;
    // Every kept row adds one angle and one second value, missing or not, so the segment codes
    // later line up with the angles one to one.
    for (int r = 1; r <= var.Count(); ++r) {
        if (!inRows(rows, r) || !present(var, r))
            continue;
        t.series.angles.push_back(var.GetAngle(r));
        double v = MissingValue;
        // A day or month second variable gives its angle only when it is circular; otherwise its
        // float value is used.
        if (present(second, r))
            v = (days || months) && secondCircular ? secondCircular->GetAngle(r)
                                                   : second.GetAsFloat(r);
        values.push_back(v);
        // min and max cover non-missing values only; with none, both stay 0.
        if (v != MissingValue) {
            min = any ? std::min(min, v) : v;
            max = any ? std::max(max, v) : v;
            any = true;
        }
    }

    THistSegments segments;
    if (days) {
        segments = SegmentByDayOfWeek(values);
    } else if (months) {
        segments = SegmentByMonth(values);
    } else {
        // All second values zero or missing scale 0..1.
        const std::optional<THistSegments> scaled = SegmentByValue(values, segmentCount, min, max);
        // Raised when the interval scale yields nothing or segmentCount is below 1.
        if (!scaled)
            throw EAziError(QStringLiteral("Variable %1 cannot be split into %2 segments")
                                .arg(VariableLabel(data, secondIndex))
                                .arg(segmentCount));
        segments = *scaled;
        t.scaled = true;
        t.xMin = segments.xMin;
        t.xMax = segments.xMax;
        t.xLabelCount = segments.xLabelCount;
    }
    t.series.codes = segments.codes;
    t.series.seriesNames = segments.names;
    t.series.seriesCount = static_cast<int>(segments.names.size());
    t.series.selectedGroup = 0;
    t.series.legendTitle = second.Name();
    t.zeroPercent = segments.zeroPercent;
    t.compassLinearPair = var.VarType() == vtCompass && secondType == vtLinear;
    return t;
}

void ApplyTwoVarHistogramData(TAziHistChart& chart, const TTwoVarHistogramData& data,
                              const QString& secondName, bool excludeZeros, int varType)
{
    // The legend title is replaced by secondName, but ApplyHistogramData still sets it only when
    // the chart's legend title is empty.
    THistogramData series = data.series;
    series.legendTitle = secondName;
    ApplyHistogramData(chart, series, varType);
    chart.SetZeroPercent(data.zeroPercent);
    chart.SetTwoVariable(true);
    chart.SetCompassLinearPair(data.compassLinearPair);
    chart.SetExcludeZeros(excludeZeros);
    // Only a numeric second variable sets the X frame; days and months keep the frame from the
    // type scale.
    if (data.scaled) {
        chart.SetXMin(data.xMin);
        chart.SetXMax(data.xMax);
        chart.SetXLabelCount(data.xLabelCount);
    }
}

void PrepareVectorData(TAziHistChart& chart, const TAzi2Dat& data, int varIndex, int secondIndex,
                       const QString& label)
{
    const TAziCircular& var = circularAt(data, varIndex);
    const TAziVariable& second = variableAt(data, secondIndex);
    const std::vector<bool> rows = labelRows(data, label);
    // Row 0 holds angles and row 1 second values, only for rows where both are present and inside
    // the label's rows.
    TPyl2dDynArrayDouble table(2);
    for (int r = 1; r <= var.Count(); ++r) {
        if (!inRows(rows, r) || !present(var, r) || !present(second, r))
            continue;
        table[0].push_back(var.GetAngle(r));
        table[1].push_back(second.GetAsFloat(r));
    }
    // The table goes to SetData as X and Y before it is moved into the frequencies below;
    // reversing the two calls would pass moved-from rows.
    chart.SetData(table[0], table[1], {}, {}, nullptr, 0, 0);
    chart.SetFrequencies(std::move(table));
    chart.SetTwoVariable(true);
    chart.SetCompassLinearPair(var.VarType() == vtCompass && second.VarType() == vtLinear);
    if (chart.LegendTitle().isEmpty())
        chart.SetLegendTitle(second.Name());
    chart.SetStoredSeriesCount(chart.SeriesTotal());
    chart.SetVarType(static_cast<quint8>(var.VarType()));
}
