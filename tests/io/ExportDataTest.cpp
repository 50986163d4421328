/*
 * Tests the data export by writing the fixture's data set, and a few small ones, in each export
 * format and reading every file back. The files are read with FreeXL, shapelib, pxlib or the
 * program's own import readers, then compared cell by cell with the table from wantedCells. The
 * first tests check how ExportColumnOf picks a column's kind and width. The last ones cover
 * failures: a conversion error that leaves the rows already written readable, a file that cannot
 * be created, a Cancel or Abort from the user, and a schema file beside the output. When an export
 * ends by throwing, it leaves "Export" on the process stack, so those tests pop it themselves.
 */
#include <freexl.h>
#include <shapefil.h>
extern "C" {
#include <paradox.h>
}

#include <QFile>
#include <cmath>
#include <memory>

#include "ExportTestData.h"
#include "io/ExportData.h"
#include "io/ImportFormats.h"
#include "io/TImportReader.h"
#include "io/TImportTransfer.h"
#include "io/TLotusReader.h"
#include "model/AziFile.h"
#include "model/ModelErrors.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TProcStack.h"

namespace {

// Returns the whole file, or the marker "<unreadable>" when it cannot be opened, so a failed open
// shows as a plain mismatch instead of matching an empty expectation.
QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

// ---- Column descriptions ------------------------------------------------------------------

TEST(ExportColumnTest, KindAndWidthByTypeAndFormat)
{
    // One row of the table: the variable type, export format, decimals and longest name length
    // given to ExportColumnOf, then the column kind and width it must return.
    struct TCase {
        int type;
        int format;
        int decimals;
        int longestName;
        int kind;
        int width;
    };
    // Number widths follow the rule in the dBase test below: Angles with 3 decimals is 3 + 3 + 1 =
    // 7, Linear with 3 decimals is 10 + 3 + 1 = 14, and Linear with 0 decimals is 10 + 0 + 1 = 11.
    const TCase cases[] = {
        {vtAngles, efExcel, 3, 0, TExportColumn::Number, 7},
        {vtAxial, efExcel, 3, 0, TExportColumn::Number, 7},
        {vtLinear, efExcel, 3, 0, TExportColumn::Number, 14},
        {vtLinear, efExcel, 0, 0, TExportColumn::Number, 11},
        {vtTime, efExcel, 3, 0, TExportColumn::Time, 8},
        {vtDate, efExcel, 3, 0, TExportColumn::Date, 8},
        // Raised to the longest name, except in dBase III and Paradox tables.
        {vtAngles, efExcel, 3, 20, TExportColumn::Number, 20},
        {vtLinear, efText, 3, 20, TExportColumn::Number, 20},
        {vtAngles, efLotus, 3, 20, TExportColumn::Number, 20},
        {vtAngles, efDBase3, 3, 20, TExportColumn::Number, 7},
        {vtLinear, efParadox, 3, 20, TExportColumn::Number, 14},
        {vtDate, efParadox, 3, 20, TExportColumn::Date, 8},
        // No width above 250.
        {vtAngles, efExcel, 3, 400, TExportColumn::Number, 250},
    };
    // Each case uses a fresh data set holding one variable named "x", so only the type, format,
    // decimals and name length change between cases.
    for (const TCase& c : cases) {
        TAzi2Dat d;
        TAziVariable* v = d.AddVariable(c.type, QStringLiteral("x"));
        ASSERT_NE(v, nullptr);
        // The decimals and the name must come back unchanged, whatever the kind and width.
        const TExportColumn col = ExportColumnOf(*v, c.format, c.decimals, c.longestName);
        EXPECT_EQ(col.kind, c.kind) << "type " << c.type << " format " << c.format;
        EXPECT_EQ(col.width, c.width) << "type " << c.type << " format " << c.format;
        EXPECT_EQ(col.decimals, c.decimals);
        EXPECT_EQ(col.name, QStringLiteral("x"));
    }
}

// A text column's width is its longest text. Only formats other than dBase III raise it to the
// longest name, and no width goes above 250.
TEST(ExportColumnTest, TextColumnsAreAsWideAsTheirLongestTextUpTo250)
{
    TAzi2Dat d;
    TAziVariable* label = d.AddVariable(vtLabel, QStringLiteral("Note"));
    label->SetText(1, QStringLiteral("short"));
    label->SetText(2, QString(12, QLatin1Char('x')));
    // In dBase III the 4-letter name does not raise the width, so the 12-character text decides
    // it.
    EXPECT_EQ(ExportColumnOf(*label, efDBase3, 3, 4).width, 12);
    // In Excel the longest name of 30 is above the longest text of 12, so it sets the width.
    EXPECT_EQ(ExportColumnOf(*label, efExcel, 3, 30).width, 30);
    // A 300-character text is capped at 250.
    label->SetText(3, QString(300, QLatin1Char('y')));
    EXPECT_EQ(ExportColumnOf(*label, efDBase3, 3, 4).width, 250);
    EXPECT_EQ(ExportColumnOf(*label, efExcel, 3, 4).kind, TExportColumn::Text);
}

// ---- Delimited text -----------------------------------------------------------------------

TEST_F(ExportDataTest, CommaDelimitedTextQuotesTextsAndLeavesMissingCellsEmpty)
{
    const QString out = path("out.csv");
    // The last argument is the field separator, and it only matters for efText. The other formats
    // are exported with 0.
    ExportData(data, out, efText, ',');
    // The file starts with a byte-order mark, and every line ends in CR LF. Every text is quoted,
    // including weekdays, months, week and day numbers, compass points and subgroups, while
    // numbers, times and ISO dates are not. A missing cell is an empty field, and the quotes keep
    // the comma inside "West, 'windy'" from splitting the field.
    const QByteArray expected =
        "\xEF\xBB\xBF\"Bearing\",\"Axis\",\"Clock\",\"Weekday\",\"Month\",\"Week\",\"Day of year\","
        "\"Point\",\"Seen\",\"Length\",\"Note\",\"Site\"\r\n"
        "0,10,08:30:00,\"Monday\",\"January\",\"5\",\"100\",\"SW\",2024-01-15,1.5,"
        "\"North\",\"A\"\r\n"
        "45.5,,23:59:59,,\"March\",,\"200\",,2024-02-29,-3,\"West, 'windy'\",\"B\"\r\n"
        ",170.25,,\"Sunday\",,\"52\",,\"N\",,1234.5678,,\"A\"\r\n";
    // Compared as std::string so that gtest prints both byte strings when they differ.
    EXPECT_EQ(readAll(out).toStdString(), expected.toStdString());
}

TEST_F(ExportDataTest, TabDelimitedTextWritesTextsAsTheyAre)
{
    const QString out = path("out.txt");
    ExportData(data, out, efText, '\t');
    // Same layout as the comma file, but no field is quoted, so the comma in the Note of case 2
    // stays as it is.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Bearing\tAxis\tClock\tWeekday\tMonth\tWeek\tDay of "
        "year\tPoint\tSeen\tLength\tNote\t"
        "Site\r\n"
        "0\t10\t08:30:00\tMonday\tJanuary\t5\t100\tSW\t2024-01-15\t1.5\tNorth\tA\r\n"
        "45.5\t\t23:59:59\t\tMarch\t\t200\t\t2024-02-29\t-3\tWest, 'windy'\tB\r\n"
        "\t170.25\t\tSunday\t\t52\t\tN\t\t1234.5678\t\tA\r\n";
    EXPECT_EQ(readAll(out).toStdString(), expected.toStdString());
}

TEST_F(ExportDataTest, DelimitedTextReadsBackUnchangedInEveryRegion)
{
    // Days of 12 or less read as months in a day-first region unless the form is unambiguous;
    // the accented label must survive a reader that guesses the encoding from the mark.
    TAzi2Dat small;
    TAziVariable* seen = small.AddVariable(vtDate, QStringLiteral("Seen"));
    TAziVariable* town = small.AddVariable(vtLabel, QStringLiteral("Town"));
    // Both dates could be misread by a region that puts the day first: 4 March as 3 April, and 12
    // November as 11 December.
    const double serials[] = {45355, 45608};  // 4 March 2024, 12 November 2024
    const QString towns[] = {QStringLiteral("Gda\u0144sk, PL"), QStringLiteral("Z\u00FCrich")};
    for (int r = 1; r <= 2; ++r) {
        seen->SetAsDateTime(r, serials[r - 1]);
        town->SetText(r, towns[r - 1]);
    }
    // Day-first regions (United Kingdom, France) next to the C locale and month-first United
    // States.
    const QLocale regions[] = {QLocale(QLocale::English, QLocale::UnitedKingdom),
                               QLocale(QLocale::French, QLocale::France), QLocale::c(),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    // Each separator gets its own file, and that file is then read back under every region.
    for (const char separator : {',', '\t'}) {
        const QString out = path(separator == ',' ? "small.csv" : "small.txt");
        ExportData(small, out, efText, separator);
        EXPECT_TRUE(readAll(out).startsWith("\xEF\xBB\xBF")) << "byte-order mark";
        for (const QLocale& region : regions) {
            SCOPED_TRACE(region.name().toStdString() + " separator " + separator);
            // TRegional::Reload must follow setDefault so the reader sees the new region. The next
            // test's SetUp puts the United States locale back.
            QLocale::setDefault(region);
            TRegional::Reload();
            // The import options name the separator and the double quote that the export used.
            auto reader = CreateImportReader(ifText, out, {QChar(separator), '"', '.'});
            reader->Open(out);
            TAzi2Dat back;
            TImportTransfer(*reader, TImportChoices{}).Import(back);
            ASSERT_EQ(back.GetVarCount(), 2);
            // The date column must come back typed as a date in every region, not as text or as a
            // number.
            ASSERT_EQ(back.GetVariable(1)->VarType(), vtDate);
            EXPECT_EQ(back.GetVarName(2), QStringLiteral("Town"));
            for (int r = 1; r <= 2; ++r) {
                EXPECT_EQ(back.GetVariable(1)->GetAsDateTime(r), serials[r - 1]) << r;
                EXPECT_EQ(back.GetVariable(2)->GetText(r), towns[r - 1]) << r;
            }
        }
    }
}

// Checks that characters outside a format's code page become "?", with one warning, and that a
// missing number reads back as missing.
TEST_F(ExportDataTest, TablesAndWorksheetsKeepMissingNumbersAndTextsOutsideTheirCodePage)
{
    // Each text keeps what its format's code page has; only the rest becomes "?", and one
    // warning counts the texts so changed. A missing angle reads back as missing.
    TAzi2Dat small;
    TAziVariable* angle = small.AddVariable(vtAngles, QStringLiteral("Angle"));
    TAziVariable* town = small.AddVariable(vtLabel, QStringLiteral("Town"));
    const QString towns[] = {QStringLiteral("Gda\u0144sk, PL"), QStringLiteral("Z\u00FCrich"),
                             QStringLiteral("\u0152uvre \u20AC5 \u00E9\u00F1")};
    for (int r = 1; r <= 3; ++r) {
        if (r == 2)
            angle->SetMissing(r);
        else
            angle->SetText(r, QString::number(r * 10));
        town->SetText(r, towns[r - 1]);
    }
    // Windows-1252 lacks only the "ń" of the first town, so one text changes. Code page 437 also
    // lacks "Œ" and "€", so the first and third texts change, giving 2.
    const QString cp1252[] = {"Gda?sk, PL", "Z\u00FCrich", "\u0152uvre \u20AC5 \u00E9\u00F1"};
    const QString cp437[] = {"Gda?sk, PL", "Z\u00FCrich", "?uvre ?5 \u00E9\u00F1"};
    const struct {
        const char* file;
        int format, importFormat;
        const QString* texts;
        int changed;
    } cases[] = {
        {"t.dbf", efDBase3, ifDBase, cp1252, 1},   {"t.db", efParadox, ifParadox, cp1252, 1},
        {"t.wks", efLotus, ifLotus12, cp437, 2},   {"t.wrk", efSymphony, ifSymphony, cp437, 2},
        {"t.wq1", efQuattro, ifQuattro, cp437, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        messages.ClearRecords();
        const QString out = path(c.file);
        // Separator 0, since these formats are not delimited.
        ExportData(small, out, c.format, 0);
        // The changed-texts warning must be the only message.
        ASSERT_EQ(messages.Records().size(), 1u);
        EXPECT_EQ(messages.Records()[0].text, ChangedTextsText(c.changed));
        EXPECT_EQ(messages.Records()[0].type, mtWarning);
        // Row 2's angle is missing. In the dBase file that is record 1 (0-based) of field 0.
        if (c.format == efDBase3) {
            // Blank, not the asterisks other readers take for 0.
            DBFHandle dbf = DBFOpen(QFile::encodeName(out).constData(), "rb");
            ASSERT_NE(dbf, nullptr);
            EXPECT_EQ(QByteArray(DBFReadStringAttribute(dbf, 1, 0)).trimmed(), QByteArray());
            DBFClose(dbf);
        }
        auto reader = CreateImportReader(c.importFormat, out);
        reader->Open(out);
        TAzi2Dat back;
        TImportTransfer(*reader, TImportChoices{}).Import(back);
        ASSERT_EQ(back.GetVarCount(), 2);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(back.GetVariable(2)->GetText(r), c.texts[r - 1]) << r;
            // A reader may report a missing cell as missing or as empty; either is accepted, and
            // only for case 2.
            EXPECT_EQ(back.GetVariable(1)->IsMissing(r) || back.GetVariable(1)->IsEmpty(r), r == 2)
                << r;
        }
    }
}

// ---- Spreadsheets and tables read back -------------------------------------------------------

namespace {

// What a reader should find in a cell of the test data set.
struct TWant {
    // Missing means no value; the other four kinds say how a reader should report the cell.
    enum TKind { Missing, Number, Text, Date, Time };
    TKind kind;
    // The value for Number, the day serial for Date, or the fraction of a day for Time.
    double number = 0.0;
    QString text;
};

// Short constructors that keep the rows of wantedCells readable.
TWant none()
{
    return {TWant::Missing, 0.0, {}};
}
TWant num(double x)
{
    return {TWant::Number, x, {}};
}
TWant text(const char* s)
{
    return {TWant::Text, 0.0, QString::fromUtf8(s)};
}
TWant date(double serial)
{
    return {TWant::Date, serial, {}};
}
TWant clock(double fraction)
{
    return {TWant::Time, fraction, {}};
}

// The cells of ExportDataTest's data set, case by case, as the spreadsheet
// writers keep them.
std::vector<std::vector<TWant>> wantedCells()
{
    // 30600 s is 8.5 h, giving 08:30:00, and 86399 s is 23:59:59, each divided by the 86400
    // seconds of a day.
    const double t1 = 30600.0 / 86400.0, t2 = 86399.0 / 86400.0;
    // One row per case, and one entry per column in the order of VariableNames. Weekday, month,
    // week and day-of-year numbers, compass points and subgroups are all expected as text.
    return {
        {num(0), num(10), clock(t1), text("Monday"), text("January"), text("5"), text("100"),
         text("SW"), date(45306), num(1.5), text("North"), text("A")},
        {num(45.5), none(), clock(t2), none(), text("March"), none(), text("200"), none(),
         date(45351), num(-3), text("West, 'windy'"), text("B")},
        {none(), num(170.25), none(), text("Sunday"), none(), text("52"), none(), text("N"), none(),
         num(1234.5678), none(), text("A")},
    };
}

// The variables' names in the fixture's order, as they must appear in a header row or field list.
const QStringList VariableNames = {"Bearing",     "Axis",  "Clock", "Weekday", "Month", "Week",
                                   "Day of year", "Point", "Seen",  "Length",  "Note",  "Site"};

}  // namespace

TEST_F(ExportDataTest, ExcelWorkbookReadsBackWithFreeXL)
{
    const QString out = path("out.xls");
    ExportData(data, out, efExcel, 0);
    const void* book = nullptr;
    // encodeName turns the path into the local 8-bit file name that the C library expects.
    ASSERT_EQ(freexl_open(QFile::encodeName(out).constData(), &book), FREEXL_OK);
    unsigned int info = 0;
    EXPECT_EQ(freexl_get_info(book, FREEXL_BIFF_VERSION, &info), FREEXL_OK);
    // The workbook must be BIFF8 and hold a single sheet.
    EXPECT_EQ(info, unsigned(FREEXL_BIFF_VER_8));
    ASSERT_EQ(freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &info), FREEXL_OK);
    ASSERT_EQ(info, 1u);
    ASSERT_EQ(freexl_select_active_worksheet(book, 0), FREEXL_OK);
    unsigned int rows = 0;
    unsigned short cols = 0;
    ASSERT_EQ(freexl_worksheet_dimensions(book, &rows, &cols), FREEXL_OK);
    // 4 rows: the header row and the 3 cases.
    EXPECT_EQ(rows, 4u);
    EXPECT_EQ(cols, 12);

    FreeXL_CellValue v;
    for (unsigned short c = 0; c < 12; ++c) {
        ASSERT_EQ(freexl_get_cell_value(book, 0, c, &v), FREEXL_OK);
        // FreeXL may return a text inline or from the shared string table; either is accepted.
        ASSERT_TRUE(v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT);
        EXPECT_EQ(QString::fromUtf8(v.value.text_value), VariableNames[c]);
    }
    const auto want = wantedCells();
    // Worksheet row r + 1 holds case r, because row 0 holds the names.
    for (unsigned r = 0; r < want.size(); ++r)
        for (unsigned short c = 0; c < want[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << "case " << r + 1 << " column " << c + 1);
            ASSERT_EQ(freexl_get_cell_value(book, r + 1, c, &v), FREEXL_OK);
            const TWant& w = want[r][c];
            switch (w.kind) {
                case TWant::Missing:
                    EXPECT_EQ(v.type, FREEXL_CELL_NULL);
                    break;
                case TWant::Number:
                    // A whole number such as 0 or 10 may come back as an integer cell, so both
                    // numeric cell types are accepted.
                    if (v.type == FREEXL_CELL_INT) {
                        EXPECT_EQ(v.value.int_value, w.number);
                    } else if (v.type == FREEXL_CELL_DOUBLE) {
                        EXPECT_EQ(v.value.double_value, w.number);
                    } else {
                        ADD_FAILURE() << "cell type " << int(v.type);
                    }
                    break;
                case TWant::Text:
                    ASSERT_TRUE(v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT);
                    EXPECT_EQ(QString::fromUtf8(v.value.text_value), w.text);
                    break;
                case TWant::Date:
                    ASSERT_EQ(v.type, FREEXL_CELL_DATE);
                    // FreeXL returns date cells as ISO text, so the expected text is picked from
                    // the serial.
                    EXPECT_STREQ(v.value.text_value,
                                 w.number == 45306 ? "2024-01-15" : "2024-02-29");
                    break;
                case TWant::Time:
                    ASSERT_EQ(v.type, FREEXL_CELL_TIME);
                    // The fraction below 0.5 is 08:30:00 and the other is 23:59:59.
                    EXPECT_STREQ(v.value.text_value, w.number < 0.5 ? "08:30:00" : "23:59:59");
                    break;
            }
        }
    freexl_close(book);
}

TEST_F(ExportDataTest, LotusFamilyWorksheetsReadBackWithLibwps)
{
    struct TCase {
        int format;
        const char* file;
        // The 16-bit version word expected in the beginning-of-file record.
        quint16 bof;
        // True where times are expected as text labels instead of time values.
        bool timesAsLabels;
    };
    const TCase cases[] = {
        {efLotus, "out.wks", 0x0404, true},
        {efSymphony, "sym.wks", 0x0405, false},
        {efQuattro, "out.wq1", 0x5120, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = path(c.file);
        ExportData(data, out, c.format, 0);
        const QByteArray bytes = readAll(out);
        ASSERT_GE(bytes.size(), 6);
        // The version word is read little-endian from bytes 4 and 5.
        EXPECT_EQ(quint8(bytes[4]) | quint8(bytes[5]) << 8, c.bof) << "BOF version";

        TLotusReader reader(c.format);
        reader.Open(out);
        // 4 rows: the names, then the 3 cases.
        ASSERT_EQ(reader.RowCount(), 4);
        for (int col = 0; col < 12; ++col)
            EXPECT_EQ(reader.Cell(0, col).text, VariableNames[col]);
        const auto want = wantedCells();
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 12; ++col) {
                SCOPED_TRACE(testing::Message() << "case " << r + 1 << " column " << col + 1);
                const TImportCell cell = reader.Cell(r + 1, col);
                const TWant& w = want[size_t(r)][size_t(col)];
                switch (w.kind) {
                    case TWant::Missing:
                        EXPECT_TRUE(cell.IsEmpty());
                        break;
                    case TWant::Number:
                        EXPECT_EQ(cell.kind, ikNumber);
                        EXPECT_EQ(cell.number, w.number);
                        break;
                    case TWant::Text:
                        EXPECT_EQ(cell.kind, ikText);
                        EXPECT_EQ(cell.text, w.text);
                        break;
                    case TWant::Date:
                        EXPECT_EQ(cell.kind, ikDate);
                        EXPECT_EQ(cell.number, w.number);
                        break;
                    case TWant::Time:
                        if (c.timesAsLabels) {
                            EXPECT_EQ(cell.kind, ikText);
                            EXPECT_EQ(cell.text, w.number < 0.5 ? "08:30:00" : "23:59:59");
                        } else {
                            EXPECT_EQ(cell.kind, ikTime);
                            // A whole second is 1.16e-5 of a day.
                            EXPECT_NEAR(cell.number, w.number, 1e-9);
                        }
                        break;
                }
            }
    }
}

TEST_F(ExportDataTest, DBaseTableReadsBackWithShapelib)
{
    const QString out = path("out.dbf");
    ExportData(data, out, efDBase3, 0);
    DBFHandle dbf = DBFOpen(QFile::encodeName(out).constData(), "rb");
    ASSERT_NE(dbf, nullptr);
    // 12 fields and 3 records, since a dBase table keeps its names in the field list, not in a
    // row.
    ASSERT_EQ(DBFGetFieldCount(dbf), 12);
    ASSERT_EQ(DBFGetRecordCount(dbf), 3);
    struct TField {
        const char* name;
        char type;
        int width;
        int decimals;
    };
    // Widths: numbers 3 + 3 decimals + 1 (Angles, Axial) and 10 + 3 + 1 (Linear),
    // texts their longest value, not raised to the longest name in dBase III.
    const TField fields[] = {
        {"BEARING", 'N', 7, 3},    {"AXIS", 'N', 7, 3},  {"CLOCK", 'C', 8, 0},
        {"WEEKDAY", 'C', 6, 0},    {"MONTH", 'C', 7, 0}, {"WEEK", 'C', 2, 0},
        {"DAY_OF_YEA", 'C', 3, 0}, {"POINT", 'C', 2, 0}, {"SEEN", 'D', 8, 0},
        {"LENGTH", 'N', 14, 3},    {"NOTE", 'C', 13, 0}, {"SITE", 'C', 1, 0},
    };
    for (int i = 0; i < 12; ++i) {
        char name[12] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        EXPECT_STREQ(name, fields[i].name);
        EXPECT_EQ(DBFGetNativeFieldType(dbf, i), fields[i].type) << name;
        EXPECT_EQ(width, fields[i].width) << name;
        EXPECT_EQ(decimals, fields[i].decimals) << name;
    }
    const auto want = wantedCells();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c) {
            SCOPED_TRACE(testing::Message() << "case " << r + 1 << " column " << c + 1);
            const TWant& w = want[size_t(r)][size_t(c)];
            if (w.kind == TWant::Missing) {
                // A missing cell must be a NULL attribute, whatever the field type.
                EXPECT_TRUE(DBFIsAttributeNULL(dbf, r, c));
                continue;
            }
            ASSERT_FALSE(DBFIsAttributeNULL(dbf, r, c));
            // Fields are fixed-width and padded, so the value is trimmed before it is compared.
            const QString s = QString::fromLatin1(DBFReadStringAttribute(dbf, r, c)).trimmed();
            switch (w.kind) {
                case TWant::Number:
                    // Kept to the field's 3 decimals.
                    EXPECT_NEAR(DBFReadDoubleAttribute(dbf, r, c), w.number, 0.0005);
                    break;
                case TWant::Text:
                    EXPECT_EQ(s, w.text);
                    break;
                case TWant::Date:
                    // dBase dates are stored as YYYYMMDD.
                    EXPECT_EQ(s, w.number == 45306 ? "20240115" : "20240229");
                    break;
                case TWant::Time:
                    EXPECT_EQ(s, w.number < 0.5 ? "08:30:00" : "23:59:59");
                    break;
                default:
                    break;
            }
        }
    DBFClose(dbf);
}

TEST_F(ExportDataTest, ParadoxTableReadsBackWithPxlib)
{
    const QString out = path("out.db");
    ExportData(data, out, efParadox, 0);
    pxdoc_t* px = PX_new();
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(PX_open_file(px, QFile::encodeName(out).constData()), 0);
    ASSERT_EQ(PX_get_num_fields(px), 12);
    ASSERT_EQ(PX_get_num_records(px), 3);
    pxfield_t* fields = PX_get_fields(px);
    // The expected Paradox type of each field, in VariableNames order.
    const char types[] = {pxfNumber, pxfNumber, pxfTime, pxfAlpha,  pxfAlpha, pxfAlpha,
                          pxfAlpha,  pxfAlpha,  pxfDate, pxfNumber, pxfAlpha, pxfAlpha};
    // The record length is the sum of the field lengths, so one buffer holds a whole record.
    int recordSize = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(QString::fromLatin1(fields[i].px_fname), VariableNames[i]);
        EXPECT_EQ(fields[i].px_ftype, types[i]) << fields[i].px_fname;
        recordSize += fields[i].px_flen;
    }
    std::vector<char> record(static_cast<size_t>(recordSize));
    const auto want = wantedCells();
    for (int r = 0; r < 3; ++r) {
        ASSERT_NE(PX_get_record(px, r, record.data()), nullptr);
        // at walks the record field by field and moves on by each field's length.
        char* at = record.data();
        for (int c = 0; c < 12; ++c) {
            SCOPED_TRACE(testing::Message() << "case " << r + 1 << " column " << c + 1);
            const TWant& w = want[size_t(r)][size_t(c)];
            const int len = fields[c].px_flen;
            // A missing cell must be absent in a number field, blank in an alpha field, and all
            // zero bytes in a date or time field.
            if (w.kind == TWant::Number || w.kind == TWant::Missing) {
                if (fields[c].px_ftype == pxfNumber) {
                    double x = 0;
                    const int present = PX_get_data_double(px, at, len, &x);
                    // PX_get_data_double returns nonzero only when the field holds a value.
                    EXPECT_EQ(present != 0, w.kind == TWant::Number);
                    if (present) {
                        EXPECT_EQ(x, w.number);
                    }
                } else if (fields[c].px_ftype == pxfAlpha) {
                    char* s = nullptr;
                    EXPECT_EQ(PX_get_data_alpha(px, at, len, &s), 0) << "blank text";
                } else {
                    // A blank date or time is four zero bytes (pxlib's own test
                    // of a blank long reads eight bytes on 64-bit machines).
                    EXPECT_EQ(QByteArray(at, len), QByteArray(len, '\0'));
                }
            } else if (w.kind == TWant::Text) {
                char* s = nullptr;
                ASSERT_GT(PX_get_data_alpha(px, at, len, &s), 0);
                EXPECT_EQ(QString::fromLatin1(s), w.text);
                // The string from PX_get_data_alpha is freed through the document's own allocator.
                px->free(px, s);
            } else if (w.kind == TWant::Date) {
                long days = 0;
                ASSERT_GT(PX_get_data_long(px, at, len, &days), 0);
                int y = 0, m = 0, d = 0;
                // Converts the stored day count to a year, month and day, which are then compared
                // as an ISO date.
                PX_SdnToGregorian(days + 1721425, &y, &m, &d);
                EXPECT_EQ(QString::asprintf("%d-%02d-%02d", y, m, d),
                          w.number == 45306 ? "2024-01-15" : "2024-02-29");
            } else {
                long ms = 0;
                ASSERT_GT(PX_get_data_long(px, at, len, &ms), 0);
                // Times are stored as milliseconds since midnight: 30600 s × 1000 = 30600000.
                EXPECT_EQ(ms, w.number < 0.5 ? 30600000L : 86399000L);
            }
            at += len;
        }
    }
    // The file is closed before the document is deleted.
    PX_close(px);
    PX_delete(px);
}

// ---- Version-1 data files, failures and abort -------------------------------------------------

TEST_F(ExportDataTest, VersionOneExportReadsBackThroughTheDataFileReader)
{
    // The samples of the version-1 example: S1 = {10, 20}, S2 = {30, missing}.
    TAzi2Dat angles;
    angles.SetTitle(QStringLiteral("Test"));
    TAziVariable* s1 = angles.AddVariable(vtAngles, QStringLiteral("S1"));
    TAziVariable* s2 = angles.AddVariable(vtAngles, QStringLiteral("S2"));
    s1->SetAsFloat(1, 10);
    s1->SetAsFloat(2, 20);
    s2->SetAsFloat(1, 30);
    s2->SetMissing(2);
    const QString out = path("old.azi");
    ExportData(angles, out, efAziVersion1, 0);
    // Exporting must not make the data set take the output as its file name.
    EXPECT_TRUE(angles.FileName().isEmpty()) << "the export leaves the data set's file alone";

    TAzi2Dat back;
    back.LoadFromFile(out);
    ASSERT_EQ(back.GetVarCount(), 2);
    EXPECT_EQ(back.GetVarName(1), QStringLiteral("S1"));
    EXPECT_EQ(back.GetVarName(2), QStringLiteral("S2"));
    EXPECT_EQ(back.GetVariable(1)->GetAsFloat(1), 10);
    EXPECT_EQ(back.GetVariable(1)->GetAsFloat(2), 20);
    EXPECT_EQ(back.GetVariable(2)->GetAsFloat(1), 30);
    EXPECT_TRUE(back.GetVariable(2)->IsMissing(2));
    back.UnlockFile();
}

TEST_F(ExportDataTest, VersionOneExportNamesTheVariablesLeftOutAndCanBeCancelled)
{
    // Angles, a time and a label: the time variable is written (the first kind offered) and
    // the others are named before writing; Cancel writes nothing.
    TAzi2Dat mixed;
    const struct {
        int type;
        const char* name;
        QStringList cells;
    } columns[] = {{vtAngles, "Bearing", {"12.7", "47.3", "200.9"}},
                   {vtTime, "Clock", {"08:31:17", "13:02:41", "17:55:03"}},
                   {vtLabel, "Note", {"a", "b", "c"}}};
    for (const auto& c : columns) {
        TAziVariable* v = mixed.AddVariable(c.type, QString::fromLatin1(c.name));
        for (int r = 0; r < c.cells.size(); ++r)
            v->SetText(r + 1, c.cells[r]);
    }
    // First the warning is answered with OK and the file is written. Then it is answered with
    // Cancel, which must write nothing.
    for (const int answer : {int(mrOK), int(mrCancel)}) {
        SCOPED_TRACE(answer);
        messages.ClearRecords();
        // The next question gets this answer from the scripted messages.
        messages.Answer(answer);
        const QString out = path(answer == mrOK ? "written.azi" : "cancelled.azi");
        if (answer == mrOK) {
            ExportData(mixed, out, efAziVersion1, 0);
        } else {
            // Cancel ends the export with SilentAbort.
            EXPECT_THROW(ExportData(mixed, out, efAziVersion1, 0), SilentAbort);
        }
        ASSERT_GE(messages.Records().size(), 1u);
        // Both runs show the same first message: a warning naming the variables left out.
        EXPECT_EQ(messages.Records()[0].text, Ver1LeftOutText({"Bearing", "Note"}));
        EXPECT_EQ(messages.Records()[0].type, mtWarning);
        EXPECT_EQ(QFile::exists(out), answer == mrOK);
    }
    TAzi2Dat back;
    back.LoadFromFile(path("written.azi"));
    // Only the time variable is written, so the file holds one variable.
    ASSERT_EQ(back.GetVarCount(), 1);
    EXPECT_EQ(back.GetVarName(1), QStringLiteral("Clock"));
    back.UnlockFile();
}

TEST_F(ExportDataTest, TimeOutsideTheCircleRaisesTheConversionErrorAfterClosingTheFile)
{
    // The time variable refuses such an angle, so it goes straight into the
    // storage at case 2, as a damaged file could leave it.
    data.GetVariable(3)->GetStorage().SetVariant(2, 400.0);
    const QString out = path("bad.xls");
    try {
        ExportData(data, out, efExcel, 0);
        // Reached only when ExportData returns without throwing.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("An attempt was made to convert an invalid angle (400) to a time"));
    }
    // The first case was written before the failure, and the file is readable.
    const void* book = nullptr;
    ASSERT_EQ(freexl_open(QFile::encodeName(out).constData(), &book), FREEXL_OK);
    ASSERT_EQ(freexl_select_active_worksheet(book, 0), FREEXL_OK);
    FreeXL_CellValue v;
    // Row 1, column 1 is the Axis of case 1, written before case 2 failed.
    ASSERT_EQ(freexl_get_cell_value(book, 1, 1, &v), FREEXL_OK);
    ASSERT_EQ(v.type, FREEXL_CELL_DOUBLE);
    EXPECT_EQ(v.value.double_value, 10.0) << "Axis of case 1";
    freexl_close(book);
    // "Export" stays on the process stack after the error, so the test pops it to leave the stack
    // clean for later tests.
    EXPECT_EQ(ProcStack().Current(), QStringLiteral("Export")) << "kept for the error report";
    ProcStack().Pop();
}

TEST_F(ExportDataTest, FileThatCannotBeCreatedIsShownAndAbandonedSilently)
{
    // The folder does not exist, so the file cannot be created.
    const QString out = path("missing-folder/out.dbf");
    EXPECT_THROW(ExportData(data, out, efDBase3, 0), SilentAbort);
    std::vector<QString> errors;
    // Only error windows are collected; there must be exactly one, and it must name the file.
    for (const auto& r : messages.Records())
        if (r.kind == TScriptedMessages::kErrorWindow)
            errors.push_back(r.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("out.dbf"))) << errors[0].toStdString();
    ProcStack().Pop();
}

TEST_F(ExportDataTest, SchemaFileBesideTheOutputIsRemoved)
{
    const QString before = ProcStack().Current();
    // The schema file has the output's base name with the "SCH" extension.
    const QString schema = path("out.SCH");
    {
        QFile f(schema);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ExportData(data, path("out.txt"), efText, '\t');
    EXPECT_FALSE(QFile::exists(schema));
    EXPECT_TRUE(QFile::exists(path("out.txt")));
    // A successful export leaves the process stack as it found it.
    EXPECT_EQ(ProcStack().Current(), before) << "popped on success";
}

TEST_F(ExportDataTest, AbortEndsTheExportWithTheRecordsWrittenSoFar)
{
    // The user presses Abort and confirms it when the gauge first moves,
    // that is after the first case has been written.
    struct TAbortingView : TStatusView {
        bool asked = false;
        QString text;
        QString StatusText() const override { return text; }
        void SetStatusText(const QString& t) override { text = t; }
        void SetGaugePercent(int percent) override
        {
            if (percent > 0 && !asked) {
                asked = true;
                StatusCtrls().RequestAbort();
            }
        }
        void SetAbortEnabled(bool) override {}
        void SetModifiedText(const QString&) override {}
        bool IsCursorOverAbort() const override { return false; }
        void SetHintsEnabled(bool) override {}
    } view;
    // Yes confirms the abort when the export asks.
    messages.Answer(mrYes);
    // The previous view is kept and put back right after the export, so the stack-allocated view
    // is not left installed.
    TStatusView* previous = StatusCtrls().View();
    StatusCtrls().SetView(&view);
    const QString out = path("part.csv");
    EXPECT_THROW(ExportData(data, out, efText, ','), SilentAbort);
    StatusCtrls().SetView(previous);
    EXPECT_TRUE(view.asked);
    const QList<QByteArray> lines = readAll(out).split('\n');
    // Splitting on '\n' gives the header line, the first case, and the empty piece after the last
    // line break.
    ASSERT_EQ(lines.size(), 3) << "the names and the first case, each ending in a line break";
    EXPECT_TRUE(lines[1].startsWith("0,10,08:30:00,"));
    ProcStack().Pop();
}
