#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/AziConstants.h"
#include "model/AziText.h"
#include "model/ModelErrors.h"
#include "model/TRegional.h"
#include "model/TextLocaleScope.h"

// The default locale is English (United States) unless a case names another one
// (German (Germany): day-month-year dates, "." as date separator, decimal comma;
// Swedish (Sweden): year-month-day dates). Times compare as day fractions within 1e-12,
// i.e. well below a millisecond; expected fractions are hh:mm:ss / 24 h worked by hand.

namespace {

constexpr double Tol = 1e-12;

double hms(int h, int m, int s = 0)
{
    return (h * 3600.0 + m * 60.0 + s) / 86400.0;
}

std::string str(const QString& s)
{
    return s.toStdString();
}

template <typename E>
void expectMessage(const std::function<void()>& call, const char* message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(str(e.message()), std::string(message));
    }
}

// ---- Times -----------------------------------------------------------------------

TEST(ParseTimeText, Spellings)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"930", MissingValue},  // three digits get no separator and are no time
        {"1230", hms(12, 30)},
        {"24:00", 0.0},
        {"12.45", hms(12, 45)},
        {"abc", MissingValue},
        {"0", 0.0},
        {"9", hms(9, 0)},
        {"093015", hms(9, 30, 15)},
        {"00:00", 0.0},
        {"12:30:", hms(12, 30)},
        {"12:00 AM", 0.0},
        {"12:00 am", 0.0},
        {"12:00 PM", 0.5},
        {"2:30 pm", hms(14, 30)},
        {"PM 2:30", hms(14, 30)},
        {"25:00", MissingValue},
        {"0:00 AM", 0.0},  // not a 12-hour time, but only midnight characters
        {"7:61", MissingValue},
    };
    for (const auto& c : cases) {
        const double t = ParseTimeText(QString::fromLatin1(c.text));
        if (c.expected == MissingValue) {
            EXPECT_EQ(t, MissingValue) << c.text;
        } else {
            EXPECT_NEAR(t, c.expected, Tol) << c.text;
        }
    }
}

TEST(ParseTimeText, FollowsTheRegionalTimeSeparator)
{
    TextLocaleScope finnish("fi_FI");  // time separator "."
    EXPECT_NEAR(ParseTimeText("12:45"), hms(12, 45), Tol);
    EXPECT_NEAR(ParseTimeText("12.45.30"), hms(12, 45, 30), Tol);
    EXPECT_NEAR(ParseTimeText("0930"), hms(9, 30), Tol);
}

TEST(CellTimeToAngle, GridTimeTexts)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12:30:15", hms(12, 30, 15) * 360},
        {"9", 135.0},
        {"09:30", 142.5},
        {"1:30p", 202.5},
        {"12:30p", 187.5},
        {"12:30a", 7.5},
        {"12:3", 180.0},
        {"x", MissingValue},
        {"11:xx", MissingValue},
        {"23:00p", MissingValue},
        {"24:00", MissingValue},
    };
    for (const auto& c : cases) {
        const double a = CellTimeToAngle(QString::fromLatin1(c.text));
        if (c.expected == MissingValue) {
            EXPECT_EQ(a, MissingValue) << c.text;
        } else {
            EXPECT_NEAR(a, c.expected, 1e-9) << c.text;
        }
    }
}

TEST(TimeTexts, AngleToTimeTextAndDigits)
{
    const struct {
        double angle;
        const char* text;
        const char* digits;
    } cases[] = {{187.5, "12:30:00", "123000"},
                 {0.0, "00:00:00", "000000"},
                 {360.0, "00:00:00", "000000"},
                 {hms(23, 59, 59) * 360, "23:59:59", "235959"},
                 {359.99999, "23:59:59", "235959"}};
    for (const auto& c : cases) {
        EXPECT_EQ(str(AngleToTimeText(c.angle)), c.text) << c.angle;
        EXPECT_EQ(str(AngleToTimeDigits(c.angle)), c.digits) << c.angle;
    }
    expectMessage<EConvertError>([] { AngleToTimeText(361); },
                                 "An attempt was made to convert an invalid angle (361) to a time");
}

TEST(TimeTexts, FileTokens)
{
    EXPECT_NEAR(ParseFileTimeToken("12:30") * 360, 187.5, 1e-9);
    EXPECT_NEAR(ParseFileTimeToken("12:30:45"), hms(12, 30, 45), Tol);
    EXPECT_NEAR(ParseFileTimeToken("12"), 0.5, Tol);
    for (const char* bad : {"9:30:00", "25:00:00", "ab:cd", "12:61"}) {
        expectMessage<EConvertError>([&] { ParseFileTimeToken(QString::fromLatin1(bad)); },
                                     (std::string("'") + bad + "' is not a valid time").c_str());
    }
}

// ---- Dates -----------------------------------------------------------------------

struct DateTextCase {
    const char* text;
    int y, m, d;  // 0 = not a date
};

void expectDates(const DateTextCase* begin, const DateTextCase* end)
{
    for (const DateTextCase* c = begin; c != end; ++c) {
        const double expected = c->y == 0 ? 0.0 : EncodeDate(c->y, c->m, c->d);
        EXPECT_EQ(ParseDateText(QString::fromUtf8(c->text)), expected) << c->text;
    }
}

TEST(ParseDateText, DayMonthYearSettings)
{
    TextLocaleScope german("de_DE");
    const DateTextCase cases[] = {
        {"3/4/2005", 2005, 4, 3},
        {"Apr 3 2005", 2005, 4, 3},  // a month name first forces month-day-year
        {"20050403", 2005, 4, 3},
        {"3/4/05", 2005, 4, 3},
        {"3/4/45", 1945, 4, 3},
        {"3.4.2005", 2005, 4, 3},
        {"31122004", 2004, 12, 31},
        {"3 März 2005", 2005, 3, 3},
        {" 03-04-2005 ", 2005, 4, 3},
        {"2005-04-03", 2005, 4, 3},  // year typed first: swapped
        {"3/4/19", 2019, 4, 3},
        {"3/4/20", 1920, 4, 3},
        {"31/2/2005", 0, 0, 0},
        {"", 0, 0, 0},
        {"xyz", 0, 0, 0},
    };
    expectDates(std::begin(cases), std::end(cases));
}

TEST(ParseDateText, MonthDayYearSettings)
{
    const DateTextCase cases[] = {
        {"3/4/2005", 2005, 3, 4},
        {"April 3, 2005", 2005, 4, 3},
        {"3 Apr 2005", 2005, 3, 4},  // a name not first is read in the regional order
        {"12/31/2004", 2004, 12, 31},
    };
    expectDates(std::begin(cases), std::end(cases));
}

TEST(ParseDateText, YearMonthDaySettings)
{
    TextLocaleScope swedish("sv_SE");
    const DateTextCase cases[] = {
        {"2005-04-03", 2005, 4, 3},
        {"050403", 2005, 4, 3},
        {"05/4/3", 2005, 4, 3},
        {"20050403", 2005, 4, 3},
    };
    expectDates(std::begin(cases), std::end(cases));
}

TEST(ParseDateText, MissingMonthAndYearAreTheCurrentOnes)
{
    TextLocaleScope german("de_DE");
    EXPECT_EQ(ParseDateText("3/4"), EncodeDate(CurrentYear(), 4, 3));
}

TEST(ParseDateText, DayZeroIsAValueNotAFailure)
{
    EXPECT_EQ(ParseDateText("12/30/1899"), 0.0);
    EXPECT_EQ(DateTextToValue("12/30/1899"), 0.0);
    EXPECT_EQ(DateTextToValue("Dec 30 1899"), 0.0);
    EXPECT_EQ(DateTextToValue("not a date"), MissingValue);
    EXPECT_EQ(DateTextToValue(""), MissingValue);
    EXPECT_EQ(DateTextToValue("4/3/2005"), EncodeDate(2005, 4, 3));
}

TEST(DateTexts, FileAndCellForms)
{
    const double d = EncodeDate(2005, 4, 3);
    EXPECT_EQ(str(FormatFileDate(d + 0.75)), "2005-04-03");
    EXPECT_EQ(str(FormatFileDate(EncodeDate(1, 1, 1))), "0001-01-01");
    EXPECT_EQ(str(FormatCellDate(d)), "04032005");
    EXPECT_EQ(ParseFileDateToken("2005-04-03"), d);
    for (const char* bad : {"2005-13-01", "05-04-03", "2005-02-29", "yyyy-mm-dd"}) {
        expectMessage<EConvertError>(
            [&] { ParseFileDateToken(QString::fromLatin1(bad)); },
            (std::string("'") + bad +
             "' is not a valid ISO date (should be in the format yyyy-mm-dd)")
                .c_str());
    }
}

// ---- Names -----------------------------------------------------------------------

TEST(FindNames, PrefixesOfShortThenLongNames)
{
    const struct {
        const char* text;
        int day, month;
    } cases[] = {
        {"T", 3, 0},       {"S", 1, 9},         {"thu", 5, 0}, {"", 0, 0},   {"Sunday", 1, 0},
        {"Sundays", 0, 0}, {"MA", 0, 3},        {"JU", 0, 6},  {"ju", 0, 6}, {"Sept", 0, 9},
        {"Sepx", 0, 0},    {"december", 0, 12}, {"x", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindDayName(c.text), c.day) << c.text;
        EXPECT_EQ(FindMonthName(c.text), c.month) << c.text;
    }
}

TEST(FindNames, RegionalNames)
{
    TextLocaleScope german("de_DE");
    EXPECT_EQ(FindDayName("Mi"), 4);
    EXPECT_EQ(FindDayName("sonnt"), 1);
    EXPECT_EQ(FindMonthName(QString::fromUtf8("Mär")), 3);
    EXPECT_EQ(FindMonthName("Mai"), 5);
    EXPECT_EQ(str(LongDayName(1)), "Montag");
    EXPECT_EQ(str(LongDayName(7)), "Sonntag");
    EXPECT_EQ(str(ShortMonthName(12)), "Dez");
}

TEST(CompassNames, TablesAgree)
{
    // p -> n as listed for the grid's alphabetical drop-down.
    const int alphaToNumber[17] = {0, 5, 4, 6, 1, 3, 2, 16, 15, 9, 7, 8, 10, 11, 13, 14, 12};
    for (int p = 0; p <= 16; ++p) {
        const int n = CompassAlphaToNumber(p);
        EXPECT_EQ(n, alphaToNumber[p]) << p;
        EXPECT_STREQ(CompassNamesAlpha[p], CompassNames[n]) << p;
        EXPECT_EQ(CompassNumberToAlpha(n), p) << p;
    }
    EXPECT_EQ(CompassNumberToAlpha(2), 6);  // NNE
    EXPECT_EQ(CompassNumberToAlpha(1), 4);  // N
}

TEST(CompassNames, NamesToNumbersAndAngles)
{
    EXPECT_EQ(CompassStrToCompass("nne"), 2);
    EXPECT_EQ(CompassStrToCompass("NNW"), 16);
    EXPECT_EQ(CompassStrToCompass(""), 0);
    expectMessage<EAziError>(
        [] { CompassStrToCompass("North"); },
        "Invalid compass direction string (North) passed to CompassStrToCompass");
    EXPECT_DOUBLE_EQ(CompassNameToAngle("nne"), 22.5);
    EXPECT_DOUBLE_EQ(CompassNameToAngle("W"), 270.0);
    EXPECT_EQ(CompassNameToAngle("North"), MissingValue);
    EXPECT_EQ(CompassNameToAngle(""), MissingValue);
    EXPECT_EQ(str(CompassName(6)), "ESE");
}

// ---- Numbers -----------------------------------------------------------------------

TEST(ParseFloatToken, FirstCommaIsTheDecimalPoint)
{
    const struct {
        const char* token;
        double expected;
    } cases[] = {{"3,75", 3.75},  {"3.75", 3.75}, {"-2.5", -2.5}, {" 7 ", 7.0},
                 {"1E3", 1000.0}, {"1e-2", 0.01}, {".5", 0.5},    {"5.", 5.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ParseFloatToken(c.token), c.expected) << c.token;
    }
    const struct {
        const char* token;
        const char* shown;
    } bad[] = {{"3,75,1", "3.75,1"}, {"abc", "abc"}, {".", "."}, {"1e", "1e"}, {"1 2", "1 2"}};
    for (const auto& c : bad) {
        expectMessage<EConvertError>(
            [&] { ParseFloatToken(c.token); },
            (std::string("'") + c.shown + "' is not a valid floating point value").c_str());
    }
}

TEST(RegionalNumbers, TextToFloatUsesTheDecimalSeparator)
{
    double v = 0;
    EXPECT_TRUE(TextToFloat("2.5", v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_FALSE(TextToFloat("2,5", v));
    EXPECT_FALSE(TextToFloat("", v));
    TextLocaleScope german("de_DE");
    EXPECT_TRUE(TextToFloat("2,5", v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_FALSE(TextToFloat("2.5", v));
}

TEST(RegionalNumbers, WholeNumbers)
{
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"12", true, 12},        {"-3", true, -3},
                 {"+4", true, 4},         {" 5 ", true, 5},
                 {"1.0", false, 0},       {"", false, 0},
                 {"-", false, 0},         {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}};
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TextToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    expectMessage<EConvertError>([] { StrToInt("x1"); }, "'x1' is not a valid integer value");
}

TEST(NumberFormats, FixedWithFifteenSignificantDigits)
{
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 3, "2.500"},     {1234567.5, 3, "1234567.500"},
        {-0.0004, 3, "0.000"}, {-1.25, 1, "-1.3"},  // halves up on the decimal digits
        {9.9995, 3, "10.000"}, {0.1 + 0.2, 17, "0.30000000000000000"},
        {123.456, 0, "123"},   {0.0, 2, "0.00"},
        {1e20, 2, "1E20"},     {359.99999999, 3, "360.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(FormatFixed(c.v, c.decimals)), c.text) << c.v;
    }
    TextLocaleScope german("de_DE");
    EXPECT_EQ(str(FormatFixed(2.5, 3)), "2,500");
    EXPECT_EQ(str(FormatFixed(2.5, 3, false)), "2.500");
    EXPECT_EQ(str(FormatFloatF(2.5, 2)), "2,50");
}

// Halves round away from zero on the decimal digits (-0.25 -> -0.3).
TEST(NumberFormats, FileFormIgnoresTheRegion)
{
    TextLocaleScope german("de_DE");
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {{2.5, 3, "2.500"}, {1234567.5, 3, "1234567.500"}, {3, 0, "3"}, {-0.25, 1, "-0.3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(str(FormatFileFloat(c.v, c.decimals)), c.text) << c.v;
    }
}

TEST(NumberFormats, GeneralForm)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {{360.0001, "360.0001"},
                 {3.4E38, "3.4E38"},
                 {1e-6, "1E-6"},
                 {0.00001, "0.00001"},
                 {0.1, "0.1"},
                 {1.0 / 3, "0.333333333333333"},
                 {22.5, "22.5"},
                 {-90, "-90"},
                 {0, "0"},
                 {123456789012345.0, "123456789012345"},
                 {1e15, "1E15"},
                 {2147483646.0, "2147483646"}};
    for (const auto& c : cases) {
        EXPECT_EQ(str(FormatG(c.v)), c.text) << c.v;
    }
    TextLocaleScope german("de_DE");
    EXPECT_EQ(str(FormatG(-2.5)), "-2,5");
    EXPECT_EQ(str(FormatG(-2.5, false)), "-2.5");
}

// ---- Predicates ------------------------------------------------------------------

TEST(TextPredicates, Table)
{
    const struct {
        std::function<bool(const QString&)> test;
        const char* name;
        const char* yes;
        const char* no;
    } cases[] = {
        {IsDateText, "IsDateText", "4/3/2005", "13/13/2005"},
        {IsDateText, "IsDateText", "4/3/05", "12/30/1899"},  // day 0 is no date
        {IsTimeText, "IsTimeText", "12:30", "abc"},
        {IsIntegerText, "IsIntegerText", "-12", "1.5"},
        {IsAngleText, "IsAngleText", "360", "360.5"},
        {IsAngleText, "IsAngleText", "0.5", "-1"},
        {IsCompassText, "IsCompassText", "wsw", ""},
        {IsDayName, "IsDayName", "tu", "tx"},
        {IsMonthName, "IsMonthName", "oct", "x"},
        {IsYearDayText, "IsYearDayText", "366", "367"},
        {IsYearDayText, "IsYearDayText", "1", "0"},
        {IsWeekText, "IsWeekText", "53", "54"},
        {IsFloatText, "IsFloatText", "1e3", "1,5"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.test(QString::fromLatin1(c.yes))) << c.name << " " << c.yes;
        EXPECT_FALSE(c.test(QString::fromLatin1(c.no))) << c.name << " " << c.no;
    }
}

// ---- Name lists --------------------------------------------------------------------

TEST(BuildNameLists, DropDownsAndCalendarTexts)
{
    const TNameLists& l = BuildNameLists();
    EXPECT_EQ(str(l.LongDays), "\tMonday\tTuesday\tWednesday\tThursday\tFriday\tSaturday\tSunday");
    EXPECT_EQ(str(l.ShortDays), "\tMon\tTue\tWed\tThu\tFri\tSat\tSun");
    EXPECT_EQ(str(l.ShortMonths), "\tJan\tFeb\tMar\tApr\tMay\tJun\tJul\tAug\tSep\tOct\tNov\tDec");
    EXPECT_TRUE(l.LongMonths.startsWith("\tJanuary\tFebruary"));
    EXPECT_EQ(str(l.Compass),
              "\tE\tENE\tESE\tN\tNE\tNNE\tNNW\tNW\tS\tSE\tSSE\tSSW\tSW\tW\tWNW\tWSW");
    EXPECT_EQ(str(l.CalendarShortDays), "Sun\tMon\tTue\tWed\tThu\tFri\tSat");
    EXPECT_TRUE(l.CalendarLongDays.startsWith("Sunday\tMonday"));
    EXPECT_TRUE(l.CalendarLongMonths.startsWith("January\t"));
    EXPECT_EQ(str(l.CalendarOk), "OK");
    EXPECT_EQ(str(l.CalendarCancel), "Cancel");

    TextLocaleScope german("de_DE");
    EXPECT_EQ(str(NameLists().LongDays),
              "\tMontag\tDienstag\tMittwoch\tDonnerstag\tFreitag\tSamstag\tSonntag");
}

}  // namespace
