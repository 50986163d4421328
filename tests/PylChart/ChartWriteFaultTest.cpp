/*
 * Tests that a failed ExportToFile of any picture kind leaves an existing file byte for byte as it
 * was and no other file in the folder, and that the EPylChartExport message holds both the path
 * and the system's error text. Each test writes a known old file, makes the export fail with a
 * file-size limit, a read-only folder or a kill during the write, and then inspects the file and
 * the folder. failureOf turns the exception into its message, so one check serves every kind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "PylChart/ChartTestSupport.h"
#include "common/KillMidWrite.h"
#include "common/TFileSizeLimit.h"
#include "common/TReadOnlyFolder.h"
#include "shell/core/TSafeFile.h"

namespace {

// Picture files that cannot be completed leave the old picture exactly as it
// was and nothing else in the folder, and the error names the file and the
// system's reason.
class ChartWriteFault : public ::testing::Test {
protected:
    // Both QFile::write and QByteArray stop at the terminating NUL, so the file and the expected
    // bytes hold the same 15 characters.
    static constexpr char OldBytes[] = "the old picture";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(folder));
        chart.SetTitle("Wind rose");
        chart.SetShowMainTitle(true);
        chart.SetXLabels({"a", "b", "c"});
        chart.SetYLabels({"0", "1"});
        // The kill test only accepts a BMP larger than 1200 * 900 bytes as a finished new picture.
        chart.Resize(1200, 900);
        chart.SetDrawingEnabled(true);
    }

    QString target(const char* name) const { return folder + QLatin1Char('/') + name; }

    static void writeOld(const QString& name)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(OldBytes);
    }

    QString failureOf(const QString& name, int kind)
    {
        try {
            chart.ExportToFile(name, kind);
        } catch (const EPylChartExport& e) {
            return QString::fromStdString(e.what());
        }
        // A marker instead of an empty string makes the failed message check show that nothing was
        // thrown.
        return QStringLiteral("<no failure>");
    }

    void expectOldAndAlone(const QString& name)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the old picture is still there";
        EXPECT_EQ(f.readAll(), QByteArray(OldBytes));
        // Hidden files are listed too, so a leftover dot file also fails; the target must be the
        // only file.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(name).fileName()});
    }

    QTemporaryDir dir;
    QString folder;
    TFrameChart chart;
};

TEST_F(ChartWriteFault, FullDiskKeepsTheOldPictureOfEveryKindAndSaysWhy)
{
    struct TCase {
        const char* name;
        int kind;
    } cases[] = {
        {"g.emf", PylExportEmf}, {"g.wmf", PylExportWmf},  {"g.bmp", PylExportBmp},
        {"g.png", PylExportPng}, {"g.jpg", PylExportJpeg}, {"g.gif", PylExportGif},
        {"g.svg", PylExportSvg}, {"g.pdf", PylExportPdf},
    };
    // The 512-byte limit makes larger writes fail with EFBIG, so its system text must appear in
    // the message.
    const QString reason = TSafeFile::SystemReason(EFBIG);
    for (const TCase& c : cases) {
        const QString name = target(c.name);
        writeOld(name);
        QString message;
        {
            // The scope limits the size cap to the export; the checks and cleanup afterwards run
            // without it.
            TFileSizeLimit limit(512);
            message = failureOf(name, c.kind);
        }
        EXPECT_TRUE(message.contains(name) && message.contains(reason))
            << c.name << ": " << message.toStdString();
        expectOldAndAlone(name);
        // The next kind writes a different name, and the folder must hold only that one file for
        // its check.
        QFile::remove(name);
    }
}

TEST_F(ChartWriteFault, ReadOnlyFolderKeepsTheOldPictureAndSaysWhy)
{
    const QString name = target("g.png");
    writeOld(name);
    TReadOnlyFolder readOnly(folder);
    // Skipped where a read-only folder cannot be made, with the reason reported.
    if (!readOnly.Usable())
        GTEST_SKIP() << "no read-only folder: " << readOnly.Why().toStdString();
    const QString message = failureOf(name, PylExportPng);
    // Permission bits do not stop root from writing, so root expects EROFS and other users EACCES.
    const QString reason = TSafeFile::SystemReason(geteuid() == 0 ? EROFS : EACCES);
    EXPECT_TRUE(message.contains(name) && message.contains(reason)) << message.toStdString();
    expectOldAndAlone(name);
}

TEST_F(ChartWriteFault, KilledExportLeavesTheOldPictureWhole)
{
    const QString name = target("g.bmp");
    writeOld(name);
    // The pattern names the temporary files the export is expected to write in the folder; the
    // assertion fails when none was ever seen.
    ASSERT_TRUE(KillMidWrite(folder, QStringLiteral("~Pyl*"), [&] {
        chart.ExportToFile(name, PylExportBmp);
    })) << "the export was never caught writing";
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray now = f.readAll();
    // Either the old picture, or a complete new one from an earlier round.
    EXPECT_TRUE(now == QByteArray(OldBytes) || (now.startsWith("BM") && now.size() > 1200 * 900))
        << now.size();
}

}  // namespace
