#include "shell/core/SettingsLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSet>

#include "shell/core/ClearPreferences.h"
#include "shell/core/KeyPathStore.h"
#include "shell/core/PrefsTestStore.h"

namespace {

using SettingsLayoutTest = PrefsStoreTest;

// Two keys sharing a section and ident would silently share a value; an
// ident with "/" or "\" would be read by the store as a nested section.
TEST(SettingsKeyTable, IdentsAreUniquePerSectionAndStorable)
{
    QSet<QString> seen;
    for (const TKeyInfo& k : SettingsKeyTable()) {
        const QString ident = QString::fromLatin1(k.ident);
        const QString full = QString::fromLatin1(k.section) + QLatin1Char('|') + ident;
        EXPECT_FALSE(ident.isEmpty());
        EXPECT_FALSE(ident.contains(QLatin1Char('/')) || ident.contains(QLatin1Char('\\')))
            << full.toStdString();
        EXPECT_FALSE(seen.contains(full)) << "duplicate key " << full.toStdString();
        seen.insert(full);
    }
    // The seven warnings are in the table, in the preferences dialog's order.
    QStringList warnings;
    for (const TWarningKey& w : WarningKeys())
        warnings << QString::fromLatin1(w.ident);
    EXPECT_EQ(warnings,
              QStringList({"TypeConvCompat", "TypeConvMissing", "FreqEditWarning",
                           "DesktopNotSaved", "ConsolidateVer1", "MaxPreview", "CloseWinWarn"}));
    for (const QString& w : warnings)
        EXPECT_TRUE(seen.contains(QStringLiteral("Dialogs|") + w)) << w.toStdString();
}

TEST_F(SettingsLayoutTest, TypedKeysReadTheirDefaultsUntilWrittenAndWriteTheStoreForms)
{
    EXPECT_EQ(Keys::RecentFiles.Read(), 7);
    EXPECT_TRUE(Keys::ShowLogo.Read());
    EXPECT_FALSE(Keys::GroupVer1.Read());
    EXPECT_EQ(Keys::QuoteChar.Read(), QStringLiteral("\""));
    EXPECT_TRUE(WarningShown(QStringLiteral("CloseWinWarn")));

    Keys::ShowLogo.Write(false);
    Keys::RecentFiles.Write(12);
    Keys::LastDesk.Write(QStringLiteral("/home/u/a.adk"));
    SetWarningShown(QStringLiteral("MaxPreview"), false);
    const auto other = reopen();
    EXPECT_EQ(other->ReadString("Azimara", "ShowLogo"), QStringLiteral("0"));
    EXPECT_EQ(other->ReadString("Azimara", "RecentFiles"), QStringLiteral("12"));
    EXPECT_EQ(other->ReadString("Azimara", "LastDesk"), QStringLiteral("/home/u/a.adk"));
    EXPECT_FALSE(other->ReadBool("Dialogs", "MaxPreview", true));
    EXPECT_FALSE(Keys::ShowLogo.Read(*other));
}

TEST_F(SettingsLayoutTest, LastDirFallsBackToTheSampleFolderBesideTheProgram)
{
    EXPECT_EQ(LastDir(), DefaultLastDir());
    EXPECT_TRUE(DefaultLastDir().endsWith(QStringLiteral("/SampData/")));
    Keys::LastDir.Write(QStringLiteral("/data/wind"));
    EXPECT_EQ(LastDir(), QStringLiteral("/data/wind"));
}

TEST_F(SettingsLayoutTest, KeyPathsOpenTheProgramStoreOrAStoreBesideIt)
{
    const auto own = OpenKeyPath(QStringLiteral("software\\quorvane\\AZIMARA"));
    EXPECT_EQ(own.get(), &IniFile());
    const auto parent = OpenKeyPath(QString::fromLatin1(DefaultDialogKeyPath));
    EXPECT_NE(parent.get(), &IniFile());
    EXPECT_EQ(parent->FileName(), dir_.filePath(QStringLiteral("Quorvane.ini")));
    parent->WriteString("RecentDir", "File1", "/x");
    EXPECT_FALSE(IniFile().SectionExists("RecentDir"));
}

TEST_F(SettingsLayoutTest, ClearingErasesEveryValueAndRecreatesAWorkingStore)
{
    Keys::AutoRest.Write(true);
    IniFile().WriteString("RecentFiles", "File1", "/a.azi");
    IniFile().WriteBinaryStream("BarConfig", "Binary", QByteArray("\x01\x02", 2));
    IniFile().UpdateFile();
    TPylIniFile* before = &IniFile();

    EXPECT_TRUE(ClearAllPreferences());
    EXPECT_EQ(&IniFile(), before);  // references held elsewhere stay valid
    EXPECT_EQ(IniFile().FileName(), storePath());
    EXPECT_TRUE(IniFile().ReadSections().isEmpty());
    EXPECT_FALSE(Keys::AutoRest.Read());
    EXPECT_TRUE(reopen()->ReadSections().isEmpty());

    // Nothing left to erase: reported as a failure, the store still works.
    EXPECT_FALSE(ClearAllPreferences());
    Keys::RecentFiles.Write(3);
    EXPECT_EQ(reopen()->ReadInteger("Azimara", "RecentFiles", 0), 3);
}

}  // namespace
