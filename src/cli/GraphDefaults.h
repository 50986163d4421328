#pragma once

#include "PylChart/HistTypes.h"

class TAziHistChart;
class TAziScatterChart;
class TPylBaseChart;
class TPylUniformChart;

// The designed values of the graph dialogs, applied to a new chart the way
// the dialogs apply themselves when they are closed with OK untouched. The
// command line draws with these wherever no option says otherwise.
namespace GraphDefaults {

// Class width of the histogram dialog when no grouped variable suggests one.
inline constexpr double kClassWidth = 20;

// Appearance shared by all graphs: titles shown (the axis titles of circular
// histograms and the legend title of unstacked ones are not: their boxes are
// disabled there), fonts Arial 30/17/8/8/8 points, title box none, legend box
// 3 at position 1, white backgrounds, black axes and grid, blue statistics
// lines, outlined bars, grid drawn, solid lines of width 1, colour series.
void ApplyBase(TPylBaseChart& chart, bool showAxisTitles, bool showLegendTitle);

// A one-variable histogram of the type: mean with 95% confidence interval,
// frequency by wedge radius, normal linear width, raw symbols of 3, variable
// arrowheads, no subgroup means, classes not centred on 0, ordinate scaled
// automatically; then the circle labels of the chart's variable type and
// ApplyBase. The chart's VarType must be set.
void ApplyHistogram(TAziHistChart& chart, THistType type, double classWidth, bool subgrouped);

// A uniform (vonMises false) or von Mises probability plot: symbols of 2,
// basic axes.
void ApplyDistribution(TPylUniformChart& chart, bool vonMises);

// A scatter plot: symbols of 2, circular data scaled 0..360, axes by the
// variable types.
void ApplyScatter(TAziScatterChart& chart);

}  // namespace GraphDefaults
