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
#include "io/TLotusReader.h"
#include "model/ModelErrors.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TProcStack.h"

namespace {

QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

// ---- Column descriptions ------------------------------------------------------------------

TEST(ExportColumnTest, KindAndWidthByTypeAndFormat)
{
    struct TCase {
        int type;
        int format;
        int decimals;
        int longestName;
        int kind;
        int width;
    };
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
    for (const TCase& c : cases) {
        TAzi2Dat d;
        TAziVariable* v = d.AddVariable(c.type, QStringLiteral("x"));
        ASSERT_NE(v, nullptr);
        const TExportColumn col = ExportColumnOf(*v, c.format, c.decimals, c.longestName);
        EXPECT_EQ(col.kind, c.kind) << "type " << c.type << " format " << c.format;
        EXPECT_EQ(col.width, c.width) << "type " << c.type << " format " << c.format;
        EXPECT_EQ(col.decimals, c.decimals);
        EXPECT_EQ(col.name, QStringLiteral("x"));
    }
}

TEST(ExportColumnTest, TextColumnsAreAsWideAsTheirLongestTextUpTo250)
{
    TAzi2Dat d;
    TAziVariable* label = d.AddVariable(vtLabel, QStringLiteral("Note"));
    label->SetText(1, QStringLiteral("short"));
    label->SetText(2, QString(12, QLatin1Char('x')));
    EXPECT_EQ(ExportColumnOf(*label, efDBase3, 3, 4).width, 12);
    EXPECT_EQ(ExportColumnOf(*label, efExcel, 3, 30).width, 30);
    label->SetText(3, QString(300, QLatin1Char('y')));
    EXPECT_EQ(ExportColumnOf(*label, efDBase3, 3, 4).width, 250);
    EXPECT_EQ(ExportColumnOf(*label, efExcel, 3, 4).kind, TExportColumn::Text);
}

// ---- Delimited text -----------------------------------------------------------------------

TEST_F(ExportDataTest, CommaDelimitedTextQuotesTextsAndLeavesMissingCellsEmpty)
{
    const QString out = path("out.csv");
    ExportData(data, out, efText, ',');
    const QByteArray expected =
        "\"Bearing\",\"Axis\",\"Clock\",\"Weekday\",\"Month\",\"Week\",\"Day of year\","
        "\"Point\",\"Seen\",\"Length\",\"Note\",\"Site\"\r\n"
        "0,10,08:30:00,\"Monday\",\"January\",\"5\",\"100\",\"SW\",01/15/2024,1.5,"
        "\"North\",\"A\"\r\n"
        "45.5,,23:59:59,,\"March\",,\"200\",,02/29/2024,-3,\"West, 'windy'\",\"B\"\r\n"
        ",170.25,,\"Sunday\",,\"52\",,\"N\",,1234.5678,,\"A\"\r\n";
    EXPECT_EQ(readAll(out).toStdString(), expected.toStdString());
}

TEST_F(ExportDataTest, TabDelimitedTextWritesTextsAsTheyAre)
{
    const QString out = path("out.txt");
    ExportData(data, out, efText, '\t');
    const QByteArray expected =
        "Bearing\tAxis\tClock\tWeekday\tMonth\tWeek\tDay of year\tPoint\tSeen\tLength\tNote\t"
        "Site\r\n"
        "0\t10\t08:30:00\tMonday\tJanuary\t5\t100\tSW\t01/15/2024\t1.5\tNorth\tA\r\n"
        "45.5\t\t23:59:59\t\tMarch\t\t200\t\t02/29/2024\t-3\tWest, 'windy'\tB\r\n"
        "\t170.25\t\tSunday\t\t52\t\tN\t\t1234.5678\t\tA\r\n";
    EXPECT_EQ(readAll(out).toStdString(), expected.toStdString());
}
