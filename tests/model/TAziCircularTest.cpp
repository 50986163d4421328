#include <cmath>

#include "VariableTestFixture.h"
#include "model/AngleMapping.h"
#include "model/ModelErrors.h"
#include "model/TAziAngles.h"
#include "model/TAziAxial.h"
#include "model/TAziCompass.h"
#include "model/TAziDOW.h"
#include "model/TAziDOY.h"
#include "model/TAziTime.h"
#include "model/TAziWOY.h"
#include "model/VariableFactory.h"

using TAziCircularTest = VariableTest;

namespace {

std::unique_ptr<TAziCircular> circularWith(int type, const std::vector<double>& values)
{
    auto v = CreateVariable(type, "v");
    auto* c = static_cast<TAziCircular*>(v.release());
    for (size_t k = 0; k < values.size(); ++k)
        c->SetDat(static_cast<int>(k) + 1, values[k]);
    return std::unique_ptr<TAziCircular>(c);
}

}  // namespace

TEST_F(TAziCircularTest, SetDatRangeChecksByType)
{
    struct Case {
        int type;
        double x;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {vtAngles, 360, nullptr},
        {vtAngles, 0, nullptr},
        {vtAngles, 360.0001, "An invalid angle (360) was encountered in procedure SetDat"},
        {vtAngles, -0.5, "An invalid angle (-0.5) was encountered in procedure SetDat"},
        {vtAngles, MissingValue, nullptr},
        {vtAngles, EmptyValue, nullptr},
        {vtAngles, 2147483646.0, nullptr},
        {vtAngles, 2147483645.0, nullptr},
        {vtTime, 400, "An invalid angle (400) was encountered in procedure SetDat"},
        {vtCompass, 361, "An invalid angle (361) was encountered in procedure SetDat"},
        {vtWeekOfYear, 53, nullptr},
        {vtWeekOfYear, 0, nullptr},
        {vtWeekOfYear, 2.5, nullptr},
        {vtWeekOfYear, 54, "An invalid Week Of Year (54) was encountered in procedure SetDat"},
        {vtDayOfYear, 366, nullptr},
        {vtDayOfYear, 367, "An invalid Day of Year (367) was encountered in procedure SetDat"},
        {vtDayOfYear, -1, "An invalid Day of Year (-1) was encountered in procedure SetDat"},
        {vtLinear, -1E9, nullptr},
        {vtDate, 1E7, nullptr},
    };
    for (const Case& c : cases) {
        auto v = CreateVariable(c.type, "v");
        auto* f = static_cast<TAziFloat*>(v.get());
        if (!c.error) {
            EXPECT_NO_THROW(f->SetDat(1, c.x)) << c.type << " " << c.x;
            EXPECT_EQ(f->GetDat(1), c.x);
            continue;
        }
        try {
            f->SetDat(1, c.x);
            ADD_FAILURE() << c.error;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), c.error);
        }
        EXPECT_EQ(f->Count(), 0) << "a refused value leaves the variable alone";
    }
}

TEST_F(TAziCircularTest, DetectGroupWidthTable)
{
    std::vector<double> many;
    for (int k = 0; k < 37; ++k)
        many.push_back(k * 9.0);
    struct Case {
        const char* what;
        int type;
        std::vector<double> values;
        double width;
    };
    const Case cases[] = {
        {"multiples of 10", vtAngles, {0, 10, 20, 40}, 10},
        {"15 is not a multiple of 10", vtAngles, {0, 10, 25}, 0},
        {"widths under 10 are not detected", vtAngles, {0, 5, 10}, 0},
        {"37 distinct values", vtAngles, many, 0},
        {"one distinct value", vtAngles, {30, 30, 30}, 0},
        {"repeats do not count", vtAngles, {90, 0, 90, 180, 0}, 90},
        {"missing cells are skipped", vtAngles, {0, MissingValue, 45, 90}, 45},
        {"axial data are examined", vtAxial, {0, 30, 60}, 30},
        {"times are examined", vtTime, {0, 15, 45}, 15},
        {"compass is not", vtCompass, {0, 90, 180}, 0},
        {"day of week is not", vtDayOfWeek, {DayToAngle(1), DayToAngle(3)}, 0},
    };
    for (const Case& c : cases) {
        auto v = circularWith(c.type, c.values);
        EXPECT_EQ(v->DetectGroupWidth(), c.width) << c.what;
    }
}

TEST_F(TAziCircularTest, DetectGroupingTakesTheWidthOnce)
{
    auto v = circularWith(vtAngles, {0, 20, 40});
    EXPECT_TRUE(v->DetectGrouping());
    EXPECT_EQ(v->GroupWidth(), 20);
    EXPECT_FALSE(v->DetectGrouping()) << "already grouped";
    auto confirmed = circularWith(vtAngles, {0, 20, 40});
    confirmed->SetGroupingConfirmed(true);
    EXPECT_FALSE(confirmed->DetectGrouping());
    EXPECT_EQ(confirmed->GroupWidth(), 0);
}

TEST_F(TAziCircularTest, CompassWidthFollowsThePointsPresent)
{
    TAziCompass c("c");
    for (const char* name : {"N", "E", "S", "W"})
        c.AppendText(name);
    EXPECT_EQ(c.GetGroupWidth(), 90);
    c.AppendText("NE");
    EXPECT_EQ(c.GetGroupWidth(), 45);
    c.AppendText("NNE");
    EXPECT_EQ(c.GetGroupWidth(), 22.5);
    EXPECT_EQ(c.GroupWidth(), 22.5) << "the width is stored";
    EXPECT_EQ(c.GetGroupCount(), 16);
    EXPECT_TRUE(c.IsGrouped());
}

TEST_F(TAziCircularTest, GroupCountAndNormalisation)
{
    TAziAngles a("a");
    EXPECT_EQ(a.GetGroupCount(), 0);
    a.SetGroupWidth(10);
    EXPECT_EQ(a.GetGroupCount(), 36);
    TAziAxial x("x");
    x.SetGroupWidth(10);
    EXPECT_EQ(x.GetGroupCount(), 18);
    TAziDOW d("d");
    EXPECT_EQ(d.GetGroupCount(), 7);

    struct Case {
        double in, out;
    };
    // 360/50 = 7.2 rounds to 7; 360/7.5 = 48 divides evenly; 360/100 = 3.6 rounds to 4.
    const Case cases[] = {{0, 0}, {10, 10}, {7.5, 7.5}, {50, 360.0 / 7}, {100, 90}, {22.5, 22.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TAziCircular::NormaliseGroupWidth(c.in), c.out) << c.in;
}

TEST_F(TAziCircularTest, FitsGroupWidthChecksConsecutiveCases)
{
    struct Case {
        std::vector<double> values;
        double w;
        bool fits;
    };
    const Case cases[] = {
        {{0, 20, 10, 350}, 10, true},
        {{0, 20, 15}, 10, false},
        {{0, MissingValue, 15}, 10, true},  // pairs with a missing case are skipped
        {{5}, 10, true},                    // fewer than two cases
        {{0, 3}, 0, true},                  // width 0 always fits
        {{DayToAngle(1), DayToAngle(4), DayToAngle(2)}, 360.0 / 7, true},
    };
    for (const Case& c : cases) {
        auto v = circularWith(vtAngles, c.values);
        EXPECT_EQ(v->FitsGroupWidth(c.w), c.fits) << c.w;
        v->SetGroupWidth(c.w);
        EXPECT_EQ(v->FitsGroupWidth(-1), c.fits) << "current width " << c.w;
    }
}

TEST_F(TAziCircularTest, WeekAnglesDependOnTheWeeksInTheData)
{
    // Week 1 lies at the middle of the first of 52 or 53 equal sectors.
    TAziWOY w("w");
    w.SetDat(1, 1);
    EXPECT_EQ(w.WeeksInData(), 52);
    EXPECT_NEAR(w.GetAngle(1), 360.0 / 52 / 2, 1E-12);  // 3.4615...
    w.SetDat(2, 53);
    EXPECT_EQ(w.WeeksInData(), 53);
    EXPECT_NEAR(w.GetAngle(1), 360.0 / 53 / 2, 1E-12);  // 3.396...
    w.SetDat(2, 52);
    EXPECT_EQ(w.WeeksInData(), 52) << "the count follows every write";
    w.Values().Set(2, 53);
    EXPECT_EQ(w.WeeksInData(), 53) << "and writes through the storage";
    w.SetMissing(3);
    EXPECT_EQ(w.GetAngle(3), MissingValue);
    w.SetDat(4, 0);
    EXPECT_NEAR(w.GetAngle(4), WeekToAngle(53, 53), 1E-12) << "week 0 wraps to the last week";

    w.SetAngle(5, WeekToAngle(10, 53));
    EXPECT_EQ(w.GetDat(5), 10);
}

TEST_F(TAziCircularTest, DayOfYearAnglesDependOnTheDaysInTheData)
{
    TAziDOY d("d");
    d.SetDat(1, 1);
    EXPECT_EQ(d.DaysInData(), 365);
    EXPECT_NEAR(d.GetAngle(1), 360.0 / 365 / 2, 1E-12);
    d.SetDat(2, 366);
    EXPECT_EQ(d.DaysInData(), 366);
    EXPECT_NEAR(d.GetAngle(1), 360.0 / 366 / 2, 1E-12);
    d.SetAngle(3, YearDayToAngle(100, 366));
    EXPECT_EQ(d.GetDat(3), 100);
}

TEST_F(TAziCircularTest, OtherCircularTypesStoreTheirAngle)
{
    auto v = circularWith(vtTime, {187.5});
    EXPECT_EQ(v->GetAngle(1), 187.5);
    v->SetAngle(2, 90);
    EXPECT_EQ(v->GetDat(2), 90);
}
