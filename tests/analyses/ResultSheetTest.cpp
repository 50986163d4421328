// The results sheet model: number format, cell kinds, footnote flags, growth, delimited export
// and column fitting.
#include <gtest/gtest.h>

#include <QLocale>

#include "analyses/ResultFormat.h"
#include "analyses/TResultSheet.h"
#include "model/AziConstants.h"

namespace {

class ResultSheetTest : public ::testing::Test {
protected:
    // Each test starts in US English so the expected decimal signs and date order do not depend on
    // the machine. One test switches to German on purpose.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(ResultSheetTest, NumberFormatFollowsTheMagnitudeAndProbabilityRules)
{
    // Expected texts worked by hand from the rule: plain rounding (ties to even) for 10^-d ..
    // 10^2d and zero, else d significant digits in exponent form.
    struct Case {
        double value;
        int decimals;
        bool probability;
        const char* text;
    } cases[] = {
        {0, 3, false, "0"},
        {0, 3, true, "< 1E-12"},
        {5e-13, 3, true, "< 1E-12"},
        {-5e-13, 3, true, "< 1E-12"},
        {0.5, 3, true, "0.5"},
        {123.4567, 3, false, "123.457"},
        {-45.25, 3, false, "-45.25"},
        {90, 3, false, "90"},
        {0.0625, 3, false, "0.062"},  // 62.5 rounds to the even 62
        {0.1875, 3, false, "0.188"},  // 187.5 rounds to the even 188
        {0.001, 3, false, "0.001"},   // lower bound included
        {1e6, 3, false, "1000000"},   // upper bound 10^2d included
        {0.0009, 3, false, "9.00E-4"},
        {0.0000123, 3, false, "1.23E-5"},
        {12345678, 3, false, "1.23E+7"},
        {1000001, 3, false, "1.00E+6"},
        {-0.0000123, 3, false, "-1.23E-5"},
        {1.5e-20, 3, false, "1.50E-20"},
        {0.0000123, 5, false, "0.00001"},
        {12345678, 5, false, "12345678"},
        {0.123456, 2, false, "0.12"},
        {20000, 2, false, "2.0E+4"},  // above 10^4: two significant digits
    };
    // A worked case: 1000001 is above 10^6 for d = 3, so it gets three significant digits,
    // 1.00E+6. 0.0000123 at d = 5 sits exactly on the lower bound 10^-5, so it is rounded plainly
    // to 0.00001. Zero prints "0" unless the probability flag is set, and then it reads "< 1E-12"
    // like tiny values of either sign.
    for (const Case& c : cases)
        EXPECT_EQ(FormatResultNumber(c.value, c.decimals, c.probability), QLatin1String(c.text))
            << c.value << " with " << c.decimals << " decimals";
}

TEST_F(ResultSheetTest, ProbabilityTextsOfTestResults)
{
    const struct {
        double p;
        const char* own;
        const char* text;
    } cases[] = {
        {2.5234e-4, "", "2.52E-4"},  // below 10^-3: exponent form, as the table writes it
        {0.04200, "", "0.042"},      // trailing zeros dropped
        {0, "", "< 1E-12"},
        {-999, "", "*****"},
        {-998, "", "-----"},
        {-1, "0.2 > p > 0.1", "0.2 > p > 0.1"},  // a range read from a table
        {-1, "ns", "ns"},
    };
    // The test expects -999 and -998 to map to the two marker texts, and -1 to return the caller's
    // own text unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(ProbabilityText(c.p, c.own, 3), QLatin1String(c.text)) << c.p;
}

TEST_F(ResultSheetTest, NumberFormatUsesTheRegionalDecimalSign)
{
    // German switches both the plain form and the exponent form to a comma. SetUp restores US
    // English before the next test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatResultNumber(0.5, 3), QStringLiteral("0,5"));
    EXPECT_EQ(FormatResultNumber(0.0000123, 3), QStringLiteral("1,23E-5"));
}

TEST_F(ResultSheetTest, CellKindsShowTheirValues)
{
    TResultSheet sheet;
    // Each WriteCell goes into the current row at the column given, so all six cells land in row
    // 1.
    sheet.WriteCell(1, "12.5", TSheetStyle::Plain, TSheetCellKind::Angle);
    sheet.WriteCell(2, "060000", TSheetStyle::Plain, TSheetCellKind::Time);
    sheet.WriteCell(3, "04032005", TSheetStyle::Plain, TSheetCellKind::Date);
    sheet.WriteCell(4, "1.23E+7", TSheetStyle::Plain, TSheetCellKind::Number);
    sheet.WriteCell(5, "1.23E-5", TSheetStyle::Plain, TSheetCellKind::Number);
    sheet.WriteCell(6, "0.5", TSheetStyle::Plain, TSheetCellKind::Number);

    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("12.5\u00B0"));
    EXPECT_EQ(sheet.Cell(1, 1)->Kind, TSheetCellKind::Angle);
    EXPECT_EQ(sheet.Text(2, 1), QStringLiteral("06:00:00"));
    EXPECT_EQ(sheet.Cell(2, 1)->Value, QStringLiteral("060000"));
    // "04032005" reads as 4/3/2005, month first, in the US locale set by SetUp.
    EXPECT_EQ(sheet.Text(3, 1), QStringLiteral("4/3/2005"));
    // A positive exponent makes a number cell; every other number text a text cell.
    EXPECT_EQ(sheet.Cell(4, 1)->Kind, TSheetCellKind::Number);
    EXPECT_EQ(sheet.Cell(5, 1)->Kind, TSheetCellKind::Text);
    EXPECT_EQ(sheet.Cell(6, 1)->Kind, TSheetCellKind::Text);

    // A third constructor argument of false drops the seconds: 063015 shows as 06:30.
    TResultSheet noSeconds(TResultSheet::kStatistics, 3, false);
    noSeconds.WriteCell(1, "063015", TSheetStyle::Plain, TSheetCellKind::Time);
    EXPECT_EQ(noSeconds.Text(1, 1), QStringLiteral("06:30"));
}

TEST_F(ResultSheetTest, ValuesAreWrittenByVariableTypeAndMarkersRaiseFootnotes)
{
    TResultSheet sheet(TResultSheet::kStatistics, 3);
    EXPECT_FALSE(sheet.ResultsAdded());
    // 359.99951 rounds to 360.000 at 3 decimals, which shows as 360°.
    sheet.WriteValue(1, vtAngles, false, 359.99951);
    // For a time variable, 90° is a quarter of 24 hours, so it shows as 06:00:00.
    sheet.WriteValue(2, vtTime, false, 90);
    sheet.WriteValue(3, vtLinear, false, 0);
    sheet.WriteValue(4, vtUnknown, false, 0);
    sheet.WriteValue(5, vtCompass, false, 22.5);
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("360\u00B0"));
    EXPECT_EQ(sheet.Text(2, 1), QStringLiteral("06:00:00"));
    EXPECT_EQ(sheet.Text(3, 1), QStringLiteral("< 1E-12"));
    EXPECT_EQ(sheet.Text(4, 1), QStringLiteral("0"));
    EXPECT_EQ(sheet.Text(5, 1), QStringLiteral("22.5\u00B0"));
    EXPECT_FALSE(sheet.CannotCalcWritten());
    EXPECT_FALSE(sheet.GroupedWritten());

    // The -999 marker sets the cannot-calculate flag but not the grouped flag. The "-----" text
    // sets the grouped flag, and the Struck style sets the struck flag.
    sheet.WriteValue(6, vtAngles, false, -999);
    EXPECT_EQ(sheet.Text(6, 1), QStringLiteral("*****"));
    EXPECT_TRUE(sheet.CannotCalcWritten());
    EXPECT_FALSE(sheet.GroupedWritten());
    sheet.WriteText(7, "-----");
    EXPECT_TRUE(sheet.GroupedWritten());
    sheet.WriteValue(8, vtUnknown, false, 1, TSheetStyle::Struck);
    EXPECT_TRUE(sheet.StruckWritten());
    EXPECT_TRUE(sheet.ResultsAdded());
    // A sheet starts with 20 columns, and writing column 23 widens it to 23.
    EXPECT_EQ(sheet.ColCount(), 20);
    sheet.WriteInteger(23, 7);
    EXPECT_EQ(sheet.ColCount(), 23);
}

TEST_F(ResultSheetTest, RowCountGrowsByFiftyWhenTheNextRowReachesIt)
{
    TResultSheet sheet;
    EXPECT_EQ(sheet.RowCount(), 20);
    // NextRow(18) moves from row 1 to row 19 without growth. The plain NextRow then reaches row
    // 20, the row count, and the sheet gains fifty rows.
    sheet.NextRow(18);
    EXPECT_EQ(sheet.NextRowIndex(), 19);
    EXPECT_EQ(sheet.RowCount(), 20);
    sheet.NextRow();
    EXPECT_EQ(sheet.RowCount(), 70);
    sheet.NextRow(100);
    // NextRow(100) jumps to row 120, well past 70, and the test expects 170, fifty rows beyond it.
    EXPECT_EQ(sheet.NextRowIndex(), 120);
    EXPECT_EQ(sheet.RowCount(), 170);
}

TEST_F(ResultSheetTest, ExportWritesTheUsedRectangle)
{
    TResultSheet sheet;
    sheet.WriteText(1, "Label", true);
    sheet.NextRow();  // an empty row
    sheet.WriteText(1, "Say \"hi\", you");
    sheet.WriteValue(2, vtAngles, false, 12.5);
    sheet.WriteValue(3, vtUnknown, false, 12345678);
    sheet.WriteText(4, "0.5");

    // The used rectangle is 4 columns by 3 rows, the empty row included, and every exported row is
    // padded to 4 cells.
    EXPECT_EQ(sheet.DataColCount(), 4);
    EXPECT_EQ(sheet.DataRowCount(), 3);
    EXPECT_EQ(sheet.TabText(),
              QStringLiteral("Label\t\t\t\n\t\t\t\nSay \"hi\", you\t12.5\u00B0\t1.23E+7\t0.5\n"));
    // Comma-separated: text cells quoted with doubled quotes, numeric cells bare.
    EXPECT_EQ(
        sheet.CommaText(),
        QStringLiteral("\"Label\",,,\n,,,\n\"Say \"\"hi\"\", you\",12.5\u00B0,1.23E+7,\"0.5\"\n"));
    // A sheet with nothing written exports an empty string.
    EXPECT_EQ(TResultSheet().TabText(), QString());
}

TEST_F(ResultSheetTest, ColumnFittingMeasuresLabelsAndDataCells)
{
    TResultSheet sheet;
    // The WriteLine heading is not measured: the first column fits "Longer label", 12 characters.
    sheet.WriteLine(1, "A heading line that runs over the other columns");
    sheet.WriteText(1, "Short");
    sheet.WriteText(2, "12345678");  // 8 characters
    sheet.WriteText(3, "1234");
    sheet.NextRow();
    sheet.WriteText(1, "Longer label");  // 12 characters
    sheet.FitColumns();
    EXPECT_DOUBLE_EQ(sheet.FirstColWidth(), 12);
    EXPECT_DOUBLE_EQ(sheet.DataColWidth(), 10);  // 8 × 1.25
    EXPECT_EQ(sheet.RowHeaderWidth(), 0);

    sheet.FitColumns(7);  // at most half the window's width
    EXPECT_DOUBLE_EQ(sheet.DataColWidth(), 7);

    // Cells beyond column 100 or row 300 are not measured.
    sheet.SetNextRow(301);
    sheet.WriteText(2, "a very long text far down the sheet");
    sheet.WriteText(101, "a very long text far to the right");
    sheet.FitColumns();
    EXPECT_DOUBLE_EQ(sheet.DataColWidth(), 10);
}

TEST_F(ResultSheetTest, RowHeaderWidensWithTheRowCount)
{
    struct Case {
        int nextRow;
        int width;
    } cases[] = {{900, 0}, {999, 6}, {5000, 6}, {10000, 7}, {100000, 8}};
    // The header width depends on the row count after growth, and small sheets get none.
    for (const Case& c : cases) {
        TResultSheet sheet;
        sheet.SetNextRow(c.nextRow);
        sheet.WriteText(1, "x");
        sheet.FitColumns();
        EXPECT_EQ(sheet.RowHeaderWidth(), c.width) << "row count " << sheet.RowCount();
    }
}

}  // namespace
