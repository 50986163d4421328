#pragma once

#include <QString>
#include <QStringList>

#include "stats/PylDynArrays.h"

class TAzi2Dat;
class TAziBasicStats;
class TAziHistChart;
class TPylHistChart;

// The steps that fill a histogram chart before it draws: its observations,
// its frequency table, the statistics it overlays and its circle labels.

// Facts of the plotted variable that the statistics object does not carry.
struct THistVariableFacts {
    int dateGrouping = 0;  // DateGrouping of the subgrouping variable (3 weeks, 4 days)
    int weeks = 52;        // weeks the week-of-year variable reports
    int days = 365;        // days the day-of-year variable reports
};

// Title, class width and X maximum by variable type, mean direction, vector
// length, confidence half-widths, the statistics of each series and the
// axial and warning flags, from the statistics of the plotted sample.
// Raises EPylHistValue for a mean outside 0..360.
void SetChartStatistics(TAziHistChart& chart, const TAziBasicStats& stats,
                        const QString& extraTitle = QString(),
                        const THistVariableFacts& facts = THistVariableFacts());

// The frequency table of the chart's observations (nothing for vector
// types). Raises the frequency-table error when nothing was counted.
void ComputeFrequencies(TPylHistChart& chart);

// Circle labels, label flags and the default X axis title of the chart's
// variable type; centerBarsBox is the dialog's check box for centred classes.
void ApplyCircleLabels(TAziHistChart& chart, bool centerBarsBox);

// The observations of a one-variable histogram.
struct THistogramData {
    TPylDynArrayDouble angles;
    TPylDynArrayInt codes;    // empty without series
    QStringList seriesNames;  // the group labels, and "Missing"
    int seriesCount = -1;
    int selectedGroup = 0;
    QString legendTitle;  // the grouping variable's name, with series
};

// The angles of the variable's non-missing observations. With allSubgroups
// and an active subgrouping, every observation with its group code (the
// number of groups for a missing group); otherwise only the rows of the
// subset label (all rows for an empty label, the rows without a group for
// "No group"), without codes and with SelectedGroup -1 for a label.
THistogramData FormHistogramData(const TAzi2Dat& data, int varIndex, const QString& label,
                                 bool allSubgroups);

// SetData with the observations, the series count and names, the legend
// title when it is empty, StoredSeriesCount and VarType.
void ApplyHistogramData(TAziHistChart& chart, const THistogramData& data, int varType);

// The observations of a two-variable histogram: the angles of the first
// variable split by the second into segments, which become the series.
struct TTwoVarHistogramData {
    THistogramData series;  // angles, segment codes (the zero code for 0), names
    double zeroPercent = 0;
    bool compassLinearPair = false;
    bool scaled = false;  // a numeric second variable: the frame below applies
    double xMin = 0;
    double xMax = 0;
    int xLabelCount = 0;
};
// A day-of-week second variable gives 7 segments, a month 12, any other
// numeric one segmentCount segments of a round interval scale over its
// values. Only the rows of the label (all rows for an empty label) whose
// first value is present take part.
TTwoVarHistogramData FormTwoVarHistogramData(const TAzi2Dat& data, int varIndex, int secondIndex,
                                             const QString& label, int segmentCount);
// SetData with the segments, SeriesCount, ZeroPercent, TwoVariable,
// CompassLinearPair, ExcludeZeros, the legend title (the second variable's
// name) when empty, the frame of a numeric second variable, StoredSeriesCount
// and VarType.
void ApplyTwoVarHistogramData(TAziHistChart& chart, const TTwoVarHistogramData& data,
                              const QString& secondName, bool excludeZeros, int varType);

// A vector graph of two variables: the chart's frequency table gets the
// angles (row 0) and the second values (row 1) of the rows where both are
// present, limited to the label's rows; TwoVariable, CompassLinearPair, the
// legend title when empty, StoredSeriesCount and VarType are set.
void PrepareVectorData(TAziHistChart& chart, const TAzi2Dat& data, int varIndex, int secondIndex,
                       const QString& label);
