#include "shell/gui/TAziPreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "shell/core/MessageServices.h"
#include "shell/core/PrefsTestStore.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/gui/TClearPrefDlg.h"

namespace {

using PreferencesDialogTest = PrefsStoreTest;

QStringList checkedWarnings(const TAziPreferences& dlg)
{
    QStringList on;
    for (int i = 0; i < dlg.OptWarnings->count(); ++i)
        if (dlg.OptWarnings->item(i)->checkState() == Qt::Checked)
            on << dlg.OptWarnings->item(i)->text();
    return on;
}

TEST_F(PreferencesDialogTest, OpensOnGeneralWithPresetsAndTheSevenWarnings)
{
    SetWarningShown(QStringLiteral("FreqEditWarning"), false);
    TAziPreferences dlg(true, false, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Program Preferences"));
    EXPECT_EQ(dlg.PageControl->currentWidget(), dlg.GeneralPage);
    EXPECT_EQ(dlg.PageControl->tabText(1), QStringLiteral("Warnings"));
    // Absent values: auto-restore and logo as in force, the rest as designed.
    EXPECT_TRUE(dlg.AutoRestore->isChecked());
    EXPECT_FALSE(dlg.ShowLogo->isChecked());
    EXPECT_TRUE(dlg.CreateBAKFiles->isChecked());
    EXPECT_FALSE(dlg.GroupVer1->isChecked());
    EXPECT_FALSE(dlg.XPMenus->isChecked());
    EXPECT_TRUE(dlg.GridDataEditor->isChecked());
    EXPECT_FALSE(dlg.GridResWin->isChecked());
    EXPECT_EQ(dlg.RecentFiles->value(), 5);
    EXPECT_EQ(dlg.RecentFiles->maximum(), 20);

    ASSERT_EQ(dlg.OptWarnings->count(), 7);
    EXPECT_EQ(dlg.OptWarnings->item(0)->text(),
              QStringLiteral("Incompatible variable type conversions"));
    EXPECT_EQ(dlg.OptWarnings->item(6)->text(),
              QStringLiteral("Closing window will lose all graphs/results"));
    EXPECT_EQ(checkedWarnings(dlg).size(), 6);
    EXPECT_FALSE(checkedWarnings(dlg).contains(
        QStringLiteral("Frequency editing will change the order of data")));

    EXPECT_EQ(dlg.HelpTopicOfPage(), 906);
    dlg.PageControl->setCurrentWidget(dlg.WarningsPage);
    EXPECT_EQ(dlg.HelpTopicOfPage(), 907);
}

TEST_F(PreferencesDialogTest, EnableAllAndDisableAllWriteEveryDialogsKeyOnOK)
{
    for (const bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "Enable All" : "Disable All");
        TAziPreferences dlg(false, true, nullptr);
        dlg.show();
        dlg.PageControl->setCurrentWidget(dlg.WarningsPage);
        QTest::mouseClick(enable ? dlg.EnableAllBtn : dlg.DisableAllBtn, Qt::LeftButton);
        EXPECT_EQ(checkedWarnings(dlg).size(), enable ? 7 : 0);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const auto store = reopen();
        for (const TWarningKey& w : WarningKeys()) {
            ASSERT_TRUE(store->ValueExists("Dialogs", w.ident)) << w.ident;
            EXPECT_EQ(store->ReadBool("Dialogs", w.ident, !enable), enable) << w.ident;
        }
    }
}

TEST_F(PreferencesDialogTest, OKWritesTheGeneralOptionsAndCancelWritesNothing)
{
    {
        TAziPreferences dlg(false, true, nullptr);
        dlg.XPMenus->setChecked(true);
        dlg.GridResWin->setChecked(true);
        dlg.CreateBAKFiles->setChecked(false);
        dlg.RecentFiles->setValue(9);
        dlg.reject();
    }
    EXPECT_TRUE(reopen()->ReadSections().isEmpty());

    TAziPreferences dlg(false, true, nullptr);
    dlg.XPMenus->setChecked(true);
    dlg.GridResWin->setChecked(true);
    dlg.CreateBAKFiles->setChecked(false);
    dlg.RecentFiles->setValue(9);
    dlg.accept();
    EXPECT_TRUE(dlg.ShowLogoChosen());
    EXPECT_FALSE(dlg.AutoRestoreChosen());
    const auto store = reopen();
    EXPECT_THAT(store->ReadSectionValues("Azimara"),
                ::testing::UnorderedElementsAre("AutoRest=0", "ShowLogo=1", "GridDataEditor=1",
                                                "GridResWin=1", "BAKFiles=0", "GroupVer1=0",
                                                "XP Menus=1", "RecentFiles=9"));

    // Stored values win over the values in force.
    TAziPreferences next(true, false, nullptr);
    EXPECT_FALSE(next.AutoRestore->isChecked());
    EXPECT_TRUE(next.ShowLogo->isChecked());
    EXPECT_EQ(next.RecentFiles->value(), 9);
}

TEST_F(PreferencesDialogTest, ClearPreferencesEmptiesAndRecreatesTheStore)
{
    TScriptedMessages messages;
    SetMessageServices(&messages);
    const std::unique_ptr<void, void (*)(void*)> restore(
        &messages, [](void*) { SetMessageServices(nullptr); });
    Keys::XPMenus.Write(true);
    SetWarningShown(QStringLiteral("DesktopNotSaved"), false);
    IniFile().WriteString("RecentFiles", "File1", "/a.azi");
    IniFile().UpdateFile();

    TClearPrefDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Clear user preferences"));
    dlg.show();
    QTest::mouseClick(dlg.ClearBtn, Qt::LeftButton);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].text, QStringLiteral("Preferences reset."));
    EXPECT_TRUE(IniFile().ReadSections().isEmpty());
    EXPECT_TRUE(reopen()->ReadSections().isEmpty());
    EXPECT_TRUE(WarningShown(QStringLiteral("DesktopNotSaved")));

    // The recreated store takes new values.
    Keys::ShowLogo.Write(false);
    EXPECT_FALSE(reopen()->ReadBool("Azimara", "ShowLogo", true));

    // The first reset erases the value just written; the second finds
    // nothing left to erase.
    QTest::mouseClick(dlg.ClearBtn, Qt::LeftButton);
    QTest::mouseClick(dlg.ClearBtn, Qt::LeftButton);
    ASSERT_EQ(messages.Records().size(), 3u);
    EXPECT_EQ(messages.Records()[2].text,
              QStringLiteral("Error resetting preferences; they may have already been reset."));
    EXPECT_EQ(messages.Records()[2].type, mtError);
}

}  // namespace
