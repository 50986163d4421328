#include <QDate>

#include "VariableTestFixture.h"
#include "model/AngleMapping.h"
#include "model/ModelErrors.h"
#include "model/TAziAngles.h"
#include "model/TAziCompass.h"
#include "model/TAziGroup.h"
#include "model/TAziLabel.h"
#include "model/TAziTime.h"
#include "model/TAziWOY.h"
#include "model/VarTypeChange.h"
#include "model/VariableFactory.h"

namespace {

// A source variable filled from user texts (SetText) or raw numbers (SetAsFloat).
struct Source {
    int type;
    std::vector<QString> texts;
    std::vector<double> numbers;
};

std::unique_ptr<TAziVariable> makeSource(const Source& s)
{
    auto v = CreateVariable(s.type, "Src");
    for (size_t k = 0; k < s.texts.size(); ++k)
        v->SetText(static_cast<int>(k) + 1, s.texts[k]);
    for (size_t k = 0; k < s.numbers.size(); ++k)
        v->SetAsFloat(static_cast<int>(k) + 1, s.numbers[k]);
    return v;
}

QString message(char letter)
{
    return ConversionMessage(letter, "Src");
}

// Day serial of a date (days since 30 December 1899), computed with QDate.
double serial(const QDate& d)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(d));
}

const double M = MissingValue;

}  // namespace

class VariableConversionTest : public VariableTest {};

// Each case converts a source into a target type and compares the target's
// texts (when given) or raw values, and the message shown.
TEST_F(VariableConversionTest, ConversionRulesByTarget)
{
    struct Case {
        const char* what;
        Source source;
        int target;
        std::vector<QString> texts;  // expected GetText, or
        std::vector<double> values;  // expected GetAsFloat (raw)
        char letter;                 // message shown, 0 for none
    };
    const Case cases[] = {
        {"linear to angles wraps negatives",
         {vtLinear, {}, {-90, 400, 45}},
         vtAngles,
         {},
         {270, M, 45},
         'R'},
        {"subgroup to linear", {vtSubgroup, {"North", "12"}, {}}, vtLinear, {}, {M, 12}, 'N'},
        {"day of week to linear", {vtDayOfWeek, {"Monday", "Sunday"}, {}}, vtLinear, {}, {1, 7}, 0},
        {"linear to day of week",
         {vtLinear, {}, {7.4, 7.6, 0.4}},
         vtDayOfWeek,
         {"Sunday", "", ""},
         {},
         'R'},
        {"month to linear", {vtMonthOfYear, {"January", "December"}, {}}, vtLinear, {}, {1, 12}, 0},
        {"linear to month",
         {vtLinear, {}, {0.6, 12.4, 12.6}},
         vtMonthOfYear,
         {"January", "December", ""},
         {},
         'R'},
        {"angles to axial", {vtAngles, {}, {0, 90, 359.5}}, vtAxial, {}, {0, 90, 359.5}, 0},
        {"axial to angles", {vtAxial, {}, {0, 90, 359.5}}, vtAngles, {}, {0, 90, 359.5}, 0},
        {"label to angles", {vtLabel, {"12", "-90", "x"}, {}}, vtAngles, {}, {12, 270, M}, 'R'},
        {"label to time", {vtLabel, {"12:30", "abc"}, {}}, vtTime, {}, {187.5, M}, 'T'},
        {"label to day of week",
         {vtLabel, {"Mon", "xyz"}, {}},
         vtDayOfWeek,
         {"Monday", ""},
         {},
         'W'},
        {"label to month, no message",
         {vtLabel, {"Feb", "xyz"}, {}},
         vtMonthOfYear,
         {"February", ""},
         {},
         0},
        {"linear to week", {vtLinear, {}, {10, 54, -1, 0}}, vtWeekOfYear, {}, {10, M, M, 0}, 'K'},
        {"label to week", {vtLabel, {"7", "abc"}, {}}, vtWeekOfYear, {}, {7, M}, 'K'},
        {"label to day of year",
         {vtLabel, {"20", "abc", "400"}, {}},
         vtDayOfYear,
         {},
         {20, M, M},
         'Y'},
        {"label to compass", {vtLabel, {"NE", "abc"}, {}}, vtCompass, {"NE", ""}, {}, 'C'},
        {"linear to compass keeps raw", {vtLinear, {}, {50, 400}}, vtCompass, {}, {50, M}, 'R'},
        {"angles to compass snaps", {vtAngles, {}, {100, 11}}, vtCompass, {}, {90, 0}, 0},
        // 3 April 2005 is serial 38445 (Python: (date(2005,4,3) - date(1899,12,30)).days).
        {"label to date", {vtLabel, {"4/3/2005", "abc"}, {}}, vtDate, {}, {38445, M}, 'D'},
        {"linear to date range",
         {vtLinear, {}, {38445, 3E6, -657435}},
         vtDate,
         {},
         {38445, M, M},
         'D'},
        // ISO weeks and days of the year from Python's date.isocalendar() and tm_yday.
        {"date to week", {vtDate, {}, {38353, 38355, 39813}}, vtWeekOfYear, {}, {53, 1, 1}, 0},
        {"date to day of year", {vtDate, {}, {38445, 39813}}, vtDayOfYear, {}, {93, 366}, 0},
        {"date to day of week",
         {vtDate, {}, {38445, 38355}},
         vtDayOfWeek,
         {"Sunday", "Monday"},
         {},
         0},
        {"date to month", {vtDate, {}, {38445}}, vtMonthOfYear, {"April"}, {}, 0},
        // 1 March 2001 is day 60 of a common year.
        {"month to day of year",
         {vtMonthOfYear, {"March", "January"}, {}},
         vtDayOfYear,
         {},
         {60, 1},
         0},
        {"day of year to month",
         {vtDayOfYear, {"60", "365", "59"}, {}},
         vtMonthOfYear,
         {"March", "December", "February"},
         {},
         0},
        // The Mondays of ISO weeks 1, 9 and 10 of 2001 are 1 January, 26 February and 5 March.
        {"week to month",
         {vtWeekOfYear, {"1", "9", "10"}, {}},
         vtMonthOfYear,
         {"January", "February", "March"},
         {},
         0},
        // Day 1 lies at 360/365/2 degrees, the middle of week 1 of 52; day 365 in week 52.
        {"day of year to week", {vtDayOfYear, {"1", "365"}, {}}, vtWeekOfYear, {}, {1, 52}, 0},
        // Week 2 of 52 lies at 2*360/52 - 360/104 = 10.385 degrees, day 11 of 365, less 7;
        // week 1 gives day 4 less 7, which runs round to day 362.
        {"week to day of year", {vtWeekOfYear, {"2", "1"}, {}}, vtDayOfYear, {}, {4, 362}, 0},
        {"week to angles", {vtWeekOfYear, {"1"}, {}}, vtAngles, {}, {360.0 / 52 / 2}, 0},
        // 187.5 degrees: (187.5 + 360/14) / (360/7) = 4.15, day 4.
        {"time to day of week", {vtTime, {}, {187.5}}, vtDayOfWeek, {"Thursday"}, {}, 0},
        {"time to linear", {vtTime, {}, {187.5}}, vtLinear, {}, {187.5}, 0},
        {"compass to linear", {vtCompass, {"E"}, {}}, vtLinear, {}, {90}, 0},
        {"angles to label", {vtAngles, {}, {10, M}}, vtLabel, {"10.000", ""}, {}, 0},
        {"subgroup to label", {vtSubgroup, {"x", "y"}, {}}, vtLabel, {"x", "y"}, {}, 0},
        {"label to subgroup", {vtLabel, {"b", "a", "B"}, {}}, vtSubgroup, {"b", "a", "b"}, {}, 0},
    };
    for (const Case& c : cases) {
        messages.ClearRecords();
        const auto src = makeSource(c.source);
        auto dst = CreateVariable(c.target, "Dst");
        dst->Assign(*src);
        EXPECT_EQ(dst->Name(), "Src") << c.what;
        const size_t n = std::max(c.texts.size(), c.values.size());
        ASSERT_EQ(dst->Count(), static_cast<int>(n)) << c.what;
        for (size_t k = 0; k < c.texts.size(); ++k)
            EXPECT_EQ(dst->GetText(static_cast<int>(k) + 1), c.texts[k])
                << c.what << " case " << k + 1;
        for (size_t k = 0; k < c.values.size(); ++k)
            EXPECT_NEAR(dst->GetAsFloat(static_cast<int>(k) + 1), c.values[k], 1E-9)
                << c.what << " case " << k + 1;
        if (c.letter) {
            ASSERT_EQ(messages.Records().size(), 1u) << c.what << ": shown once";
            EXPECT_EQ(messages.Records()[0].text, message(c.letter)) << c.what;
            EXPECT_EQ(messages.Records()[0].ident, "TypeConvMissing");
        } else {
            EXPECT_TRUE(messages.Records().empty())
                << c.what << ": " << shownTexts().join("|").toStdString();
        }
    }
}

TEST_F(VariableConversionTest, ConversionsFromTheCurrentYearFollowTheClock)
{
    const QDate today = QDate::currentDate();
    const int year = today.year();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QDate week1 = QDate(year, 1, 4);
    week1 = week1.addDays(1 - week1.dayOfWeek());
    struct Case {
        const char* what;
        Source source;
        int target;
        double value;
    };
    const Case cases[] = {
        {"day of week to date",
         {vtDayOfWeek, {"Wednesday"}, {}},
         vtDate,
         serial(monday.addDays(2))},
        {"month to date", {vtMonthOfYear, {"May"}, {}}, vtDate, serial(QDate(year, 5, 1))},
        {"day of year to date",
         {vtDayOfYear, {"40"}, {}},
         vtDate,
         serial(QDate(year, 1, 1).addDays(39))},
        {"week to date", {vtWeekOfYear, {"10"}, {}}, vtDate, serial(week1.addDays(63))},
        {"month to week",
         {vtMonthOfYear, {"June"}, {}},
         vtWeekOfYear,
         static_cast<double>(QDate(year, 6, 1).weekNumber())},
    };
    for (const Case& c : cases) {
        const auto src = makeSource(c.source);
        auto dst = CreateVariable(c.target, "Dst");
        dst->Assign(*src);
        EXPECT_EQ(dst->GetAsFloat(1), c.value) << c.what;
    }
    // Day 100 of this year: its weekday, Monday = 1, from QDate.
    const auto doy = makeSource({vtDayOfYear, {"100"}, {}});
    auto dow = CreateVariable(vtDayOfWeek, "Dst");
    dow->Assign(*doy);
    EXPECT_EQ(dow->GetAsInteger(1), QDate(year, 1, 1).addDays(99).dayOfWeek());
}

TEST_F(VariableConversionTest, SubgroupsFromNamedTypesGetTheFullLabelList)
{
    struct Case {
        Source source;
        int labels;
        QString first, last;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {{vtDayOfWeek, {"Wednesday", "Monday"}, {}}, 7, "Monday", "Sunday", {2, 0}},
        {{vtMonthOfYear, {"March"}, {}}, 12, "January", "December", {2}},
        {{vtDayOfYear, {"3", "366"}, {}}, 366, "1", "366", {2, 365}},
        {{vtWeekOfYear, {"53", "1"}, {}}, 53, "1", "53", {52, 0}},
        {{vtAngles, {}, {20, 10, 20}}, 2, "20.000", "10.000", {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto src = makeSource(c.source);
        TAziGroup g("g");
        g.Labels() << "old";
        g.Assign(*src);
        EXPECT_EQ(g.LabelCount(), c.labels) << c.source.type;
        EXPECT_EQ(g.GetLabel(0), c.first);
        EXPECT_EQ(g.GetLabel(g.LabelCount() - 1), c.last);
        for (size_t k = 0; k < c.codes.size(); ++k)
            EXPECT_EQ(g.GetCode(static_cast<int>(k) + 1), c.codes[k]) << c.source.type;
    }
}

TEST_F(VariableConversionTest, MissingAndEmptyCellsCarryOverAndOldCellsGo)
{
    TAziFloat src("Src", 10);
    src.SetDat(1, 5);
    src.SetMissing(2);
    src.SetDat(3, 7);
    src.SetEmpty(3);  // an empty cell inside Count
    TAziLabel dst("Dst");
    for (int i = 1; i <= 6; ++i)
        dst.SetText(i, "old");
    dst.Assign(src);
    EXPECT_EQ(dst.Count(), 3);
    EXPECT_EQ(dst.GetText(1), "5.000");
    EXPECT_TRUE(dst.IsMissing(2));
    EXPECT_TRUE(dst.IsEmpty(3));
    for (int i = 4; i <= dst.Capacity(); ++i)
        EXPECT_TRUE(dst.IsEmpty(i)) << "no old text survives at " << i;
}

TEST_F(VariableConversionTest, SameClassCopiesEverything)
{
    TAziAngles src("Src");
    src.SetDat(1, 30);
    src.SetDat(2, 60);
    src.SetGroupWidth(30);
    src.SetGroupingConfirmed(true);
    src.SetDecimals(1);
    TAziAngles dst("Dst");
    dst.Assign(src);
    EXPECT_EQ(dst.Count(), 2);
    EXPECT_EQ(dst.GetDat(2), 60);
    EXPECT_EQ(dst.GroupWidth(), 30);
    EXPECT_TRUE(dst.GroupingConfirmed());
    EXPECT_EQ(dst.Decimals(), 1);

    // Angles to Time keeps the grouping; to Day of week it does not.
    TAziTime time("t");
    time.Assign(src);
    EXPECT_EQ(time.GroupWidth(), 30);
    EXPECT_TRUE(time.GroupingConfirmed());
    // A compass source passes on the width its points give.
    TAziCompass compass("c");
    compass.SetText(1, "N");
    compass.SetText(2, "E");
    TAziAngles fromCompass("a");
    fromCompass.Assign(compass);
    EXPECT_EQ(fromCompass.GroupWidth(), 90);
    auto dow = CreateVariable(vtDayOfWeek, "d");
    dow->Assign(src);
    EXPECT_DOUBLE_EQ(static_cast<TAziCircular&>(*dow).GroupWidth(), 360.0 / 7);
}

TEST_F(VariableConversionTest, TheMissingDataMessageHonoursDontShowAgain)
{
    TAziFloat src("Src");
    src.SetDat(1, 500);
    messages.Answer(mrOK, true);  // tick "Don't show this again"
    TAziAngles a("a");
    a.Assign(src);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_FALSE(IniFile().ReadBool("Dialogs", "TypeConvMissing", true));
    TAziAngles b("b");
    b.Assign(src);
    EXPECT_EQ(messages.Records().size(), 1u) << "nothing shown the second time";
    EXPECT_TRUE(b.IsMissing(1));
}

// ---- Type change ---------------------------------------------------------------

TEST_F(VariableConversionTest, IncompatibleConversionsAreWarnedOnce)
{
    const QString warning =
        "Warning - you are attempting to convert between two incompatible data types ('Time' and "
        "'Day of week'). The results may not make sense. Choose Edit|Undo if the results are not "
        "acceptable.";
    struct Case {
        const char* what;
        int to;
        bool withData, warn, expectWarning;
    };
    const Case cases[] = {
        {"time to day of week", vtDayOfWeek, true, true, true},
        {"time to linear", vtLinear, true, true, false},
        {"all missing", vtDayOfWeek, false, true, false},
        {"warning switched off", vtDayOfWeek, true, false, false},
    };
    for (const Case& c : cases) {
        messages.ClearRecords();
        TAziTime t("T");
        if (c.withData)
            t.SetDat(1, 187.5);
        else
            t.SetMissing(1);
        const auto result = ChangeVarType(t, c.to, -1, false, c.warn);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->VarType(), c.to);
        EXPECT_EQ(result->Name(), "T");
        if (c.expectWarning) {
            ASSERT_EQ(messages.Records().size(), 1u) << c.what;
            EXPECT_EQ(messages.Records()[0].text, warning);
            EXPECT_EQ(messages.Records()[0].ident, "TypeConvCompat");
        } else {
            EXPECT_TRUE(messages.Records().empty()) << c.what;
        }
    }
    EXPECT_THROW(ChangeVarType(TAziTime("T"), 13, -1, false, false), EAziUnknownVariableType);
}

TEST_F(VariableConversionTest, IncompatiblePairsTable)
{
    int count = 0;
    for (int a = 0; a < AziTypeCount; ++a)
        for (int b = 0; b < AziTypeCount; ++b)
            count += IsIncompatibleConversion(a, b) ? 1 : 0;
    EXPECT_EQ(count, 32);
    EXPECT_TRUE(IsIncompatibleConversion(vtLinear, vtDate));
    EXPECT_FALSE(IsIncompatibleConversion(vtDate, vtLinear)) << "the table is not symmetric";
    EXPECT_TRUE(IsIncompatibleConversion(vtDayOfWeek, vtDayOfYear));
    EXPECT_FALSE(IsIncompatibleConversion(vtDayOfYear, vtDayOfWeek));
}

TEST_F(VariableConversionTest, GroupingQuestionsOfATypeChange)
{
    const QString continuous =
        "The data in variable \"V\" appear to be continuous, not grouped. \r\n\r\nAre you sure "
        "you want to declare these data grouped?";
    auto fit = [](const char* w, const char* d) {
        return QString(
                   "The data in variable \"V\" do not appear to fit the requested group width "
                   "of %1. A value of %2 seems to be a better fit. \r\n\r\nChange the group "
                   "width to %2?")
            .arg(w, d);
    };
    struct Case {
        const char* what;
        std::vector<double> values;
        double width;
        bool grouped;
        std::vector<int> answers;
        QStringList asked;
        double result;
    };
    const Case cases[] = {
        {"detected and fitting", {0, 10, 20}, 10, true, {}, {}, 10},
        {"continuous, answered no", {1.3, 7.9, 55.1}, 10, true, {mrNo}, {continuous}, 0},
        {"continuous, answered yes, keeps the width",
         {1.3, 7.9, 55.1},
         10,
         true,
         {mrYes, mrNo},
         {continuous, fit("10", "0")},
         10},
        {"not fitting, better width taken", {0, 20, 40}, 15, true, {mrYes}, {fit("15", "20")}, 20},
        {"not fitting, width kept", {0, 20, 40}, 15, true, {mrNo}, {fit("15", "20")}, 15},
        // 360/50 = 7.2 rounds to 7 sectors of 51.4286 degrees.
        {"width normalised", {0, 20, 40}, 50, true, {mrNo}, {fit("51.4286", "20")}, 360.0 / 7},
        {"not grouped", {0, 10, 20}, 10, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        messages.ClearRecords();
        for (int a : c.answers)
            messages.Answer(a);
        TAziFloat src("V");
        for (size_t k = 0; k < c.values.size(); ++k)
            src.SetDat(static_cast<int>(k) + 1, c.values[k]);
        const auto result = ChangeVarType(src, vtAngles, c.width, c.grouped, true);
        const auto& circ = static_cast<const TAziCircular&>(*result);
        EXPECT_DOUBLE_EQ(circ.GroupWidth(), c.result) << c.what;
        EXPECT_TRUE(circ.GroupingConfirmed()) << c.what;
        EXPECT_EQ(shownTexts(), c.asked) << c.what;
        EXPECT_EQ(messages.PendingAnswers(), 0) << c.what;
    }
}

TEST_F(VariableConversionTest, WidthMinusOneLeavesGroupingAlone)
{
    TAziAngles src("V");
    src.SetDat(1, 10);
    src.SetGroupWidth(10);
    const auto time = ChangeVarType(src, vtTime, -1, true, false);
    EXPECT_EQ(static_cast<const TAziCircular&>(*time).GroupWidth(), 10);
    EXPECT_FALSE(static_cast<const TAziCircular&>(*time).GroupingConfirmed());
    EXPECT_TRUE(messages.Records().empty());
}
