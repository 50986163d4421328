#include <gtest/gtest.h>

#include <string>

#include "model/DaySerial.h"
#include "model/ModelErrors.h"

// Expected serials, weekdays, ISO weeks and year days were computed independently with
// Python's datetime module (date - date(1899, 12, 30), isoweekday(), isocalendar(),
// timetuple().tm_yday).

namespace {

struct DateCase {
    int y, m, d;
    double serial;
    int isoWeekday;  // Monday = 1
    int isoWeek;
    int yearDay;
};

const DateCase Dates[] = {
    {1899, 12, 30, 0, 6, 52, 364},       {1900, 1, 1, 2, 1, 1, 1},
    {2005, 4, 3, 38445, 7, 13, 93},      {2005, 1, 1, 38353, 6, 53, 1},
    {2004, 12, 31, 38352, 5, 53, 366},   {1, 1, 1, -693593, 1, 1, 1},
    {9999, 12, 31, 2958465, 5, 52, 365},
};

TEST(DaySerial, KnownDates)
{
    for (const auto& c : Dates) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        EXPECT_EQ(DayOfTheWeek(c.serial), c.isoWeekday);
        EXPECT_EQ(DayOfWeek(c.serial), c.isoWeekday % 7 + 1);
        EXPECT_EQ(WeekOfYear(c.serial), c.isoWeek);
        EXPECT_EQ(DayOfYear(c.serial), c.yearDay);
        int y = 0, m = 0, d = 0;
        DecodeDate(ComposeDateTime(c.serial, 0.75), y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

TEST(DaySerial, EncodeDecodeRoundTripOverTheWholeRange)
{
    for (double s = -693593; s <= 2958465; s += 997) {
        int y = 0, m = 0, d = 0;
        DecodeDate(s, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), s);
    }
}

TEST(DaySerial, InvalidDatesRaise)
{
    const struct {
        int y, m, d;
        const char* message;
    } cases[] = {{2005, 2, 29, "Invalid Date 2005-2-29"}, {2004, 2, 30, "Invalid Date 2004-2-30"},
                 {0, 1, 1, "Invalid Date 0-1-1"},         {10000, 1, 1, "Invalid Date 10000-1-1"},
                 {2005, 0, 1, "Invalid Date 2005-0-1"},   {2005, 13, 1, "Invalid Date 2005-13-1"},
                 {2005, 4, 0, "Invalid Date 2005-4-0"}};
    for (const auto& c : cases) {
        try {
            EncodeDate(c.y, c.m, c.d);
            ADD_FAILURE() << c.message;
        } catch (const EAziError& e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
    double serial = 0;
    EXPECT_TRUE(TryEncodeDate(2004, 2, 29, serial));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, serial));
}

TEST(DaySerial, IsoWeekNumbering)
{
    const struct {
        int y, m, d, week;
    } cases[] = {{2005, 1, 1, 53}, {2005, 1, 3, 1},  {2008, 12, 31, 1}, {2010, 1, 3, 53},
                 {2010, 1, 4, 1},  {2012, 1, 1, 52}, {2016, 1, 1, 53},  {2015, 12, 31, 53}};
    for (const auto& c : cases) {
        EXPECT_EQ(WeekOfYear(EncodeDate(c.y, c.m, c.d)), c.week) << c.y << "-" << c.m << "-" << c.d;
    }
    const struct {
        int year, weeks;
    } years[] = {{2004, 53}, {2005, 52}, {2008, 52}, {2009, 53},
                 {2015, 53}, {2020, 53}, {1992, 53}, {2026, 53}};
    for (const auto& c : years) {
        EXPECT_EQ(WeeksInYear(c.year), c.weeks) << c.year;
    }
    EXPECT_EQ(MondayOfIsoWeek(2005, 1), EncodeDate(2005, 1, 3));
    EXPECT_EQ(MondayOfIsoWeek(2004, 53), EncodeDate(2004, 12, 27));
}

TEST(DaySerial, LeapYears)
{
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2004));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    EXPECT_EQ(DaysInMonth(2005, 2), 28);
}

TEST(DaySerial, WeekdayAndYearDayHelpers)
{
    const double sunday = EncodeDate(2005, 4, 3);
    EXPECT_EQ(DateOfWeekday(1, sunday + 0.5), EncodeDate(2005, 3, 28));
    EXPECT_EQ(DateOfWeekday(7, EncodeDate(2005, 3, 28)), sunday);
    EXPECT_EQ(DateOfYearDay(2005, 93), sunday);
    EXPECT_EQ(DateOfYearDay(2004, 366), EncodeDate(2004, 12, 31));
}

TEST(DaySerial, TimesAndNegativeSerials)
{
    double t = 0;
    ASSERT_TRUE(TryEncodeTime(12, 30, 15, 500, t));
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(t, h, m, s, ms);
    EXPECT_EQ(h * 10000000 + m * 100000 + s * 1000 + ms, 123015500);
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, t));
    // Before day 0 the time counts away from zero: 29 December 1899, 6:00 is -1.25.
    const double dt = ComposeDateTime(-1, 0.25);
    EXPECT_DOUBLE_EQ(dt, -1.25);
    int y = 0, mo = 0, d = 0;
    DecodeDate(dt, y, mo, d);
    EXPECT_EQ(y * 10000 + mo * 100 + d, 18991229);
    DecodeTime(dt, h, m, s, ms);
    EXPECT_EQ(h, 6);
    EXPECT_DOUBLE_EQ(ComposeDateTime(38445, 0.75), 38445.75);
}

}  // namespace
