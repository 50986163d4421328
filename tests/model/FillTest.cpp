#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziDataObserver.h"
#include "model/TAziFill.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/core/TStatusView.h"

namespace {

class NoticeCounter : public TAziDataObserver {
public:
    int dataChanged = 0;
    void DataChanged() override { ++dataChanged; }
};

// Records what the fill shows and, when asked, confirms an abort once the
// gauge reaches a given percentage (as the Abort button would).
class RecordingView : public TStatusView {
public:
    QStringList texts;
    std::vector<int> gauges;
    std::vector<qint64> maxima;  // the progress maximum at each gauge change
    bool busySeen = false;
    int abortAtPercent = -1;

    void Clear()
    {
        texts.clear();
        gauges.clear();
        maxima.clear();
    }

    QString StatusText() const override { return texts.isEmpty() ? QString() : texts.last(); }
    void SetStatusText(const QString& text) override { texts << text; }
    void SetGaugePercent(int percent) override
    {
        gauges.push_back(percent);
        maxima.push_back(StatusCtrls().ProgressMax());
        busySeen = busySeen || StatusCtrls().IsBusy();
        if (abortAtPercent >= 0 && percent >= abortAtPercent) {
            abortAtPercent = -1;
            StatusCtrls().RequestAbort();
        }
    }
    void SetAbortEnabled(bool) override {}
    void SetModifiedText(const QString&) override {}
    bool IsCursorOverAbort() const override { return false; }
    void SetHintsEnabled(bool) override {}
};

// One variable of the given type in a data set, the pinned English (United
// States) locale, scripted messages, a status view and a notice counter.
class FillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        SetMessageServices(&messages);
        StatusCtrls().SetView(&view);
        view.Clear();  // what the controller showed on taking the view
        data.AddObserver(&notices);
    }
    void TearDown() override
    {
        data.RemoveObserver(&notices);
        StatusCtrls().SetView(nullptr);
        SetMessageServices(nullptr);
        EXPECT_FALSE(StatusCtrls().IsBusy()) << "the fill ends its busy period";
        EXPECT_EQ(StatusCtrls().ProgressPosition(), 0) << "the fill resets the progress";
        EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0) << "the fill pops its status text";
    }

    TAziVariable* Add(int type)
    {
        TAziVariable* v = data.AddVariable(type);
        EXPECT_NE(v, nullptr);
        return v;
    }

    static TFillDataParams Params(int kind, const QString& start, const QString& second, int count,
                                  int startRow = 1)
    {
        TFillDataParams p;
        p.Kind = static_cast<std::uint8_t>(kind);
        p.Variable = 1;
        p.StartRow = startRow;
        p.Count = count;
        p.EndRow = startRow + count - 1;
        p.StartText = start;
        p.SecondText = second;
        return p;
    }

    void Run(const TFillDataParams& p, std::uint64_t seed = 20240501)
    {
        TAziFill fill(data);
        fill.SetUniformSource(TAziFill::SeededUniform(seed));
        fill.Run(p);
    }

    // Readable cell texts: dates as yyyy-mm-dd (with hh:mm when there is a
    // time of day), times as hh:mm:ss, names and labels as shown, numbers in
    // their shortest form, "." for missing.
    static QStringList Cells(const TAziVariable* v)
    {
        QStringList out;
        for (int i = 1; i <= v->Count(); ++i) {
            if (v->IsMissing(i)) {
                out << QStringLiteral(".");
                continue;
            }
            switch (v->VarType()) {
                case vtDate:
                    out << Stamp(v->GetAsVariant(i).toDouble());
                    break;
                case vtTime:
                    out << AngleToTimeText(v->GetAsVariant(i).toDouble());
                    break;
                case vtAngles:
                case vtAxial:
                case vtLinear:
                case vtWeekOfYear:
                case vtDayOfYear:
                    out << QString::number(v->GetAsVariant(i).toDouble(), 'g', 12);
                    break;
                default:
                    out << v->GetText(i);
            }
        }
        return out;
    }
    static QString Stamp(double serial)
    {
        QString s = FormatFileDate(serial);
        const double t = serial - std::floor(serial);
        if (t > 1e-9) {
            int h = 0, m = 0, sec = 0, ms = 0;
            DecodeTime(t, h, m, sec, ms);
            s += QString::asprintf(" %02d:%02d", h, m);
        }
        return s;
    }
    // The stored numbers of cases 1..Count.
    static std::vector<double> Numbers(const TAziVariable* v)
    {
        std::vector<double> out;
        for (int i = 1; i <= v->Count(); ++i)
            out.push_back(v->GetAsVariant(i).toDouble());
        return out;
    }

    TScriptedMessages messages;
    RecordingView view;
    NoticeCounter notices;
    TAzi2Dat data;
};

QString Join(const QStringList& l)
{
    return l.join(QStringLiteral(", "));
}

// ---- Identical and incrementing ----------------------------------------------------

struct SequenceCase {
    const char* what;
    int type;
    int kind;
    const char* start;
    const char* second;
    int count;
    const char* expected;
};

class FillSequenceTest : public FillTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(FillSequenceTest, WritesTheSequence)
{
    const SequenceCase& c = GetParam();
    TAziVariable* v = Add(c.type);
    Run(Params(c.kind, c.start, c.second, c.count));
    EXPECT_EQ(Join(Cells(v)), QString::fromUtf8(c.expected)) << c.what;
    EXPECT_EQ(notices.dataChanged, 1);
}

const SequenceCase sequenceCases[] = {
    // Day of week counts Monday = 1 .. Sunday = 7 and wraps after Sunday.
    {"dow from Saturday", vtDayOfWeek, 1, "Saturday", "1", 4, "Saturday, Sunday, Monday, Tuesday"},
    {"dow by 3", vtDayOfWeek, 1, "Friday", "3", 3, "Friday, Monday, Thursday"},
    {"dow identical", vtDayOfWeek, 0, "Wed", "0", 2, "Wednesday, Wednesday"},
    {"month over the year end", vtMonthOfYear, 1, "November", "1", 4,
     "November, December, January, February"},
    {"month by 5", vtMonthOfYear, 1, "Oct", "5", 3, "October, March, August"},
    // Weeks wrap above 52 only; 53 itself is written.
    {"week from 51", vtWeekOfYear, 1, "51", "1", 4, "51, 52, 1, 2"},
    {"week from 53", vtWeekOfYear, 1, "53", "1", 3, "53, 2, 3"},
    {"day of year", vtDayOfYear, 1, "364", "1", 3, "364, 365, 1"},
    {"day of year from 366", vtDayOfYear, 1, "366", "2", 2, "366, 3"},
    {"compass past NNW", vtCompass, 1, "NNW", "1", 3, "NNW, N, NNE"},
    {"compass by 4", vtCompass, 1, "n", "4", 5, "N, E, S, W, N"},
    // Angles wrap only above 360; Linear never.
    {"angles", vtAngles, 1, "350", "20", 3, "350, 10, 30"},
    {"angles reach 360", vtAngles, 1, "340", "20", 3, "340, 360, 20"},
    {"angles by 720", vtAngles, 1, "10", "720", 2, "10, 10"},
    {"axial", vtAxial, 1, "350", "20", 3, "350, 10, 30"},
    {"angles identical", vtAngles, 0, "45.5", "0", 2, "45.5, 45.5"},
    {"linear", vtLinear, 1, "350", "20", 3, "350, 370, 390"},
    {"linear down", vtLinear, 1, "1", "-2.5", 3, "1, -1.5, -4"},
    // The time increment is itself a time text.
    {"time past midnight", vtTime, 1, "23:00", "01:30", 3, "23:00:00, 00:30:00, 02:00:00"},
    {"time identical", vtTime, 0, "6:15", "0", 2, "06:15:00, 06:15:00"},
    // Dates add days, fractions giving a time of day.
    {"date by days", vtDate, 1, "12/31/2001", "1.5", 3, "2001-12-31, 2002-01-01 12:00, 2002-01-03"},
    {"date identical", vtDate, 0, "2/29/2000", "0", 2, "2000-02-29, 2000-02-29"},
    // Labels: kind 0 unchanged; kind 1 counts.
    {"label identical", vtLabel, 0, "Site_", "0", 3, "Site_, Site_, Site_"},
    {"label letters", vtLabel, 1, "Site_", "1", 3, "Site_, TAAAA, TAAAB"},
    {"label digits", vtLabel, 1, "Site009a", "1", 3, "Site009a, Site010a, Site011a"},
    {"label digits by 50", vtLabel, 1, "A9", "50", 3, "A9, A59, A109"},
    // Subgroups never count.
    {"subgroup incrementing", vtSubgroup, 1, "North", "1", 3, "North, North, North"},
    {"subgroup identical", vtSubgroup, 0, "Site 1", "0", 2, "Site 1, Site 1"},
};

INSTANTIATE_TEST_SUITE_P(KindsAndTypes, FillSequenceTest, ::testing::ValuesIn(sequenceCases));

TEST_F(FillTest, CasesBeyondTheCountGrowTheVariable)
{
    TAziVariable* v = Add(vtLinear);
    v->SetAsVariant(1, 7.0);
    Run(Params(fkIncrementing, "1", "1", 3, 4));
    EXPECT_EQ(Join(Cells(v)), "7, ., ., 1, 2, 3");
}

TEST_F(FillTest, NothingHappensWhenTheRangeIsEmpty)
{
    TAziVariable* v = Add(vtLinear);
    TFillDataParams p = Params(fkIdentical, "1", "0", 0, 5);
    ASSERT_LT(p.EndRow, p.StartRow);
    Run(p);
    EXPECT_EQ(v->Count(), 0);
    EXPECT_EQ(notices.dataChanged, 0);
    EXPECT_TRUE(view.texts.isEmpty());
}

// ---- Errors ----------------------------------------------------------------------------

struct ErrorCase {
    const char* what;
    int type;
    int kind;
    const char* start;
    const char* second;
    const char* written;  // the cells written before the error
    const char* message;
};

class FillErrorTest : public FillTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FillErrorTest, EndsTheFillKeepingTheCasesWritten)
{
    const ErrorCase& c = GetParam();
    TAziVariable* v = Add(c.type);
    QString message;
    try {
        Run(Params(c.kind, c.start, c.second, 6));
        ADD_FAILURE() << c.what << ": no error";
    } catch (const EAziError& e) {
        message = e.message();
    }
    EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.what;
    EXPECT_EQ(Join(Cells(v)), QString::fromUtf8(c.written)) << c.what;
    EXPECT_EQ(notices.dataChanged, 1) << "the windows hear of the cases already written";
}

const ErrorCase errorCases[] = {
    // A negative increment below the bottom of the range fails its conversion.
    {"dow below Monday", vtDayOfWeek, 1, "Tuesday", "-1", "Tuesday, Monday",
     "An attempt was made to convert an invalid day of week number (0) to an angle. The "
     "number should be between 1 and 7"},
    {"month below January", vtMonthOfYear, 1, "February", "-1", "February, January",
     "An attempt was made to convert an invalid month of the year number (0) to an angle. "
     "The number should be between 1 and 12"},
    {"compass below N", vtCompass, 1, "NNE", "-1", "NNE, N",
     "An attempt was made to convert an invalid compass direction number (0) to an angle. "
     "The number should be between 1 and 16"},
    {"angle below 0", vtAngles, 1, "10", "-20", "10",
     "An invalid angle (-10) was encountered in procedure SetDat"},
    // Week and day 0 pass the stored-value check; -1 does not.
    {"week below 0", vtWeekOfYear, 1, "1", "-1", "1, 0",
     "An invalid Week Of Year (-1) was encountered in procedure SetDat"},
    {"day of year below 0", vtDayOfYear, 1, "1", "-1", "1, 0",
     "An invalid Day of Year (-1) was encountered in procedure SetDat"},
    {"angle above 360", vtAngles, 0, "400", "0", "",
     "An invalid angle (400) was encountered in procedure SetDat"},
    {"not a number", vtLinear, 1, "1", "x", "", "'x' is not a valid floating point value"},
    {"not an integer increment", vtWeekOfYear, 1, "3", "1.5", "",
     "'1.5' is not a valid integer value"},
    // Unreadable times and dates are refused before anything is written.
    {"not a time", vtTime, 1, "noon", "01:00", "", "'noon' is not a valid time"},
    {"not a time increment", vtTime, 1, "12:00", "soon", "", "'soon' is not a valid time"},
    {"not a date", vtDate, fkDateByMonth, "someday", "1", "", "'someday' is not a valid date"},
    {"year past 9999", vtDate, fkDateByYear, "6/1/9998", "1", "9998-06-01, 9999-06-01",
     "Invalid Date 10000-6-1"},
};

INSTANTIATE_TEST_SUITE_P(Failures, FillErrorTest, ::testing::ValuesIn(errorCases));

TEST_F(FillTest, AnUnknownVariableIsRefusedBeforeTheBracket)
{
    Add(vtLinear);
    TFillDataParams p = Params(fkIdentical, "1", "0", 3);
    p.Variable = 2;
    EXPECT_THROW(Run(p), ERangeError);
    EXPECT_EQ(notices.dataChanged, 0);
}

// ---- Label counter -----------------------------------------------------------------------

TEST(FillLabelCounter, NextLabel)
{
    struct Case {
        const char* text;
        int increment;
        const char* next;
    } cases[] = {
        // The first run of digits counts, zero-padded to its old width.
        {"Site009a", 1, "Site010a"},
        {"A9", 1, "A10"},
        {"x99y7", 1, "x100y7"},
        {"R2D2", 10, "R12D2"},
        {"007", -1, "006"},
        {"X00", -1, "X-01"},
        {"ID99999999999999999999", 1, "ID100000000000000000000"},
        {"N00000000000000000000000041", 1, "N00000000000000000000000042"},
        {"N12345678901234567890123", -124, "N12345678901234567889999"},
        // Without digits the letters count like a column name.
        {"A", 1, "B"},
        {"Z", 1, "AA"},
        {"AZ", 1, "BA"},
        {"zz", 1, "aaa"},
        {"abc", 1, "abd"},
        {"Y", 5, "AA"},  // the overflow does not carry its remainder
        {"Site_", 1, "TAAAA"},
        {"TAAAA", 1, "TAAAB"},
        {"Ab", 1, "BA"},  // the range follows the first character: b lies above Z
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAziFill::NextLabel(c.text, c.increment), QString::fromUtf8(c.next))
            << c.text << " + " << c.increment;
}

// ---- Date sequences ------------------------------------------------------------------------

class FillDateTest : public FillTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(FillDateTest, WritesTheCalendarSequence)
{
    const SequenceCase& c = GetParam();
    TAziVariable* v = Add(vtDate);
    Run(Params(c.kind, c.start, c.second, c.count));
    EXPECT_EQ(Join(Cells(v)), QString::fromUtf8(c.expected)) << c.what;
}

const SequenceCase dateCases[] = {
    {"by day over the year end", vtDate, fkDateByDay, "12/30/2001", "1", 4,
     "2001-12-30, 2001-12-31, 2002-01-01, 2002-01-02"},
    {"by day in a leap February", vtDate, fkDateByDay, "2/27/2000", "1", 4,
     "2000-02-27, 2000-02-28, 2000-02-29, 2000-03-01"},
    {"by day 0", vtDate, fkDateByDay, "5/3/2024", "0", 2, "2024-05-03, 2024-05-03"},
    // 3 May 2024 is a Friday.
    {"weekday from Friday", vtDate, fkDateByWeekday, "5/3/2024", "1", 3,
     "2024-05-03, 2024-05-06, 2024-05-07"},
    {"weekday by 2 from Thursday", vtDate, fkDateByWeekday, "5/2/2024", "2", 3,
     "2024-05-02, 2024-05-06, 2024-05-08"},
    {"weekday from Saturday", vtDate, fkDateByWeekday, "5/4/2024", "1", 3,
     "2024-05-04, 2024-05-06, 2024-05-07"},
    // 31 December 2021 is a Friday.
    {"weekday over the year end", vtDate, fkDateByWeekday, "12/31/2021", "1", 2,
     "2021-12-31, 2022-01-03"},
    {"month from 31 December", vtDate, fkDateByMonth, "12/31/2001", "2", 5,
     "2001-12-31, 2002-02-28, 2002-04-30, 2002-06-30, 2002-08-31"},
    {"month into a leap February", vtDate, fkDateByMonth, "12/31/2003", "2", 3,
     "2003-12-31, 2004-02-29, 2004-04-30"},
    {"month from 31 January", vtDate, fkDateByMonth, "1/31/2001", "1", 5,
     "2001-01-31, 2001-02-28, 2001-03-31, 2001-04-30, 2001-05-31"},
    {"month backwards over the year end", vtDate, fkDateByMonth, "3/31/2002", "-1", 4,
     "2002-03-31, 2002-02-28, 2002-01-31, 2001-12-31"},
    {"month by 12", vtDate, fkDateByMonth, "2/29/2000", "12", 3,
     "2000-02-29, 2001-02-28, 2002-02-28"},
    {"year from 29 February", vtDate, fkDateByYear, "2/29/2000", "1", 5,
     "2000-02-29, 2001-02-28, 2002-02-28, 2003-02-28, 2004-02-28"},
    {"year backwards", vtDate, fkDateByYear, "12/31/2001", "-1", 3,
     "2001-12-31, 2000-12-31, 1999-12-31"},
    // Half a year is 182.625 days: 1 January + 182.625 days is 2 July, 15:00;
    // that + 182.625 days is 1 January 2002, 06:00.
    {"year by a half", vtDate, fkDateByYear, "1/1/2001", "0.5", 3,
     "2001-01-01, 2001-07-02 15:00, 2002-01-01 06:00"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FillDateTest, ::testing::ValuesIn(dateCases));

TEST(FillCalendar, IncMonthsAndIncYearsKeepTheTimeOfDay)
{
    const double noon = EncodeDate(2001, 1, 31) + 0.5;
    EXPECT_DOUBLE_EQ(TAziFill::IncMonths(noon, 1), EncodeDate(2001, 2, 28) + 0.5);
    EXPECT_DOUBLE_EQ(TAziFill::IncMonths(noon, -13), EncodeDate(1999, 12, 31) + 0.5);
    // A fractional part adds that part of 30 days.
    EXPECT_DOUBLE_EQ(TAziFill::IncMonths(noon, 1.5), EncodeDate(2001, 3, 15) + 0.5);
    EXPECT_DOUBLE_EQ(TAziFill::IncYears(EncodeDate(2004, 2, 29) + 0.25, 4),
                     EncodeDate(2008, 2, 29) + 0.25);
}

// ---- Uniform random -------------------------------------------------------------------------

struct RandomCase {
    const char* what;
    int type;
    const char* lo;
    const char* hi;
    double min;  // smallest and largest possible value, in the units read back
    double max;
    bool whole;  // whole numbers, both ends drawn; else reals in [min, max)
};

class FillRandomTest : public FillTest, public ::testing::WithParamInterface<RandomCase> {};

// The value of case i in the units of the bounds: day, month and compass
// numbers for the named types, the stored number for the others.
double ReadBack(const TAziVariable* v, int i)
{
    switch (v->VarType()) {
        case vtDayOfWeek:
        case vtMonthOfYear:
            return v->GetAsInteger(i);
        case vtCompass:
            return AngleToCompass(v->GetAsVariant(i).toDouble());
        default:
            return v->GetAsVariant(i).toDouble();
    }
}

TEST_P(FillRandomTest, DrawsWithinTheBounds)
{
    const RandomCase& c = GetParam();
    TAziVariable* v = Add(c.type);
    const int n = 5000;
    Run(Params(fkRandom, c.lo, c.hi, n));
    ASSERT_EQ(v->Count(), n) << c.what;

    std::set<double> distinct;
    bool fractional = false;
    for (int i = 1; i <= n; ++i) {
        const double x = ReadBack(v, i);
        ASSERT_GE(x, c.min) << c.what << " case " << i;
        if (c.whole) {
            ASSERT_LE(x, c.max) << c.what << " case " << i;
        } else {
            ASSERT_LT(x, c.max) << c.what << " case " << i;
        }
        fractional = fractional || x != std::floor(x);
        distinct.insert(x);
    }
    if (c.whole) {
        EXPECT_FALSE(fractional) << c.what;
        // With at most 361 equally likely values, each one is missed by 5000
        // draws with probability below (360/361)^5000 < 1E-6.
        EXPECT_EQ(distinct.size(), static_cast<size_t>(c.max - c.min + 1)) << c.what;
    } else {
        EXPECT_TRUE(fractional) << c.what;
        EXPECT_GT(distinct.size(), static_cast<size_t>(n / 2)) << c.what;
    }
}

const RandomCase randomCases[] = {
    {"angles 0..10 whole", vtAngles, "0", "10", 0, 10, true},
    {"angles 0..10.0 real", vtAngles, "0", "10.0", 0, 10, false},
    {"angles clamped to 0..360", vtAngles, "-5", "400", 0, 360, true},
    {"angles swapped", vtAngles, "10", "0", 0, 10, true},
    {"axial real", vtAxial, "90.5", "100", 90.5, 100, false},
    {"linear whole", vtLinear, "-3", "3", -3, 3, true},
    {"linear real", vtLinear, "2.5", "1.5", 1.5, 2.5, false},
    {"week 1..60 gives 1..52", vtWeekOfYear, "1", "60", 1, 52, true},
    {"week up to 53", vtWeekOfYear, "50", "53", 50, 53, true},
    {"day of year 0..400 gives 1..365", vtDayOfYear, "0", "400", 1, 365, true},
    {"day of week Friday..Monday", vtDayOfWeek, "Friday", "Monday", 1, 5, true},
    {"day of week Saturday..Sunday", vtDayOfWeek, "Sat", "Sun", 6, 7, true},
    {"month March..May", vtMonthOfYear, "March", "May", 3, 5, true},
    {"compass E..S", vtCompass, "E", "S", 5, 9, true},
    {"time 06:00..12:00", vtTime, "06:00", "12:00", 90, 180, false},
    {"date a two-day range", vtDate, "1/1/2001", "1/3/2001", 36892, 36894, false},
};

INSTANTIATE_TEST_SUITE_P(Types, FillRandomTest, ::testing::ValuesIn(randomCases));

TEST_F(FillTest, RandomFillsOfLabelsAndSubgroupsWriteNothing)
{
    for (int type : {vtLabel, vtSubgroup}) {
        TAziVariable* v = Add(type);
        TFillDataParams p = Params(fkRandom, "a", "z", 5);
        p.Variable = data.IndexOf(v);
        Run(p);
        EXPECT_EQ(v->Count(), 0) << type;
    }
    EXPECT_EQ(notices.dataChanged, 2);
}

TEST_F(FillTest, TheSameSeedRepeatsTheDrawsAndTheClockSeedDrawsInRange)
{
    TAziVariable* a = Add(vtAngles);
    TAziVariable* b = Add(vtAngles);
    TFillDataParams p = Params(fkRandom, "0", "360.0", 50);
    Run(p, 7);
    p.Variable = 2;
    Run(p, 7);
    EXPECT_EQ(Numbers(a), Numbers(b));

    TAziVariable* c = Add(vtAngles);
    p.Variable = 3;
    TAziFill(data).Run(p);  // seeded from the clock
    ASSERT_EQ(c->Count(), 50);
    for (double x : Numbers(c)) {
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 360);
    }
}

// ---- Von Mises random -------------------------------------------------------------------------

// A1(κ) = I1(κ)/I0(κ), computed with Boost.Math's Bessel functions
// (independent of the program's polynomial approximations). Reference values
// from Mardia and Jupp (2000), Appendix 2, table of A(κ): A(0.5) = 0.2425,
// A(2) = 0.6978, A(10) = 0.9486.
double A1(double kappa)
{
    return boost::math::cyl_bessel_i(1, kappa) / boost::math::cyl_bessel_i(0, kappa);
}

TEST(FillVonMisesReference, A1MatchesThePublishedTable)
{
    EXPECT_NEAR(A1(0.5), 0.2425, 5e-5);
    EXPECT_NEAR(A1(2), 0.6978, 5e-5);
    EXPECT_NEAR(A1(10), 0.9486, 5e-5);
}

struct VonMisesCase {
    double mu;
    double kappa;
};

class FillVonMisesTest : public FillTest, public ::testing::WithParamInterface<VonMisesCase> {};

// The mean resultant length R̄ of a von Mises sample estimates A1(κ) with a
// standard error sqrt((1 + A2 - 2 A1²) / 2n) (at most 0.0029 for the κ here
// and n = 20000); the mean direction has a standard error of about
// sqrt((1 - A2) / 2n) / A1 radians (0.34° at κ = 2, 1.1° at κ = 0.5). The
// tolerances are about five standard errors: 0.015 for R̄, 2° for the mean
// direction at κ >= 2 and 6° at κ = 0.5. The seed is fixed.
TEST_P(FillVonMisesTest, MeanDirectionAndResultantLengthMatchTheDistribution)
{
    const VonMisesCase& c = GetParam();
    TAziVariable* v = Add(vtAngles);
    const int n = 20000;
    Run(Params(fkVonMisesRandom, QString::number(c.mu), QString::number(c.kappa), n), 1234567);
    ASSERT_EQ(v->Count(), n);

    constexpr double rad = std::numbers::pi / 180;
    double s = 0;
    double co = 0;
    for (double x : Numbers(v)) {
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 360);
        s += std::sin(x * rad);
        co += std::cos(x * rad);
    }
    const double rbar = std::hypot(s, co) / n;
    double mean = std::atan2(s, co) / rad;
    double diff = std::remainder(mean - c.mu, 360.0);
    EXPECT_NEAR(rbar, A1(c.kappa), 0.015) << "kappa " << c.kappa;
    EXPECT_NEAR(diff, 0.0, c.kappa < 1 ? 6.0 : 2.0) << "mean " << mean << " for mu " << c.mu;
}

INSTANTIATE_TEST_SUITE_P(MeansAndConcentrations, FillVonMisesTest,
                         ::testing::Values(VonMisesCase{30, 2}, VonMisesCase{350, 10},
                                           VonMisesCase{0, 2}, VonMisesCase{200, 0.5}));

// Every circular type takes the drawn angle as its own value: week and day of
// year cells get the week or day number of the angle (not the degrees).
TEST_F(FillTest, VonMisesFillsEveryCircularType)
{
    for (int type = vtAngles; type <= vtCompass; ++type) {
        TAziVariable* v = Add(type);
        TFillDataParams p = Params(fkVonMisesRandom, "180", "3", 300);
        p.Variable = data.IndexOf(v);
        ASSERT_NO_THROW(Run(p)) << type;
        ASSERT_EQ(v->Count(), 300) << type;
        double s = 0, co = 0;
        for (int i = 1; i <= v->Count(); ++i) {
            const double a = static_cast<TAziCircular*>(v)->GetAngle(i);
            s += std::sin(a * std::numbers::pi / 180);
            co += std::cos(a * std::numbers::pi / 180);
        }
        // Concentrated around 180°: the mean cosine is near -A1(3) = -0.81.
        EXPECT_LT(co / v->Count(), -0.6) << type;
    }
}

// ---- Progress, abort and notice
// -------------------------------------------------------------------

TEST_F(FillTest, RunsInsideTheBusyBracketWithOneStepPerCase)
{
    TAziVariable* v = Add(vtLinear);
    data.Fill(Params(fkIncrementing, "1", "1", 11, 3));  // through the data set
    EXPECT_EQ(v->Count(), 13);
    EXPECT_TRUE(view.busySeen);
    ASSERT_FALSE(view.texts.isEmpty());
    EXPECT_EQ(view.texts.first(), "Filling with data...");
    EXPECT_EQ(view.texts.last(), "") << "the status line is restored";
    // Maximum end row - start row = 10; case k written shows 10k percent, the
    // eleventh case stays at 100; the bracket resets the gauge.
    const std::vector<int> expected = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 0};
    EXPECT_EQ(view.gauges, expected);
    for (size_t i = 0; i + 1 < view.maxima.size(); ++i)
        EXPECT_EQ(view.maxima[i], 10);
    EXPECT_EQ(notices.dataChanged, 1);
}

TEST_F(FillTest, AbortKeepsTheCasesFilledSoFar)
{
    TAziVariable* v = Add(vtLinear);
    view.abortAtPercent = 50;
    messages.Answer(mrYes);  // "Cancel current operation?"
    EXPECT_THROW(Run(Params(fkIncrementing, "1", "1", 11)), SilentAbort);
    // The abort is met at the step after case 5 (50 %).
    EXPECT_EQ(Join(Cells(v)), "1, 2, 3, 4, 5");
    EXPECT_EQ(notices.dataChanged, 1);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].text, "Cancel current operation?");
}

TEST_F(FillTest, AbortRefusedLetsTheFillFinish)
{
    TAziVariable* v = Add(vtLinear);
    view.abortAtPercent = 50;
    messages.Answer(mrNo);
    Run(Params(fkIdentical, "4", "0", 11));
    EXPECT_EQ(v->Count(), 11);
    EXPECT_EQ(notices.dataChanged, 1);
}

}  // namespace
