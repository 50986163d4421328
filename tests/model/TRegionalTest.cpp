#include <gtest/gtest.h>

#include <string>

#include "model/DaySerial.h"
#include "model/TRegional.h"
#include "model/TextLocaleScope.h"

// Regional values come from Qt's locale data (CLDR); the expected texts are those of
// the English (United States) and German (Germany) locales.

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

TEST(TRegional, ValuesFollowTheDefaultLocale)
{
    const TRegional& us = Regional();
    EXPECT_EQ(us.DecimalSeparator, QChar('.'));
    EXPECT_EQ(us.DateSeparator, QChar('/'));
    EXPECT_EQ(us.TimeSeparator, QChar(':'));
    EXPECT_EQ(str(us.ShortDateFormat), "m/d/yyyy");
    EXPECT_EQ(str(us.TimeAMString), "AM");
    EXPECT_EQ(str(us.LongDayNames.first()), "Sunday");
    EXPECT_EQ(str(us.ShortMonthNames.last()), "Dec");
    EXPECT_EQ(str(us.LongDayNamesMonFirst().first()), "Monday");
    EXPECT_EQ(str(us.ShortDayNamesMonFirst().last()), "Sun");

    TextLocaleScope german("de_DE");
    const TRegional& de = Regional();
    EXPECT_EQ(de.DecimalSeparator, QChar(','));
    EXPECT_EQ(de.DateSeparator, QChar('.'));
    EXPECT_EQ(str(de.ShortDateFormat), "dd.mm.yyyy");  // four-digit years always
    EXPECT_EQ(str(de.LongDayNames.first()), "Sonntag");
    EXPECT_EQ(str(de.ShortMonthNames.first()), "Jan");  // no abbreviation dot
}

TEST(TRegional, StrToTimeAcceptsAmPmAndSeconds)
{
    const TRegional& r = Regional();
    const struct {
        const char* text;
        bool ok;
        double fraction;
    } cases[] = {
        {"6:00 PM", true, 0.75}, {"PM 6:00", true, 0.75},
        {"6:00pm", true, 0.75},  {"12:00 AM", true, 0.0},
        {"12:00 PM", true, 0.5}, {"0:00 AM", false, 0},
        {"13:00 PM", false, 0},  {"18:00", true, 0.75},
        {" 6 ", true, 0.25},     {"6:30:15.500", true, (6 * 3600 + 30 * 60 + 15.5) / 86400.0},
        {"24:00", false, 0},     {"6:", false, 0},
        {"6:00 x", false, 0}};
    for (const auto& c : cases) {
        double t = -1;
        EXPECT_EQ(r.StrToTime(c.text, t), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(t, c.fraction, 1e-12) << c.text;
        }
    }
}

TEST(TRegional, StrToDateFollowsTheDateOrder)
{
    double d = 0;
    ASSERT_TRUE(Regional().StrToDate("4/3/2005", d));
    EXPECT_EQ(d, EncodeDate(2005, 4, 3));
    ASSERT_TRUE(Regional().StrToDate("4/3/05", d));  // 2005 lies in the window until 2055
    EXPECT_EQ(d, EncodeDate(2005, 4, 3));
    ASSERT_TRUE(Regional().StrToDate("4/3", d));
    EXPECT_EQ(d, EncodeDate(CurrentYear(), 4, 3));
    EXPECT_FALSE(Regional().StrToDate("13/3/2005", d));
    EXPECT_FALSE(Regional().StrToDate("4-3-2005", d));
    EXPECT_FALSE(Regional().StrToDate("April 3", d));

    TextLocaleScope german("de_DE");
    ASSERT_TRUE(Regional().StrToDate("3.4.2005", d));
    EXPECT_EQ(d, EncodeDate(2005, 4, 3));
}

TEST(TRegional, FormatsLongTimeAndShortDate)
{
    const double date = EncodeDate(2005, 4, 3);
    EXPECT_EQ(str(Regional().FormatLongTime(0.75)), "6:00:00 PM");
    EXPECT_EQ(str(Regional().FormatLongTime(0.75, false)), "6:00 PM");
    EXPECT_EQ(str(Regional().FormatLongTime(0.0)), "12:00:00 AM");
    EXPECT_EQ(str(Regional().FormatShortDate(date + 0.75)), "4/3/2005");

    TRegional withNames = Regional();
    withNames.ShortDateFormat = "dd-MMM-yyyy ('dddd')";
    EXPECT_EQ(str(withNames.FormatShortDate(date)), "03-Apr-2005 (dddd)");
    EXPECT_EQ(str(withNames.FormatShortDate(date, true)), "03-04-2005 (dddd)");
    withNames.ShortDateFormat = "dddd d MMMM yy";
    EXPECT_EQ(str(withNames.FormatShortDate(date)), "Sunday 3 April 05");

    TextLocaleScope german("de_DE");
    EXPECT_EQ(str(Regional().FormatLongTime(0.75)), "18:00:00");
    EXPECT_EQ(str(Regional().FormatShortDate(date)), "03.04.2005");
}

}  // namespace
