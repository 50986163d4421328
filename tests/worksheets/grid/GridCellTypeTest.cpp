/*
 * Tests typed grid cells. Typed text is parsed against a cell type into a stored form, and that
 * stored form is turned into display text under a locale and into an unformatted value. Values are
 * also read back in their own fixed forms. A table covers text length, integer and number ranges,
 * thousands separators, dates, times and lists under a fixed en_US locale. Other tests cover
 * German decimal commas and the grid's own text, value, type and size operations, including which
 * of a column type and a cell type wins.
 */
#include <gtest/gtest.h>

#include "worksheets/grid/SpreadCellText.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/grid/TPylSpreadModel.h"

namespace {

// One typed text and its expected result; shown and value are only compared when the parse
// succeeds.
struct TTypedCase {
    const char* name;
    TSpreadCellType type;
    QString typed;
    TSpreadEditError error;
    QString shown;  // text after a successful parse
    QString value;  // unformatted value after a successful parse
};

// Fixed locales keep results independent of the machine's regional settings.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

class TypedCell : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(TypedCell, TypedTextIsCheckedAgainstType)
{
    const TTypedCase& c = GetParam();
    const TCellParse parsed = ParseCellText(c.type, c.typed, kUs);
    EXPECT_EQ(parsed.Error, c.error);
    if (parsed.ok()) {
        EXPECT_EQ(StoredToText(c.type, parsed.Stored, kUs), c.shown);
        EXPECT_EQ(StoredToValue(c.type, parsed.Stored), c.value);
    }
}

// Items are tab-separated after a leading tab; as the tests show, an item's value is its 1-based
// position (Monday 1, Wednesday 3), and 9 is refused.
const auto kDays = TSpreadCellType::ListType("\tMonday\tTuesday\tWednesday", 8);

// Values keep what was typed, while text is formatted: 12.34567 with three decimals shows as
// 12.346, dates give MMDDYYYY (3/14/2021 gives 03142021), and times give HHMMSS, with
// TimeWithoutSeconds keeping the 30 seconds it does not show. Empty text is accepted for any type
// and clears the cell. Typed text that is too long is refused here, whereas a programmatic SetText
// cuts it.
const TTypedCase kCases[] = {
    {"TextWithinLength", TSpreadCellType::TextType(5), "abcde", eeNone, "abcde", "abcde"},
    {"TextTooLong", TSpreadCellType::TextType(5), "abcdef", eeTooLong, "", ""},
    {"EmptyTextClears", TSpreadCellType::IntegerType(1, 53), "", eeNone, "", ""},
    {"IntegerInRange", TSpreadCellType::IntegerType(1, 53), "53", eeNone, "53", "53"},
    {"IntegerAboveRange", TSpreadCellType::IntegerType(1, 53), "54", eeIntegerRange, "", ""},
    {"IntegerBelowRange", TSpreadCellType::IntegerType(1, 366), "0", eeIntegerRange, "", ""},
    {"IntegerNotANumber", TSpreadCellType::IntegerType(1, 53), "1.5", eeInvalid, "", ""},
    {"NumberRoundedForDisplay", TSpreadCellType::NumberType(3, 0, 360), "12.34567", eeNone,
     "12.346", "12.34567"},
    {"NumberUpperBoundIncluded", TSpreadCellType::NumberType(1, 0, 360), "360", eeNone, "360.0",
     "360"},
    {"NumberOutOfRange", TSpreadCellType::NumberType(1, 0, 360), "360.5", eeNumberRange, "", ""},
    {"NumberNotReadable", TSpreadCellType::NumberType(1, 0, 360), "north", eeInvalid, "", ""},
    {"NumberWithSeparators", TSpreadCellType::NumberType(2, -1e306, 1e306, true), "1234.5", eeNone,
     "1,234.50", "1234.5"},
    {"NumberWithoutSeparators", TSpreadCellType::NumberType(2), "1234.5", eeNone, "1234.50",
     "1234.5"},
    {"DateRegional", TSpreadCellType::DateType(), "3/14/2021", eeNone, "3/14/2021", "03142021"},
    {"DateTwoDigitYear", TSpreadCellType::DateType(), "3/14/21", eeNone, "3/14/2021", "03142021"},
    {"DateIso", TSpreadCellType::DateType(), "2021-03-14", eeNone, "3/14/2021", "03142021"},
    {"DateImpossible", TSpreadCellType::DateType(), "2/30/2021", eeInvalid, "", ""},
    {"DateWords", TSpreadCellType::DateType(), "March 14th", eeInvalid, "", ""},
    {"Time24Hour", TSpreadCellType::TimeType(true), "18:05:09", eeNone, "18:05:09", "180509"},
    {"TimeAmPm", TSpreadCellType::TimeType(true), "6:05 PM", eeNone, "18:05:00", "180500"},
    {"TimeWithoutSeconds", TSpreadCellType::TimeType(false), "6:05:30", eeNone, "06:05", "060530"},
    {"TimeOutOfDay", TSpreadCellType::TimeType(true), "25:00", eeInvalid, "", ""},
    {"ListExactItemAnyCase", kDays, "tuesday", eeNone, "Tuesday", "2"},
    {"ListTypingSelectsMatch", kDays, "W", eeNone, "Wednesday", "3"},
    {"ListUnknownItem", kDays, "Sunday", eeInvalid, "", ""},
    {"EditableListKeepsFreeText", TSpreadCellType::ListType("\tA\tB", 3, true), "New group", eeNone,
     "New group", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedCell, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored form is written with a dot whatever the locale, and only the display uses the German
// comma and the type's two decimals.
TEST(TypedCellRegional, DecimalCommaIsReadAndShown)
{
    const auto type = TSpreadCellType::NumberType(2, 0, 360);
    const TCellParse parsed = ParseCellText(type, "12,5", kGerman);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.Stored, "12.5");
    EXPECT_EQ(StoredToText(type, parsed.Stored, kGerman), "12,50");
}

// Dates are only read as MMDDYYYY, so 20201231 fails; 2.25 shown with one decimal rounds to 2.3.
TEST(TypedCellValue, ValuesUseTheirOwnForms)
{
    struct TValueCase {
        TSpreadCellType type;
        QString value, shown;
        bool ok;
    } cases[] = {
        {TSpreadCellType::NumberType(1), "2.25", "2.3", true},
        {TSpreadCellType::DateType(), "12312020", "12/31/2020", true},
        {TSpreadCellType::DateType(), "20201231", "", false},  // not MMDDYYYY
        {TSpreadCellType::TimeType(true), "060000", "06:00:00", true},
        {kDays, "1", "Monday", true},
        {kDays, "9", "", false},
    };
    for (const TValueCase& c : cases) {
        const TCellParse parsed = ParseCellValue(c.type, c.value, kUs);
        EXPECT_EQ(parsed.ok(), c.ok) << c.value.toStdString();
        if (c.ok) {
            EXPECT_EQ(StoredToText(c.type, parsed.Stored, kUs), c.shown) << c.value.toStdString();
        }
    }
}

// The grid's own text and value operations follow the cell type, and a new
// type re-reads what the cell holds.
TEST(GridCells, TextAndValueThroughTheGrid)
{
    TPylSpreadDLL grid;
    grid.Model()->SetLocale(kUs);
    // Arguments are column then row; row 0 and column 0 hold the headers, and row -1 addresses a
    // whole column.
    grid.SetCellType(2, 3, TSpreadCellType::NumberType(2, 0, 360));
    EXPECT_TRUE(grid.SetText(2, 3, "45.678"));
    EXPECT_EQ(grid.GetText(2, 3), "45.68");
    EXPECT_EQ(grid.GetValue(2, 3), "45.678");
    // 400 lies outside 0..360, so SetText returns false and the cell ends up empty rather than
    // keeping 45.678.
    EXPECT_FALSE(grid.SetText(2, 3, "400"));  // refused text clears the cell
    EXPECT_EQ(grid.GetText(2, 3), "");

    // A column type applies to its cells; a later cell type wins over it.
    grid.SetCellType(4, -1, TSpreadCellType::TimeType(false));
    grid.SetCellType(4, 7, TSpreadCellType::IntegerType(1, 7));
    EXPECT_EQ(grid.CellType(4, 6).Kind, TCellKind::Time);
    EXPECT_EQ(grid.CellType(4, 7).Kind, TCellKind::Integer);
    // ... and a later column type wins over an earlier cell type.
    grid.SetCellType(4, -1, TSpreadCellType::DateType());
    // Whichever of the column type and the cell type was set last applies to the cell.
    EXPECT_EQ(grid.CellType(4, 7).Kind, TCellKind::Date);

    // SetValue takes the value form, MMDDYYYY, and GetText formats it for en_US.
    EXPECT_TRUE(grid.SetValue(4, 8, "07041976"));
    EXPECT_EQ(grid.GetText(4, 8), "7/4/1976");

    // Text too long for a programmatic set is cut to the maximum length.
    grid.SetCellType(1, 1, TSpreadCellType::TextType(4));
    EXPECT_TRUE(grid.SetText(1, 1, "abcdef"));
    EXPECT_EQ(grid.GetText(1, 1), "abcd");

    // Headers: explicit captions, otherwise letters and numbers.
    EXPECT_EQ(grid.GetText(28, 0), "AB");
    EXPECT_EQ(grid.GetText(0, 12), "12");
    grid.SetText(0, 1, "Type");
    EXPECT_EQ(grid.GetText(0, 1), "Type");

    // Clear data keeps the type; clear removes it too.
    grid.SetText(4, 8, "1/2/2000");
    grid.ClearData(4, 8);
    EXPECT_EQ(grid.GetText(4, 8), "");
    EXPECT_EQ(grid.CellType(4, 8).Kind, TCellKind::Date);
    // Clearing the whole column also drops its types, and the cell falls back to Text.
    grid.Clear(4, -1);
    EXPECT_EQ(grid.CellType(4, 8).Kind, TCellKind::Text);
}

TEST(GridCells, MaximumRowsAndColumnsLimitTheSheet)
{
    TPylSpreadDLL grid;
    // With three columns and ten rows, cell (3, 10) is the last one usable; column 4 and row 11
    // are refused.
    grid.SetMaxCols(3);
    grid.SetMaxRows(10);
    EXPECT_TRUE(grid.SetText(3, 10, "x"));
    EXPECT_FALSE(grid.SetText(4, 1, "x"));
    EXPECT_FALSE(grid.SetText(1, 11, "x"));
    grid.SetMaxRows(5);
    EXPECT_EQ(grid.Model()->rowCount(), 5);
    grid.SetMaxRows(10);
    // Shrinking to five rows discards rows 6 to 10, and growing again brings back empty rows.
    EXPECT_EQ(grid.GetText(3, 10), "");  // dropped with the rows
}

}  // namespace
