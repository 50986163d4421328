#pragma once

#include <QString>

#include "PylChart/PylGConst.h"

class TAzi2Dat;
class TAziBasicStats;
class TAziScatterChart;
class TPylUniformChart;

// Filling the Cartesian plots from samples and variables. The caller has
// applied the dialog's settings to the chart first (plot kind, extension,
// symbol size, 0..360 scaling), since setting the data computes the points.

// The sample's variable name, followed by " - " and its subgroup label when
// it is a subgroup with a label.
QString SampleCaption(const TAziBasicStats& stats);

// A probability plot of one sample against the uniform or the von Mises
// distribution (by the chart's kind): the distribution's mean direction and
// concentration from the sample (the mean doubled for axial data), the
// sample's angles (the doubled ones for axial data), the diagonal reference
// line, and the default titles where the chart has none.
void MakeProbabilityPlot(TPylUniformChart& chart, const TAziBasicStats& stats);

// The values of a sample for the Q-Q plot: sin((θ - m) / 2) of each sorted
// angle θ (halved for axial data) about the sample's median m, the
// difference taken as it is, so every value lies in -1 .. 1.
TPylDynArrayDouble QQPlotValues(const TAziBasicStats& stats);

// The Q-Q plot of two samples: the first along X, the second along Y. Both
// samples need their median (made with the median forced or asked for).
void MakeQQPlot(TPylUniformChart& chart, const TAziBasicStats& first, const TAziBasicStats& second);

// The scatter plot of variables xVar and yVar (1-based) of the data set over
// the rows of a subset (empty: all rows; kMissingGroupLabel: the rows
// without a group) where both values are present: angles in degrees for
// circular variables, values for linear ones. Sets the variable types and
// week or day counts and labels the axes by them.
void MakeScatterPlot(TAziScatterChart& chart, const TAzi2Dat& data, int xVar, int yVar,
                     const QString& subset = QString());
