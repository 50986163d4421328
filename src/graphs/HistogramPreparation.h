#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "stats/PylDynArrays.h"

// The steps that turn a variable's observations into what a histogram chart
// shows: frequency tables, class width and circle labels by variable type,
// and the segments of a second variable.

// Code of an observation whose second value is exactly 0.
inline constexpr qint32 HistZeroCode = 2147483637;

// What the frequency table of a histogram is built from.
struct THistFrequencyRequest {
    bool stacked = false;   // one row per series
    int seriesTotal = 1;    // rows of a stacked table
    int selectedGroup = 0;  // one-based group shown alone; 0 or less: all
    std::span<const std::int32_t> seriesCodes;
    std::span<const double> xData;
    double classWidth = 10;    // 1 for raw data
    bool centerBars = false;   // class 0 covers -w/2 .. w/2
    bool doubleRange = false;  // linear 0..720 axis
    bool axial = false;
    bool excludeZeros = false;  // skip observations with the zero code
    bool area = false;          // frequency shown by area: square roots
};

// Rows by classes; raises the frequency-table error when nothing was counted.
TPyl2dDynArrayDouble HistogramFrequencies(const THistFrequencyRequest& request);

// Class width and X maximum of a histogram by variable type (Part of the
// statistics step): day of week 360/7 and 7, month 30 and 12, week and day of
// year 360/count and count, compass 22.5 and 16, time the width as given and
// 24, others the width as given and 360 (180 half, 720 double linear).
struct THistTypeScale {
    double classWidth = 10;
    double xMax = 360;
};
// linearOption: 0 normal, 1 half, 2 double (used for linear histograms only).
THistTypeScale HistogramTypeScale(int varType, double classWidth, bool linear, int linearOption,
                                  int weeks, int days);

// Circle labels, flags and default X axis title of a variable type. Fields
// left empty are not changed by the type.
struct THistLabels {
    std::optional<QStringList> labels;
    bool useFirstFourLabels = false;
    std::optional<bool> xLabelsBetweenTicks;
    std::optional<bool> centerBars;
    QString defaultXAxisTitle;
};
// centerBarsBox: the dialog's check box for centred classes.
THistLabels HistogramLabels(int varType, bool linear, int linearOption, bool centerBarsBox);

// The segments of a two-variable histogram: one code per observation (the
// zero code for a numeric second value of exactly 0; a day or month angle of
// 0 is the first day or month), the segment names, the lower boundaries, and
// the share of zeros.
struct THistSegments {
    TPylDynArrayInt codes;
    QStringList names;
    TPylDynArrayDouble boundaries;
    int zeros = 0;
    double zeroPercent = 0;
    // The frame of a scaled second variable (not for days and months).
    double xMin = 0;
    double xMax = 0;
    int xLabelCount = 0;
};
// A numeric second variable in segmentCount segments over min..max of its
// values; no segments when the interval scale has none.
std::optional<THistSegments> SegmentByValue(std::span<const double> second, int segmentCount,
                                            double min, double max);
// A day-of-week (7 segments) or month (12 segments) second variable, its values
// in degrees.
THistSegments SegmentByDayOfWeek(std::span<const double> second);
THistSegments SegmentByMonth(std::span<const double> second);

// Number text in the form "0.##" with the regional decimal separator.
QString SegmentNumber(double value);
