#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>

#include "io/ImportErrors.h"
#include "io/TXlsxReader.h"

namespace {

// A one-sheet package whose sheet data is `cells`; style 1 is the built-in
// date format 14.
QString makeWorkbook(const QTemporaryDir& dir, const QByteArray& cells)
{
    const QString name = dir.filePath(QStringLiteral("w.xlsx"));
    QFile::remove(name);
    const std::pair<const char*, QByteArray> parts[] = {
        {"xl/workbook.xml",
         R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/styles.xml",
         R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + cells + "</sheetData></worksheet>"},
    };
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(name).constData(), ZIP_CREATE, &error);
    EXPECT_TRUE(zip);
    std::vector<QByteArray> keep;
    for (const auto& [part, bytes] : parts) {
        keep.push_back(bytes);
        zip_source_t* src = zip_source_buffer(zip, keep.back().constData(), keep.back().size(), 0);
        EXPECT_GE(zip_file_add(zip, part, src, ZIP_FL_OVERWRITE), 0);
    }
    EXPECT_EQ(zip_close(zip), 0);
    return name;
}

TEST(XlsxLimitsTest, CellsAndDatesOutsideTheSheetAreSkippedWithAWarning)
{
    QTemporaryDir dir;
    struct TCase {
        const char* name;
        QByteArray cells;
        int rows;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"plain", R"(<row><c r="A1"><v>1</v></c></row>)", 1, nullptr},
        {"column beyond XFD", R"(<row><c r="A1"><v>1</v></c><c r="XFE1"><v>2</v></c></row>)", 1,
         "1 cell(s) of the sheet S lie outside"},
        {"overflowing reference",
         R"(<row><c r="A1"><v>1</v></c><c r="ZZZZZZZ9"><v>2</v></c>)"
         R"(<c r="A99999999999"><v>2</v></c></row>)",
         1, nullptr},
        {"date far beyond 9999",
         R"(<row><c r="A1" s="1"><v>45306</v></c><c r="B1" s="1"><v>741585200000</v></c></row>)", 1,
         "1 date(s) of the sheet S lie outside the years 1 to 9999"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TXlsxReader reader;
        reader.Open(makeWorkbook(dir, c.cells));
        EXPECT_EQ(reader.RowCount(), c.rows);
        EXPECT_EQ(reader.Cell(0, 0).kind, c.cells.contains("s=\"1\"") ? ikDate : ikNumber);
        if (!c.warning) {
            EXPECT_TRUE(reader.Warnings().isEmpty()) << reader.Warnings().join(' ').toStdString();
            EXPECT_EQ(reader.ColumnCount(), 1);
            continue;
        }
        ASSERT_EQ(reader.Warnings().size(), 1);
        EXPECT_TRUE(reader.Warnings()[0].startsWith(QLatin1String(c.warning)))
            << reader.Warnings()[0].toStdString();
    }
}

TEST(XlsxLimitsTest, UsedRangeBeyondWhatAnImportHoldsIsRefusedBeforeAllocating)
{
    QTemporaryDir dir;
    TXlsxReader reader;
    try {
        reader.Open(makeWorkbook(dir, R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)"));
        ADD_FAILURE() << "no error";
    } catch (const EImportError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The sheet S uses 1048576 rows and 16384 columns, more than the "
                                 "16777216 cells an import can hold."));
    }
}

}  // namespace
