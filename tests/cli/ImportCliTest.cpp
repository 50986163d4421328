// The import command: every sample table becomes a data file whose dump shows
// the table's values.
#include <gtest/gtest.h>

#include <QFile>

#include "cli/CliProcess.h"
#include "common/TestEnvironment.h"

namespace {

QString samplePath(const char* name)
{
    return TestEnvironment::dataPath(QStringLiteral("samples/") + QLatin1String(name));
}

// The dump of the samples' table (README of the samples: angles 0 .. 359.9,
// the five labels, dates 2024-01-15 .. 2000-01-01, times 08:30:00 .. 06:15:30)
// as the data file's text forms show it.
const QStringList kTableRows = {
    "0.000\tNorth\t15 Jan 2024\t08:30:00",       "45.500\tNorth-east\t29 Feb 2024\t12:00:00",
    "180.000\tSouth\t31 Mar 2024\t23:59:59",     "270.250\tWest, windy\t31 Dec 2023\t00:00:00",
    "359.900\tNear north\t1 Jan 2000\t06:15:30",
};

struct TImportCliCase {
    const char* file;
    QStringList options;
    const char* header;
    int checkedColumns;  // leading columns compared with the table
};

// The BIFF5 workbook's time column carries a format number of the built-in
// date range; its own FORMAT record makes it times.
const TImportCliCase kCases[] = {
    {"angles.csv", {}, "Angle\tLabel\tDate\tTime", 4},
    {"angles_semicolon_decimal_comma.csv",
     {"--delimiter", "semicolon", "--decimal", ","},
     "Angle\tLabel\tDate\tTime",
     4},
    {"angles.xls", {}, "Angle\tLabel\tDate\tTime", 4},
    {"angles.xlsx", {"--sheet", "1"}, "Angle\tLabel\tDate\tTime", 4},
    {"angles_biff5.xls", {}, "Angle\tLabel\tDate\tTime", 4},
    {"angles_gnumeric.xlsx", {}, "Angle\tLabel\tDate\tTime", 4},
    {"angles.wk1", {}, "Angle\tLabel\tDate\tTime", 4},
    {"angles.wks", {}, "Angle\tLabel\tDate\tTime", 4},
    {"angles.wrk", {"--format", "Symphony"}, "Angle\tLabel\tDate\tTime", 4},
    {"angles.wq1", {"--format", "11"}, "Angle\tLabel\tDate\tTime", 4},
    {"angles.dbf", {}, "ANGLE\tLABEL\tOBSDATE\tOBSTIME", 4},
    {"angles.db", {}, "Angle\tLabel\tObsDate\tObsTime", 4},
};

class ImportCli : public ::testing::TestWithParam<TImportCliCase> {};

TEST_P(ImportCli, WritesADataFileWithTheTableValues)
{
    const TImportCliCase& c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath("imported.azi");
    const TCliResult imported =
        RunCli(dir, QStringList{"import", samplePath(c.file), out} + c.options);
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();

    const TCliResult dump = RunCli(dir, {"dump", out});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QStringList lines = dump.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << dump.out.toStdString();
    EXPECT_EQ(lines[0], QLatin1String(c.header));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(lines[r + 1].split('\t').mid(0, c.checkedColumns),
                  kTableRows[r].split('\t').mid(0, c.checkedColumns))
            << "row " << r + 1;
}

INSTANTIATE_TEST_SUITE_P(Samples, ImportCli, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.file;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

// A dBase table (one field N(4,0)) whose header declares 5 records but which
// holds only 2: the two are imported, the loss is printed and the exit code says so.
TEST(ImportCliDamage, LostRecordsArePrintedAndTheExitCodeSaysSo)
{
    QTemporaryDir dir;
    QByteArray table(32, '\0');
    table[0] = 0x03;
    table[4] = 5;   // records
    table[8] = 65;  // header length: 32 + one field of 32 + terminator
    table[10] = 5;  // record length: deletion flag + 4
    QByteArray field("A\0\0\0\0\0\0\0\0\0\0N", 12);
    field.append(QByteArray(4, '\0'));
    field.append('\x04');
    field.append(QByteArray(15, '\0'));
    table.append(field).append('\x0d').append("   10").append("   20").append('\x1a');
    const QString in = dir.filePath("short.dbf");
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(table);
    }
    const QString out = dir.filePath("short.azi");
    const auto r = RunCli(dir, {"import", in, out});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("%1 declares 5 records but holds only 2").arg(in)))
        << r.err.toStdString();
    const QStringList lines = RunCli(dir, {"dump", out}).out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << lines.join('|').toStdString();
}

TEST(ImportCliOptions, NamesNoneKeepsTheFirstRowAsData)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("n.azi");
    ASSERT_EQ(RunCli(dir, {"import", samplePath("angles.csv"), out, "--names", "none"}).exitCode,
              0);
    const QStringList lines = RunCli(dir, {"dump", out}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    // Made-up names; the names row turns every column into labels.
    EXPECT_EQ(lines[0], QStringLiteral("C1\tC2\tC3\tC4"));
    EXPECT_EQ(lines[1], QStringLiteral("Angle\tLabel\tDate\tTime"));
    EXPECT_EQ(lines[2].section('\t', 1, 1), QStringLiteral("North"));
}

struct TImportErrorCase {
    const char* name;
    QStringList args;  // after "import"; IN is the csv sample, OUT in the folder
    int exitCode;
    const char* message;
};

TEST(ImportCliErrors, ExplainOnStderrAndWriteNothing)
{
    const QString csv = samplePath("angles.csv");
    const TImportErrorCase cases[] = {
        {"unknown format", {"--format", "visicalc"}, 2, "unknown import format 'visicalc'"},
        {"bad delimiter", {"--delimiter", "pipes"}, 2, "--delimiter must be"},
        {"bad decimal", {"--decimal", ";"}, 2, "--decimal must be . or ,"},
        {"bad names", {"--names", "second-row"}, 2, "--names must be first-row or none"},
        {"sheet 0", {"--sheet", "0"}, 2, "--sheet needs a sheet number"},
        {"sheet beyond", {"--sheet", "2"}, 2, "has 1 sheet(s), not 2"},
        {"option without value", {"--format"}, 2, "--format needs a value"},
        {"wrong format for the file", {"--format", "paradox"}, 1, "Cannot open file"},
    };
    for (const TImportErrorCase& c : cases) {
        QTemporaryDir dir;
        const QString out = dir.filePath("x.azi");
        const TCliResult r = RunCli(dir, QStringList{"import", csv, out} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message)))
            << c.name << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
    QTemporaryDir dir;
    const TCliResult missing =
        RunCli(dir, {"import", dir.filePath("absent.csv"), dir.filePath("x.azi")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("does not exist")) << missing.err.toStdString();
}

}  // namespace
