#include <QBuffer>
#include <functional>

#include "VariableTestFixture.h"
#include "model/AziConstants.h"
#include "model/ModelErrors.h"
#include "model/TAziAngles.h"
#include "model/TAziAxial.h"
#include "model/TAziCompass.h"
#include "model/TAziDOW.h"
#include "model/TAziDOY.h"
#include "model/TAziDate.h"
#include "model/TAziFloat.h"
#include "model/TAziGroup.h"
#include "model/TAziLabel.h"
#include "model/TAziMOY.h"
#include "model/TAziTempGroup.h"
#include "model/TAziTime.h"
#include "model/TAziWOY.h"
#include "model/THugeLongIntArray.h"
#include "model/VariableFactory.h"

using TAziVariableTest = VariableTest;

// ---- Creation ------------------------------------------------------------------

TEST_F(TAziVariableTest, CreationByTypeCodeGivesTheClassAndDefaults)
{
    struct Case {
        int code;
        const char* className;
        bool circular, axial;
        double width;
        bool confirmed;
    };
    const Case cases[] = {
        {1, "TAziAngles", true, false, 0, false},  {2, "TAziAxial", true, true, 0, false},
        {3, "TAziTime", true, false, 0, false},    {4, "TAziDOW", true, false, 360.0 / 7.0, true},
        {5, "TAziMOY", true, false, 30, true},     {6, "TAziWOY", true, false, 0, true},
        {7, "TAziDOY", true, false, 0, true},      {8, "TAziCompass", true, false, 0, true},
        {9, "TAziDate", false, false, 0, false},   {10, "TAziFloat", false, false, 0, false},
        {11, "TAziLabel", false, false, 0, false}, {12, "TAziGroup", false, false, 0, false},
    };
    for (const Case& c : cases) {
        const auto v = CreateVariable(c.code, QString(), 20);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->ClassName(), c.className);
        EXPECT_EQ(v->VarType(), c.code);
        EXPECT_EQ(v->Name(), AziTypeName(c.code)) << "an empty name gives the type name";
        EXPECT_EQ(v->GetTypeName(), AziTypeName(c.code));
        EXPECT_EQ(v->Count(), 0);
        EXPECT_EQ(v->Capacity(), 20);
        EXPECT_TRUE(v->Selected());
        EXPECT_EQ(v->IsCircular(), c.circular);
        for (int i = 1; i <= 20; ++i)
            ASSERT_TRUE(v->IsEmpty(i) && !v->IsMissing(i)) << c.className << " cell " << i;
        if (c.circular) {
            const auto* circ = dynamic_cast<const TAziCircular*>(v.get());
            ASSERT_TRUE(circ);
            EXPECT_EQ(circ->Axial(), c.axial) << c.className;
            EXPECT_EQ(circ->GroupWidth(), c.width) << c.className;
            EXPECT_EQ(circ->GroupingConfirmed(), c.confirmed) << c.className;
        }
        // Cloning by class name gives the same class.
        const auto clone = CreateVariableByClassName(v->ClassName(), "New", 5);
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->ClassName(), v->ClassName());
        EXPECT_EQ(clone->Name(), "New");
        EXPECT_EQ(clone->Capacity(), 5);
    }
}

TEST_F(TAziVariableTest, UnknownCodesAndAbstractClassesAreRefused)
{
    for (int code : {0, 13, -1, 255}) {
        try {
            CreateVariable(code, "x");
            ADD_FAILURE() << "code " << code;
        } catch (const EAziUnknownVariableType& e) {
            EXPECT_EQ(e.message(), "An unknown variable type has been encountered.");
        }
    }
    EXPECT_FALSE(CreateVariableByClassName("TAziVariable", "x"));
    EXPECT_FALSE(CreateVariableByClassName("TAziCircular", "x"));
    EXPECT_FALSE(CreateVariableByClassName("TNothing", "x"));
    const auto temp = CreateVariableByClassName("TAziTempGroup", "x");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->VarType(), vtSubgroup);
}

TEST_F(TAziVariableTest, DecimalsStartFromTheDataEditorSetting)
{
    EXPECT_EQ(TAziFloat("a").Decimals(), 3) << "default without a setting";
    IniFile().WriteInteger("WindowsInfo", "TDataEditor_Deci", 5);
    EXPECT_EQ(TAziFloat("b").Decimals(), 5);
    IniFile().DeleteKey("WindowsInfo", "TDataEditor_Deci");
}

TEST_F(TAziVariableTest, NamesHaveTheirDoubleQuotesReplaced)
{
    TAziFloat v("say \"hi\"");
    EXPECT_EQ(v.Name(), "say 'hi'");
    v.SetName("\"x\"");
    EXPECT_EQ(v.Name(), "'x'");
}

// ---- Growth and gap filling ----------------------------------------------------

TEST_F(TAziVariableTest, WritingBeyondCountFillsTheGapWithMissing)
{
    TAziFloat v("x", 20);
    v.SetDat(10, 5.0);
    EXPECT_EQ(v.Count(), 10);
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(v.IsMissing(i)) << i;
    EXPECT_FALSE(v.IsMissing(10));
    for (int i = 11; i <= v.Capacity(); ++i)
        EXPECT_TRUE(v.IsEmpty(i)) << i;
    EXPECT_EQ(v.LastValueIndex(), 10);
    EXPECT_TRUE(v.HasMissing());
    EXPECT_FALSE(v.IsAllMissing());
    v.Pack();
    EXPECT_EQ(v.Count(), 1);
    EXPECT_EQ(v.GetDat(1), 5.0);
    EXPECT_TRUE(v.IsEmpty(2));
}

TEST_F(TAziVariableTest, StorageGrowsByTheStepRule)
{
    struct Case {
        int capacity;
        std::vector<int> steps;  // capacities after each write at the current capacity
    };
    const Case cases[] = {{20, {36, 52, 68, 85, 106}}, {1, {5, 9, 25, 41}}, {64, {80, 100}}};
    for (const Case& c : cases) {
        TAziFloat v("x", c.capacity);
        for (int expected : c.steps) {
            const int cap = v.Capacity();
            v.SetDat(cap, 1.0);  // an index equal to the capacity grows it
            EXPECT_EQ(v.Capacity(), expected) << "from " << cap;
            EXPECT_TRUE(v.IsEmpty(v.Capacity())) << "new cells are empty";
        }
    }
}

TEST_F(TAziVariableTest, EveryStorageKindFillsGapsWithItsMissingMarker)
{
    TAziGroup g("g", 2);
    g.SetText(4, "a");
    EXPECT_EQ(g.Count(), 4);
    EXPECT_EQ(g.GetCode(1), MissingInt);
    EXPECT_EQ(g.GetCode(3), MissingInt);
    EXPECT_EQ(g.GetCode(4), 0);
    EXPECT_EQ(g.GetCode(5), EmptyInt);

    TAziLabel l("l", 2);
    l.SetText(3, "z");
    EXPECT_EQ(l.Values().Get(1), MissingLabel);
    EXPECT_EQ(l.Values().Get(2), MissingLabel);
    EXPECT_EQ(l.GetText(3), "z");
    EXPECT_EQ(l.Values().Get(l.Capacity()), EmptyLabel);
}

TEST_F(TAziVariableTest, AFarWriteKeepsGrowingUntilTheCellExists)
{
    TAziFloat v("x", 1);
    v.SetDat(1000, 2.0);
    EXPECT_GT(v.Capacity(), 1000);
    EXPECT_EQ(v.Count(), 1000);
    EXPECT_EQ(v.GetDat(1000), 2.0);
    EXPECT_THROW(v.SetDat(0, 1.0), EAziError);
}

TEST_F(TAziVariableTest, SetEmptyKeepsCountAndEmptyCellsDoNotCountAsValues)
{
    TAziFloat v("x");
    v.SetDat(3, 1.0);
    v.SetEmpty(2);
    EXPECT_EQ(v.Count(), 3);
    EXPECT_TRUE(v.IsEmpty(2));
    EXPECT_FALSE(v.IsMissing(2));
    v.SetMissing(3);
    EXPECT_TRUE(v.IsAllMissing());
    EXPECT_EQ(v.LastValueIndex(), 0);
}

TEST_F(TAziVariableTest, MissingIntAsDoubleCountsAsMissing)
{
    TAziFloat v("x");
    v.SetDat(1, 2147483646.0);
    EXPECT_TRUE(v.IsMissing(1));
    v.SetDat(2, 2147483645.0);
    EXPECT_FALSE(v.IsMissing(2)) << "EmptyInt read into a double is an ordinary number";
}

TEST_F(TAziVariableTest, SetCapacityMarksNewCellsByTheCountArgument)
{
    TAziFloat v("x", 2);
    v.SetDat(1, 7.0);
    v.SetCapacity(5, -1);
    EXPECT_EQ(v.Count(), 1);
    EXPECT_TRUE(v.IsEmpty(5));
    v.SetCapacity(8, 8);
    EXPECT_EQ(v.Count(), 8);
    EXPECT_TRUE(v.IsEmpty(5)) << "cells that existed keep their marker";
    EXPECT_TRUE(v.IsMissing(6));
    EXPECT_TRUE(v.IsMissing(8));
    v.SetCapacity(3, -1);
    EXPECT_EQ(v.Count(), 3) << "shrinking below Count cuts Count too";
    EXPECT_EQ(v.GetDat(1), 7.0);
}

TEST_F(TAziVariableTest, InsertAndDeleteValuesShiftCells)
{
    struct Case {
        const char* what;
        std::function<void(TAziVariable&)> op;
        std::vector<QString> texts;
    };
    const Case cases[] = {
        {"insert two before case 2",
         [](TAziVariable& v) { v.InsertValues(2, 2); },
         {"a", "", "", "b", "c"}},
        {"insert at the end", [](TAziVariable& v) { v.InsertValues(4, 1); }, {"a", "b", "c", ""}},
        {"insert beyond Count+1 does nothing",
         [](TAziVariable& v) { v.InsertValues(6, 1); },
         {"a", "b", "c"}},
        {"delete one", [](TAziVariable& v) { v.DeleteValues(2, 1); }, {"a", "c"}},
        {"delete past the end", [](TAziVariable& v) { v.DeleteValues(2, 9); }, {"a"}},
        {"clear a value", [](TAziVariable& v) { v.ClearValue(3); }, {"a", "b", ""}},
        {"clear all", [](TAziVariable& v) { v.ClearAll(); }, {"", "", ""}},
    };
    for (const Case& c : cases) {
        for (int type : {vtLinear, vtLabel, vtSubgroup}) {
            auto v = CreateVariable(type, "v", 3);
            v->AppendText("a");
            v->AppendText("b");
            v->AppendText("c");
            if (type == vtLinear) {
                // Numbers stand for the letters in the Linear variable.
                for (int i = 1; i <= 3; ++i)
                    v->SetAsFloat(i, i);
            }
            c.op(*v);
            ASSERT_EQ(v->Count(), static_cast<int>(c.texts.size())) << c.what << " type " << type;
            for (int i = 1; i <= v->Count(); ++i) {
                QString expected = c.texts[static_cast<size_t>(i - 1)];
                if (type == vtLinear && !expected.isEmpty())
                    expected = QString::number(expected[0].unicode() - 'a' + 1) + ".000";
                EXPECT_EQ(v->GetText(i), expected) << c.what << " type " << type << " case " << i;
                EXPECT_EQ(v->IsMissing(i), expected.isEmpty()) << c.what << " case " << i;
            }
        }
    }
}

TEST_F(TAziVariableTest, AppendReturnsTheNewIndex)
{
    TAziFloat f("f");
    EXPECT_EQ(f.AppendFloat(1.5), 1);
    EXPECT_EQ(f.AppendInteger(4), 2);
    EXPECT_EQ(f.GetDat(2), 4.0);
    TAziLabel l("l");
    EXPECT_EQ(l.AppendText("x"), 1);
    EXPECT_EQ(l.AppendText(""), 2);
    EXPECT_TRUE(l.IsMissing(2));
}

// ---- Access as other kinds -----------------------------------------------------

TEST_F(TAziVariableTest, InvalidAccessRaisesWithTheKindNamed)
{
    TAziFloat lin("Len");
    TAziLabel lab("Lab");
    TAziGroup grp("Grp");
    TAziAngles ang("Ang");
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { ang.GetAsBoolean(1); },
         "An invalid attempt was made to access the variable 'Ang' as a boolean variable"},
        {[&] { lin.SetAsBoolean(1, true); },
         "An invalid attempt was made to access the variable 'Len' as a boolean variable"},
        {[&] { lin.GetAsDateTime(1); },
         "An invalid attempt was made to access the variable 'Len' as a date/time variable"},
        {[&] { lab.SetAsDateTime(1, 0.5); },
         "An invalid attempt was made to access the variable 'Lab' as a date/time variable"},
        {[&] { grp.GetAsDateTime(1); },
         "An invalid attempt was made to access the variable 'Grp' as a date/time variable"},
    };
    for (const auto& [call, text] : cases) {
        try {
            call();
            ADD_FAILURE() << text.toStdString();
        } catch (const EAziInvalidVarAccess& e) {
            EXPECT_EQ(e.message(), text);
        }
    }
}

TEST_F(TAziVariableTest, DateTimeAccessOfCircularAndDateVariables)
{
    TAziTime t("t");
    t.SetAsDateTime(1, 38000.75);  // a full date-time: only the time of day counts
    EXPECT_DOUBLE_EQ(t.GetDat(1), 270.0);
    EXPECT_DOUBLE_EQ(t.GetAsDateTime(1), 0.75);
    TAziDate d("d");
    d.SetAsDateTime(1, 38000.75);
    EXPECT_EQ(d.GetAsDateTime(1), 38000.75);
}

TEST_F(TAziVariableTest, NumbersOfTextKinds)
{
    TAziGroup g("g");
    g.SetText(1, "North");
    g.SetText(2, "12");
    g.SetMissing(3);
    EXPECT_EQ(g.GetAsFloat(1), NotNumberValue);
    EXPECT_EQ(g.GetAsFloat(2), 12.0);
    EXPECT_EQ(g.GetAsFloat(3), MissingValue);
    EXPECT_EQ(g.GetAsInteger(2), 1) << "a subgroup's integer is its code";

    TAziLabel l("l");
    l.SetText(1, "abc");
    l.SetText(2, "42");
    l.SetAsFloat(3, 2.5);
    l.SetAsInteger(4, -7);
    EXPECT_EQ(l.GetAsFloat(1), NotNumberValue);
    EXPECT_EQ(l.GetAsInteger(1), EmptyInt);
    EXPECT_EQ(l.GetAsInteger(2), 42);
    EXPECT_EQ(l.GetText(3), "2.5");
    EXPECT_EQ(l.GetText(4), "-7");
    EXPECT_EQ(l.GetAsVariant(2).toString(), "42");
}

TEST_F(TAziVariableTest, IntegersOfNumericKinds)
{
    TAziDOW dow("d");
    dow.SetAsInteger(1, 3);
    EXPECT_EQ(dow.GetAsInteger(1), 3);
    TAziMOY moy("m");
    moy.SetAsInteger(1, 12);
    EXPECT_EQ(moy.GetDat(1), 345.0);
    EXPECT_EQ(moy.GetAsInteger(1), 12);
    TAziCompass c("c");
    c.SetAsInteger(1, 5);
    EXPECT_EQ(c.GetDat(1), 90.0);
    EXPECT_EQ(c.GetAsInteger(1), 5);
    TAziFloat f("f");
    f.SetDat(1, 2.5);
    f.SetDat(2, 3.5);
    EXPECT_EQ(f.GetAsInteger(1), 2) << "rounded with halves to even";
    EXPECT_EQ(f.GetAsInteger(2), 4);
    f.SetMissing(3);
    EXPECT_EQ(f.GetAsInteger(3), MissingInt);
}

TEST_F(TAziVariableTest, MinAndMaxSkipMarkers)
{
    TAziFloat f("f");
    EXPECT_EQ(f.MaxValue(), -3.4E38);
    EXPECT_EQ(f.MinValue(), 3.4E38);
    f.SetDat(2, -4.0);
    f.SetDat(4, 9.0);
    EXPECT_EQ(f.MaxValue(), 9.0);
    EXPECT_EQ(f.MinValue(), -4.0);
}

TEST_F(TAziVariableTest, MaxTextLengthOverAllCases)
{
    TAziLabel l("l");
    l.SetText(1, "ab");
    l.SetText(2, "abcd");
    l.SetMissing(3);
    EXPECT_EQ(l.MaxTextLength(), 4);
}

// ---- Subgroup labels -----------------------------------------------------------

TEST_F(TAziVariableTest, SubgroupTextsFindOrAppendLabels)
{
    TAziGroup g("g");
    g.SetText(1, "Red");
    g.SetText(2, "red");  // letter case ignored: same label
    g.SetText(3, "say \"x\"");
    g.SetText(4, "");
    EXPECT_EQ(g.Labels(), (QStringList{"Red", "say 'x'"}));
    EXPECT_EQ(g.GetCode(2), 0);
    EXPECT_EQ(g.GetText(2), "Red");
    EXPECT_TRUE(g.IsMissing(4));
    EXPECT_EQ(g.GetLabel(5), "");
    EXPECT_EQ(g.GetLabel(-1), "");
    g.Labels() << "Red";
    EXPECT_EQ(g.FindLabel("Red"), 2) << "the last equal label";
    EXPECT_EQ(g.FindLabel("red"), -1);
}

TEST_F(TAziVariableTest, RemoveUnusedLabelsRenumbersTheCodes)
{
    TAziGroup g("g");
    g.Labels() = QStringList{"a", "b", "c", "d", "e"};
    const int codes[] = {4, 1, MissingInt, 4, 2};
    for (int i = 0; i < 5; ++i)
        g.SetCode(i + 1, codes[i]);
    g.RemoveUnusedLabels();
    EXPECT_EQ(g.Labels(), (QStringList{"b", "c", "e"}));
    const int expected[] = {2, 0, MissingInt, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.GetCode(i + 1), expected[i]) << i + 1;
    EXPECT_EQ(g.GetText(1), "e");
}

TEST_F(TAziVariableTest, TempGroupFindsItsSourceThroughTheLookup)
{
    TAziAngles a("a"), b("b");
    std::vector<TAziVariable*> list = {&a, &b};
    TAziTempGroup::SetVariableLookup({[&] { return static_cast<int>(list.size()); },
                                      [&](int i) {
                                          return (i >= 1 && i <= static_cast<int>(list.size()))
                                                     ? list[i - 1]
                                                     : nullptr;
                                      }});
    TAziTempGroup t("t");
    t.SetSource(&b);
    EXPECT_EQ(t.SourceIndex(), 2);
    EXPECT_EQ(t.GetSource(), &b);
    t.SetSourceIndex(3);
    EXPECT_EQ(t.GetSource(), nullptr);
    TAziFloat other("o");
    t.SetSource(&other);
    EXPECT_EQ(t.SourceIndex(), 0);
    TAziTempGroup::SetVariableLookup({});
}

// ---- Sorting -------------------------------------------------------------------

TEST_F(TAziVariableTest, SortValuesKeepsMissingCellsLastAndInsideCount)
{
    TAziFloat f("f", 10);
    const double values[] = {3, MissingValue, 1, 2};
    for (int i = 0; i < 4; ++i)
        f.SetDat(i + 1, values[i]);
    f.SortValues();
    EXPECT_EQ(f.GetDat(1), 1.0);
    EXPECT_EQ(f.GetDat(3), 3.0);
    EXPECT_TRUE(f.IsMissing(4));
    EXPECT_TRUE(f.IsEmpty(5)) << "cells beyond Count stay empty";
}

TEST_F(TAziVariableTest, StableSortPermutationRearrangesAnotherVariable)
{
    TAziLabel key("k");
    TAziFloat other("o");
    const char* keys[] = {"b", "A", "B", "a"};
    for (int i = 0; i < 4; ++i) {
        key.SetText(i + 1, keys[i]);
        other.SetDat(i + 1, i + 1);
    }
    THugeLongIntArray perm;
    key.SortValues(1, key.Count(), &perm, true, true);
    EXPECT_EQ(key.GetText(1), "A");
    EXPECT_EQ(key.GetText(2), "a");
    EXPECT_EQ(key.GetText(3), "b");
    EXPECT_EQ(key.GetText(4), "B");
    other.ApplyPermutation(perm, 1, other.Count());
    EXPECT_EQ(other.GetDat(1), 2.0);
    EXPECT_EQ(other.GetDat(2), 4.0);
    EXPECT_EQ(other.GetDat(3), 1.0);
    EXPECT_EQ(other.GetDat(4), 3.0);
}
