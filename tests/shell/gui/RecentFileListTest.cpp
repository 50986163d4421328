#include "shell/gui/TRecentFileList2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>

#include "shell/core/PrefsTestStore.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/TAziPreferences.h"

using ::testing::ElementsAre;

namespace {

// A Reopen menu with two items of its own, a list attached to it on the
// program's store, and real files to list.
class RecentFileListTest : public PrefsStoreTest {
protected:
    void SetUp() override
    {
        PrefsStoreTest::SetUp();
        menu.addAction(QStringLiteral("Own item 1"));
        menu.addAction(QStringLiteral("Own item 2"));
        list.SetIniFileName(IniFile().GetKeyPath());
        list.SetReopenMenu(&menu);
        list.SetMaxNameLength(60);
        list.OnExecute = [this](QAction* a) { executed << list.FileOfCommand(a); };
    }

    QString file(const QString& name)
    {
        const QString path = files_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }

    // Captions of the menu's items after its own two ("-" for a separator).
    QStringList entryCaptions() const
    {
        QStringList captions;
        const QList<QAction*> items = menu.actions();
        for (int i = 2; i < items.size(); ++i)
            captions << (items[i]->isSeparator() ? QStringLiteral("-") : items[i]->text());
        return captions;
    }

    QMenu menu;
    TRecentFileList2 list;
    QStringList executed;
    QTemporaryDir files_;
};

TEST_F(RecentFileListTest, MenuShowsNumberedEntriesBelowItsOwnItemsMostRecentFirst)
{
    list.SetMaxRecFiles(3);
    const QString a = file("a.azi"), b = file("b.adk"), c = file("c.azi"), d = file("d.azi");
    for (const QString& f : {a, b, c})
        list.AddFile(f);
    EXPECT_EQ(entryCaptions(), QStringList({"-", "&1 " + c, "&2 " + b, "&3 " + a}));

    // The maximum drops the oldest; another letter case is the same file.
    list.AddFile(d);
    list.AddFile(b.toUpper());
    EXPECT_EQ(list.Files(), QStringList({b, d, c}));
    EXPECT_EQ(entryCaptions(), QStringList({"-", "&1 " + b, "&2 " + d, "&3 " + c}));
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Own item 1"));

    // Stored in list order.
    const auto store = reopen();
    EXPECT_EQ(store->ReadInteger("RecentFiles", "Num", 0), 3);
    EXPECT_EQ(store->ReadString("RecentFiles", "File1"), b);
    EXPECT_EQ(store->ReadString("RecentFiles", "File3"), c);

    // A fresh list on the same store shows the same entries.
    QMenu other;
    TRecentFileList2 again;
    again.SetIniFileName(IniFile().GetKeyPath());
    again.SetReopenMenu(&other);
    again.SetMaxRecFiles(7);
    EXPECT_EQ(again.Files(), QStringList({b, d, c}));
    EXPECT_EQ(other.actions().size(), 3);  // no separator in a menu without items
}

TEST_F(RecentFileListTest, ChoosingAVanishedFileRemovesItsEntryAndStillNamesIt)
{
    list.SetMaxRecFiles(5);
    const QString a = file("a.azi"), b = file("b.azi"), c = file("c.azi");
    for (const QString& f : {a, b, c})
        list.AddFile(f);
    ASSERT_TRUE(QFile::remove(b));

    list.Command(1)->trigger();  // b
    EXPECT_EQ(executed, QStringList({b}));
    EXPECT_EQ(list.Files(), QStringList({c, a}));
    EXPECT_EQ(entryCaptions(), QStringList({"-", "&1 " + c, "&2 " + a}));
    EXPECT_EQ(reopen()->ReadInteger("RecentFiles", "Num", 0), 2);

    list.Command(0)->trigger();  // c exists: stays
    EXPECT_EQ(executed.last(), c);
    EXPECT_EQ(list.Count(), 2);

    // The last entry going leaves only the menu's own items.
    QFile::remove(c);
    QFile::remove(a);
    list.Command(1)->trigger();
    list.Command(0)->trigger();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(entryCaptions().isEmpty());
}

TEST_F(RecentFileListTest, MaximumZeroAddsNothingAndLoweringItKeepsTheMostRecent)
{
    list.SetMaxRecFiles(7);
    QStringList added;
    for (const char* n : {"1.azi", "2.azi", "3.azi", "4.azi", "5.azi"}) {
        added.prepend(file(QString::fromLatin1(n)));
        list.AddFile(added.first());
    }
    list.SetMaxRecFiles(3);
    EXPECT_EQ(list.Files(), added.mid(0, 3));
    EXPECT_EQ(reopen()->ReadInteger("RecentFiles", "Num", 0), 3);
    EXPECT_EQ(entryCaptions().size(), 4);

    list.SetMaxRecFiles(0);
    list.AddFile(file("6.azi"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(reopen()->ReadInteger("RecentFiles", "Num", -1), 0);
}

TEST_F(RecentFileListTest, WithoutAReopenMenuNothingIsListed)
{
    TRecentFileList2 detached;
    detached.SetIniFileName(IniFile().GetKeyPath());
    detached.SetMaxRecFiles(5);
    detached.AddFile(file("a.azi"));
    EXPECT_EQ(detached.Count(), 0);
}

TEST_F(RecentFileListTest, UnwrittenMaximumListsSevenWhilePreferencesOfferFive)
{
    IniFile().WriteInteger("RecentFiles", "Num", 7);
    for (int i = 1; i <= 7; ++i)
        IniFile().WriteString("RecentFiles", NumberedFileIdent(i),
                              file(QStringLiteral("f%1.azi").arg(i)));
    list.SetMaxRecFiles(Keys::RecentFiles.Read());
    EXPECT_EQ(list.Count(), 7);

    TAziPreferences prefs(false, true, &list);
    EXPECT_EQ(prefs.RecentFiles->value(), 5);
    prefs.accept();
    EXPECT_EQ(reopen()->ReadInteger("Azimara", "RecentFiles", 0), 5);
    EXPECT_EQ(list.MaxRecFiles(), 5);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(reopen()->ReadInteger("RecentFiles", "Num", 0), 5);
}

}  // namespace
