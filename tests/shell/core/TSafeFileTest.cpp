#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TFileSizeLimit.h"
#include "shell/core/TSafeFile.h"

namespace {

class TSafeFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    static QByteArray contents(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Names in the folder, to show that no temporary file stays behind.
    QStringList names() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }

    QTemporaryDir dir;
};

TEST_F(TSafeFileTest, TargetChangesOnlyOnCommit)
{
    const QString target = path("t.txt");
    put(target, "old");
    TSafeFile out(target);
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.TempName().startsWith(dir.path() + QStringLiteral("/~Pyl")));
    ASSERT_TRUE(out.Write("new contents"));
    EXPECT_EQ(contents(target), "old") << "untouched while being written";
    ASSERT_TRUE(out.Commit()) << out.ErrorText().toStdString();
    EXPECT_EQ(contents(target), "new contents");
    EXPECT_EQ(names(), QStringList{"t.txt"});
}

TEST_F(TSafeFileTest, AbandonedOrFailedWritesLeaveTheTargetAndNoTemporary)
{
    const QString target = path("t.txt");
    put(target, "old");
    {
        TSafeFile out(target);
        ASSERT_TRUE(out.Open());
        out.Write("partial");
    }
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(names(), QStringList{"t.txt"});

    // A writer's own failure: Commit refuses and keeps the first reason.
    TSafeFile out(target);
    ASSERT_TRUE(out.Open());
    out.Write("partial");
    out.Fail(QStringLiteral("first reason"));
    out.Fail(QStringLiteral("second reason"));
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(out.ErrorText(), QStringLiteral("Cannot write %1: first reason").arg(target));
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(names(), QStringList{"t.txt"});
}

TEST_F(TSafeFileTest, FullDiskFailsWithTheSystemsReason)
{
    const QString target = path("t.txt");
    put(target, "old");
    TSafeFile out(target);
    ASSERT_TRUE(out.Open());
    {
        TFileSizeLimit limit(4096);
        // Straight to the device, as the picture writers do.
        EXPECT_EQ(out.Device().write(QByteArray(64 * 1024, 'x')), -1);
        EXPECT_FALSE(out.Commit());
    }
    EXPECT_EQ(out.Reason(), TSafeFile::SystemReason(EFBIG));
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(names(), QStringList{"t.txt"});
}

TEST_F(TSafeFileTest, BackupTakesTheOldContentsWhenThereIsAnOldFile)
{
    const QString target = path("d.azi");
    const QString backup = path("d.~az");
    struct TCase {
        bool oldFile;
        QByteArray backupAfter;
    } cases[] = {
        {true, "old"},            // the older backup is replaced by the old file
        {false, "older backup"},  // nothing to keep: the older backup stays
    };
    for (const TCase& c : cases) {
        QFile::remove(target);
        if (c.oldFile)
            put(target, "old");
        put(backup, "older backup");
        TSafeFile out(target);
        out.SetBackup(backup);
        ASSERT_TRUE(out.Open());
        out.Write("new");
        ASSERT_TRUE(out.Commit()) << out.ErrorText().toStdString();
        EXPECT_EQ(contents(target), "new");
        EXPECT_EQ(contents(backup), c.backupAfter) << "old file: " << c.oldFile;
    }
}

TEST_F(TSafeFileTest, LinkedTargetIsReplacedWhereTheLinkPoints)
{
    const QString real = path("real.txt");
    const QString link = path("link.txt");
    put(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    TSafeFile out(link);
    ASSERT_TRUE(out.Open());
    out.Write("new");
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "new");
}

TEST_F(TSafeFileTest, TargetsThatAreNotPlainWritableFilesAreRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    for (const QString& name : {path("folder"), path("fifo")}) {
        TSafeFile out(name);
        EXPECT_FALSE(out.Open()) << name.toStdString();
        EXPECT_TRUE(out.ErrorText().startsWith(QStringLiteral("Cannot write %1: ").arg(name)));
        EXPECT_FALSE(out.Commit());
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(names(), QStringList{"fifo"});
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    put(path("ro.txt"), "old");
    QFile::setPermissions(path("ro.txt"), QFile::ReadOwner);
    TSafeFile out(path("ro.txt"));
    EXPECT_FALSE(out.Open());
    EXPECT_EQ(out.Reason(), TSafeFile::SystemReason(EACCES));
}

}  // namespace
