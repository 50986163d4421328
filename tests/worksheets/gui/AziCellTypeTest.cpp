/*
 * Checks how the worksheet turns each variable type into a spreadsheet cell type, and how one case
 * of a variable is written into a grid cell. Each test builds a TTestSheet inside
 * WorksheetFixture. CellTypeOf gives the cell type expected for a variable type, and for subgroups
 * it also takes the variable so its labels can become list items. FillCell writes a case into the
 * grid, and the cell's type must then equal what CellTypeOf returns for the same variable.
 */
#include "model/AziText.h"
#include "model/TAziGroup.h"
#include "model/VariableFactory.h"
#include "worksheets/gui/TestSheet.h"

namespace {

using AziCellTypeTest = WorksheetFixture;

TEST_F(AziCellTypeTest, CellTypePerVariableType)
{
    // One row per variable type. min and max are checked against Min/Max for Number kinds and
    // against IntMin/IntMax for Integer kinds. items counts the blank first entry, so day of week
    // gives 8: seven names plus the blank.
    struct Case {
        TAziVarType type;
        TCellKind kind;
        double min, max;  // number and integer ranges; 0 when not checked
        int items;        // list items (a leading empty one included)
    };
    const Case cases[] = {
        {vtAngles, TCellKind::Number, 0, 360, 0},
        {vtAxial, TCellKind::Number, 0, 360, 0},
        {vtTime, TCellKind::Time, 0, 0, 0},
        {vtDayOfWeek, TCellKind::List, 0, 0, 8},
        {vtMonthOfYear, TCellKind::List, 0, 0, 13},
        {vtWeekOfYear, TCellKind::Integer, 1, 53, 0},
        {vtDayOfYear, TCellKind::Integer, 1, 366, 0},
        {vtCompass, TCellKind::List, 0, 0, 17},
        {vtDate, TCellKind::Date, 0, 0, 0},
        {vtLinear, TCellKind::Number, -1e306, 1e306, 0},
        {vtLabel, TCellKind::Text, 0, 0, 0},
    };
    TTestSheet sheet(QStringLiteral("TTypeSheet"));
    // Set before the loop so every Number kind can be checked for exactly 2 decimals.
    sheet.SetDecimals(2);
    for (const Case& c : cases) {
        const TSpreadCellType t = sheet.CellTypeOf(c.type);
        EXPECT_EQ(t.Kind, c.kind) << int(c.type);
        if (c.kind == TCellKind::Number) {
            EXPECT_EQ(t.Decimals, 2) << int(c.type);
            EXPECT_EQ(t.Min, c.min) << int(c.type);
            EXPECT_EQ(t.Max, c.max) << int(c.type);
            EXPECT_FALSE(t.Separators);
        }
        if (c.kind == TCellKind::Integer) {
            EXPECT_EQ(t.IntMin, c.min) << int(c.type);
            EXPECT_EQ(t.IntMax, c.max) << int(c.type);
        }
        if (c.kind == TCellKind::List) {
            // ASSERT rather than EXPECT, because the front() call on the next line needs a
            // non-empty list.
            ASSERT_EQ(t.Items.size(), c.items) << int(c.type);
            EXPECT_EQ(t.Items.front(), QString()) << int(c.type);
            // The list shows every item at once, the blank one included.
            EXPECT_EQ(t.VisibleItems, c.items) << int(c.type);
        }
    }
    EXPECT_EQ(sheet.CellTypeOf(vtLabel).MaxLength, 255);
    // Index 0 holds the blank, so index 1 is the first day and index 12 of the 13 month items is
    // the twelfth month.
    EXPECT_EQ(sheet.CellTypeOf(vtDayOfWeek).Items[1], LongDayName(1));
    EXPECT_EQ(sheet.CellTypeOf(vtMonthOfYear).Items[12], LongMonthName(12));
    // ShowSeconds follows the sheet's setting at the time of the call, so a cell type fetched
    // after SetShowSeconds(true) has it set.
    EXPECT_FALSE(sheet.CellTypeOf(vtTime).ShowSeconds);
    sheet.SetShowSeconds(true);
    EXPECT_TRUE(sheet.CellTypeOf(vtTime).ShowSeconds);
}

TEST_F(AziCellTypeTest, VariableTypeListHasTheTwelveNames)
{
    // Needs no sheet. Its twelve names include Subgroup, which the per-type table above leaves
    // out.
    const TSpreadCellType t = TAziSpreadForm::VarTypeListType();
    EXPECT_EQ(t.Kind, TCellKind::List);
    EXPECT_EQ(t.Items.join('\t'),
              "Angles\tAxial\tTime\tDay of week\tMonth of year\tWeek of year\tDay of "
              "year\tCompass Direction\tDate\tLinear\tLabel\tSubgroup");
    EXPECT_EQ(t.VisibleItems, 12);
}

TEST_F(AziCellTypeTest, SubgroupListIsEditableWithTheLabels)
{
    auto group = CreateVariable(vtSubgroup, QStringLiteral("site"));
    group->SetText(1, QStringLiteral("North"));
    group->SetText(2, QStringLiteral("A label that is much longer than forty characters in all"));
    TTestSheet sheet(QStringLiteral("TGroupSheet"));
    // The group variable is passed so its labels become the list items: the blank entry plus the
    // two labels gives 3.
    const TSpreadCellType t = sheet.CellTypeOf(vtSubgroup, group.get());
    EXPECT_TRUE(t.EditableList);
    ASSERT_EQ(t.Items.size(), 3);
    EXPECT_EQ(t.Items[1], "North");
    EXPECT_EQ(t.Items[2].size(), 40);
}

// Each variable's first case shown in a cell: the grid shows the value in
// the cell type of the variable.
TEST_F(AziCellTypeTest, CellsFilledFromVariables)
{
    // A nullptr in shown or value skips that check for the row. Every row still needs non-empty
    // text.
    struct Case {
        TAziVarType type;
        const char* input;  // the variable's own text form
        const char* shown;  // the grid's text
        const char* value;  // the grid's unformatted value
    };
    // Numbers appear with three decimals here, since this sheet never calls SetDecimals, so 45.5
    // shows as "45.500". List kinds keep the item index as their value, so Wednesday and March
    // both give "3". Time and date values are digit runs, such as "063015" for 06:30:15.
    const Case cases[] = {
        {vtAngles, "45.5", "45.500", "45.5"},      {vtAxial, "170", "170.000", "170"},
        {vtLinear, "-12.25", "-12.250", "-12.25"}, {vtDayOfWeek, "Wednesday", "Wednesday", "3"},
        {vtMonthOfYear, "March", "March", "3"},    {vtWeekOfYear, "12", "12", "12"},
        {vtDayOfYear, "200", "200", "200"},        {vtCompass, "NE", "NE", nullptr},
        {vtTime, "06:30:15", nullptr, "063015"},   {vtDate, "4/3/2005", nullptr, "04032005"},
        {vtLabel, "site A", "site A", "site A"},   {vtSubgroup, "East", "East", "1"},
    };
    TTestSheet sheet(QStringLiteral("TFillSheet"));
    for (const Case& c : cases) {
        // Case 1 holds the input and case 2 is missing, so case 9 lies past the last case.
        auto var = CreateVariable(c.type, QString());
        var->SetText(1, QString::fromLatin1(c.input));
        var->SetMissing(2);
        // Writes case 1 of the variable into cell (1, 1). The cell also takes the variable's cell
        // type.
        sheet.FillCell(sheet.grid, 1, 1, *var, 1);
        EXPECT_EQ(sheet.grid->CellType(1, 1), sheet.CellTypeOf(c.type, var.get())) << c.input;
        if (c.shown) {
            EXPECT_EQ(sheet.grid->GetText(1, 1), c.shown) << c.input;
        }
        if (c.value) {
            EXPECT_EQ(sheet.grid->GetValue(1, 1), c.value) << c.input;
        }
        EXPECT_FALSE(sheet.grid->GetText(1, 1).isEmpty()) << c.input;
        // A missing case and a case past the last clear the cell.
        for (int i : {2, 9}) {
            // The cell is refilled with case 1 first, so it holds text. An empty cell after the
            // second call then proves that the call cleared it.
            sheet.FillCell(sheet.grid, 1, 1, *var, 1);
            sheet.FillCell(sheet.grid, 1, 1, *var, i);
            EXPECT_TRUE(sheet.grid->GetText(1, 1).isEmpty()) << c.input << " case " << i;
        }
    }
}

}  // namespace
