#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the built program's export command with a private settings file.
int runExport(const QTemporaryDir& dir, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(AZIMARA_CLI_PATH),
            QStringList{"--settings", dir.filePath("settings.ini"), "export"} + args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "azimara-cli did not finish";
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(ExportCli, WritesTheFormatOfTheExtensionOrOfTheTypeOption)
{
    QTemporaryDir dir;
    const QString in = QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi");
    ASSERT_EQ(runExport(dir, {in, dir.filePath("b.csv")}), 0);
    QFile csv(dir.filePath("b.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The byte-order mark, then the names row of the sample file's three variables.
    EXPECT_EQ(csv.readLine().toStdString(),
              "\xEF\xBB\xBF\"Site\",\"Bearing\",\"Distance (km)\"\r\n");

    ASSERT_EQ(runExport(dir, {in, dir.filePath("b.out"), "--type", "xls"}), 0);
    QFile xls(dir.filePath("b.out"));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    EXPECT_EQ(xls.read(8).toHex().toStdString(), "d0cf11e0a1b11ae1") << "a compound document";

    EXPECT_NE(runExport(dir, {in, dir.filePath("b.xyz")}), 0) << "unknown type refused";
    EXPECT_FALSE(QFile::exists(dir.filePath("b.xyz")));
}

}  // namespace
