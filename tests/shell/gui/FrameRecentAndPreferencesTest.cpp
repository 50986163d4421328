/*
 * Tests the Reopen menu fed by the recent-file list, the Preferences command and the About box's
 * route to the Clear Preferences dialog. DesktopFixture writes real data files that OpenByName
 * loads. Modal dialogs are run by ModalDriver, whose callback sets controls and clicks a button,
 * and whose runs count shows how often the dialog opened. Recent entries are read back from Reopen
 * menu actions whose text starts with "&N ".
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "DesktopTestSupport.h"
#include "model/TAzi2Dat.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/PathShortening.h"
#include "shell/gui/TAziPreferences.h"
#include "shell/gui/TClearPrefDlg.h"
#include "shell/gui/TRecentFileList2.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TSpreadForm.h"

namespace {

// The entries the recent-file list added below the Reopen menu's own items.
QStringList reopenEntries(TAziFrame& frame)
{
    // Only actions whose text starts with an ampersand are collected, in menu order.
    QStringList texts;
    for (QAction* a : frame.ReopenMenu()->actions())
        if (a->text().startsWith(QLatin1Char('&')))
            texts << a->text();
    return texts;
}

QAction* reopenEntry(TAziFrame& frame, int position)
{
    // The trailing space keeps "&1 " from matching "&10 ".
    const QString prefix = QStringLiteral("&%1 ").arg(position);
    for (QAction* a : frame.ReopenMenu()->actions())
        if (a->text().startsWith(prefix))
            return a;
    return nullptr;
}

bool reopenEnabled(TAziFrame& frame)
{
    // Enabled states are recomputed by UpdateActions, so it runs before the read.
    frame.UpdateActions();
    return frame.Action(QStringLiteral("ActFileReopen"))->isEnabled();
}

TEST(ReopenMenu, OpenedFilesAreListedMostRecentFirstAndReopenFromTheirEntry)
{
    DesktopFixture f;
    EXPECT_TRUE(reopenEntries(*f.frame).isEmpty());
    EXPECT_FALSE(reopenEnabled(*f.frame));

    const QString first = f.writeData(QStringLiteral("first.azi"));
    const QString second = f.writeData(QStringLiteral("second.azi"));
    f.frame->OpenByName(first);
    ASSERT_NE(f.ws().DataSet(), nullptr);
    // Entry text is the position and the path shortened to 60 characters.
    EXPECT_EQ(reopenEntries(*f.frame), QStringList{"&1 " + ShortenPath(first, 60)});
    EXPECT_TRUE(reopenEnabled(*f.frame));

    f.frame->OpenByName(second);
    EXPECT_EQ(reopenEntries(*f.frame),
              QStringList({"&1 " + ShortenPath(second, 60), "&2 " + ShortenPath(first, 60)}));
    // The list is kept in the settings store for the next session.
    EXPECT_EQ(Keys::RecentFilesNum.Read(), 2);

    // While busy the entries cannot be chosen; otherwise the entry opens its
    // file again and moves it to the top.
    StatusCtrls().SetBusy(true);
    // While busy both the Reopen command and each entry are disabled.
    EXPECT_FALSE(reopenEnabled(*f.frame));
    EXPECT_FALSE(reopenEntry(*f.frame, 2)->isEnabled());
    StatusCtrls().FinishBusy();
    EXPECT_TRUE(reopenEnabled(*f.frame));
    ASSERT_TRUE(reopenEntry(*f.frame, 2)->isEnabled());

    // CloseAll frees the data so triggering entry 2 (first.azi) visibly reloads it and moves it to
    // the top.
    ASSERT_TRUE(f.ws().CloseAll());
    ASSERT_EQ(f.ws().DataSet(), nullptr);
    reopenEntry(*f.frame, 2)->trigger();
    ASSERT_NE(f.ws().DataSet(), nullptr);
    EXPECT_EQ(f.desktop().LastDataFile(), first);
    EXPECT_EQ(reopenEntries(*f.frame),
              QStringList({"&1 " + ShortenPath(first, 60), "&2 " + ShortenPath(second, 60)}));

    // A new main window finds the list again.
    f.frame.reset();
    // A frame built after the old one is gone reads the list from the store, full paths, most
    // recent first.
    TAziFrame again;
    EXPECT_EQ(again.RecentFiles()->Files(), QStringList({first, second}));
    EXPECT_TRUE(reopenEnabled(again));
}

TEST(PreferencesCommand, OkAppliesTheChoicesAndCancelKeepsEverything)
{
    struct TCase {
        const char* what;
        bool accept;
    };
    const TCase cases[] = {{"OK", true}, {"Cancel", false}};
    for (const TCase& c : cases) {
        DesktopFixture f;
        f.frame->OpenByName(f.writeData(QStringLiteral("a.azi")));
        f.frame->OpenByName(f.writeData(QStringLiteral("b.azi")));
        f.frame->OpenByName(f.writeData(QStringLiteral("c.azi")));
        ASSERT_EQ(reopenEntries(*f.frame).size(), 3) << c.what;
        f.frame->SetShowLogo(true);
        f.frame->SetAutoRest(false);

        // The callback flips four settings and then clicks OK or Cancel as the case says.
        ModalDriver<TAziPreferences> driver([&c](TAziPreferences& dlg) {
            dlg.ShowLogo->setChecked(false);
            dlg.AutoRestore->setChecked(true);
            dlg.XPMenus->setChecked(true);
            dlg.RecentFiles->setValue(1);
            (c.accept ? dlg.OKBtn : dlg.CancelBtn)->click();
        });
        ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActOptPref"))) << c.what;
        EXPECT_EQ(driver.runs, 1) << c.what;

        EXPECT_EQ(f.frame->ShowLogo(), !c.accept) << c.what;
        EXPECT_EQ(f.frame->AutoRest(), c.accept) << c.what;
        EXPECT_EQ(f.frame->XPMenus(), c.accept) << c.what;
        EXPECT_EQ(Keys::ShowLogo.Read(), !c.accept) << c.what;
        // A smaller maximum shortens the list and its menu at once.
        EXPECT_EQ(reopenEntries(*f.frame).size(), c.accept ? 1 : 3) << c.what;
        EXPECT_EQ(f.frame->RecentFiles()->MaxRecFiles(), c.accept ? 1 : Keys::RecentFiles.Read())
            << c.what;
    }
}

TEST(PreferencesCommand, GridLineChoicesReachTheOpenWorksheets)
{
    DesktopFixture f;
    f.frame->OpenByName(f.writeData(QStringLiteral("a.azi")));
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataEdit")));
    QApplication::processEvents();
    auto* editor = qobject_cast<TSpreadForm*>(f.frame->Workspace().DataEditor.data());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Grid()->GridShowVert());

    ModalDriver<TAziPreferences> driver([](TAziPreferences& dlg) {
        // Turning off the data editor's grid lines must hide both vertical and horizontal lines in
        // the already open worksheet.
        dlg.GridDataEditor->setChecked(false);
        dlg.OKBtn->click();
    });
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActOptPref")));
    EXPECT_EQ(driver.runs, 1);
    EXPECT_FALSE(editor->Grid()->GridShowVert());
    EXPECT_FALSE(editor->Grid()->GridShowHoriz());
    // The data is marked unmodified before the fixture tears down.
    if (TAzi2Dat* data = f.frame->Workspace().DataSet())
        data->ClearModified();
}

TEST(AboutBox, FixProblemsOpensTheClearPreferencesDialog)
{
    DesktopFixture f;
    ModalDriver<QMessageBox> about([](QMessageBox& box) {
        // The About box's button is found by its object name and must show the "Fi&x problems"
        // text.
        auto* fix = box.findChild<QAbstractButton*>(QStringLiteral("FixProblemsBtn"));
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->text(), QStringLiteral("Fi&x problems"));
        fix->click();
    });
    ModalDriver<TClearPrefDlg> clear([](TClearPrefDlg& dlg) { dlg.CloseBtn->click(); });
    // Both dialogs must open exactly once: the About box, then the Clear Preferences dialog from
    // its button.
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActHelpAbout")));
    EXPECT_EQ(about.runs, 1);
    EXPECT_EQ(clear.runs, 1);
}

}  // namespace
