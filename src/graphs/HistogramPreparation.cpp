/*
 * Pure helpers that turn observations into what a histogram shows; the only outside state they
 * read is the regional settings from TRegional::Current. HistogramFrequencies chooses one of three
 * BuildFrequencyTable call shapes and may then take square roots. HistogramTypeScale and
 * HistogramLabels map the variable type and linear option to a scale and labels. SegmentByValue,
 * SegmentByDayOfWeek and SegmentByMonth build lower boundaries and names, then all share
 * assignSegments to code each second value.
 */
#include "graphs/HistogramPreparation.h"

#include <QLocale>
#include <cmath>
#include <vector>

#include "graphs/IntervalScale.h"
#include "model/AziConstants.h"
#include "model/TRegional.h"
#include "stats/FrequencyTable.h"

namespace {

// The linear option values; 0, the normal option, falls through to the default cases.
constexpr int linHalf = 1;
constexpr int linDouble = 2;

// Codes of the observations by the boundaries; missing values go to an extra
// last segment "Missing data". With zeroCode a second value of exactly 0 is a
// zero (numeric second variables); for days and months 0 is the angle of the
// first day or month and belongs to segment 0 like any other angle.
void assignSegments(THistSegments& s, std::span<const double> second, bool zeroCode)
{
    // Counted before any "Missing data" segment is appended, so the boundary search never lands on
    // the missing segment.
    const int segments = static_cast<int>(s.boundaries.size());
    int missingSegment = -1;
    for (double v : second) {
        if (IsMissingDouble(v)) {
            // The missing segment is added once, on the first missing value, as the last name.
            if (missingSegment < 0) {
                missingSegment = static_cast<int>(s.names.size());
                s.names.append(QStringLiteral("Missing data"));
                s.boundaries.push_back(MissingValue - 1);
            }
            s.codes.push_back(missingSegment);
        } else if (zeroCode && v == 0) {
            s.codes.push_back(HistZeroCode);
            ++s.zeros;
        } else {
            int k = 0;
            // Scans from the highest boundary down, and the first boundary strictly below v wins.
            // With day boundaries 0, 51.43, ..., v = 60 gets code 1. A value equal to a boundary,
            // or at or below boundaries[1], gets code 0.
            for (int j = segments - 1; j >= 1; --j) {
                if (v > s.boundaries[j]) {
                    k = j;
                    break;
                }
            }
            s.codes.push_back(k);
        }
    }
    // The share counts every value, missing ones included: 2 zeros among 10 values give 20.
    s.zeroPercent = second.empty() ? 0 : static_cast<double>(s.zeros) / second.size() * 100;
}

QString hourLabel(int hour)
{
    const TRegional& r = TRegional::Current();
    // Hours are formatted as a fraction of a day. 24 would be a whole day, so 23 is formatted and
    // its "23" replaced by "24".
    if (hour < 24)
        return r.FormatLongTime(hour / 24.0, false);
    QString text = r.FormatLongTime(23 / 24.0, false);
    return text.replace(QStringLiteral("23"), QStringLiteral("24"));
}

}  // namespace

TPyl2dDynArrayDouble HistogramFrequencies(const THistFrequencyRequest& r)
{
    // Centred bars shift the class origin by half a class width, for example 5 for width 10.
    const double origin = r.centerBars ? r.classWidth / 2 : 0;
    TPyl2dDynArrayDouble table;
    if (r.stacked) {
        const int rows = r.seriesTotal;
        // A stacked table with a single series and codes counts only group 1; otherwise all rows
        // are counted.
        const int selected = rows == 1 && !r.seriesCodes.empty() ? 1 : -1;
        table = BuildFrequencyTable(rows, r.doubleRange, r.axial, r.excludeZeros, origin, selected,
                                    r.xData, r.seriesCodes, r.classWidth);
    } else if (!r.seriesCodes.empty() && r.selectedGroup != 0) {
        table = BuildFrequencyTable(1, r.doubleRange, r.axial, r.excludeZeros, origin,
                                    r.selectedGroup, r.xData, r.seriesCodes, r.classWidth);
    } else {
        table = BuildFrequencyTable(1, r.doubleRange, r.axial, r.excludeZeros, origin, -1, r.xData,
                                    {}, r.classWidth);
    }
    if (r.area) {
        for (auto& row : table) {
            for (double& f : row) {
                // Area mode turns a count of 9 into 3; zero cells stay 0.
                if (f > 0)
                    f = std::sqrt(f);
            }
        }
    }
    return table;
}

THistTypeScale HistogramTypeScale(int varType, double classWidth, bool linear, int linearOption,
                                  int weeks, int days)
{
    // Fixed types ignore the given width: day of week gets 360/7 and 7, and week of year with 52
    // weeks gets about 6.923 and 52.
    switch (varType) {
        case vtDayOfWeek:
            return {51.42857142857143, 7};
        case vtMonthOfYear:
            return {30, 12};
        case vtWeekOfYear:
            return {360.0 / weeks, static_cast<double>(weeks)};
        case vtDayOfYear:
            return {360.0 / days, static_cast<double>(days)};
        case vtCompass:
            return {22.5, 16};
        case vtTime:
            return {classWidth, 24};
        default:
            if (linear && linearOption == linHalf)
                return {classWidth, 180};
            if (linear && linearOption == linDouble)
                return {classWidth, 720};
            return {classWidth, 360};
    }
}

THistLabels HistogramLabels(int varType, bool linear, int linearOption, bool centerBarsBox)
{
    // Half shows part of the circle and double repeats it, for example day names Monday to
    // Wednesday for half and two weeks for double.
    const bool half = linear && linearOption == linHalf;
    const bool twice = linear && linearOption == linDouble;
    THistLabels l;
    switch (varType) {
        case vtTime: {
            const std::vector<int> hours = half    ? std::vector<int>{0, 3, 6, 9, 12}
                                           : twice ? std::vector<int>{0, 12, 24, 12, 24}
                                                   : std::vector<int>{0, 6, 12, 18, 24};
            QStringList labels;
            for (int h : hours)
                labels.append(hourLabel(h));
            l.labels = labels;
            l.useFirstFourLabels = true;
            // Centred bars follow the dialog box only for circular time plots; linear plots leave
            // the chart's flag unchanged.
            if (!linear)
                l.centerBars = centerBarsBox;
            l.defaultXAxisTitle = QStringLiteral("Time");
            break;
        }
        case vtDayOfWeek: {
            const QStringList days = TRegional::Current().LongDayNamesMonFirst();
            l.labels = half ? days.mid(0, 3) : (twice ? days + days : days);
            l.xLabelsBetweenTicks = true;
            l.defaultXAxisTitle = QStringLiteral("DOW");
            break;
        }
        case vtMonthOfYear: {
            const QStringList months = TRegional::Current().LongMonthNames;
            l.labels = half ? months.mid(0, 6) : (twice ? months + months : months);
            l.xLabelsBetweenTicks = true;
            l.defaultXAxisTitle = QStringLiteral("MOY");
            break;
        }
        // Week and day of year set only the axis title; the chart keeps whatever labels it had.
        case vtWeekOfYear:
            l.defaultXAxisTitle = QStringLiteral("WOY");
            break;
        case vtDayOfYear:
            l.defaultXAxisTitle = QStringLiteral("DOY");
            break;
        case vtCompass:
            l.labels = half ? QStringList{"N", "E", "S"}
                            : (twice ? QStringList{"N", "E", "S", "W", "N", "E", "S", "W", "N"}
                                     : QStringList{"N", "E", "S", "W", "N"});
            // For compass variables the three flags all follow the circular plot form, whatever
            // the dialog box says.
            l.centerBars = !linear;
            l.xLabelsBetweenTicks = !linear;
            l.useFirstFourLabels = !linear;
            l.defaultXAxisTitle = QStringLiteral("Direction");
            break;
        default:
            l.labels = half ? QStringList{"0", "45", "90", "135", "180"}
                            : (twice ? QStringList{"0", "180", "360", "180", "360"}
                                     : QStringList{"0", "90", "180", "270", "360"});
            l.useFirstFourLabels = true;
            if (!linear)
                l.centerBars = centerBarsBox;
            l.defaultXAxisTitle = QStringLiteral("Angles");
            break;
    }
    return l;
}

QString SegmentNumber(double value)
{
    // Two decimals, trimmed: 2.50 gives "2.5", 3.00 gives "3", and -0.001 gives "-0.00", then
    // "-0", which becomes "0".
    QString text = QString::number(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // Trimming looks for "." before the regional separator is put in.
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

std::optional<THistSegments> SegmentByValue(std::span<const double> second, int segmentCount,
                                            double min, double max)
{
    // The scale is asked for segmentCount + 1 steps, so the X frame reaches one step past the last
    // boundary.
    const std::optional<TIntervalScale> scale = IntervalScale(segmentCount + 1, min, max);
    if (!scale || segmentCount < 1)
        return std::nullopt;
    THistSegments s;
    s.xMin = scale->start;
    s.xMax = scale->start + (segmentCount + 1) * scale->step;
    s.xLabelCount = segmentCount;
    for (int k = 0; k < segmentCount; ++k)
        s.boundaries.push_back(scale->start + k * scale->step);
    // With start 0, step 5 and 3 segments, the boundaries are 0, 5 and 10, the names "0 - 5", ">5
    // - 10" and ">10", with xMin 0 and xMax 20; a single segment is named ">0".
    for (int k = 0; k < segmentCount; ++k) {
        const double b = s.boundaries[k];
        if (k == 0 && segmentCount > 1)
            s.names.append(SegmentNumber(b) + " - " + SegmentNumber(s.boundaries[1]));
        else if (k == segmentCount - 1)
            s.names.append(">" + SegmentNumber(b));
        else
            s.names.append(">" + SegmentNumber(b) + " - " + SegmentNumber(s.boundaries[k + 1]));
    }
    assignSegments(s, second, true);
    return s;
}

THistSegments SegmentByDayOfWeek(std::span<const double> second)
{
    THistSegments s;
    // Boundaries sit at k times 360/7 degrees, matching day angles; names come from the regional
    // list, starting on Monday.
    for (int k = 0; k < 7; ++k)
        s.boundaries.push_back(k * 360.0 / 7);
    s.names = TRegional::Current().LongDayNamesMonFirst();
    assignSegments(s, second, false);
    return s;
}

THistSegments SegmentByMonth(std::span<const double> second)
{
    THistSegments s;
    // Boundaries sit every 30 degrees, so a month angle falls into its own segment.
    for (int k = 0; k < 12; ++k)
        s.boundaries.push_back(k * 30.0);
    s.names = TRegional::Current().LongMonthNames;
    assignSegments(s, second, false);
    return s;
}
