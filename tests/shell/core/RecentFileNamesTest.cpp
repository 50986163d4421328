#include "shell/core/TRecentFileNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "shell/core/PrefsTestStore.h"

using ::testing::ElementsAre;

namespace {

QStringList listOf(const std::vector<const char*>& names)
{
    QStringList l;
    for (const char* n : names)
        l << QString::fromLatin1(n);
    return l;
}

struct TAddCase {
    const char* what;
    std::vector<const char*> before;
    const char* added;
    int max;
    std::vector<const char*> after;
};

TEST(RecentFileNames, AddMovesOrInsertsAtTheTopWithinTheMaximum)
{
    const TAddCase cases[] = {
        {"new name on top", {"/a.azi", "/b.azi"}, "/c.azi", 5, {"/c.azi", "/a.azi", "/b.azi"}},
        {"listed name moves up",
         {"/a.azi", "/b.azi", "/c.azi"},
         "/c.azi",
         5,
         {"/c.azi", "/a.azi", "/b.azi"}},
        {"other letter case keeps the listed spelling",
         {"/a.azi", "/Data/Wind.azi"},
         "/data/WIND.AZI",
         5,
         {"/Data/Wind.azi", "/a.azi"}},
        {"full list drops the oldest", {"/a", "/b", "/c"}, "/d", 3, {"/d", "/a", "/b"}},
        {"moving in a full list drops nothing", {"/a", "/b", "/c"}, "/c", 3, {"/c", "/a", "/b"}},
        {"maximum 0 adds nothing", {}, "/a", 0, {}},
    };
    for (const TAddCase& c : cases) {
        SCOPED_TRACE(c.what);
        TRecentFileNames names;
        for (auto it = std::rbegin(c.before); it != std::rend(c.before); ++it)
            names.Add(QString::fromLatin1(*it), 20);
        ASSERT_EQ(names.Names(), listOf(c.before));
        names.Add(QString::fromLatin1(c.added), c.max);
        EXPECT_EQ(names.Names(), listOf(c.after));
    }
}

TEST(RecentFileNames, CaptionsNumberFromOne)
{
    EXPECT_EQ(TRecentFileNames::Caption(1, QStringLiteral("/d/a.azi")),
              QStringLiteral("&1 /d/a.azi"));
    EXPECT_EQ(TRecentFileNames::Caption(12, QStringLiteral("%1 x")), QStringLiteral("&12 %1 x"));
}

using RecentFileNamesStore = PrefsStoreTest;

TEST_F(RecentFileNamesStore, LoadReadsAtMostTheMaximumSkippingEmptyTexts)
{
    IniFile().WriteInteger("RecentFiles", "Num", 5);
    IniFile().WriteString("RecentFiles", "File1", "/a.azi");
    IniFile().WriteString("RecentFiles", "File2", "");
    IniFile().WriteString("RecentFiles", "File3", "/c.adk");
    IniFile().WriteString("RecentFiles", "File4", "/d.azi");
    IniFile().WriteString("RecentFiles", "File5", "/e.azi");
    IniFile().WriteString("RecentFiles", "File6", "/f.azi");  // beyond "Num"

    TRecentFileNames names;
    names.Load(IniFile(), 7);
    EXPECT_THAT(names.Names(), ElementsAre("/a.azi", "/c.adk", "/d.azi", "/e.azi"));
    // min(maximum, "Num") idents are read; the empty one is among them.
    names.Load(IniFile(), 3);
    EXPECT_THAT(names.Names(), ElementsAre("/a.azi", "/c.adk"));
    names.Load(IniFile(), 0);
    EXPECT_TRUE(names.IsEmpty());
}

TEST_F(RecentFileNamesStore, DamagedOrAbsentCountGivesAnEmptyList)
{
    TRecentFileNames names;
    names.Load(IniFile(), 7);
    EXPECT_TRUE(names.IsEmpty());
    IniFile().WriteString("RecentFiles", "Num", "many");
    IniFile().WriteString("RecentFiles", "File1", "/a.azi");
    EXPECT_NO_THROW(names.Load(IniFile(), 7));
    EXPECT_TRUE(names.IsEmpty());
    IniFile().WriteInteger("RecentFiles", "Num", -4);
    names.Load(IniFile(), 7);
    EXPECT_TRUE(names.IsEmpty());
}

TEST_F(RecentFileNamesStore, LoweringTheMaximumRewritesTheSectionWithTheMostRecent)
{
    TRecentFileNames names;
    for (const char* n : {"/g", "/f", "/e", "/d", "/c", "/b", "/a"})
        names.Add(QString::fromLatin1(n), 7);
    names.Save(IniFile());
    EXPECT_EQ(reopen()->ReadInteger("RecentFiles", "Num", 0), 7);

    names.Load(IniFile(), 3);
    names.Save(IniFile());
    const auto store = reopen();
    EXPECT_EQ(store->ReadInteger("RecentFiles", "Num", 0), 3);
    EXPECT_THAT(store->ReadSectionValues("RecentFiles"),
                ::testing::UnorderedElementsAre("Num=3", "File1=/a", "File2=/b", "File3=/c"));
}

}  // namespace
