#include <memory>
#include <new>

#include "TAzi2DatFixture.h"
#include "model/ModelErrors.h"
#include "model/TAziAngles.h"
#include "model/TAziFloat.h"
#include "model/TAziTempGroup.h"
#include "shell/core/TProcStack.h"

// ---- Variables and cases ------------------------------------------------------------

using DataSetVariablesTest = DataSetTest;

TEST_F(DataSetVariablesTest, CaseCountIsZeroWithoutVariablesAndRaisesWhenOutOfStep)
{
    EXPECT_EQ(data.GetCaseCount(), 0);
    Build({{vtAngles, "A", {"1", "2", "3", "4", "5"}}, {vtAngles, "B", {"1", "2", "3", "4", "5"}}});
    EXPECT_EQ(data.GetCaseCount(), 5);
    EXPECT_EQ(data.LastCaseCount(), 5);
    data.GetVariable(2)->SetText(6, "6");
    try {
        data.GetCaseCount();
        FAIL() << "5 and 6 observations must raise";
    } catch (const EAziDataNotSynced& e) {
        EXPECT_EQ(e.message(), "Variables do not all have the same number of observations");
    }
}

TEST_F(DataSetVariablesTest, AddVariableCreatesKnownTypesAndPlacesThem)
{
    struct Case {
        int type;
        bool created;
    };
    const Case cases[] = {{0, false}, {13, false}, {-1, false}, {1, true},
                          {9, true},  {11, true},  {12, true}};
    for (const Case& c : cases) {
        TAzi2Dat d;
        TAziVariable* v = d.AddVariable(c.type);
        EXPECT_EQ(v != nullptr, c.created) << "type " << c.type;
        if (v) {
            EXPECT_EQ(v->VarType(), c.type);
            EXPECT_EQ(v->Name(), AziTypeName(c.type)) << "an empty name gives the type name";
            EXPECT_EQ(v->Capacity(), 20);
            EXPECT_EQ(d.GetVariable(1), v);
        }
        EXPECT_EQ(d.GetVariable(0), nullptr) << "entry 0 is none";
        EXPECT_EQ(d.GetVariable(2), nullptr);
    }

    struct Placement {
        int at;
        QStringList names;
    };
    const Placement placements[] = {
        {-1, {"A", "B", "C", "new"}}, {1, {"new", "A", "B", "C"}}, {3, {"A", "B", "new", "C"}},
        {4, {"A", "B", "C", "new"}},  {9, {"A", "B", "C", "new"}},
    };
    for (const Placement& p : placements) {
        TAzi2Dat d;
        Build(d, {{vtAngles, "A", {}}, {vtAngles, "B", {}}, {vtAngles, "C", {}}});
        d.AddVariable(vtLinear, "new", p.at);
        QStringList names;
        for (int i = 1; i <= d.GetVarCount(); ++i) {
            names << d.GetVarName(i);
        }
        EXPECT_EQ(names, p.names) << "at " << p.at;
    }
}

TEST_F(DataSetVariablesTest, AddVariablesSizesEachNewVariableToTheCasesAllMissing)
{
    Build({{vtLinear, "L", {"1", "2", "3"}}});
    data.AddVariables(vtAngles, 1, 2);
    ASSERT_EQ(data.GetVarCount(), 3);
    EXPECT_EQ(Names(), QStringList({"Angles", "Angles", "L"}));
    EXPECT_EQ(Cells(1), QStringList({".", ".", "."}));
    EXPECT_EQ(Cells(2), QStringList({".", ".", "."}));
    EXPECT_EQ(data.GetCaseCount(), 3);
}

// The subgrouping keeps pointing at the variable it was derived from while
// variables come and go around it.
TEST_F(DataSetVariablesTest, SubgroupingFollowsItsSourceThroughVariableChanges)
{
    struct Case {
        const char* what;
        std::function<void(TAzi2Dat&)> change;
        bool kept;
        int sourceIndex;
    };
    const Case cases[] = {
        {"insert before", [](TAzi2Dat& d) { d.AddVariable(vtLinear, "x", 1); }, true, 3},
        {"insert after", [](TAzi2Dat& d) { d.AddVariable(vtLinear, "x", 3); }, true, 2},
        {"append", [](TAzi2Dat& d) { d.AddVariable(vtLinear, "x", -1); }, true, 2},
        {"delete before", [](TAzi2Dat& d) { d.DeleteVariables(1, 1); }, true, 1},
        {"delete after", [](TAzi2Dat& d) { d.DeleteVariables(3, 1); }, true, 2},
        {"delete the source", [](TAzi2Dat& d) { d.DeleteVariables(2, 1); }, false, 0},
        {"delete a run with it", [](TAzi2Dat& d) { d.DeleteVariables(1, 2); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAzi2Dat d;
        Build(
            d,
            {{vtAngles, "A", {"1", "2"}}, {vtLabel, "G", {"x", "y"}}, {vtAngles, "C", {"3", "4"}}});
        TAziVariable* g = d.GetVariable(2);
        d.SetSubgroupingVar(g);
        ASSERT_NE(d.SubgroupingVar(), nullptr);
        c.change(d);
        EXPECT_EQ(d.SubgroupingVar() != nullptr, c.kept);
        if (c.kept) {
            EXPECT_EQ(d.SubgroupingVar()->SourceIndex(), c.sourceIndex);
            EXPECT_EQ(d.SubgroupingSource(), g);
        }
    }
}

TEST_F(DataSetVariablesTest, DeletingAVariableClearsThePairChoicesPointingAtIt)
{
    Build({{vtAngles, "A", {"1"}}, {vtLinear, "B", {"2"}}, {vtLinear, "C", {"3"}}});
    data.SetPairVariable1(data.GetVariable(2));
    data.SetPairVariable2(data.GetVariable(3));
    data.DeleteVariables(2, 1);
    EXPECT_EQ(data.PairVariable1(), nullptr);
    EXPECT_EQ(data.PairVariable2(), data.GetVariable(2));
}

TEST_F(DataSetVariablesTest, SetSizeAddsAnglesAndCasesOrRemovesThemFromTheEnd)
{
    struct Case {
        int cases, vars;
        QStringList names;
        QStringList first;
    };
    const Case cases[] = {
        {4, 3, {"L", "S", "Angles"}, {"1", "2", ".", "."}},
        {1, 1, {"L"}, {"1"}},
        {0, 2, {"L", "S"}, {}},
        {2, 2, {"L", "S"}, {"1", "2"}},
    };
    for (const Case& c : cases) {
        TAzi2Dat d;
        Build(d, {{vtLinear, "L", {"1", "2"}}, {vtLabel, "S", {"a", "b"}}});
        d.SetSize(c.cases, c.vars);
        QStringList names;
        for (int i = 1; i <= d.GetVarCount(); ++i) {
            names << d.GetVarName(i);
        }
        EXPECT_EQ(names, c.names) << c.cases << " x " << c.vars;
        EXPECT_EQ(d.GetCaseCount(), c.cases);
        EXPECT_EQ(Cells(d.GetVariable(1)), c.first);
        if (d.GetVarCount() == 3) {
            EXPECT_EQ(Cells(d.GetVariable(3)), QStringList({".", ".", ".", "."}));
        }
    }
}

// ---- Rows ---------------------------------------------------------------------------

using DataSetRowsTest = DataSetTest;

TEST_F(DataSetRowsTest, InsertAndDeleteRowsMoveEveryVariableAndTheSubgroups)
{
    struct Case {
        const char* what;
        bool insert;
        int at, n;
        QStringList angles, labels;
    };
    const Case cases[] = {
        {"append two", true, 4, 2, {"10", "20", "30", ".", "."}, {"a", "b", "a", ".", "."}},
        {"insert at the top", true, 1, 1, {".", "10", "20", "30"}, {".", "a", "b", "a"}},
        {"insert in the middle",
         true,
         2,
         2,
         {"10", ".", ".", "20", "30"},
         {"a", ".", ".", "b", "a"}},
        {"insert at 0 goes before case 1",
         true,
         0,
         1,
         {".", "10", "20", "30"},
         {".", "a", "b", "a"}},
        {"insert none", true, 2, 0, {"10", "20", "30"}, {"a", "b", "a"}},
        {"delete the first", false, 1, 1, {"20", "30"}, {"b", "a"}},
        {"delete in the middle", false, 2, 1, {"10", "30"}, {"a", "a"}},
        {"delete past the end", false, 2, 10, {"10"}, {"a"}},
        {"delete at cases + 1", false, 4, 1, {"10", "20", "30"}, {"a", "b", "a"}},
        {"delete at 0 deletes nothing", false, 0, 2, {"10", "20", "30"}, {"a", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAzi2Dat d;
        Build(d, {{vtAngles, "A", {"10", "20", "30"}}, {vtLabel, "S", {"a", "b", "a"}}});
        d.SetSubgroupingVar(d.GetVariable(2));
        if (c.insert) {
            d.InsertRows(c.at, c.n);
        } else {
            d.DeleteRows(c.at, c.n);
        }
        EXPECT_EQ(Cells(d.GetVariable(1)), c.angles);
        EXPECT_EQ(Cells(d.GetVariable(2)), c.labels);
        ASSERT_NE(d.SubgroupingVar(), nullptr);
        EXPECT_EQ(Cells(d.SubgroupingVar()), c.labels) << "the subgroups move with the cases";
        EXPECT_EQ(d.SubgroupingVar()->SourceIndex(), 2);
        EXPECT_EQ(d.GetVariable(1)->Name(), "A") << "the copies keep the names";
    }
}

TEST_F(DataSetRowsTest, RowIndexOutsideZeroToCasesPlusOneRaisesRangeError)
{
    Build({{vtAngles, "A", {"10", "20", "30"}}});
    struct Case {
        bool insert;
        int at;
        const char* message;
    };
    const Case cases[] = {
        {true, 5, "Matrix row index out of range (index is 5, max is 3)"},
        {true, -1, "Matrix row index out of range (index is -1, max is 3)"},
        {false, -1, "Matrix row index out of range (index is -1, max is 3)"},
        {false, 5, "Matrix row index out of range (index is 5, max is 3)"},
    };
    for (const Case& c : cases) {
        try {
            c.insert ? data.InsertRows(c.at, 1) : data.DeleteRows(c.at, 1);
            ADD_FAILURE() << "index " << c.at << " must raise";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(Cells(1), QStringList({"10", "20", "30"}));
    }
}

TEST_F(DataSetRowsTest, ThePairChoicesFollowTheCopiedVariables)
{
    Build({{vtAngles, "A", {"10"}}, {vtLinear, "B", {"2"}}});
    data.SetPairVariable1(data.GetVariable(1));
    data.SetPairVariable2(data.GetVariable(2));
    data.InsertRows(1, 1);
    EXPECT_EQ(data.PairVariable1(), data.GetVariable(1));
    EXPECT_EQ(data.PairVariable2(), data.GetVariable(2));
}

namespace {

// A Linear variable whose row operations fail on demand, recording the
// procedure name current at the time.
class FailingFloat : public TAziFloat {
public:
    static inline bool fail = false;
    static inline QString procedure;

    explicit FailingFloat(const QString& name = QString(), int capacity = 20)
        : TAziFloat(name, capacity)
    {
    }
    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override
    {
        return std::make_unique<FailingFloat>(name, capacity);
    }
    QString ClassName() const override { return QStringLiteral("FailingFloat"); }
    void InsertValues(int at, int n) override
    {
        procedure = ProcStack().Current();
        if (fail) {
            throw std::bad_alloc();
        }
        TAziFloat::InsertValues(at, n);
    }
    void DeleteValues(int at, int n) override
    {
        procedure = ProcStack().Current();
        if (fail) {
            throw std::bad_alloc();
        }
        TAziFloat::DeleteValues(at, n);
    }
};

}  // namespace

TEST_F(DataSetRowsTest, AFailingCopyLeavesTheDataUnchangedAndPassesTheFailureOn)
{
    Build({{vtAngles, "A", {"10", "20", "30"}}});
    auto f = std::make_unique<FailingFloat>("F");
    for (int i = 1; i <= 3; ++i) {
        f->SetDat(i, i);
    }
    data.InsertVariable(std::move(f));
    const TAziVariable* before1 = data.GetVariable(1);

    struct Case {
        bool insert;
        const char* procedure;
    };
    for (const Case c : {Case{true, "Data.InsertRows"}, Case{false, "Data.DeleteRows"}}) {
        FailingFloat::fail = true;
        EXPECT_THROW(c.insert ? data.InsertRows(2, 1) : data.DeleteRows(2, 1), std::bad_alloc);
        FailingFloat::fail = false;
        EXPECT_EQ(FailingFloat::procedure, c.procedure) << "the operation is traced by name";
        EXPECT_EQ(data.GetVariable(1), before1) << "the old variables stay in place";
        EXPECT_EQ(Cells(1), QStringList({"10", "20", "30"}));
        EXPECT_EQ(Cells(2), QStringList({"1", "2", "3"}));
    }
    data.InsertRows(2, 1);
    EXPECT_EQ(Cells(2), QStringList({"1", ".", "2", "3"}))
        << "the copy is of the same class, made through its virtual constructor";
}

// ---- Modified counter, Assign, blocks -------------------------------------------------

using DataSetStateTest = DataSetTest;

TEST_F(DataSetStateTest, ModifiedCounterGoesUpAndDownAndUpClearsPrepared)
{
    Build({{vtAngles, "A", {"10"}}});
    data.Prepare();
    ASSERT_TRUE(data.Prepared());
    EXPECT_FALSE(data.IsModified());
    data.ChangeModified(true);
    EXPECT_FALSE(data.Prepared());
    data.ChangeModified(true);
    EXPECT_EQ(data.ModifiedCount(), 2);
    data.Prepare();
    data.ChangeModified(false);
    EXPECT_TRUE(data.Prepared()) << "undo steps do not clear Prepared";
    data.ChangeModified(false);
    EXPECT_FALSE(data.IsModified()) << "undoing back to the saved state is unmodified";
    data.ChangeModified(false);
    EXPECT_TRUE(data.IsModified()) << "undoing past the saved state is a modification";
    data.ClearModified();
    EXPECT_FALSE(data.IsModified());
}

TEST_F(DataSetStateTest, AssignCopiesFieldsAndVariablesButNoLock)
{
    TAzi2Dat source;
    Build(source, {{vtAngles, "A", {"10", "20"}}, {vtLabel, "S", {"x", "."}}});
    source.SetTitle("Winds");
    source.SetReadOnly(true);
    source.ChangeModified(true);
    Build({{vtAngles, "old", {"1", "2", "3"}}});

    data.Assign(source);
    EXPECT_EQ(data.Title(), "Winds");
    EXPECT_TRUE(data.ReadOnly());
    EXPECT_EQ(data.ModifiedCount(), 1);
    EXPECT_EQ(data.LockHandle(), 0);
    EXPECT_EQ(Names(), QStringList({"A", "S"}));
    EXPECT_EQ(Cells(1), QStringList({"10", "20"}));
    EXPECT_EQ(Cells(2), QStringList({"x", "."}));
}

TEST_F(DataSetStateTest, CopyBlockToAndPasteBlockFromRestoreCells)
{
    Build({{vtAngles, "A", {"10", "20", "30"}},
           {vtLabel, "S", {"a", "b", "c"}},
           {vtLinear, "L", {"1", "2", "3"}}});
    struct Case {
        const char* what;
        int firstVar, lastVar, firstRow, lastRow;
        QStringList names;
        QStringList first;
    };
    const Case cases[] = {
        {"whole variables", 1, 2, 0, 0, {"A", "S"}, {"10", "20", "30"}},
        {"a block", 1, 2, 2, 3, {"A", "S"}, {"20", "30"}},
        {"rows past the end are skipped", 2, 3, 3, 9, {"S", "L"}, {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAzi2Dat block;
        data.CopyBlockTo(block, c.firstVar, c.lastVar, c.firstRow, c.lastRow);
        QStringList names;
        for (int i = 1; i <= block.GetVarCount(); ++i) {
            names << block.GetVarName(i);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Cells(block.GetVariable(1)), c.first);
    }

    // Undoing an edit of rows 2..3: the saved block goes back over the cells.
    TAzi2Dat saved;
    data.CopyBlockTo(saved, 1, 2, 2, 3);
    data.GetVariable(1)->SetText(2, "99");
    data.GetVariable(2)->SetMissing(3);
    data.PasteBlockFrom(saved, 1, 2);
    EXPECT_EQ(Cells(1), QStringList({"10", "20", "30"}));
    EXPECT_EQ(Cells(2), QStringList({"a", "b", "c"}));

    // Undoing a row deletion: the rows are inserted again and refilled.
    TAzi2Dat rows;
    data.CopyBlockTo(rows, 1, 3, 2, 2);
    data.DeleteRows(2, 1);
    data.PasteBlockFrom(rows, -1, 2);
    EXPECT_EQ(Cells(1), QStringList({"10", "20", "30"}));
    EXPECT_EQ(Cells(3), QStringList({"1", "2", "3"}));

    // Undoing a column deletion: the variables come back at their place.
    TAzi2Dat column;
    data.CopyBlockTo(column, 2, 2, 0, 0);
    data.DeleteVariables(2, 1);
    data.PasteBlockFrom(column, 2, 0);
    EXPECT_EQ(Names(), QStringList({"A", "S", "L"}));
    EXPECT_EQ(Cells(2), QStringList({"a", "b", "c"}));
}

TEST_F(DataSetStateTest, ChangeVarTypeReplacesTheVariableInPlace)
{
    Build({{vtLinear, "L", {"-90", "45"}}, {vtAngles, "A", {"1", "2"}}});
    data.SetPairVariable1(data.GetVariable(1));
    data.ChangeVarType(1, vtAngles, -1, false, false);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtAngles);
    EXPECT_EQ(data.GetVariable(1)->Name(), "L");
    EXPECT_EQ(Cells(1), QStringList({"270", "45"}));
    EXPECT_EQ(data.PairVariable1(), data.GetVariable(1)) << "the pair choice follows";
}

TEST_F(DataSetStateTest, ConstructorWithATypeMakesOneVariable)
{
    TAzi2Dat d(vtTime, 50, "Night");
    ASSERT_EQ(d.GetVarCount(), 1);
    EXPECT_EQ(d.GetVarName(1), "Time");
    EXPECT_EQ(d.GetVariable(1)->Capacity(), 50);
    EXPECT_EQ(d.Title(), "Night");
    EXPECT_EQ(d.GetCaseCount(), 0);
}
