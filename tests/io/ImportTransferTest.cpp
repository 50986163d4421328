// The import's transfer of rows into a data set and into the preview, the
// check of the imported column types and the type guessing of pasted text.
#include <gtest/gtest.h>

#include "common/TestEnvironment.h"
#include "io/ImportErrors.h"
#include "io/ImportFormats.h"
#include "io/TImportReader.h"
#include "io/TImportTransfer.h"
#include "io/TTextTableReader.h"
#include "model/TAzi2Dat.h"
#include "model/TRegional.h"
#include "model/TypeGuessing.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"

namespace {

// Scripted answers for the questions of one test, restored afterwards.
class ImportFixture : public ::testing::Test {
protected:
    // Every message the code under test shows is routed to messages, which records it and hands
    // back any answer queued with Answer.
    void SetUp() override { SetMessageServices(&messages); }
    // Unset on teardown so that nothing after this test reaches the fixture's messages once they
    // are destroyed.
    void TearDown() override { SetMessageServices(nullptr); }
    // Texts of all recorded messages, in the order they were recorded.
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& r : messages.Records()) {
            t << r.text;
        }
        return t;
    }
    TScriptedMessages messages;
};

// A workbook built in memory: cells by row, format code 7.
class TMemoryWorkbook : public TImportReader {
public:
    // Nothing to open: the rows come from SetRows.
    void Open(const QString&) override {}
    // Reports the Excel code, the same format a real workbook reader gives.
    int FormatCode() const override { return ifExcel; }
    void SetRows(std::vector<std::vector<TImportCell>> rows)
    {
        // Replaces any earlier sheets with exactly one, named Sheet1.
        sheets_.assign(1, TImportSheet{QStringLiteral("Sheet1"), std::move(rows)});
    }
};

TImportCell Num(double x)
{
    // Fields in order: kind, number, text, display format; a number carries the General format.
    return {ikNumber, x, {}, QStringLiteral("General")};
}
TImportCell Txt(const char* s)
{
    // A text cell has number 0 and no format.
    return {ikText, 0, QString::fromLatin1(s), {}};
}

// ---- Sample files into a data set ------------------------------------------------

struct TImportCase {
    const char* file;
    int format;
    QChar delimiter;
    QChar decimalPoint;
    const char* names[4];
    // Expected variable types, one per column, compared in order with the imported ones.
    int types[4];
};

// Angles: 0..359.9 lie within 0..360 and are not all whole, so the check makes
// them Angles; the dBase time column is character data and stays Label.
const TImportCase ImportCases[] = {
    {"angles.csv",
     ifText,
     ',',
     '.',
     {"Angle", "Label", "Date", "Time"},
     {vtAngles, vtLabel, vtDate, vtTime}},
    {"angles_semicolon_decimal_comma.csv",
     ifText,
     ';',
     ',',
     {"Angle", "Label", "Date", "Time"},
     {vtAngles, vtLabel, vtDate, vtTime}},
    {"angles.xls",
     ifExcel,
     {},
     {},
     {"Angle", "Label", "Date", "Time"},
     {vtAngles, vtLabel, vtDate, vtTime}},
    {"angles.xlsx",
     ifExcel,
     {},
     {},
     {"Angle", "Label", "Date", "Time"},
     {vtAngles, vtLabel, vtDate, vtTime}},
    {"angles.wk1",
     ifLotus12,
     {},
     {},
     {"Angle", "Label", "Date", "Time"},
     {vtAngles, vtLabel, vtDate, vtTime}},
    {"angles.wq1",
     ifQuattro,
     {},
     {},
     {"Angle", "Label", "Date", "Time"},
     {vtAngles, vtLabel, vtDate, vtTime}},
    {"angles.dbf",
     ifDBase,
     {},
     {},
     {"ANGLE", "LABEL", "OBSDATE", "OBSTIME"},
     {vtAngles, vtLabel, vtDate, vtLabel}},
    {"angles.db",
     ifParadox,
     {},
     {},
     {"Angle", "Label", "ObsDate", "ObsTime"},
     {vtAngles, vtLabel, vtDate, vtTime}},
};

class SampleImportTest : public ImportFixture, public ::testing::WithParamInterface<TImportCase> {};

TEST_P(SampleImportTest, GivesTypedVariablesWithTheTableValues)
{
    const TImportCase& s = GetParam();
    const QString path = TestEnvironment::dataPath(QStringLiteral("samples/") + s.file);
    // The options are, in order: delimiter, quote character, decimal point.
    auto reader = CreateImportReader(s.format, path, {s.delimiter, '"', s.decimalPoint});
    reader->Open(path);
    TAzi2Dat data;
    TImportTransfer transfer(*reader, TImportChoices{});
    transfer.Import(data);
    // No message at all: every column's type is settled without asking.
    EXPECT_TRUE(messages.Records().empty());
    ASSERT_EQ(data.GetVarCount(), 4);
    ASSERT_EQ(data.GetCaseCount(), 5);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(data.GetVarName(c + 1), QLatin1String(s.names[c]));
        EXPECT_EQ(data.GetVariable(c + 1)->VarType(), s.types[c]) << "column " << c + 1;
    }
    // Values from the README's table: angles as numbers, the label texts, date
    // serials and (where typed) times of day in degrees of 24 hours.
    const double angles[5] = {0, 45.5, 180, 270.25, 359.9};
    const char* labels[5] = {"North", "North-east", "South", "West, windy", "Near north"};
    const double serials[5] = {45306, 45351, 45382, 45291, 36526};
    // Times as seconds of the day; the check converts them to degrees, so 30600 / 86400 * 360 =
    // 127.5 and 43200 gives 180.
    const double seconds[5] = {30600, 43200, 86399, 0, 22530};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NEAR(data.GetVariable(1)->GetAsFloat(r), angles[r - 1], 1e-9);
        EXPECT_EQ(data.GetVariable(2)->GetText(r), QLatin1String(labels[r - 1]));
        EXPECT_DOUBLE_EQ(data.GetVariable(3)->GetAsDateTime(r), serials[r - 1]);
        // The dBase time column is a label, so only typed times are compared.
        if (s.types[3] == vtTime) {
            // 1e-3 degrees of a 360-degree day is about 0.24 seconds.
            EXPECT_NEAR(data.GetVariable(4)->GetAsFloat(r), seconds[r - 1] / 86400 * 360, 1e-3);
        }
    }
}

// The same renaming as the reader test: characters that are not letters or digits become '_'.
INSTANTIATE_TEST_SUITE_P(Samples, SampleImportTest, ::testing::ValuesIn(ImportCases),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             for (char& ch : n) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return n;
                         });

TEST_F(ImportFixture, MadeUpNamesKeepTheFirstRowAsData)
{
    TTextTableReader reader({',', '"', '.'});
    reader.ReadText(QStringLiteral("a,b\n1,x\n"));
    TImportChoices choices;
    // Without a names row the names are made up as C1, C2, and the first line stays data, so "a,b"
    // and "1,x" give 2 cases. Column 1 then holds "a" and "1" and becomes a label.
    choices.textNamesRow1 = false;
    TAzi2Dat data;
    TImportTransfer(reader, choices).Import(data);
    ASSERT_EQ(data.GetCaseCount(), 2);
    EXPECT_EQ(data.GetVarName(1), QStringLiteral("C1"));
    EXPECT_EQ(data.GetVariable(1)->GetText(1), QStringLiteral("a"));
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtLabel);
}

TEST_F(ImportFixture, SpreadsheetNamesRowFurtherDown)
{
    // angles.wk1 read with names at row 2: the first data row becomes the names.
    const QString path = TestEnvironment::dataPath(QStringLiteral("samples/angles.wk1"));
    auto reader = CreateImportReader(ifLotus12, path);
    reader->Open(path);
    TImportChoices choices;
    // namesRow counts from 1. Row 2 is the first data row (0, North, ...), so 4 of the 5 data rows
    // remain and column 2 is named North.
    choices.namesRow = 2;
    TAzi2Dat data;
    TImportTransfer(*reader, choices).Import(data);
    EXPECT_EQ(data.GetCaseCount(), 4);
    EXPECT_EQ(data.GetVarName(2), QStringLiteral("North"));
}

TEST_F(ImportFixture, EmptyFileFindsNoData)
{
    TTextTableReader reader;
    // An empty text gives no rows at all.
    reader.ReadText(QString());
    TAzi2Dat data;
    TImportTransfer transfer(reader, TImportChoices{});
    try {
        transfer.Import(data);
        ADD_FAILURE() << "no error raised";
    } catch (const EImportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No data found in selected file or page."));
    }
    // Preview refuses the empty reader the same way Import does.
    EXPECT_THROW(transfer.Preview(), EImportError);
}

// ---- Workbook cells decide the types ------------------------------------------------

TEST_F(ImportFixture, WorkbookColumnsFollowTheirCells)
{
    TMemoryWorkbook book;
    // Row 0 gives the names, and rows 1 and 2 are data. Column 1 mixes a number with a text,
    // column 2 holds dates, column 3 holds times as day fractions, and column 4 holds a blank text
    // and 600.
    book.SetRows({
        {Txt("Mixed"), Txt("Dates"), Txt("Times"), Txt("Blank")},
        {Num(500),
         {ikDate, 45306, {}, QStringLiteral("d-mmm-yy")},
         {ikTime, 0.5, {}, QStringLiteral("h:mm")},
         Txt("   ")},
        {Txt("five"),
         {ikDate, 45307, {}, QStringLiteral("d-mmm-yy")},
         {ikTime, 0.25, {}, QStringLiteral("h:mm")},
         Num(600)},
    });
    TAzi2Dat data;
    TImportTransfer(book, TImportChoices{}).Import(data);
    ASSERT_EQ(data.GetVarCount(), 4);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtLabel);
    // The number keeps the text the Linear-to-Label conversion gives it.
    TAzi2Dat linear;
    linear.AddVariable(vtLinear)->SetAsFloat(1, 500);
    linear.ChangeVarType(1, vtLabel, -1, false, false);
    EXPECT_EQ(data.GetVariable(1)->GetText(1), linear.GetVariable(1)->GetText(1));
    EXPECT_EQ(data.GetVariable(1)->GetText(2), QStringLiteral("five"));
    EXPECT_EQ(data.GetVariable(2)->VarType(), vtDate);
    // Date serials pass through unchanged.
    EXPECT_DOUBLE_EQ(data.GetVariable(2)->GetAsDateTime(2), 45307);
    EXPECT_EQ(data.GetVariable(3)->VarType(), vtTime);
    EXPECT_NEAR(data.GetVariable(3)->GetAsFloat(2), 90, 1e-9);  // 06:00 is 90 degrees
    EXPECT_EQ(data.GetVariable(4)->VarType(), vtLinear);        // 600 lies beyond 360
    EXPECT_TRUE(data.GetVariable(4)->IsMissing(1));             // all-space text
}

TEST_F(ImportFixture, PreviewStopsAtItsLimitAndImportTakesEveryRow)
{
    // One header row and 2000 data rows whose values, i % 360 + 0.5, run from 0.5 to 359.5 and
    // repeat.
    std::vector<std::vector<TImportCell>> rows{{Txt("Bearing")}};
    for (int i = 0; i < 2000; ++i) {
        rows.push_back({Num(i % 360 + 0.5)});
    }
    TMemoryWorkbook book;
    book.SetRows(rows);
    TImportChoices choices;
    // maxPreview caps the preview rows: 500 of the 2000.
    choices.maxPreview = 500;
    TImportTransfer transfer(book, choices);
    const TImportPreviewTable table = transfer.Preview();
    EXPECT_EQ(table.rows.size(), 500u);
    EXPECT_TRUE(table.stoppedAtLimit);
    EXPECT_EQ(table.headers, QStringList{QStringLiteral("Bearing")});
    // Index 1 is the second data row: 1 % 360 + 0.5 = 1.5.
    EXPECT_EQ(table.rows[1].value(0), QStringLiteral("1.5"));
    // Reaching the limit shows exactly one message, the limit text, identified as MaxPreview.
    EXPECT_EQ(Texts(), QStringList{TImportTransfer::PreviewLimitText(500)});
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].ident, QStringLiteral("MaxPreview"));

    TAzi2Dat data;
    // The same transfer then imports and ignores the preview limit, taking all 2000 rows. Every
    // value lies within 0 to 360 and none is whole, so the column becomes Angles.
    transfer.Import(data);
    EXPECT_EQ(data.GetCaseCount(), 2000);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtAngles);
}

// ---- The check of imported types --------------------------------------------------------

struct TCheckCase {
    const char* column;  // lines of a one-column text file after the name
    int answer;          // answer to a question (mrNone: none expected)
    const char* question;
    int type;
};

// Whole numbers that all fall within 1-7, 1-12 or 1-53 raise a question. A yes gives the named
// type, and a no for 1-7 leaves Linear. Without a question, a fraction, a 0 or a value above the
// range gives Angles, and 400 exceeds 360 and gives Linear. Names of days, months or compass
// points give those types, but one unknown word makes a label.
const TCheckCase CheckCases[] = {
    {"1\n3\n7", mrYes, "fall between 1-7; are they numeric days of the week?", vtDayOfWeek},
    {"1\n3\n7", mrNo, "fall between 1-7; are they numeric days of the week?", vtLinear},
    {"1\n12", mrYes, "ranges from 1-12; are they numeric months of the year?", vtMonthOfYear},
    {"2\n53", mrYes, "ranges from 1-53; are they numeric weeks of the year?", vtWeekOfYear},
    {"1\n3\n7.5", mrNone, nullptr, vtAngles},
    {"0\n5", mrNone, nullptr, vtAngles},
    {"5\n400", mrNone, nullptr, vtLinear},
    {"1\n\n54", mrNone, nullptr, vtAngles},
    {"Mon\nTue", mrNone, nullptr, vtDayOfWeek},
    {"Jan\nMarch", mrNone, nullptr, vtMonthOfYear},
    {"N\nSW", mrNone, nullptr, vtCompass},
    {"Jan\nx", mrNone, nullptr, vtLabel},
};

class TypeCheckTest : public ImportFixture, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(TypeCheckTest, ImportedColumnGetsItsType)
{
    const TCheckCase& c = GetParam();
    if (c.answer != mrNone) {
        // The scripted answer is queued before the import asks.
        messages.Answer(c.answer);
    }
    TTextTableReader reader({',', '"', '.'});
    // Wind is the names row; the case's lines follow as data.
    reader.ReadText(QStringLiteral("Wind\n") + QString::fromLatin1(c.column));
    TAzi2Dat data;
    TImportTransfer(reader, TImportChoices{}).Import(data);
    EXPECT_EQ(data.GetVariable(1)->VarType(), c.type);
    if (c.question) {
        // The question names the variable by number and name, then states the range the case
        // expects.
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("The data in variable 1 (Wind) ") +
                                       QLatin1String(c.question)});
    } else {
        EXPECT_TRUE(messages.Records().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, TypeCheckTest, ::testing::ValuesIn(CheckCases));

// ---- Type guessing of pasted text ----------------------------------------------------------

TEST(TypeGuessingTest, TypeOfOneText)
{
    const struct {
        const char* text;
        int type;
    } cases[] = {
        {"100", vtAngles},      {"360", vtAngles},    {"-5", vtLinear},  {"1000", vtLinear},
        {"NNE", vtCompass},     {"3/4/2005", vtDate}, {"12:30", vtTime}, {"Tuesday", vtDayOfWeek},
        {"Sep", vtMonthOfYear}, {"hello", vtLabel},   {"  ", vtUnknown},
    };
    // 360 still counts as an angle; negative values and values above 360 are linear, and an
    // all-space text gives vtUnknown.
    for (const auto& c : cases) {
        EXPECT_EQ(GuessTypeFromText(QString::fromLatin1(c.text)), c.type) << c.text;
    }
}

TEST(TypeGuessingTest, ColumnFromItsSamples)
{
    const struct {
        QStringList samples;
        int type;
    } cases[] = {
        {{"10", "20"}, vtAngles},     {{"10", "2000"}, vtLinear},
        {{"10", "x"}, vtLabel},       {{"2000", "10"}, vtLinear},
        {{"2000", "x"}, vtLabel},     {{"N", "S"}, vtCompass},
        {{"N", "10"}, vtLabel},       {{"", "10"}, vtLabel},
        {{"10", "", "20"}, vtAngles}, {{}, vtLabel},
    };
    // A text or compass point mixed with numbers gives Label. A blank before a number also gives
    // Label, but {10, blank, 20} gives Angles, and an empty list gives Label.
    for (const auto& c : cases) {
        EXPECT_EQ(GuessColumnType(c.samples), c.type) << c.samples.join(',').toStdString();
    }
}

TEST(TypeGuessingTest, SampleCountsByNumberOfLines)
{
    // Expected counts: every line up to 200; from 201 to 1000, one in five plus one (201 gives 41,
    // 1000 gives 201); above 1000, one in twenty plus one (1001 gives 51, 5000 gives 251).
    const int cases[][2] = {{1, 1}, {200, 200}, {201, 41}, {1000, 201}, {1001, 51}, {5000, 251}};
    for (const auto& c : cases) {
        EXPECT_EQ(GuessSampleCount(c[0]), c[1]) << c[0];
    }
}

struct TPasteCase {
    QStringList lines;
    int answer;
    const char* shownName;  // name in the question; nullptr: no question
    int type;
};

class PasteGuessTest : public ImportFixture, public ::testing::WithParamInterface<TPasteCase> {};

TEST_P(PasteGuessTest, EmptyAnglesColumnTakesTheGuessedType)
{
    const TPasteCase& c = GetParam();
    if (c.answer != mrNone) {
        messages.Answer(c.answer);
    }
    TAzi2Dat data;
    data.AddVariable(vtAngles, QStringLiteral("Bearing"));
    data.PasteText(c.lines, 1, 1, 1);
    EXPECT_EQ(int(data.GetVariable(1)->VarType()), c.type);
    // Pasting "x" into a numeric column also reports the lossy paste; only the
    // type questions count here.
    QStringList questions = Texts().filter(QStringLiteral("The data in variable"));
    if (c.shownName) {
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0],
                  QStringLiteral("The data in variable 1 (%1) fall between 1-7; are they numeric "
                                 "days of the week?")
                      .arg(QLatin1String(c.shownName)));
    } else {
        EXPECT_TRUE(questions.isEmpty());
    }
}

// When the first line is "x" the question calls the column x, while a lone "5" keeps the name
// Bearing. Declining the days question leaves Angles here. 200 stays Angles and 1000 gives Linear.
INSTANTIATE_TEST_SUITE_P(
    Lines, PasteGuessTest,
    ::testing::Values(TPasteCase{{"x", "5", "5", "5"}, mrYes, "x", vtDayOfWeek},
                      TPasteCase{{"x", "5", "5", "5"}, mrNo, "x", vtAngles},
                      TPasteCase{{"x", "200", "200"}, mrNone, nullptr, vtAngles},
                      TPasteCase{{"x", "1000", "1000"}, mrNone, nullptr, vtLinear},
                      TPasteCase{{"x", "a", "a"}, mrNone, nullptr, vtLabel},
                      TPasteCase{{"100"}, mrNone, nullptr, vtAngles},
                      TPasteCase{{"5"}, mrYes, "Bearing", vtDayOfWeek}));

TEST_F(ImportFixture, GuessingRenamesAColumnNamedAfterItsType)
{
    TAzi2Dat data;
    data.AddVariable(vtAngles);  // named "Angles"
    data.AddVariable(vtAngles, QStringLiteral("Kept"));
    // Two tab-separated columns of pasted lines. The column named after its old type takes the new
    // type's name, while a column with a name of its own keeps it.
    GuessTypes(data, {QStringLiteral("a\tb"), QStringLiteral("x\t2000")}, 1, 2);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtLabel);
    EXPECT_EQ(data.GetVarName(1), AziTypeName(vtLabel));
    EXPECT_EQ(data.GetVariable(2)->VarType(), vtLinear);
    EXPECT_EQ(data.GetVarName(2), QStringLiteral("Kept"));
}

TEST_F(ImportFixture, GuessingLeavesFilledColumnsAlone)
{
    TAzi2Dat data;
    data.AddVariable(vtAngles, QStringLiteral("Full"));
    data.GetVariable(1)->SetAsFloat(1, 10);
    // Row 1 already holds 10, so the guess from the pasted text is not applied and the column
    // stays Angles.
    GuessTypes(data, {QStringLiteral("a"), QStringLiteral("x")}, 1, 1);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtAngles);
}

// ---- Delimited text options --------------------------------------------------------------

TEST(TextImportTest, QuotesDelimitersAndDecimalPoints)
{
    const struct {
        const char* text;
        TTextImportOptions options;
        int row;
        int col;
        TImportKind kind;
        const char* value;  // text of a text cell, or the number as "%g"
    } cases[] = {
        {"a,\"b, c\",d", {',', '"', '.'}, 0, 1, ikText, "b, c"},
        {"a,\"say \"\"hi\"\"\",d", {',', '"', '.'}, 0, 1, ikText, "say \"hi\""},
        {"a;'x;y';2,5", {';', '\'', ','}, 0, 1, ikText, "x;y"},
        {"a;'x;y';2,5", {';', '\'', ','}, 0, 2, ikNumber, "2.5"},
        {"1.5;2,5", {';', '"', '.'}, 0, 1, ikText, "2,5"},
        {"1.5;2,5", {';', '"', '.'}, 0, 0, ikNumber, "1.5"},
        {"1.5;2,5", {';', '"', ','}, 0, 0, ikText, "1.5"},
        {"\"two\nlines\",3", {',', '"', '.'}, 0, 0, ikText, "two\nlines"},
        {"x\r\n\r\ny 1", {' ', '"', '.'}, 1, 1, ikNumber, "1"},
        {"a-b-c", {'-', '"', '.'}, 0, 2, ikText, "c"},
        {"a,b", {QChar(), '"', '.'}, 0, 0, ikText, "a,b"},
    };
    // The cases cover a quoted delimiter, a doubled quote inside quotes, a custom quote with a
    // decimal comma, and a comma that is no decimal point staying text. They also cover a quoted
    // line break kept in the cell, CRLF with a blank line (row 1 is "y 1"), a hyphen as delimiter,
    // and a null delimiter that keeps the whole line as one cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TTextTableReader reader(c.options);
        reader.ReadText(QString::fromLatin1(c.text));
        const TImportCell cell = reader.Cell(c.row, c.col);
        EXPECT_EQ(cell.kind, c.kind);
        if (c.kind == ikText) {
            EXPECT_EQ(cell.text, QString::fromLatin1(c.value));
        } else {
            // QString::number gives the shortest %g form, so 2.5 compares as "2.5".
            EXPECT_EQ(QString::number(cell.number), QString::fromLatin1(c.value));
        }
    }
}

TEST_F(ImportFixture, TextColumnOfMixedKindsKeepsTheFileTexts)
{
    // In a day-first region "01/02/2024" reads as 1 February and "2024-3-4" as 4 March, but
    // "31/13/2024" is no date: the column becomes labels holding exactly what the file says.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TRegional::Reload();
    const QStringList texts = {"01/02/2024", "31/13/2024", "2024-3-4", "12:30", "1.50"};
    TTextTableReader reader({'\t', '"', '.'}, ifText);
    reader.ReadText(QStringLiteral("When\n") + texts.join(QLatin1Char('\n')));
    // The first value alone reads as a date; the column's other texts still decide the variable
    // type.
    ASSERT_EQ(reader.Cell(1, 0).kind, ikDate);
    TAzi2Dat data;
    TImportTransfer(reader, TImportChoices{}).Import(data);
    // The default region is restored before the data set is checked.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TRegional::Reload();
    ASSERT_EQ(data.GetVariable(1)->VarType(), vtLabel);
    // Each case keeps the file's text exactly, for example "1.50" rather than a reformatted
    // number.
    for (int r = 1; r <= texts.size(); ++r)
        EXPECT_EQ(data.GetVariable(1)->GetText(r), texts[r - 1]) << r;
}

TEST(TextImportTest, DelimiterGuessFromTheFirstLine)
{
    const struct {
        const char* line;
        QChar delimiter;
    } cases[] = {{"a\tb;c", '\t'}, {"a;b,c", ';'}, {"a,b c", ','}, {"a b", ' '}, {"abc", QChar()}};
    // The expected delimiters rank tab above semicolon, semicolon above comma, and comma above
    // space; a line with none of them gives an empty QChar.
    for (const auto& c : cases) {
        EXPECT_EQ(TTextTableReader::GuessDelimiter(QString::fromLatin1(c.line)), c.delimiter)
            << c.line;
    }
    // ReadFirstLine returns only the header line of the file, without its line ending.
    EXPECT_EQ(TTextTableReader::ReadFirstLine(TestEnvironment::dataPath(
                  QStringLiteral("samples/angles_semicolon_decimal_comma.csv"))),
              QStringLiteral("Angle;Label;Date;Time"));
}

}  // namespace
