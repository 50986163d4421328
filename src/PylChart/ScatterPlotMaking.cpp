/*
 * Fills chart objects from sample statistics and data rows. MakeProbabilityPlot feeds a
 * TPylUniformChart with one sample's angles, and MakeQQPlot feeds it with transformed sorted
 * angles of two samples. MakeScatterPlot pairs the values of two variables on the rows where both
 * are present. Each one sets the data and a reference line, and fills the title and axis titles
 * only where they are still empty, so titles set before the call are kept.
 */
#include "PylChart/ScatterPlotMaking.h"

#include <cmath>
#include <numbers>

#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "analyses/SampleForming.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDOY.h"
#include "model/TAziVariable.h"
#include "model/TAziWOY.h"
#include "stats/TAziBasicStats.h"
#include "stats/TRowValues.h"

namespace {

QString withSubset(const QString& name, const QString& subset)
{
    if (subset.isEmpty())
        return name;
    // The missing-group marker is shown as "No group". Example: name "Dip" and subset "A" give
    // "Dip - A".
    const QString label = subset == kMissingGroupLabel ? QStringLiteral("No group") : subset;
    return name + QStringLiteral(" - ") + label;
}

// Number of weeks or days of a week-of-year or day-of-year variable, else 0.
int WeeksOrDays(const TAziVariable& var)
{
    // Week-of-year is tried before day-of-year, and any other kind of variable gives 0.
    if (const auto* woy = dynamic_cast<const TAziWOY*>(&var))
        return woy->WeeksInData();
    if (const auto* doy = dynamic_cast<const TAziDOY*>(&var))
        return doy->DaysInData();
    return 0;
}

}  // namespace

QString SampleCaption(const TAziBasicStats& stats)
{
    return withSubset(QString::fromStdString(stats.VarLabel()),
                      QString::fromStdString(stats.GroupLabel()));
}

void MakeProbabilityPlot(TPylUniformChart& chart, const TAziBasicStats& stats)
{
    const double mean = static_cast<double>(stats.MeanAngle());
    // For an axial sample the mean direction is doubled and the analysis angles are plotted below;
    // otherwise the mean and the work angles are used as they are.
    chart.SetMeanDirection(stats.IsAxial() ? 2 * mean : mean);
    chart.SetConcentration(static_cast<double>(stats.Concentration()));
    const int n = stats.Count();
    TPylDynArrayDouble values;
    if (stats.IsAxial())
        values = stats.AnalysisAngles();
    else
        values = stats.WorkAngles();
    // Sized to exactly Count() values, the same count that is passed to SetData.
    values.resize(static_cast<std::size_t>(n));
    // The x array is left empty, so only the sample values are supplied.
    chart.SetData({}, values, n);
    chart.SetReferenceLine(TPylScatterChart::DiagonalReferenceLine);
    if (chart.Title().isEmpty())
        chart.SetTitle(SampleCaption(stats));
    if (chart.XAxisTitle().isEmpty()) {
        if (chart.PlotKind() == TPylUniformChart::UniformPlot)
            chart.SetXAxisTitle(QStringLiteral("Uniform Quantiles"));
        else if (chart.PlotKind() == TPylUniformChart::VonMisesPlot)
            chart.SetXAxisTitle(QStringLiteral("Von Mises Quantiles"));
    }
    if (chart.YAxisTitle().isEmpty())
        chart.SetYAxisTitle(QStringLiteral("Sample Quantiles"));
}

TPylDynArrayDouble QQPlotValues(const TAziBasicStats& stats)
{
    constexpr double toRad = std::numbers::pi / 180;
    // The median and each angle are converted to radians before they are subtracted.
    const double median = static_cast<double>(stats.MedianAngle()) * toRad;
    TPylDynArrayDouble values;
    // SortedAngle is numbered from 1, so the loop runs from 1 to Count().
    for (int i = 1; i <= stats.Count(); ++i) {
        double theta = stats.SortedAngle(i);
        if (stats.IsAxial())
            theta /= 2;
        // Example: for a non-axial angle of 100° with a median of 40°, this gives sin(30°) = 0.5.
        values.push_back(std::sin((theta * toRad - median) / 2));
    }
    return values;
}

void MakeQQPlot(TPylUniformChart& chart, const TAziBasicStats& first, const TAziBasicStats& second)
{
    chart.SetPlotKind(TPylUniformChart::QQPlot);
    // Both arrays are computed in full, but the count passed is the smaller of the two sample
    // counts.
    chart.SetData(QQPlotValues(first), QQPlotValues(second),
                  std::min(first.Count(), second.Count()));
    chart.SetReferenceLine(TPylScatterChart::DiagonalReferenceLine);
    if (chart.Title().isEmpty())
        chart.SetTitle(QStringLiteral("Q-Q Plot"));
    if (chart.XAxisTitle().isEmpty())
        chart.SetXAxisTitle(SampleCaption(first));
    if (chart.YAxisTitle().isEmpty())
        chart.SetYAxisTitle(SampleCaption(second));
}

void MakeScatterPlot(TAziScatterChart& chart, const TAzi2Dat& data, int xVar, int yVar,
                     const QString& subset)
{
    // The GetVariable results are dereferenced directly, so both indices must name existing
    // variables.
    const TAziVariable& xv = *data.GetVariable(xVar);
    const TAziVariable& yv = *data.GetVariable(yVar);
    chart.SetXVarType(xv.VarType());
    chart.SetYVarType(yv.VarType());
    // The count is 0 unless the variable is a week-of-year or day-of-year variable.
    chart.SetXCount(WeeksOrDays(xv));
    chart.SetYCount(WeeksOrDays(yv));
    chart.SetAxesByVarType();

    // Rows where both values are present, in row order.
    const TRowValues xs = RowValuesOf(data, xVar, subset);
    const TRowValues ys = RowValuesOf(data, yVar, subset);
    TPylDynArrayDouble x;
    TPylDynArrayDouble y;
    std::size_t i = 0;
    std::size_t j = 0;
    // A merge over row numbers, which both lists hold in ascending order: the smaller row is
    // skipped and equal rows give one point. Example: x rows 1, 2, 4 and y rows 2, 3, 4 give
    // points for rows 2 and 4.
    while (i < xs.rows.size() && j < ys.rows.size()) {
        if (xs.rows[i] < ys.rows[j]) {
            ++i;
        } else if (ys.rows[j] < xs.rows[i]) {
            ++j;
        } else {
            x.push_back(xs.values[i++]);
            y.push_back(ys.values[j++]);
        }
    }
    // The count is the number of paired rows, and the chart's current group selection is passed
    // back unchanged.
    chart.SetData(x, y, {}, {}, nullptr, static_cast<int>(x.size()), chart.SelectedGroup());
    chart.SetReferenceLine(0);
    if (chart.Title().isEmpty())
        chart.SetTitle(QStringLiteral("Scatterplot"));
    if (chart.XAxisTitle().isEmpty())
        chart.SetXAxisTitle(withSubset(xv.Name(), subset));
    if (chart.YAxisTitle().isEmpty())
        chart.SetYAxisTitle(withSubset(yv.Name(), subset));
}
