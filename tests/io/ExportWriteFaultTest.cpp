/*
 * Runs exports of one large data set into a folder that already holds a file of the same name,
 * each under one fault: a file-size limit, a read-only folder, a read-only target, or a kill in
 * mid-write. Each test writes the old bytes first and then runs the export through failureOf,
 * which turns both ways an export can fail into one message. The test then checks that the message
 * names the file and the system's reason. It also checks that the folder holds only the old,
 * unchanged file. SetUp must run first, because it fills the data and creates the folder.
 */
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>

#include "ExportTestData.h"
#include "common/KillMidWrite.h"
#include "common/TFileSizeLimit.h"
#include "common/TReadOnlyFolder.h"
#include "io/ExportData.h"
#include "io/ExportErrors.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TProcStack.h"

// Exports that cannot be completed leave the old file exactly as it was and no
// temporary file beside it, and say why with the file's name.
class ExportWriteFaultTest : public ExportDataTest {
protected:
    // QFile::write stops before the terminating zero and QByteArray(OldBytes) does the same, so
    // the comparison covers exactly these characters.
    static constexpr char OldBytes[] = "the old table, which must survive";

    void SetUp() override
    {
        // The base fixture builds the data set; the loop below only extends it.
        ExportDataTest::SetUp();
        // Enough cases that every format needs far more than the size limit below.
        for (int v = 1; v <= data.GetVarCount(); ++v) {
            TAziVariable* var = data.GetVariable(v);
            // Rows 4 to 6000 on every variable: linear ones get i * 1.25 as text (row 4 gives 5,
            // row 6000 gives 7500), and the rest are set missing.
            for (int i = 4; i <= 6000; ++i) {
                if (var->VarType() == vtLinear)
                    var->SetText(i, QString::number(i * 1.25));
                else
                    var->SetMissing(i);
            }
        }
        folder = path(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    QString target(const char* name) const { return folder + QLatin1Char('/') + name; }

    void writeOld(const QString& name)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(OldBytes);
    }

    void expectOldAndNoTemporary(const QString& name)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the old file is still there";
        EXPECT_EQ(f.readAll(), QByteArray(OldBytes));
        // Hidden files are counted too, so a leftover temporary file with a leading dot still
        // pushes the count above one; on failure the names present are printed.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    }

    // The message of a failed export: an export error, or the error shown
    // before a silent abort when the output could not even be started.
    QString failureOf(const QString& name, int format)
    {
        // Each failure path pops the process stack once before returning. A successful export
        // returns a marker text that does not contain the file name, so it fails the callers'
        // checks.
        try {
            ExportData(data, name, format, ',');
        } catch (const EExportError& e) {
            ProcStack().Pop();
            return e.Message();
        } catch (const SilentAbort&) {
            ProcStack().Pop();
            // The first error-window record is the message; records of other kinds are passed
            // over.
            for (const auto& r : messages.Records())
                if (r.kind == TScriptedMessages::kErrorWindow)
                    return r.text;
            return QStringLiteral("<aborted without a message>");
        }
        return QStringLiteral("<no failure>");
    }

    QString folder;
};

struct TFormatCase {
    int format;
    const char* name;
};

const TFormatCase formatCases[] = {
    {efText, "out.txt"},  {efExcel, "out.xls"},   {efDBase3, "out.dbf"},   {efParadox, "out.db"},
    {efLotus, "out.wks"}, {efQuattro, "out.wq1"}, {efSymphony, "out.wrk"},
};

TEST_F(ExportWriteFaultTest, FullDiskKeepsTheOldFileOfEveryFormatAndSaysWhy)
{
    // The system's text for EFBIG, decoded from the local encoding, is the reason a write past the
    // size limit must report.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const TFormatCase& c : formatCases) {
        const QString name = target(c.name);
        writeOld(name);
        QString message;
        {
            // 16 * 1024 = 16384 bytes; the limit lives only in this block, so it is lifted before
            // the checks and before the next format.
            TFileSizeLimit limit(16 * 1024);
            message = failureOf(name, c.format);
        }
        EXPECT_TRUE(message.contains(name) && message.contains(reason))
            << c.name << ": " << message.toStdString();
        expectOldAndNoTemporary(name);
        // Removing the file empties the folder, so the next format's one-file check starts clean.
        QFile::remove(name);
    }
}

TEST_F(ExportWriteFaultTest, ReadOnlyFolderKeepsTheOldFileAndSaysWhy)
{
    const QString name = target("out.dbf");
    writeOld(name);
    TReadOnlyFolder readOnly(folder);
    if (!readOnly.Usable())
        GTEST_SKIP() << "no read-only folder: " << readOnly.Why().toStdString();
    const QString message = failureOf(name, efDBase3);
    // Permission bits do not stop root, so under root the expected reason is EROFS; for any other
    // user it is EACCES.
    const QString reason = QString::fromLocal8Bit(std::strerror(geteuid() == 0 ? EROFS : EACCES));
    EXPECT_TRUE(message.contains(name) && message.contains(reason)) << message.toStdString();
    expectOldAndNoTemporary(name);
}

TEST_F(ExportWriteFaultTest, ReadOnlyTargetIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const QString name = target("out.txt");
    writeOld(name);
    // The owner may only read the file; here the message must name the file, but no particular
    // reason is required.
    QFile::setPermissions(name, QFile::ReadOwner);
    const QString message = failureOf(name, efText);
    EXPECT_TRUE(message.contains(name)) << message.toStdString();
    expectOldAndNoTemporary(name);
}

TEST_F(ExportWriteFaultTest, KilledExportLeavesTheOldFileWhole)
{
    const QString complete = path(QStringLiteral("complete.dbf"));
    // A complete export of the same data with delimiter 0, kept outside the watched folder as the
    // reference for a finished file.
    ExportData(data, complete, efDBase3, 0);
    const QString name = target("out.dbf");
    writeOld(name);
    // KillMidWrite runs the export while watching the folder for files matching the pattern, and
    // returns false if it never caught one being written.
    ASSERT_TRUE(KillMidWrite(folder, QStringLiteral("~Pyl*"), [&] {
        ExportData(data, name, efDBase3, 0);
    })) << "the export was never caught writing";
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray now = f.readAll();
    // Either the old file, or a complete new one from an earlier round.
    QFile c(complete);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now == QByteArray(OldBytes) || now == c.readAll()) << now.size();
}
