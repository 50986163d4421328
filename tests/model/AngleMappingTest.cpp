#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/AngleMapping.h"
#include "model/AziConstants.h"
#include "model/ModelErrors.h"

// Expected values are the worked edge cases of the mapping rules, recomputed by hand
// from the formulas (e.g. 360/14 = 25.714285714...). Angles compare within 1e-9 degrees.

namespace {

constexpr double Tol = 1e-9;

struct AngleToIntCase {
    double angle;
    int expected;
};

TEST(AngleMapping, RoundHalfUpRoundsHalvesUp)
{
    const struct {
        double x;
        int expected;
    } cases[] = {{0.0, 0}, {0.49999, 0}, {0.5, 1}, {1.5, 2}, {2.5, 3}, {2.4999, 2}, {7.0, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
    }
}

TEST(AngleMapping, AngleToDayEdges)
{
    const AngleToIntCase cases[] = {{0.0, 1},   {51.428571, 1}, {360.0 / 7.0, 2},
                                    {180.0, 4}, {359.9, 7},     {360.0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(AngleToDay(c.angle), c.expected) << c.angle;
    }
}

TEST(AngleMapping, DayToAngleCentresEachDayAndRoundTrips)
{
    EXPECT_NEAR(DayToAngle(1), 25.714285714285714, Tol);
    EXPECT_NEAR(DayToAngle(7), 334.28571428571428, Tol);
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(AngleToDay(DayToAngle(d)), d);
    }
}

TEST(AngleMapping, AngleToMonthEdges)
{
    // 0.1 lies below the first month's range: the formula gives 0 (no month).
    const AngleToIntCase cases[] = {{0.0, 1},   {1e-13, 1},  {0.1, 0},    {15.0, 1}, {30.0, 1},
                                    {30.15, 2}, {345.0, 12}, {359.0, 12}, {360.0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(AngleToMonth(c.angle), c.expected) << c.angle;
    }
    EXPECT_DOUBLE_EQ(MonthToAngle(12), 345.0);
    EXPECT_DOUBLE_EQ(MonthToAngle(1), 15.0);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(AngleToMonth(MonthToAngle(m)), m);
    }
}

TEST(AngleMapping, AngleToCompassEdges)
{
    const AngleToIntCase cases[] = {{0.0, 1},   {11.2499, 1},   {11.25, 2},  {90.0, 5},
                                    {100.0, 5}, {348.7499, 16}, {348.75, 1}, {360.0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(AngleToCompass(c.angle), c.expected) << c.angle;
    }
    EXPECT_DOUBLE_EQ(CompassToAngle(5), 90.0);
    EXPECT_DOUBLE_EQ(CompassToAngle(16), 337.5);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(AngleToCompass(CompassToAngle(n)), n);
    }
}

TEST(AngleMapping, WeeksAndYearDaysDependOnTheLengthOfTheYear)
{
    // Week 1 is centred on half a week's width: 360/53/2 and 360/52/2.
    EXPECT_NEAR(WeekToAngle(1, 53), 3.3962264150943398, Tol);
    EXPECT_NEAR(WeekToAngle(1, 52), 3.4615384615384617, Tol);
    EXPECT_NEAR(YearDayToAngle(366, 366), 360.0 - 360.0 / 366 / 2, Tol);
    for (int n : {52, 53}) {
        for (int w = 1; w <= n; ++w) {
            EXPECT_EQ(AngleToWeek(n, WeekToAngle(w, n)), w) << n;
        }
        EXPECT_EQ(AngleToWeek(n, 0.0), 1);
        EXPECT_EQ(AngleToWeek(n, 360.0), 1);
        EXPECT_EQ(AngleToWeek(n, 359.999), n);
    }
    for (int n : {365, 366}) {
        for (int d = 1; d <= n; ++d) {
            ASSERT_EQ(AngleToYearDay(n, YearDayToAngle(d, n)), d) << n;
        }
        EXPECT_EQ(AngleToYearDay(n, 360.0), 1);
    }
}

TEST(AngleMapping, TimeAngles)
{
    EXPECT_DOUBLE_EQ(TimeToAngle(0.5), 180.0);
    EXPECT_DOUBLE_EQ(TimeToAngle(38445.75), 270.0);  // a full date-time keeps its time
    EXPECT_DOUBLE_EQ(TimeToAngle(-1.25), 90.0);      // 29 Dec 1899, 6:00
    EXPECT_EQ(TimeToAngle(MissingValue), MissingValue);
    EXPECT_DOUBLE_EQ(AngleToTime(187.5), 187.5 / 360.0);
    EXPECT_DOUBLE_EQ(AngleToTime(360.0), 1.0);
}

TEST(AngleMapping, DoubleAngleReducesIntoTheCircle)
{
    const struct {
        double a, expected;
    } cases[] = {{0, 0}, {90, 180}, {180, 0}, {200, 40}, {359.5, 359}};
    for (const auto& c : cases) {
        EXPECT_NEAR(DoubleAngle(c.a), c.expected, Tol) << c.a;
    }
}

TEST(AngleMapping, OutOfRangeArgumentsRaiseWithTheirMessages)
{
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { AngleToTime(360.5); },
         "An attempt was made to convert an invalid angle (360.5) to a time"},
        {[] { AngleToTime(-1); }, "An attempt was made to convert an invalid angle (-1) to a time"},
        {[] { AngleToDay(-0.5); },
         "An attempt was made to convert an invalid angle (-0.5) to a day of the week"},
        {[] { AngleToMonth(400); },
         "An attempt was made to convert an invalid angle (400) to a month of the year"},
        {[] { AngleToWeek(52, 361); },
         "An attempt was made to convert an invalid angle (361) to a week of the year"},
        {[] { AngleToYearDay(365, 360.0001); },
         "An attempt was made to convert an invalid angle (360.0001) to a day of the year"},
        {[] { DayToAngle(8); },
         "An attempt was made to convert an invalid day of week number (8) to an angle. The "
         "number should be between 1 and 7"},
        {[] { DayToAngle(0); },
         "An attempt was made to convert an invalid day of week number (0) to an angle. The "
         "number should be between 1 and 7"},
        {[] { MonthToAngle(13); },
         "An attempt was made to convert an invalid month of the year number (13) to an angle. "
         "The number should be between 1 and 12"},
        {[] { WeekToAngle(54, 53); },
         "An attempt was made to convert an invalid week of the year number (54) to an angle. "
         "The number should be between 1 and 52 (or 53)"},
        {[] { YearDayToAngle(0, 365); },
         "An attempt was made to convert an invalid day of the year number (0) to an angle. The "
         "number should be between 1 and 365 (or 366)"},
        {[] { CompassToAngle(17); },
         "An attempt was made to convert an invalid compass direction number (17) to an angle. "
         "The number should be between 1 and 16"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for: " << c.message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message().toStdString(), std::string(c.message));
        }
    }
}

}  // namespace
