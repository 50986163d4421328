#include <gtest/gtest.h>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "shell/core/DesktopFormat.h"
#include "shell/core/FileAccessCheck.h"
#include "shell/core/TDesktopLock.h"
#include "shell/core/TVersionFileStream.h"

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// ---- Header -----------------------------------------------------------------------------

TEST(DesktopHeader, EncodesTheLayoutByteForByte)
{
    const QByteArray magic = bytes({12}) + QByteArray("AZI2 Desktop");
    struct TCase {
        const char* what;
        TDesktopHeader header;
        QByteArray tail;  // bytes 13..25
    };
    TDesktopHeader only;
    TDesktopHeader all;
    all.ResultsPresent = true;
    all.ResultsSheets = 0x0102;
    all.GraphPresent = true;
    all.GraphPagesLessOne = 4;
    all.EditorPresent = true;
    all.NotepadPresent = true;
    all.WindowCount = all.CountWindows();
    const TCase cases[] = {
        {"status window only", only, bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 0})},
        {"every window", all, bytes({1, 1, 2, 1, 1, 4, 0, 1, 1, 5, 0, 3, 0})},
    };
    for (const TCase& c : cases) {
        const QByteArray encoded = c.header.Encode();
        ASSERT_EQ(encoded.size(), TDesktopHeader::Size) << c.what;
        EXPECT_EQ(encoded.left(13), magic) << c.what;
        EXPECT_EQ(encoded.mid(13), c.tail) << c.what;
        TDesktopHeader back;
        back.Version = 0;
        ASSERT_TRUE(back.Decode(encoded)) << c.what;
        EXPECT_EQ(back, c.header) << c.what;
    }
    // Window records + results sheets + graph pages - 1: 5 + 258 + 4.
    EXPECT_EQ(all.ProgressMax(), 267);
    EXPECT_EQ(all.GraphPages(), 5);
    EXPECT_EQ(only.ProgressMax(), 1);
}

TEST(DesktopHeader, RefusesOtherFilesAndKeepsItsFields)
{
    const QByteArray good = TDesktopHeader().Encode();
    QByteArray wrongText = good;
    wrongText[5] = 'X';
    QByteArray wrongLength = good;
    wrongLength[0] = 11;
    for (const QByteArray& bad : {good.left(25), wrongText, wrongLength, QByteArray()}) {
        TDesktopHeader h;
        h.WindowCount = 9;
        EXPECT_FALSE(h.Decode(bad));
        EXPECT_EQ(h.WindowCount, 9);
    }
}

// ---- Dates ----------------------------------------------------------------------------

TEST(DesktopDate, DaysSinceTheEndOf1899)
{
    // Serials of the 1900 date system as listed for the sample files
    // (tests/data/samples/README.md): 2024-01-15 is 45306, 2000-01-01 is 36526;
    // a time of day adds its day fraction (12:00 = 0.5, 06:15:30 = 22530 s).
    struct TCase {
        QDateTime time;
        double days;
    };
    const TCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(2024, 1, 15), QTime(12, 0)), 45306.5},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 15, 30)), 36526 + 22530.0 / 86400.0},
    };
    for (const TCase& c : cases) {
        EXPECT_DOUBLE_EQ(DesktopDateFromDateTime(c.time), c.days)
            << c.time.toString().toStdString();
        EXPECT_EQ(DateTimeFromDesktopDate(c.days), c.time);
    }
    EXPECT_EQ(DesktopDateFromDateTime(QDateTime()), 0.0);
    EXPECT_EQ(DesktopFileDate(QStringLiteral("/nonexistent/x.azi")), 0.0);
}

// ---- Locating the data file -------------------------------------------------------------

TEST(LocateDesktopDataFile, AsStoredThenBesideTheDesktopThenOnItsDrive)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("now/data")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("desk")));
    touch(root + QStringLiteral("/now/data/x.azi"));
    touch(root + QStringLiteral("/desk/beside.azi"));
    const QString desktop = root + QStringLiteral("/desk/w.adk");
    // A path whose tail exists below the desktop's file-system root.
    const QString movedTail =
        QStringLiteral("/gone/mount") + root + QStringLiteral("/now/data/x.azi");

    struct TCase {
        const char* what;
        QString stored;
        QString expected;
    };
    const TCase cases[] = {
        {"as stored", root + QStringLiteral("/now/data/x.azi"),
         root + QStringLiteral("/now/data/x.azi")},
        {"beside the desktop", QStringLiteral("/old/place/beside.azi"),
         root + QStringLiteral("/desk/beside.azi")},
        {"beside, stored with backslashes", QStringLiteral("D:\\old\\beside.azi"),
         root + QStringLiteral("/desk/beside.azi")},
        {"on the desktop's drive", movedTail, root + QStringLiteral("/now/data/x.azi")},
        {"nowhere", QStringLiteral("/old/place/none.azi"), QString()},
        {"no data file", QString(), QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LocateDesktopDataFile(c.stored, desktop), c.expected) << c.what;
}

// ---- Access check, lock, version stream ---------------------------------------------------

TEST(FileAccessCheck, AbsentOpenableInUseAndOtherErrors)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.adk"));
    EXPECT_EQ(FileAccessCheck(file).Access, TFileAccess::Absent);
    touch(file);
    EXPECT_EQ(FileAccessCheck(file).Access, TFileAccess::Openable);
    {
        TDesktopLock lock;
        ASSERT_TRUE(lock.Lock(file));
        EXPECT_EQ(FileAccessCheck(file).Access, TFileAccess::InUse);
        // A second lock (another instance) cannot be taken.
        TDesktopLock other;
        EXPECT_FALSE(other.Lock(file));
        EXPECT_FALSE(other.IsHeld());
    }
    EXPECT_EQ(FileAccessCheck(file).Access, TFileAccess::Openable);
    const TFileAccessResult folder = FileAccessCheck(dir.path());
    EXPECT_EQ(folder.Access, TFileAccess::OtherError);
    EXPECT_EQ(folder.Error, EISDIR);
}

TEST(TVersionFileStream, RecordsReadTheVersionOfTheirDesktop)
{
    QTemporaryDir dir;
    TVersionFileStream file(dir.filePath(QStringLiteral("v.adk")), 3);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream onFile(&file);
    EXPECT_EQ(TVersionFileStream::VersionOf(onFile, 1), 3);
    file.SetVersion(2);
    EXPECT_EQ(TVersionFileStream::VersionOf(onFile, 1), 2);
    QByteArray memory;
    QDataStream inMemory(&memory, QIODevice::WriteOnly);
    EXPECT_EQ(TVersionFileStream::VersionOf(inMemory, 1), 1);
}

}  // namespace
