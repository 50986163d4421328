#include "shell/core/FileDialogRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "shell/core/PrefsTestStore.h"

using ::testing::ElementsAre;

namespace {

TEST(FileDialogRules, SaveDialogTypesGetTheirFirstPatternsExtension)
{
    // The data export's filter: every entry gives one extension.
    const QString exportFilter = QStringLiteral(
        "Excel|*.xls|Lotus v. 1|*.wks|Quattro|*.wq1|Symphony|*.wks|dBase III|*.dbf|Paradox|*.db|"
        "Azimara ver. 1|*.azi|Comma-delimited text|*.csv|Tab-delimited text|*.txt");
    EXPECT_THAT(SaveDialogExtensions(exportFilter),
                ElementsAre(".xls", ".wks", ".wq1", ".wks", ".dbf", ".db", ".azi", ".csv", ".txt"));
    // First pattern only, at most four characters, lower case.
    EXPECT_THAT(SaveDialogExtensions(QStringLiteral("Lotus|*.wks;*.wk1|Big|*.XLSX|Any|*.*|Bare|x")),
                ElementsAre(".wks", ".xls", ".*", ""));
    EXPECT_TRUE(SaveDialogExtensions(QString()).isEmpty());
}

struct TExtCase {
    const char* box;
    const char* ext;
    bool isFolder;
    const char* expected;
};

TEST(FileDialogRules, ChoosingATypeReplacesTheNamesExtension)
{
    const TExtCase cases[] = {
        {"data.csv", ".txt", false, "data.txt"},
        {"/home/u/out/data.csv", ".txt", false, "data.txt"},  // only the name goes back
        {"data", ".xls", false, "data.xls"},
        {"wind.2004.csv", ".dbf", false, "wind.2004.dbf"},
        {"DATA.TXT", ".txt", false, "DATA.TXT"},  // same extension in other case
        {"data.csv", ".*", false, "data.csv"},    // a wildcard type changes nothing
        {"results", ".txt", true, "results"},     // a folder is left alone
        {"", ".txt", false, ""},
        {"dir.v2/data", ".txt", false, "data.txt"},  // a dot in the folder is no extension
    };
    for (const TExtCase& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(
            ApplyTypeExtension(QString::fromLatin1(c.box), QString::fromLatin1(c.ext), c.isFolder),
            QString::fromLatin1(c.expected));
    }
}

TEST(FileDialogRules, PathCheckAcceptsBareNamesAndExistingFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString here = dir.path();
    struct {
        QString box;
        bool exists;
    } cases[] = {
        {QStringLiteral("new.azi"), true},
        {QStringLiteral("sub/new.azi"), true},
        {here + QStringLiteral("/sub/new.azi"), true},
        {QStringLiteral("nowhere/new.azi"), false},
        {here + QStringLiteral("/nowhere/new.azi"), false},
        {QStringLiteral("sub\\new.azi"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        EXPECT_EQ(BoxPathExists(c.box, here), c.exists);
    }
    EXPECT_EQ(PathNotFoundMessage(QStringLiteral("x/y.azi")),
              QStringLiteral(
                  "x/y.azi \r\nPath does not exist.\r\nPlease verify the correct path was given."));
}

TEST(FileDialogRules, RecentFoldersMoveToTheTopAndKeepTen)
{
    QStringList folders;
    for (int i = 1; i <= 10; ++i)
        AddRecentFolder(folders, QStringLiteral("/d%1").arg(i));
    EXPECT_EQ(folders.first(), QStringLiteral("/d10"));
    EXPECT_EQ(folders.last(), QStringLiteral("/d1"));

    AddRecentFolder(folders, QStringLiteral("/d4/"));  // listed: moves up, no copy
    EXPECT_EQ(folders.size(), 10);
    EXPECT_EQ(folders.first(), QStringLiteral("/d4"));
    EXPECT_EQ(folders.count(QStringLiteral("/d4")), 1);

    AddRecentFolder(folders, QStringLiteral("/d11"));  // the 11th drops the oldest
    EXPECT_EQ(folders.size(), 10);
    EXPECT_EQ(folders.first(), QStringLiteral("/d11"));
    EXPECT_FALSE(folders.contains(QStringLiteral("/d1")));
    EXPECT_TRUE(folders.contains(QStringLiteral("/d2")));
}

using RecentFolderStore = PrefsStoreTest;

TEST_F(RecentFolderStore, ReadStopsAtTheFirstGapAndWriteReplacesTheSection)
{
    IniFile().WriteString("RecentDir", "File1", "/a");
    IniFile().WriteString("RecentDir", "File2", "/b");
    IniFile().WriteString("RecentDir", "File4", "/d");
    EXPECT_THAT(ReadRecentFolders(IniFile()), ElementsAre("/a", "/b"));

    WriteRecentFolders(IniFile(), {QStringLiteral("/x")});
    EXPECT_THAT(reopen()->ReadSectionValues("RecentDir"), ElementsAre("File1=/x"));
}

TEST(FileDialogRules, DialogSizeParsesOnlyTwoPositiveIntegers)
{
    QSize s(1, 1);
    EXPECT_TRUE(ParseDialogSize(DialogSizeText(QSize(640, 480)), s));
    EXPECT_EQ(s, QSize(640, 480));
    for (const char* bad : {"", "640", "640,x", "0,480", "640;480", "1,2,3"}) {
        QSize kept(7, 7);
        EXPECT_FALSE(ParseDialogSize(QString::fromLatin1(bad), kept)) << bad;
        EXPECT_EQ(kept, QSize(7, 7));
    }
}

}  // namespace
