// Every sample file of the shared samples folder read back cell by cell and
// compared with the table its README states (5 rows: angle, label, date, time).
// Expected serials and day fractions are the README's own columns
// ("date serial (1900 system)", "time as day fraction"); numbers are compared
// to 1e-9, fractions to half a second (their files store rounded doubles).
#include <shapefil.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "common/TestEnvironment.h"
#include "io/ImportErrors.h"
#include "io/ImportFormats.h"
#include "io/TBiffCellScan.h"
#include "io/TDbfReader.h"
#include "io/TImportReader.h"
#include "io/TTextTableReader.h"
#include "io/TXlsReader.h"
#include "io/TXlsxReader.h"
#include "shell/core/RegularFileCheck.h"

namespace {

// One row of the stated table: serial is a date serial in the 1900 system, fraction is the time of
// day as a part of 24 hours, and timeText is the same time written out.
struct TRowExpect {
    double angle;
    const char* label;
    double serial;
    double fraction;
    const char* timeText;
};

// Fractions are seconds over 86400: 08:30:00 is 30600 seconds, so 30600 / 86400 ≈ 0.354167, and
// 23:59:59 is 86399 / 86400.
const TRowExpect Table[5] = {
    {0, "North", 45306, 30600 / 86400.0, "08:30:00"},
    {45.5, "North-east", 45351, 0.5, "12:00:00"},
    {180, "South", 45382, 86399 / 86400.0, "23:59:59"},
    {270.25, "West, windy", 45291, 0, "00:00:00"},
    {359.9, "Near north", 36526, 22530 / 86400.0, "06:15:30"},
};

// How a file stores its Time column.
enum TTimeForm { tfTime, tfText };

// One sample file and how to read it; delimiter and decimalPoint matter only for text and stay
// empty QChars for the other formats.
struct TSampleCase {
    const char* file;
    int format;
    bool namesInRow0;  // spreadsheets and text: header row; tables: field names
    // Expected column names in order, taken from row 0 or from the reader's ColumnNames.
    const char* names[4];
    // tfText marks files that keep their times as text, as the dBase and .wks samples do, so those
    // cells are compared as text.
    TTimeForm time;
    QChar delimiter;
    QChar decimalPoint;
};

const TSampleCase Samples[] = {
    {"angles.csv", ifText, true, {"Angle", "Label", "Date", "Time"}, tfTime, ',', '.'},
    {"angles_semicolon_decimal_comma.csv",
     ifText,
     true,
     {"Angle", "Label", "Date", "Time"},
     tfTime,
     ';',
     ','},
    {"angles.xls", ifExcel, true, {"Angle", "Label", "Date", "Time"}, tfTime, {}, {}},
    {"angles.xlsx", ifExcel, true, {"Angle", "Label", "Date", "Time"}, tfTime, {}, {}},
    {"angles_gnumeric.xlsx", ifExcel, true, {"Angle", "Label", "Date", "Time"}, tfTime, {}, {}},
    {"angles.dbf", ifDBase, false, {"ANGLE", "LABEL", "OBSDATE", "OBSTIME"}, tfText, {}, {}},
    {"angles.db", ifParadox, false, {"Angle", "Label", "ObsDate", "ObsTime"}, tfTime, {}, {}},
    {"angles.wk1", ifLotus12, true, {"Angle", "Label", "Date", "Time"}, tfTime, {}, {}},
    {"angles.wks", ifLotus12, true, {"Angle", "Label", "Date", "Time"}, tfText, {}, {}},
    {"angles.wrk", ifSymphony, true, {"Angle", "Label", "Date", "Time"}, tfTime, {}, {}},
    {"angles.wq1", ifQuattro, true, {"Angle", "Label", "Date", "Time"}, tfTime, {}, {}},
};

class SampleFileTest : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(SampleFileTest, EveryCellMatchesTheStatedTable)
{
    const TSampleCase& s = GetParam();
    // Text options are built for every case; the other formats receive the empty characters
    // unchanged.
    TTextImportOptions text;
    text.delimiter = s.delimiter;
    text.decimalPoint = s.decimalPoint;
    const QString path = TestEnvironment::dataPath(QStringLiteral("samples/") + s.file);
    auto reader = CreateImportReader(s.format, path, text);
    ASSERT_TRUE(reader);
    ASSERT_NO_THROW(reader->Open(path));
    // Only spreadsheet readers must list at least one sheet.
    if (reader->IsSpreadsheet()) {
        ASSERT_GE(reader->SheetNames().size(), 1);
    }
    // With a header row the five data rows start at row 1, giving 6 rows; tables keep their names
    // apart and hold exactly 5.
    const int first = s.namesInRow0 ? 1 : 0;
    ASSERT_EQ(reader->RowCount(), first + 5);
    ASSERT_EQ(reader->ColumnCount(), 4);
    for (int c = 0; c < 4; ++c) {
        const QString name =
            s.namesInRow0 ? reader->Cell(0, c).text : reader->ColumnNames().value(c);
        EXPECT_EQ(name, QLatin1String(s.names[c])) << "column " << c;
    }
    for (int r = 0; r < 5; ++r) {
        const TRowExpect& e = Table[r];
        SCOPED_TRACE(testing::Message() << s.file << " row " << r + 1);
        const TImportCell angle = reader->Cell(first + r, 0);
        EXPECT_EQ(angle.kind, ikNumber);
        EXPECT_NEAR(angle.number, e.angle, 1e-9);
        const TImportCell label = reader->Cell(first + r, 1);
        EXPECT_EQ(label.kind, ikText);
        // Labels are compared trimmed, so padding that a format adds after the text does not
        // count.
        EXPECT_EQ(label.text.trimmed(), QLatin1String(e.label));
        const TImportCell date = reader->Cell(first + r, 2);
        EXPECT_EQ(date.kind, ikDate);
        // Dates must match exactly; only numbers and times get a tolerance.
        EXPECT_DOUBLE_EQ(date.number, e.serial);
        const TImportCell time = reader->Cell(first + r, 3);
        if (s.time == tfText) {
            EXPECT_EQ(time.kind, ikText);
            EXPECT_EQ(time.text.trimmed(), QLatin1String(e.timeText));
        } else {
            EXPECT_EQ(time.kind, ikTime);
            // 0.5 / 86400 is half a second as a day fraction, about 5.8e-6, which is enough for
            // times stored as rounded doubles.
            EXPECT_NEAR(time.number, e.fraction, 0.5 / 86400);
        }
    }
}

// Turns each file name into a test name by replacing every character that is not a letter or digit
// with '_'. For example, angles.xls gives angles_xls and angles.xlsx gives angles_xlsx, so the
// names stay distinct.
INSTANTIATE_TEST_SUITE_P(Samples, SampleFileTest, ::testing::ValuesIn(Samples),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             for (char& ch : n) {
                                 // The cast to unsigned char keeps isalnum defined for bytes above
                                 // 127.
                                 if (!isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return n;
                         });

// The BIFF5 file numbers its custom formats 50 and 51, which freexl takes for
// built-in date formats: the file's own FORMAT records decide, so the Time
// column holds times.
TEST(ImportReaderTest, Biff5WorkbookGivesSheetsNumbersTextsAndDates)
{
    const QString path = TestEnvironment::dataPath(QStringLiteral("samples/angles_biff5.xls"));
    // Read directly with TXlsReader so that its Version can be checked.
    TXlsReader reader;
    ASSERT_NO_THROW(reader.Open(path));
    EXPECT_EQ(reader.Version(), 5);
    ASSERT_EQ(reader.RowCount(), 6);
    for (int r = 0; r < 5; ++r) {
        // Row 0 holds the header; data rows are 1 to 5.
        EXPECT_NEAR(reader.Cell(r + 1, 0).number, Table[r].angle, 1e-9);
        EXPECT_EQ(reader.Cell(r + 1, 1).text, QLatin1String(Table[r].label));
        EXPECT_EQ(reader.Cell(r + 1, 2).kind, ikDate);
        EXPECT_DOUBLE_EQ(reader.Cell(r + 1, 2).number, Table[r].serial);
        EXPECT_EQ(reader.Cell(r + 1, 3).kind, ikTime) << r;
        EXPECT_NEAR(reader.Cell(r + 1, 3).number, Table[r].fraction, 0.5 / 86400) << r;
        // The format string travels with the cell, so the Time column reports hh:mm:ss as well as
        // the ikTime kind.
        EXPECT_EQ(reader.Cell(r + 1, 3).format, QStringLiteral("hh:mm:ss"));
    }
}

TEST(ImportReaderTest, WorkbookScanRefusesDamagedFilesWithoutReadingOutside)
{
    QFile f(TestEnvironment::dataPath(QStringLiteral("samples/formulas_gnumeric.xls")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    TBiffCellScan scan;
    // The intact file must scan; its 6 cells bound every damaged variant below.
    ASSERT_TRUE(scan.Read(whole));
    ASSERT_EQ(scan.Sheets().size(), 1u);
    EXPECT_EQ(scan.Sheets()[0].cells.size(), 6u) << "two formula cells in each of three rows";
    QByteArray loop = whole;
    // A 32-bit zero is written in place; all other bytes stay as they were.
    qToLittleEndian<quint32>(0, loop.data() + 0x4C);  // the allocation table points at itself
    // The inputs are: empty, 600 filler bytes, the first 700 bytes, the first half, and the
    // looping table. Read may refuse any of them, but if it accepts one, no sheet may hold more
    // than the intact file's 6 cells.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(600, 'x'), whole.left(700),
                                    whole.left(whole.size() / 2), loop}) {
        TBiffCellScan damaged;
        if (damaged.Read(bytes)) {
            for (const auto& s : damaged.Sheets())
                EXPECT_LE(s.cells.size(), 6u);
        }
    }
}

TEST(ImportReaderTest, FormulaCellsGiveTheirCachedResults)
{
    // formulas.fods holds Twice = A * 2 and Name = "N-" & B over three rows. LibreOffice's
    // workbook caches the numbers and writes its text results as the number 0; Gnumeric's
    // caches both.
    const struct {
        const char* file;
        bool texts;
    } cases[] = {{"samples/formulas_libreoffice.xls", false},
                 {"samples/formulas_gnumeric.xls", true}};
    // Column index 2 holds A * 2 for rows 1 to 3, so an A of 10 gives 20; index 3 holds the Name
    // results listed next.
    const double twice[] = {20, 91, 400.5};
    const char* names[] = {"N-North", "N-East", "N-South"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TXlsReader reader;
        reader.Open(TestEnvironment::dataPath(QString::fromLatin1(c.file)));
        ASSERT_EQ(reader.RowCount(), 4);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(reader.Cell(r, 2).kind, ikNumber) << r;
            EXPECT_EQ(reader.Cell(r, 2).number, twice[r - 1]) << r;
            const TImportCell name = reader.Cell(r, 3);
            // Where the file caches text results they come back as text; otherwise the cached
            // value reads as the number 0.
            if (c.texts) {
                EXPECT_EQ(name.kind, ikText) << r;
                EXPECT_EQ(name.text, QLatin1String(names[r - 1])) << r;
            } else {
                EXPECT_EQ(name.kind, ikNumber) << r;
                EXPECT_EQ(name.number, 0) << r;
            }
        }
    }
}

TEST(ImportReaderTest, WorkbooksListTheirSheetsAndSelectTheSecond)
{
    for (const char* file :
         {"angles.xls", "angles_biff5.xls", "angles.xlsx", "angles_gnumeric.xlsx"}) {
        SCOPED_TRACE(file);
        const QString path = TestEnvironment::dataPath(QStringLiteral("samples/") + file);
        auto reader = CreateImportReader(ifExcel, path);
        ASSERT_NO_THROW(reader->Open(path));
        // Every file of the list holds the same two sheets with the same names.
        EXPECT_EQ(reader->SheetNames(), (QStringList{"Angles", "Second sheet"}));
        // Sheet indexes start at 0, so 1 is the second sheet, which holds one row: the text x and
        // the number 1.5.
        reader->SelectSheet(1);
        ASSERT_EQ(reader->RowCount(), 1);
        EXPECT_EQ(reader->Cell(0, 0).text, QStringLiteral("x"));
        EXPECT_EQ(reader->Cell(0, 1).kind, ikNumber);
        EXPECT_DOUBLE_EQ(reader->Cell(0, 1).number, 1.5);
        reader->SelectSheet(7);  // outside the list: the first sheet
        EXPECT_EQ(reader->RowCount(), 6);
    }
}

TEST(ImportReaderTest, ExcelCellsKeepTheirDisplayFormats)
{
    const QString path = TestEnvironment::dataPath(QStringLiteral("samples/angles.xlsx"));
    TXlsxReader reader;
    reader.Open(path);
    // The backslash-escaped hyphens are kept as the file writes them, not unescaped.
    EXPECT_EQ(reader.Cell(1, 2).format, QStringLiteral("yyyy\\-mm\\-dd"));
    EXPECT_EQ(reader.Cell(1, 3).format, QStringLiteral("hh:mm:ss"));
}

TEST(ImportReaderTest, FormatStringsGiveTheKindOfANumber)
{
    const struct {
        const char* format;
        TImportKind kind;
    } cases[] = {
        {"General", ikNumber},
        {"0.00", ikNumber},
        {"yyyy\\-mm\\-dd", ikDate},
        {"d-mmm-yy", ikDate},
        {"mmm", ikDate},
        {"hh:mm:ss", ikTime},
        {"[h]:mm:ss", ikTime},
        {"m/d/yy h:mm", ikDateTime},
        {"\"day\" 0", ikNumber},
        {"[Red]0.0", ikNumber},
        {"0.00E+00", ikNumber},
    };
    // Only the format string decides the kind. Date codes give ikDate, hour codes give ikTime, and
    // both together give ikDateTime. Quoted literals, colour tags and exponents leave a plain
    // number. "mmm" alone counts as a date, while the mm after hours in hh:mm:ss counts as
    // minutes.
    for (const auto& c : cases) {
        EXPECT_EQ(TXlsxReader::KindOfFormat(QString::fromLatin1(c.format)), c.kind) << c.format;
    }
}

TEST(ImportReaderTest, AbsentAndDamagedFilesGiveTheOpenMessage)
{
    QTemporaryDir dir;
    // 600 bytes of one repeated value serve as the damaged file for every binary format.
    const QString garbage = dir.filePath(QStringLiteral("garbage.bin"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(600, '\x37'));
    f.close();
    const QString absent = dir.filePath(QStringLiteral("absent.xls"));
    for (int format : {ifExcel, ifLotus12, ifQuattro, ifSymphony, ifParadox, ifDBase, ifText}) {
        for (const QString& file : {absent, garbage}) {
            if (format == ifText && file == garbage) {
                continue;  // any bytes are text
            }
            SCOPED_TRACE(testing::Message() << format << " " << file.toStdString());
            auto reader = CreateImportReader(format, file);
            ASSERT_TRUE(reader);
            try {
                reader->Open(file);
                ADD_FAILURE() << "no error raised";
            } catch (const EImportError& e) {
                // An absent file and an unreadable one give the same text, CannotOpenForImportText
                // of the path.
                EXPECT_EQ(e.message(), CannotOpenForImportText(file));
            }
        }
    }
}

TEST(ImportReaderTest, PipesDevicesAndFoldersAreRefusedWithoutBlocking)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.xls"));
    // Opening a FIFO for reading waits for a writer, so a reader that does not refuse it before
    // reading would block the test; mode 0600 gives the owner read and write.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (int format : {ifExcel, ifLotus12, ifParadox, ifDBase, ifText}) {
        // A named pipe, a character device that never ends, and a folder: each must be refused
        // with NotRegularFileMessage.
        for (const QString& file : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
            SCOPED_TRACE(testing::Message() << format << " " << file.toStdString());
            auto reader = CreateImportReader(format, file);
            ASSERT_TRUE(reader);
            try {
                reader->Open(file);
                ADD_FAILURE() << "no error raised";
            } catch (const EImportError& e) {
                EXPECT_EQ(e.message(), NotRegularFileMessage(file));
            }
        }
    }
}

// A three-record table (one numeric field) whose header or length is then damaged.
TEST(ImportReaderTest, DBaseRecordCountsAreCheckedAgainstTheFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.dbf"));
    const auto make = [&] {
        QFile::remove(name);
        // The table is rebuilt from scratch with shapelib for every case, since each case damages
        // it.
        DBFHandle h = DBFCreate(QFile::encodeName(name).constData());
        ASSERT_TRUE(h);
        // One integer field N of width 4; DBFAddField returns the field's index, or a negative
        // value on failure.
        ASSERT_GE(DBFAddField(h, "N", FTInteger, 4, 0), 0);
        for (int r = 0; r < 3; ++r)
            DBFWriteIntegerAttribute(h, r, 0, (r + 1) * 10);
        DBFClose(h);
    };
    const auto setCount = [&](quint32 count) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Bytes 4 to 7 of a dBase header hold the record count, little-endian.
        f.seek(4);
        uchar le[4];
        qToLittleEndian(count, le);
        f.write(reinterpret_cast<const char*>(le), 4);
    };
    const auto cut = [&](int bytes) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // The end-of-file byte (0x1A) goes too when there is one.
        f.seek(size - 1);
        const bool marker = f.read(1) == QByteArray("\x1a");
        // With the marker present and bytes = 2, the file shrinks by 3 bytes.
        ASSERT_TRUE(f.resize(size - (marker ? 1 : 0) - bytes));
    };
    // Cutting 2 bytes leaves the third record incomplete, so 2 rows remain. A count of 67108864
    // (2^26) exceeds what the file holds, so only the 3 records present are read. A count of 1
    // reads 1 row and warns of the 2 records beyond it.
    struct TCase {
        const char* name;
        std::function<void()> damage;
        int rows;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"intact", [] {}, 3, nullptr},
        {"last record cut short", [&] { cut(2); }, 2, "declares 3 records but holds only 2"},
        {"header claims 67 million", [&] { setCount(67108864); }, 3,
         "declares 67108864 records but holds only 3"},
        {"header claims one", [&] { setCount(1); }, 1,
         "holds 2 more records than the 1 its header declares"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // make restores the intact table, so damage never carries over from one case to the next.
        make();
        c.damage();
        TDbfReader reader;
        reader.Open(name);
        EXPECT_EQ(reader.RowCount(), c.rows);
        if (!c.warning) {
            EXPECT_TRUE(reader.Warnings().isEmpty()) << reader.Warnings().join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(reader.Warnings().size(), 1);
        // The single warning must name the file as well as the problem.
        EXPECT_TRUE(reader.Warnings()[0].contains(QLatin1String(c.warning)) &&
                    reader.Warnings()[0].contains(name))
            << reader.Warnings()[0].toStdString();
    }
}

// The sample table (2048-byte header, one 2048-byte block of 5 records) with
// its header or block chain damaged: refused before the library loops, or read
// with a warning.
TEST(ImportReaderTest, ParadoxBlockChainAndCountsAreChecked)
{
    // The intact bytes are read once; each case damages its own copy.
    QFile sample(TestEnvironment::dataPath(QStringLiteral("samples/angles.db")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray intact = sample.readAll();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.db"));
    // error is the reason expected inside the "%1 is damaged: %2." message; warning is a text the
    // single warning must contain.
    struct TCase {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* error;    // nullptr: read
        const char* warning;  // nullptr: none
    } cases[] = {
        {"intact", [](QByteArray&) {}, nullptr, nullptr},
        {"block pointing at itself", [](QByteArray& b) { b[2048] = 1; },
         "its chain of data blocks is broken", nullptr},
        {"cut short", [](QByteArray& b) { b.truncate(3000); },
         "its header counts 1 blocks, but it holds only 0", nullptr},
        {"header claims 9 records", [](QByteArray& b) { b[6] = 9; }, nullptr,
         "declares 9 records, but its blocks hold 5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = intact;
        // Byte 2048 is the first byte of the only data block, because the header takes 2048 bytes.
        // Truncating to 3000 bytes leaves 952 bytes after the header, less than a block, hence 0
        // blocks held against 1 counted. Byte 6 set to 9 makes the header claim 9 records while
        // the block still holds 5.
        c.damage(bytes);
        QFile f(name);
        // Truncate, so that a shorter damaged copy does not keep the tail of an earlier one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        auto reader = CreateImportReader(ifParadox, name);
        try {
            reader->Open(name);
            // Reaching this line means Open succeeded, which must be a case without an error; it
            // still yields all 5 records.
            EXPECT_FALSE(c.error) << "no error";
            EXPECT_EQ(reader->RowCount(), 5);
            EXPECT_EQ(reader->Warnings().size(), c.warning ? 1 : 0);
            if (c.warning && !reader->Warnings().isEmpty()) {
                EXPECT_TRUE(reader->Warnings()[0].contains(QLatin1String(c.warning)))
                    << reader->Warnings()[0].toStdString();
            }
        } catch (const EImportError& e) {
            // Open threw, so the case must expect an error; the message carries the file name and
            // the reason.
            ASSERT_TRUE(c.error) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("%1 is damaged: %2.").arg(name, c.error));
        }
    }
}

TEST(ImportReaderTest, DBaseIIFilesAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.dbf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four header bytes followed by 100 spaces, which the reader must refuse with the dBase II
    // message.
    f.write(QByteArray("\x02\x05\x00\x00", 4) + QByteArray(100, ' '));
    f.close();
    auto reader = CreateImportReader(ifDBase, path);
    try {
        reader->Open(path);
        ADD_FAILURE() << "no error raised";
    } catch (const EImportError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The file %1 is in the older dBase II file format; Azimara "
                                 "cannot import these files.")
                      .arg(path));
    }
}

TEST(ImportReaderTest, DBaseTextsFollowTheTablesCodePage)
{
    // towns_utf8.dbf names no code page and holds UTF-8 (LibreOffice's dBase export); the
    // second table is the same texts in code page 1252 with the language driver byte cleared,
    // and the third names code page 850 in that byte.
    QTemporaryDir dir;
    const QString utf8 = TestEnvironment::dataPath(QStringLiteral("samples/towns_utf8.dbf"));
    const QStringList towns = {QStringLiteral("Gda\u0144sk, PL"), QStringLiteral("Z\u00FCrich"),
                               QStringLiteral("\u0160koda")};
    QFile in(utf8);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray table = in.readAll();
    // Builds a copy of the UTF-8 table with its three label fields re-encoded and the language
    // driver byte set to driver.
    auto recoded = [&](const char* name, char driver, const QByteArray& codePage) {
        QByteArray bytes = table;
        // The three 11-byte LABEL fields of the records, each replaced by its 11 bytes.
        const QByteArray fields[] = {"Gda\xC5\x84sk, PL", "Z\xC3\xBCrich    ", "\xC5\xA0koda     "};
        for (int k = 0; k < 3; ++k)
            bytes.replace(fields[k], codePage.mid(11 * k, 11));
        // Byte 29 is the language driver byte; 0 names no code page.
        bytes[29] = driver;
        QFile out(dir.filePath(QString::fromLatin1(name)));
        // EXPECT rather than ASSERT, because gtest's fatal assertions compile only in functions
        // returning void, and this lambda returns the file name.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    const struct {
        QString file;
        QStringList texts;
    } cases[] = {
        {utf8, towns},
        // 1252 has no "ń": "Gda?sk"; "Ü" 0xFC, "Š" 0x8A.
        {recoded("cp1252.dbf", 0, "Gda?sk, PL Z\xFCrich     \x8Akoda      "),
         {"Gda?sk, PL", QStringLiteral("Z\u00FCrich"), QStringLiteral("\u0160koda")}},
        // Language driver 2, code page 850: "ü" 0x81; 850 has no "Š".
        {recoded("cp850.dbf", 2, "Gda?sk, PL Z\x81rich     ?koda      "),
         {"Gda?sk, PL", QStringLiteral("Z\u00FCrich"), "?koda"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        auto reader = CreateImportReader(ifDBase, c.file);
        reader->Open(c.file);
        ASSERT_EQ(reader->RowCount(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(reader->Cell(r, 1).text, c.texts[r]) << r;
        // Recoding touches only the label fields, so row 1's number must read as 0.0 in every
        // copy.
        EXPECT_EQ(reader->Cell(1, 0).number, 0.0) << "LibreOffice writes its missing number as 0";
    }
}

TEST(ImportReaderTest, DBaseTableUnderAnotherExtensionIsReadFromItsOwnFile)
{
    // A table named "survey.dat" beside an unrelated "survey.dbf": the named
    // file is the one read.
    QTemporaryDir dir;
    const QString sample = TestEnvironment::dataPath("samples/angles.dbf");
    const QString named = dir.filePath(QStringLiteral("survey.dat"));
    ASSERT_TRUE(QFile::copy(sample, named));
    QFile decoy(dir.filePath(QStringLiteral("survey.dbf")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    // 64 bytes of filler that could not be read as the sample table, so matching results show the
    // named file was read.
    decoy.write(QByteArray(64, 'x'));
    decoy.close();

    auto original = CreateImportReader(ifDBase, sample);
    original->Open(sample);
    auto reader = CreateImportReader(ifDBase, named);
    reader->Open(named);
    ASSERT_GT(original->RowCount(), 0);
    // The copy must match the sample in shape, in column names, and in every cell's kind, number
    // and text.
    ASSERT_EQ(reader->RowCount(), original->RowCount());
    ASSERT_EQ(reader->ColumnCount(), original->ColumnCount());
    EXPECT_EQ(reader->ColumnNames(), original->ColumnNames());
    for (int r = 0; r < reader->RowCount(); ++r) {
        for (int c = 0; c < reader->ColumnCount(); ++c) {
            const TImportCell a = reader->Cell(r, c);
            const TImportCell b = original->Cell(r, c);
            EXPECT_EQ(a.kind, b.kind) << r << "," << c;
            EXPECT_EQ(a.number, b.number) << r << "," << c;
            EXPECT_EQ(a.text, b.text) << r << "," << c;
        }
    }
}

TEST(ImportReaderTest, FormatNamesAndExtensions)
{
    const struct {
        int code;
        const char* name;
    } names[] = {{0, "Lotus v. 1-2"}, {1, "Lotus v. 3-5"}, {5, "dBase II"}, {6, "dBase III/IV"},
                 {7, "Excel"},        {10, "Paradox"},     {11, "Quattro"}, {15, "Symphony"},
                 {18, "Text"},        {19, "Text"},        {3, "Unknown"}};
    for (const auto& n : names) {
        // A code not in the list, such as 3, gives "Unknown"; 18 and 19 both name text.
        EXPECT_EQ(ImportFormatName(n.code), QLatin1String(n.name)) << n.code;
    }
    EXPECT_TRUE(IsSpreadsheetFormat(ifQuattro));
    EXPECT_FALSE(IsSpreadsheetFormat(ifDBase));
    // Extensions match regardless of case: .WK1 gives ifLotus12.
    EXPECT_EQ(ImportFormatFromFileName(QStringLiteral("a.WK1")), ifLotus12);
    EXPECT_EQ(ImportFormatFromFileName(QStringLiteral("a.wb2")), ifQuattro);
    EXPECT_EQ(ImportFormatFromFileName(QStringLiteral("a.db")), ifParadox);
    EXPECT_EQ(ImportFormatFromFileName(QStringLiteral("a.csv")), ifText);
    // No reader exists for ifDBase2, so CreateImportReader returns nullptr.
    EXPECT_EQ(CreateImportReader(ifDBase2, QString()), nullptr);
}

}  // namespace
