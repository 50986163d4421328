#include "TAzi2DatFixture.h"
#include "model/TAziGroup.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TProcStack.h"
#include "shell/core/TStatusView.h"

#include <algorithm>
#include <functional>

// ---- Sort -----------------------------------------------------------------------------

using DataSetSortTest = DataSetTest;

TEST_F(DataSetSortTest, SortOrdersByTheKeyThenTheSecondKeyAndCarriesTheRows)
{
    // Rows (key, second, label): the label names each row's original position.
    const QStringList key = {"2", "1", ".", "2", "1", "2"};
    const QStringList second = {"30", "10", "5", "10", ".", "20"};
    const QStringList label = {"r1", "r2", "r3", "r4", "r5", "r6"};
    struct Case {
        const char* what;
        int key, secondKey;
        bool keyAsc, secondAsc;
        QStringList labels;
    };
    const Case cases[] = {
        {"key only, stable among equal keys",
         1,
         0,
         true,
         true,
         {"r2", "r5", "r1", "r4", "r6", "r3"}},
        {"key then second, missing last", 1, 2, true, true, {"r2", "r5", "r4", "r6", "r1", "r3"}},
        {"key descending, second ascending",
         1,
         2,
         false,
         true,
         {"r3", "r4", "r6", "r1", "r2", "r5"}},
        {"both descending", 1, 2, false, false, {"r3", "r1", "r6", "r4", "r5", "r2"}},
        {"by the labels, as text", 3, 0, false, true, {"r6", "r5", "r4", "r3", "r2", "r1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAzi2Dat d;
        Build(d, {{vtLinear, "K", key}, {vtAngles, "S", second}, {vtLabel, "L", label}});
        d.Sort(c.key, c.secondKey, -1, -1, c.keyAsc, c.secondAsc);
        EXPECT_EQ(Cells(d.GetVariable(3)), c.labels);
        // Every row stays whole.
        for (int i = 1; i <= 6; ++i) {
            const int row = d.GetVariable(3)->GetText(i).mid(1).toInt() - 1;
            EXPECT_EQ(Cells(d.GetVariable(1))[i - 1], key[row]);
            EXPECT_EQ(Cells(d.GetVariable(2))[i - 1], second[row]);
        }
    }
}

TEST_F(DataSetSortTest, SortRearrangesOnlyTheChosenVariables)
{
    Build({{vtLinear, "K", {"3", "1", "2"}},
           {vtLabel, "In", {"c", "a", "b"}},
           {vtLabel, "Out", {"x", "y", "z"}}});
    data.Sort(1, 0, 1, 2, true, true);
    EXPECT_EQ(Cells(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Cells(2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(Cells(3), QStringList({"x", "y", "z"}));
}

TEST_F(DataSetSortTest, SortIsStableOnLargeDataAndReleasesTheProgress)
{
    const int n = 20000;
    TAziVariable* k = data.AddVariable(vtLinear, "K");
    TAziVariable* s = data.AddVariable(vtLinear, "S");
    TAziVariable* id = data.AddVariable(vtLinear, "Id");
    for (int i = 1; i <= n; ++i) {
        k->SetAsFloat(i, (i * 7919) % 13);
        s->SetAsFloat(i, (i * 104729) % 101);
        id->SetAsFloat(i, i);
    }
    data.Sort(1, 2, -1, -1, true, true);
    for (int i = 2; i <= n; ++i) {
        const double k0 = k->GetAsFloat(i - 1), k1 = k->GetAsFloat(i);
        const double s0 = s->GetAsFloat(i - 1), s1 = s->GetAsFloat(i);
        ASSERT_TRUE(k0 < k1 || (k0 == k1 && (s0 < s1 || (s0 == s1 && id->GetAsFloat(i - 1) <
                                                                         id->GetAsFloat(i)))))
            << "case " << i;
    }
    EXPECT_EQ(StatusCtrls().StatusText(), "");
}

// ---- Layout changes ---------------------------------------------------------------------

using DataSetLayoutTest = DataSetTest;

TEST_F(DataSetLayoutTest, ConsolidateSamplesStacksTheColumnsWithTheirNames)
{
    Build({{vtAngles, "A", {"10", ".", "20"}}, {vtAngles, "B", {"30", ".", "."}}});
    data.ConsolidateSamples();
    EXPECT_EQ(Names(), QStringList({"Data", "Group"}));
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtAngles);
    EXPECT_EQ(data.GetVariable(2)->VarType(), vtSubgroup);
    EXPECT_EQ(Cells(1), QStringList({"10", "20", "30"}));
    EXPECT_EQ(Cells(2), QStringList({"A", "A", "B"}));
}

TEST_F(DataSetLayoutTest, ConsolidateSamplesKeepsLabelTexts)
{
    Build({{vtLabel, "P", {"red", "blue"}}, {vtLabel, "Q", {"green", "."}}});
    data.ConsolidateSamples();
    EXPECT_EQ(Cells(1), QStringList({"red", "blue", "green"}));
    EXPECT_EQ(Cells(2), QStringList({"P", "P", "Q"}));
}

TEST_F(DataSetLayoutTest, ConsolidateSamplesRefusesMixedTypesAndIgnoresOneColumn)
{
    Build({{vtAngles, "A", {"10"}}});
    data.ConsolidateSamples();
    EXPECT_EQ(Names(), QStringList({"A"}));

    Build({{vtTime, "T", {"."}}});
    EXPECT_THROW(data.ConsolidateSamples(), SilentAbort);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].kind, TScriptedMessages::kErrorWindow);
    EXPECT_EQ(messages.Records()[0].text,
              "To consolidate the data into subgrouping format all variables must be of the same "
              "type. This file has different types of data. Please convert all circular variables "
              "to the same type and remove all non-circular ones");
    EXPECT_EQ(Names(), QStringList({"A", "T"}));
}

TEST_F(DataSetLayoutTest, SeparateSubgroupsMakesOneColumnPerLabelPlusNoGroup)
{
    Build({{vtAngles, "Data", {"10", "20", "30"}}, {vtSubgroup, "Group", {"A", ".", "B"}}});
    data.SetSubgroupingVar(data.GetVariable(2));
    data.SeparateSubgroups();
    EXPECT_EQ(Names(), QStringList({"Data-A", "Data-B", "Data-No group"}));
    EXPECT_EQ(Cells(1), QStringList({"10"}));
    EXPECT_EQ(Cells(2), QStringList({"30"}));
    EXPECT_EQ(Cells(3), QStringList({"20"}));
    EXPECT_EQ(data.SubgroupingVar(), nullptr);
}

TEST_F(DataSetLayoutTest, SeparateSubgroupsPadsToTheLongestAndKeepsTexts)
{
    Build({{vtSubgroup, "G", {"x", "y", "x", "x"}},
           {vtLinear, "L", {"1", "2", ".", "4"}},
           {vtLabel, "N", {"a", "b", "c", "d"}}});
    data.SeparateSubgroups();
    EXPECT_EQ(Names(), QStringList({"L-x", "L-y", "N-x", "N-y"}));
    EXPECT_EQ(Cells(1), QStringList({"1", "4", "."}));
    EXPECT_EQ(Cells(2), QStringList({"2", ".", "."}));
    EXPECT_EQ(Cells(3), QStringList({"a", "c", "d"}));
    EXPECT_EQ(Cells(4), QStringList({"b", ".", "."}));
    EXPECT_EQ(data.GetCaseCount(), 3);
}

TEST_F(DataSetLayoutTest, SeparateSubgroupsWithoutASubgroupVariableDoesNothing)
{
    Build({{vtAngles, "A", {"1"}}, {vtLabel, "S", {"x"}}});
    data.SeparateSubgroups();
    EXPECT_EQ(Names(), QStringList({"A", "S"}));
}

// ---- Queries --------------------------------------------------------------------------

using DataSetQueryTest = DataSetTest;

TEST_F(DataSetQueryTest, EnablingQueriesFollowTheVariables)
{
    struct Case {
        const char* what;
        std::vector<ColumnSpec> columns;
        bool subgroup;
        bool correlate, several, compare, circLin, date, hasGroup, same, groupLayout;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, false, false, false, false, false, false, false, true, false},
        {"one angle",
         {{vtAngles, "A", {"1"}}},
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         true,
         false},
        {"angle and linear",
         {{vtAngles, "A", {"1"}}, {vtLinear, "L", {"1"}}},
         false,
         true,
         true,
         false,
         true,
         false,
         false,
         false,
         false},
        {"empty linear does not count",
         {{vtAngles, "A", {"1"}}, {vtLinear, "L", {"."}}},
         false,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         false},
        {"two angles",
         {{vtAngles, "A", {"1"}}, {vtAxial, "B", {"2"}}},
         false,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         false},
        {"angle with subgrouping",
         {{vtAngles, "A", {"1"}}, {vtSubgroup, "G", {"g"}}},
         true,
         false,
         true,
         true,
         false,
         false,
         true,
         false,
         true},
        {"subgroup layout",
         {{vtSubgroup, "G", {"g"}}, {vtTime, "T", {"01:00"}}, {vtTime, "U", {"02:00"}}},
         false,
         true,
         true,
         true,
         false,
         false,
         true,
         false,
         true},
        {"dates and labels",
         {{vtDate, "D", {"1/2/2020"}}, {vtDate, "E", {"1/3/2020"}}, {vtLabel, "S", {"s"}}},
         false,
         false,
         true,
         false,
         false,
         true,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAzi2Dat d;
        for (const ColumnSpec& col : c.columns) {
            Build(d, {col});
        }
        if (c.subgroup) {
            d.SetSubgroupingVar(d.GetVariable(2));
        }
        EXPECT_EQ(d.CanCorrelate(), c.correlate);
        EXPECT_EQ(d.HasSeveralVariables(), c.several);
        EXPECT_EQ(d.CanCompareSamples(), c.compare);
        EXPECT_EQ(d.CanCorrelateCircLin(), c.circLin);
        EXPECT_EQ(d.HasDateVariable(), c.date);
        EXPECT_EQ(d.HasSubgroupVariable(), c.hasGroup);
        EXPECT_EQ(d.AllSameType(), c.same);
        EXPECT_EQ(d.IsSubgroupLayout(), c.groupLayout);
    }
}

TEST_F(DataSetQueryTest, SummaryListsFileTitleCountsAndVariables)
{
    Build({{vtAngles, "Wind", {"1", "2"}}, {vtSubgroup, "Site", {"a", "b"}}});
    data.SetFileName("/tmp/w.azi");
    data.SetTitle("Winds 2004");
    EXPECT_EQ(
        data.GetSummary(),
        QStringList({"File: /tmp/w.azi", "Title: Winds 2004", "2 variables and 2 observations",
                     "Variables:", "  Wind - type Angles", "  Site - type Subgroup"}));
    data.SetSubgroupingVar(data.GetVariable(2));
    EXPECT_EQ(data.GetSummary()[2],
              "2 variables and 2 observations  subgrouped by variable \"Site\"");
    EXPECT_EQ(data.SummaryLines(), data.GetSummary());
    EXPECT_EQ(data.MaxNameLength(), 4);
}

// ---- Status line, progress and procedure names -------------------------------------------

namespace {

// Records each status text with the procedure name current when it was shown,
// and the highest gauge percentage.
class RecordingStatusView : public TStatusView {
public:
    struct TShown {
        QString text;
        QString procedure;
    };
    std::vector<TShown> shown;
    QString text;
    int maxGauge = 0;

    QString StatusText() const override { return text; }
    void SetStatusText(const QString& t) override
    {
        text = t;
        shown.push_back({t, ProcStack().Current()});
    }
    void SetGaugePercent(int p) override { maxGauge = std::max(maxGauge, p); }
    void SetAbortEnabled(bool) override {}
    void SetModifiedText(const QString&) override {}
    bool IsCursorOverAbort() const override { return false; }
    void SetHintsEnabled(bool) override {}
};

}  // namespace

TEST_F(DataSetSortTest, LongOperationsShowTheirStatusAndNameAndRunTheGaugeToTheEnd)
{
    struct Case {
        const char* status;
        const char* procedure;
        std::function<void(TAzi2Dat&)> run;
    };
    const Case cases[] = {
        {"Removing blank rows...", "Data.Prepare", [](TAzi2Dat& d) { d.Prepare(); }},
        {"Sorting...", "Data.Sort", [](TAzi2Dat& d) { d.Sort(1, 2, -1, -1, true, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        QStringList cells;
        for (int i = 1; i <= 20; ++i) {
            cells << (i % 3 ? QString::number(i % 7) : QStringLiteral("."));
        }
        TAzi2Dat d;
        Build(d, {{vtLinear, "A", cells}, {vtLinear, "B", cells}, {vtLinear, "C", cells}});
        RecordingStatusView view;
        StatusCtrls().SetView(&view);
        c.run(d);
        StatusCtrls().SetView(nullptr);
        const auto it = std::find_if(view.shown.begin(), view.shown.end(),
                                     [&](const auto& s) { return s.text == c.status; });
        ASSERT_NE(it, view.shown.end()) << "the status text is shown";
        EXPECT_EQ(it->procedure.toStdString(), c.procedure);
        EXPECT_EQ(view.text, "") << "the status text is taken back";
        EXPECT_EQ(view.maxGauge, 100);
    }
}
