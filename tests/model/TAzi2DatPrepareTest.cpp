#include "TAzi2DatFixture.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "model/TAziTempGroup.h"

// ---- Prepare --------------------------------------------------------------------------

using DataSetPrepareTest = DataSetTest;

TEST_F(DataSetPrepareTest, BlankCasesAreRemovedRunByRun)
{
    struct Case {
        const char* what;
        QStringList a, b;
        QStringList wantA, wantB;
    };
    const Case cases[] = {
        {"runs at top, middle and end",
         {".", "1", ".", ".", "2", "."},
         {".", ".", ".", ".", ".", "."},
         {"1", "2"},
         {".", "."}},
        {"all blank", {".", ".", "."}, {".", ".", "."}, {}, {}},
        {"a case with one value stays", {"1", ".", "."}, {".", "x", "."}, {"1", "."}, {".", "x"}},
        {"nothing blank", {"1", "2"}, {"x", "y"}, {"1", "2"}, {"x", "y"}},
        {"no cases", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAzi2Dat d;
        Build(d, {{vtLinear, "A", c.a}, {vtLabel, "B", c.b}});
        d.Prepare();
        EXPECT_EQ(Cells(d.GetVariable(1)), c.wantA);
        EXPECT_EQ(Cells(d.GetVariable(2)), c.wantB);
        EXPECT_EQ(d.GetCaseCount(), c.wantA.size());
        EXPECT_TRUE(d.Prepared());
    }
}

TEST_F(DataSetPrepareTest, PrepareRemovesUnusedLabelsSendsTheNoticeAndRunsOnce)
{
    Build({{vtSubgroup, "G", {"a", "b", "c"}}, {vtLinear, "L", {"1", "2", "3"}}});
    auto* g = static_cast<TAziGroup*>(data.GetVariable(1));
    g->SetMissing(2);
    data.Prepare();
    EXPECT_EQ(g->Labels(), QStringList({"a", "c"}));
    EXPECT_EQ(Cells(1), QStringList({"a", ".", "c"}));
    EXPECT_EQ(observer.dataChanged, 1);
    data.Prepare();
    EXPECT_EQ(observer.dataChanged, 1) << "a prepared data set is left alone";
    data.ChangeModified(true);
    data.Prepare();
    EXPECT_EQ(observer.dataChanged, 2);
}

TEST_F(DataSetPrepareTest, PrepareRebuildsTheSubgroupsAfterRemovingBlankCases)
{
    Build({{vtLabel, "S", {"x", ".", "y"}}, {vtLinear, "L", {"1", ".", "2"}}});
    data.SetSubgroupingVar(data.GetVariable(1));
    data.Prepare();
    ASSERT_NE(data.SubgroupingVar(), nullptr);
    EXPECT_EQ(Cells(data.SubgroupingVar()), QStringList({"x", "y"}));
}

// The grouped-data confirmation: Angles {0, 20, 40, 80} suggest a width of 20
// (the smallest neighbour difference, which divides 40); a width fits when
// every difference of consecutive cases (20, 20, 40) is a multiple of it.
TEST_F(DataSetPrepareTest, GroupedDataConfirmationSettlesTheWidth)
{
    struct Case {
        const char* what;
        bool ok, grouped;
        double width;
        int fitAnswer;  // answer to "do not appear to fit", mrNone when not asked
        double wantWidth;
        bool wantConfirmed, wantModified;
    };
    const Case cases[] = {
        {"OK ticked", true, true, 20, mrNone, 20, true, true},
        {"OK not ticked", true, false, 20, mrNone, 0, true, true},
        {"Cancel", false, true, 20, mrNone, 0, false, false},
        {"width 10 fits", true, true, 10, mrNone, 10, true, true},
        {"width 15 does not fit, Yes takes 20", true, true, 15, mrYes, 20, true, true},
        {"width 15 does not fit, No keeps 15", true, true, 15, mrNo, 15, true, true},
        {"width 25 becomes 360/14 and does not fit", true, true, 25, mrNo, 360.0 / 14.0, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedMessages msgs;
        SetMessageServices(&msgs);
        TScriptedDataServices svc;
        SetDataServices(&svc);
        TAzi2Dat d;
        Build(d, {{vtAngles, "Wind", {"0", "20", "40", "80"}}});
        svc.AnswerGrouped(c.ok, c.grouped, c.width);
        if (c.fitAnswer != mrNone) {
            msgs.Answer(c.fitAnswer);
        }
        d.Prepare();

        ASSERT_EQ(svc.GroupedRecords().size(), 1u);
        EXPECT_EQ(svc.GroupedRecords()[0].varName, "Wind");
        EXPECT_DOUBLE_EQ(svc.GroupedRecords()[0].suggestedWidth, 20);
        const auto* v = dynamic_cast<const TAziCircular*>(d.GetVariable(1));
        EXPECT_NEAR(v->GroupWidth(), c.wantWidth, 1e-12);
        EXPECT_EQ(v->GroupingConfirmed(), c.wantConfirmed);
        EXPECT_EQ(d.IsModified(), c.wantModified);
        if (c.fitAnswer != mrNone) {
            ASSERT_EQ(msgs.Records().size(), 1u);
            const double w = TAziCircular::NormaliseGroupWidth(c.width);
            EXPECT_EQ(msgs.Records()[0].text,
                      QString::asprintf("The data in variable \"Wind\" do not appear to fit the "
                                        "requested group width of %g. A value of 20 seems to be a "
                                        "better fit. \r\n\r\nChange the group width to 20?",
                                        w));
        } else {
            EXPECT_TRUE(msgs.Records().empty());
        }
        EXPECT_EQ(svc.PendingAnswers(), 0);
        SetMessageServices(&messages);
        SetDataServices(&services);
    }
}

TEST_F(DataSetPrepareTest, CancelledConfirmationIsAskedAgainAndSettledOneIsNot)
{
    Build({{vtTime, "T", {"00:00", "06:00", "12:00"}},
           {vtCompass, "C", {"N", "E", "S"}},
           {vtDayOfWeek, "D", {"Monday", "Friday", "Sunday"}},
           {vtAngles, "Cont", {"1", "2.5", "7"}}});
    services.AnswerGrouped(false);
    data.Prepare();
    ASSERT_EQ(services.GroupedRecords().size(), 1u) << "only Angles, Axial and Time are examined";
    EXPECT_EQ(services.GroupedRecords()[0].varName, "T");
    EXPECT_DOUBLE_EQ(services.GroupedRecords()[0].suggestedWidth, 90);

    data.ChangeModified(true);
    services.AnswerGrouped(true, true, 90);
    data.Prepare();
    EXPECT_EQ(services.GroupedRecords().size(), 2u) << "a cancelled question comes again";

    data.ChangeModified(true);
    data.Prepare();
    EXPECT_EQ(services.GroupedRecords().size(), 2u) << "a settled question does not";
}

// ---- Subgrouping ------------------------------------------------------------------------

using DataSetSubgroupingTest = DataSetTest;

TEST_F(DataSetSubgroupingTest, MoreThanTwentySubgroupsAsksFirst)
{
    struct Case {
        int labels;
        int answer;
        bool asked, kept;
    };
    const Case cases[] = {
        {20, mrNone, false, true},
        {21, mrYes, true, true},
        {21, mrNo, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        TScriptedMessages msgs;
        SetMessageServices(&msgs);
        TAzi2Dat d;
        RecordingObserver obs;
        d.AddObserver(&obs);
        QStringList cells;
        for (int i = 1; i <= c.labels; ++i) {
            cells << QStringLiteral("s%1").arg(i);
        }
        Build(d, {{vtLabel, "Site", cells}});
        if (c.answer != mrNone) {
            msgs.Answer(c.answer);
        }
        d.SetSubgroupingVar(d.GetVariable(1));

        ASSERT_EQ(msgs.Records().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(msgs.Records()[0].text,
                      "Using variable Site as a subgrouping variable will result in 21 "
                      "subgroups. Do you wish to continue?");
            EXPECT_EQ(msgs.Records()[0].buttons, mbYes | mbNo);
        }
        EXPECT_EQ(d.SubgroupingVar() != nullptr, c.kept);
        if (c.kept) {
            EXPECT_EQ(d.SubgroupingVar()->LabelCount(), c.labels);
            EXPECT_EQ(d.SubgroupingVar()->Name(), "Site");
        }
        ASSERT_FALSE(obs.fileNotices.empty());
        EXPECT_EQ(obs.fileNotices.back().param, 0);
        EXPECT_TRUE(d.IsModified());
        d.RemoveObserver(&obs);
        SetMessageServices(&messages);
    }
}

TEST_F(DataSetSubgroupingTest, SameVariableAgainOrNoVariableChangesNothing)
{
    Build({{vtLabel, "S", {"a"}}});
    data.SetSubgroupingVar(nullptr);
    EXPECT_EQ(data.SubgroupingVar(), nullptr);
    EXPECT_FALSE(data.IsModified());
    data.SetSubgroupingVar(data.GetVariable(1));
    const TAziTempGroup* g = data.SubgroupingVar();
    const int modified = data.ModifiedCount();
    data.SetSubgroupingVar(data.GetVariable(1));
    EXPECT_EQ(data.SubgroupingVar(), g);
    EXPECT_EQ(data.ModifiedCount(), modified);

    TAzi2Dat other;
    Build(other, {{vtLabel, "S", {"a"}}});
    data.SetSubgroupingVar(other.GetVariable(1));
    EXPECT_EQ(data.SubgroupingVar(), g) << "a variable of another data set is refused";
}

TEST_F(DataSetSubgroupingTest, ClearSubgroupingCountsAsAModificationAndTellsTheMainWindow)
{
    Build({{vtLabel, "S", {"a"}}});
    data.SetSubgroupingVar(data.GetVariable(1));
    data.ClearModified();
    observer.fileNotices.clear();
    data.ClearSubgrouping();
    EXPECT_EQ(data.SubgroupingVar(), nullptr);
    EXPECT_EQ(data.ModifiedCount(), 1);
    ASSERT_EQ(observer.fileNotices.size(), 1u);
    EXPECT_EQ(observer.fileNotices[0].param, 0);
}

// Dates summarised by day, month, week or day of the year. Expected labels and
// codes follow the calendar: 2024-03-15 is a Friday in ISO week 11, day 75 of
// a leap year; 2023-01-01 is a Sunday in ISO week 52 (of 2022), day 1;
// 2023-12-31 is a Sunday, ISO week 52, day 365.
TEST_F(DataSetSubgroupingTest, DateSummariesGiveFixedLabelsInCalendarOrder)
{
    const double d1 = EncodeDate(2024, 3, 15);
    const double d2 = EncodeDate(2023, 1, 1);
    const double d3 = EncodeDate(2023, 12, 31);
    struct Case {
        int grouping;
        int labelCount;
        QStringList firstLabels;
        QStringList cells;  // the labels of the cases d1, d2, missing, d3
    };
    const Case cases[] = {
        {1, 7, {"Monday", "Tuesday"}, {"Friday", "Sunday", ".", "Sunday"}},
        {2, 12, {"January", "February"}, {"March", "January", ".", "December"}},
        {3, 53, {"1", "2"}, {"11", "52", ".", "52"}},
        {4, 366, {"1", "2"}, {"75", "1", ".", "365"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grouping);
        TAzi2Dat d;
        Build(d, {{vtDate, "When", {}}});
        TAziVariable* v = d.GetVariable(1);
        v->SetAsDateTime(1, d1);
        v->SetAsDateTime(2, d2);
        v->SetMissing(3);
        v->SetAsDateTime(4, d3);
        if (c.labelCount > 20) {
            messages.Answer(mrYes);  // weeks and days make more than 20 subgroups
        }
        d.SetSubgroupingVar(v, c.grouping);
        EXPECT_EQ(messages.PendingAnswers(), 0);
        const TAziTempGroup* g = d.SubgroupingVar();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->LabelCount(), c.labelCount);
        EXPECT_EQ(g->Labels().mid(0, 2), c.firstLabels);
        EXPECT_EQ(g->DateGrouping(), c.grouping);
        EXPECT_EQ(Cells(g), c.cells);
    }
}

TEST_F(DataSetSubgroupingTest, MonthLabelsRunJanuaryToDecemberWhateverTheDateOrder)
{
    Build({{vtDate, "When", {}}});
    TAziVariable* v = data.GetVariable(1);
    const int months[] = {12, 3, 7, 1};
    for (int i = 0; i < 4; ++i) {
        v->SetAsDateTime(i + 1, EncodeDate(2020, months[i], 10));
    }
    data.SetSubgroupingVar(v, 2);
    QStringList expected;
    for (int m = 1; m <= 12; ++m) {
        expected << LongMonthName(m);
    }
    EXPECT_EQ(data.SubgroupingVar()->Labels(), expected);
    EXPECT_EQ(data.SubgroupingVar()->GetCode(1), 11);
    EXPECT_EQ(data.SubgroupingVar()->GetCode(4), 0);
}

TEST_F(DataSetSubgroupingTest, WithoutDateSummaryTheSourceIsConvertedToSubgroups)
{
    Build({{vtMonthOfYear, "M", {"March", "January", "."}}, {vtLabel, "S", {"b", "a", "b"}}});
    data.SetSubgroupingVar(data.GetVariable(2));
    EXPECT_EQ(data.SubgroupingVar()->Labels(), QStringList({"b", "a"})) << "order of appearance";
    data.SetSubgroupingVar(data.GetVariable(1), 2);
    EXPECT_EQ(data.SubgroupingVar()->LabelCount(), 12) << "month variables give the month names";
    EXPECT_EQ(Cells(data.SubgroupingVar()), QStringList({"March", "January", "."}));
}
