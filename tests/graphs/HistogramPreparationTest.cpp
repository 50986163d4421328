/*
 * Checks the steps that prepare a histogram against hand-worked numbers. IntervalScale picks a
 * start and step for n intervals. The SegmentBy functions turn a second variable's values into
 * segment codes and names. HistogramFrequencies counts observations into classes of the circle,
 * one row per series. HistogramTypeScale and HistogramLabels give the class width, axis end and
 * labels for each variable type. Within a test one THistFrequencyRequest is reused, so each block
 * sets only the fields it names and inherits the rest from the block before.
 */
#include <gtest/gtest.h>

#include "graphs/HistogramPreparation.h"
#include "graphs/IntervalScale.h"
#include "model/AziConstants.h"
#include "stats/StatsErrors.h"

namespace {

// Scales worked by hand from the rule (o = range * 1.00002 / n brought into
// 10..100, the first unit not below it, then its divisions).
TEST(IntervalScale, TableOfHandWorkedScales)
{
    // One row of the table: the interval count, the data range, and the start and step expected
    // for them.
    struct Case {
        int n;
        double min, max;
        double start, step;
    };
    const Case cases[] = {
        {6, 0.3, 9.7, 0, 2},     // o = 15.67 -> unit 20 -> step 2; 6 x 2 covers from 0
        {5, 0, 100, 0, 25},      // o = 20.0004 -> unit 25
        {4, -7, 13, -9, 6},      // unit 60 (step 6): start -12 fails, its half 3 gives -9
        {5, 3, 3, 0, 0.8},       // equal ends: minimum becomes 0; o = 60.0012 -> unit 80
        {3, 0, 0, 0, 0.4},       // both 0: maximum becomes 1; o = 33.33 -> unit 40
        {5, -3, -3, -3.2, 0.8},  // equal negative ends: maximum becomes 0
    };
    for (const Case& c : cases) {
        const auto s = IntervalScale(c.n, c.min, c.max);
        ASSERT_TRUE(s.has_value()) << c.min << ".." << c.max;
        EXPECT_NEAR(s->start, c.start, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(s->step, c.step, 1e-9) << c.min << ".." << c.max;
        // The n steps from start must reach past the top, or past 0 when the range lies wholly
        // below it; for example -9 + 4 x 6 = 15 > 13.
        EXPECT_GT(s->start + c.n * s->step, std::max(c.max, 0.0));
    }
    // A single interval, 10001 intervals and a reversed range each give no scale.
    EXPECT_FALSE(IntervalScale(1, 0, 1));
    EXPECT_FALSE(IntervalScale(10001, 0, 1));
    EXPECT_FALSE(IntervalScale(5, 2, 1));
}

TEST(HistogramSegments, NumericSecondVariable)
{
    // Five segments over 0.3 .. 9.7: boundaries 0, 2, 4, 6, 8 (scale above).
    const double values[] = {0.3, 2, 2.1, 0, MissingValue, 9.7, 8, 2147483646.0};
    // Five segments over 0.3..9.7 use step 2 from start 0, so 9.7 lands in the open top segment.
    const auto s = SegmentByValue(values, 5, 0.3, 9.7);
    ASSERT_TRUE(s.has_value());
    // The five value segments come first, the top one open-ended, then a single segment for
    // missing data, which code 5 indexes.
    EXPECT_EQ(s->names, QStringList({"0 - 2", ">2 - 4", ">4 - 6", ">6 - 8", ">8", "Missing data"}));
    // A value on a boundary belongs to the lower segment; exactly 0 is a zero,
    // both missing markers go to the one missing segment.
    EXPECT_EQ(s->codes, TPylDynArrayInt({0, 0, 1, HistZeroCode, 5, 4, 3, 5}));
    // Codes traced: 0.3 and 2 go to 0, 2.1 to 1, 9.7 to 4, and 8, on a boundary, to 3. One zero
    // among eight values gives zeroPercent 1 / 8 x 100 = 12.5.
    EXPECT_EQ(s->zeros, 1);
    EXPECT_DOUBLE_EQ(s->zeroPercent, 12.5);
    EXPECT_EQ(s->xMin, 0);
    // The axis ends at 12, one step beyond the 0..10 span of the five value segments.
    EXPECT_EQ(s->xMax, 12);
    EXPECT_EQ(s->xLabelCount, 5);
    // The last boundary sits one below MissingValue, so the top value segment stops short of the
    // missing marker.
    EXPECT_EQ(s->boundaries.back(), MissingValue - 1);
    // Reversed ends give no segmentation.
    EXPECT_FALSE(SegmentByValue(values, 5, 9.7, 0.3));
}

TEST(HistogramSegments, DaysAndMonthsSplitTheCircle)
{
    // Days split the circle into sevenths of 51.43. So 51.5 and 100 fall in segment 1 and 359 in
    // segment 6, while 3 x 360 / 7, on a boundary, falls in the lower segment 2.
    const double days[] = {51.5, 100, 359, 3 * 360.0 / 7};  // the last on a boundary
    const THistSegments d = SegmentByDayOfWeek(days);
    EXPECT_EQ(d.names.size(), 7);
    EXPECT_EQ(d.names.first(), "Monday");
    EXPECT_EQ(d.codes, TPylDynArrayInt({1, 1, 6, 2}));
    // Months are 30 wide. 30, on the boundary, stays in segment 0, 30.5 goes to 1 and 345 to 11,
    // and the missing value goes to the thirteenth segment, 12.
    const double months[] = {30, 30.5, 345, MissingValue};
    const THistSegments m = SegmentByMonth(months);
    EXPECT_EQ(m.names.size(), 13);
    EXPECT_EQ(m.names[11], "December");
    EXPECT_EQ(m.names[12], "Missing data");
    EXPECT_EQ(m.codes, TPylDynArrayInt({0, 1, 11, 12}));
}

TEST(HistogramSegments, NumberForm)
{
    // Numbers print with at most two decimals and no trailing zeros, and -0.001 rounds to 0
    // without a sign.
    EXPECT_EQ(SegmentNumber(2.5), "2.5");
    EXPECT_EQ(SegmentNumber(1.0 / 3), "0.33");
    EXPECT_EQ(SegmentNumber(1000), "1000");
    EXPECT_EQ(SegmentNumber(-0.001), "0");
}

// Expected counts worked by hand: class k covers k w .. (k + 1) w, closed below.
TEST(HistogramFrequencies, ClassesOfTheCircle)
{
    // The default request uses width 10, so there are 36 classes. 10 goes to class 1 and 359.9 to
    // class 35; 0 and 360 both go to class 0 because a full turn wraps.
    const double boundary[] = {10, 359.9, 0, 360};
    THistFrequencyRequest r;
    r.xData = boundary;
    auto t = HistogramFrequencies(r);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 36u);
    EXPECT_EQ(t[0][0], 2);
    EXPECT_EQ(t[0][1], 1);
    EXPECT_EQ(t[0][35], 1);

    const double near[] = {355};
    r.xData = near;
    r.centerBars = true;  // class 0 covers -5 .. 5
    // 355 counts as -5, one turn down, and so lands in class 0.
    EXPECT_EQ(HistogramFrequencies(r)[0][0], 1);

    const double axial[] = {30};
    r.xData = axial;
    r.centerBars = false;
    r.axial = true;  // also counted half a turn away
    t = HistogramFrequencies(r);
    // 30 / 10 gives class 3, and 30 + 180 = 210 gives class 21.
    EXPECT_EQ(t[0][3], 1);
    EXPECT_EQ(t[0][21], 1);

    const double areaData[] = {5, 15, 15, 15, 15};
    r.xData = areaData;
    r.axial = false;
    r.area = true;  // counts 1 and 4 stored as their square roots
    t = HistogramFrequencies(r);
    // 5 occurs once in class 0, giving 1, and 15 occurs four times in class 1, giving 2.
    EXPECT_EQ(t[0][0], 1);
    EXPECT_EQ(t[0][1], 2);
    EXPECT_EQ(t[0][2], 0);

    const double linear[] = {45};
    r.xData = linear;
    r.area = false;
    r.classWidth = 90;
    r.doubleRange = true;  // 0..720: 8 classes, the value again one turn later
    t = HistogramFrequencies(r);
    // 45 sits in class 0 and its copy 405 in class 4, since 405 / 90 = 4.5.
    ASSERT_EQ(t[0].size(), 8u);
    EXPECT_EQ(t[0][0], 1);
    EXPECT_EQ(t[0][4], 1);
}

TEST(HistogramFrequencies, SeriesSelectedGroupAndZeros)
{
    const double x[] = {5, 15, 25, 35};
    const std::int32_t codes[] = {0, 1, 1, 2};
    THistFrequencyRequest r;
    r.xData = x;
    r.seriesCodes = codes;
    r.stacked = true;
    r.seriesTotal = 3;
    // With stacking there are seriesTotal rows, one per code. Code 0 holds 5, code 1 holds 15 and
    // 25, and code 2 holds 35.
    auto t = HistogramFrequencies(r);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0][0], 1);
    EXPECT_EQ(t[1][1] + t[1][2], 2);
    EXPECT_EQ(t[2][3], 1);

    r.stacked = false;
    r.selectedGroup = 2;  // only code 1
    // A selected group gives one row that counts only the code one below the group number; here 15
    // falls in class 1.
    t = HistogramFrequencies(r);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][0] + t[0][1] + t[0][2] + t[0][3], 2);
    EXPECT_EQ(t[0][1], 1);

    r.selectedGroup = 0;  // all observations in one row
    t = HistogramFrequencies(r);
    EXPECT_EQ(t[0][0] + t[0][1] + t[0][2] + t[0][3], 4);

    // A zero is counted with the first segment unless zeros are excluded.
    const double y[] = {5, 15};
    const std::int32_t zeroCodes[] = {HistZeroCode, 1};
    r.xData = y;
    r.seriesCodes = zeroCodes;
    r.stacked = true;
    r.seriesTotal = 2;
    // The zero code is counted in row 0, the first segment's row, where 5 lands in class 0.
    t = HistogramFrequencies(r);
    EXPECT_EQ(t[0][0], 1);
    EXPECT_EQ(t[1][1], 1);
    r.excludeZeros = true;
    t = HistogramFrequencies(r);
    // Excluding zeros empties row 0 but leaves the code 1 row as it was.
    EXPECT_EQ(t[0][0], 0);
    EXPECT_EQ(t[1][1], 1);

    const double none[] = {MissingValue};
    r.xData = none;
    r.seriesCodes = {};
    r.stacked = false;
    // With no codes and no stacking there is one row, and a set holding only a missing value has
    // nothing to count, so it throws.
    EXPECT_THROW(HistogramFrequencies(r), EAziStatsError);
}

TEST(HistogramTypeScale, WidthAndMaximumByType)
{
    struct Case {
        int type;
        bool linear;
        int option;
        double width, xMax;
    };
    const Case cases[] = {
        {vtDayOfWeek, false, 0, 360.0 / 7, 7},
        {vtMonthOfYear, false, 0, 30, 12},
        {vtWeekOfYear, false, 0, 360.0 / 52, 52},
        {vtDayOfYear, false, 0, 360.0 / 365, 365},
        {vtCompass, false, 0, 22.5, 16},
        {vtTime, false, 0, 15, 24},
        {vtAngles, false, 0, 15, 360},
        {vtAngles, true, 1, 15, 180},
        {vtAngles, true, 2, 15, 720},
        {vtAngles, false, 2, 15, 360},
    };
    // Angles take the 15 passed in as their width, and the week and day-of-year widths divide 360
    // by the 52 and 365 passed in. For angles the option changes the axis end only when linear: 1
    // halves it to 180 and 2 doubles it to 720.
    for (const Case& c : cases) {
        const THistTypeScale s = HistogramTypeScale(c.type, 15, c.linear, c.option, 52, 365);
        EXPECT_NEAR(s.classWidth, c.width, 1e-12) << c.type;
        EXPECT_EQ(s.xMax, c.xMax) << c.type;
    }
}

TEST(HistogramLabels, LabelsAndFlagsByType)
{
    // Compass labels give the four points and close on N again, and when not linear the bars are
    // centred.
    THistLabels l = HistogramLabels(vtCompass, false, 0, false);
    EXPECT_EQ(*l.labels, QStringList({"N", "E", "S", "W", "N"}));
    EXPECT_TRUE(l.useFirstFourLabels);
    EXPECT_EQ(l.centerBars, true);
    EXPECT_EQ(l.xLabelsBetweenTicks, true);
    EXPECT_EQ(l.defaultXAxisTitle, "Direction");
    // Linear with option 2 gives nine labels across two turns, and the bars are no longer centred.
    l = HistogramLabels(vtCompass, true, 2, true);
    EXPECT_EQ(l.labels->size(), 9);
    EXPECT_FALSE(l.useFirstFourLabels);
    EXPECT_EQ(l.centerBars, false);

    l = HistogramLabels(vtAngles, true, 1, true);
    EXPECT_EQ(*l.labels, QStringList({"0", "45", "90", "135", "180"}));
    EXPECT_FALSE(l.centerBars.has_value());  // linear: the check box does not apply
    // An axial type that is not linear labels 0..360 by quarters, with centred bars.
    l = HistogramLabels(vtAxial, false, 0, true);
    EXPECT_EQ(*l.labels, QStringList({"0", "90", "180", "270", "360"}));
    EXPECT_EQ(l.centerBars, true);
    EXPECT_EQ(l.defaultXAxisTitle, "Angles");

    // Days of the week over a doubled range repeat the seven names, so Monday returns at index 7.
    l = HistogramLabels(vtDayOfWeek, true, 2, false);
    EXPECT_EQ(l.labels->size(), 14);
    EXPECT_EQ(l.labels->at(7), "Monday");
    EXPECT_EQ(l.xLabelsBetweenTicks, true);
    EXPECT_FALSE(l.useFirstFourLabels);
    // Option 1 on months keeps only the first half of the year.
    l = HistogramLabels(vtMonthOfYear, true, 1, false);
    EXPECT_EQ(*l.labels, QStringList({"January", "February", "March", "April", "May", "June"}));
    EXPECT_EQ(l.defaultXAxisTitle, "MOY");

    // Weeks of the year get no label list, only a default title.
    l = HistogramLabels(vtWeekOfYear, false, 0, false);
    EXPECT_FALSE(l.labels.has_value());
    EXPECT_EQ(l.defaultXAxisTitle, "WOY");

    // Time labels quarter the day: the second label starts with 6 and the third with 12.
    l = HistogramLabels(vtTime, false, 0, false);
    ASSERT_EQ(l.labels->size(), 5);
    EXPECT_TRUE(l.useFirstFourLabels);
    EXPECT_TRUE(l.labels->at(1).startsWith("6"));
    EXPECT_TRUE(l.labels->at(2).startsWith("12"));
    EXPECT_EQ(l.defaultXAxisTitle, "Time");
}

}  // namespace
