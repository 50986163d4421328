#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "DesktopTestSupport.h"
#include "model/TAzi2Dat.h"
#include "model/TAziTempGroup.h"
#include "shell/core/DesktopFormat.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/SilentAbort.h"
#include "shell/gui/TDataTitleDlg.h"
#include "shell/gui/TNewFileDlg.h"
#include "shell/gui/TNewFileWizDlg.h"
#include "shell/gui/TSetGroup.h"
#include "shell/gui/TStatusWin.h"

namespace {

std::vector<int> typesOf(const TAzi2Dat& data)
{
    std::vector<int> types;
    for (int i = 1; i <= data.GetVarCount(); ++i)
        types.push_back(data.GetVariable(i)->VarType());
    return types;
}

QStringList namesOf(const TAzi2Dat& data)
{
    QStringList names;
    for (int i = 1; i <= data.GetVarCount(); ++i)
        names << data.GetVariable(i)->Name();
    return names;
}

// ---- New ---------------------------------------------------------------------------------

TEST(NewFile, WizardWithSubgroupingMakesGroupVariablesThenDataColumns)
{
    DesktopFixture f;
    QStringList visited;
    ModalDriver<TNewFileWizDlg> wizard([&](TNewFileWizDlg& d) {
        visited << d.CurrentPage()->objectName();
        d.DataOrg->button(TNewFileWizDlg::WithSubgroups)->setChecked(true);
        d.NextButton->click();  // the organisation page
        visited << d.CurrentPage()->objectName();
        d.NextButton->click();
        visited << d.CurrentPage()->objectName();
        d.NumGroupVar->setValue(2);
        d.GroupLabels->setPlainText(QStringLiteral("Site\nSeason"));
        d.NumDataCols->setValue(3);
        // The third data column has no line: it stays unnamed.
        d.DataColLabels->setPlainText(QStringLiteral("Wind\nGust"));
        d.NextButton->click();
        visited << d.CurrentPage()->objectName();
        d.TitleEdit->setText(QStringLiteral("Field trip"));
        d.FinishButton->click();
    });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileNew")));
    EXPECT_EQ(wizard.runs, 1);
    EXPECT_EQ(visited, QStringList({"StartPage", "OrgPage", "NameGroupsPage", "FinishPage"}));
    TAzi2Dat* data = f.ws().DataSet();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(typesOf(*data),
              std::vector<int>({vtSubgroup, vtSubgroup, vtAngles, vtAngles, vtAngles}));
    EXPECT_EQ(namesOf(*data), QStringList({"Site", "Season", "Wind", "Gust", ""}));
    EXPECT_EQ(data->Title(), QStringLiteral("Field trip"));
    EXPECT_TRUE(data->IsModified());
    EXPECT_NE(f.ws().StatusWin, nullptr);
    f.expectIdle("after New");
}

TEST(NewFile, WizardPagesFollowTheChoicesAndBackRetracesThem)
{
    struct TCase {
        const char* what;
        int kind;  // PrimaryDataType
        TNewFileWizDlg::TDataOrg org;
        QStringList pages;  // visited with Next until Finish
        int type;           // of the variables made
        std::vector<int> types;
    };
    const TCase cases[] = {
        {"angles, circular only",
         0,
         TNewFileWizDlg::CircularOnly,
         {"StartPage", "OrgPage", "NameColsPage", "FinishPage"},
         vtAngles,
         {vtAngles}},
        {"day of week, with linear data",
         4,
         TNewFileWizDlg::WithLinear,
         {"StartPage", "DatePage", "OrgPage", "NameMeasurePage", "FinishPage"},
         vtDayOfWeek,
         {vtLinear, vtDayOfWeek}},
        {"compass, complex",
         2,
         TNewFileWizDlg::Complex,
         {"StartPage", "OrgPage", "FinishComplexPage"},
         vtCompass,
         {vtCompass, vtCompass, vtCompass}},
        {"time, circular only",
         3,
         TNewFileWizDlg::CircularOnly,
         {"StartPage", "OrgPage", "NameColsPage", "FinishPage"},
         vtTime,
         {vtTime}},
    };
    for (const TCase& c : cases) {
        TNewFileWizDlg d;
        d.PrimaryDataType->button(c.kind)->setChecked(true);
        d.DateType->button(1)->setChecked(true);
        d.DataOrg->button(c.org)->setChecked(true);
        QStringList pages{d.CurrentPage()->objectName()};
        EXPECT_FALSE(d.BackButton->isEnabled()) << c.what;
        while (d.NextButton->isEnabled()) {
            EXPECT_FALSE(d.FinishButton->isEnabled()) << c.what;
            d.NextButton->click();
            pages << d.CurrentPage()->objectName();
        }
        EXPECT_TRUE(d.FinishButton->isEnabled()) << c.what;
        EXPECT_EQ(pages, c.pages) << c.what;
        EXPECT_EQ(d.PrimaryType(), c.type) << c.what;
        std::vector<int> types;
        for (const auto& v : d.Variables())
            types.push_back(v.first);
        EXPECT_EQ(types, c.types) << c.what;
        QStringList back{d.CurrentPage()->objectName()};
        while (d.BackButton->isEnabled()) {
            d.BackButton->click();
            back.prepend(d.CurrentPage()->objectName());
        }
        EXPECT_EQ(back, c.pages) << c.what;
    }
}

TEST(NewFile, SwitchButtonsWriteUseWizardAndOpenTheOtherDialog)
{
    DesktopFixture f;
    // Wizard -> simple dialog, cancelled there.
    ModalDriver<TNewFileWizDlg> toSimple([](TNewFileWizDlg& d) { d.SwitchButton->click(); });
    ModalDriver<TNewFileDlg> cancel([](TNewFileDlg& d) { d.reject(); });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileNew")));
    EXPECT_EQ(toSimple.runs, 1);
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_FALSE(Keys::UseWizard.Read());
    EXPECT_EQ(f.ws().DataSet(), nullptr);
    f.expectIdle("after the cancelled New");

    // The next New opens the simple dialog: four unnamed Angles variables.
    ModalDriver<TNewFileDlg> four([](TNewFileDlg& d) {
        d.NewVars->setValue(4);
        d.OkButton->click();
    });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileNew")));
    EXPECT_EQ(four.runs, 1);
    EXPECT_EQ(toSimple.runs, 1);
    ASSERT_NE(f.ws().DataSet(), nullptr);
    EXPECT_EQ(typesOf(*f.ws().DataSet()), std::vector<int>(4, vtAngles));
    EXPECT_EQ(namesOf(*f.ws().DataSet()), QStringList(4, QString()));
    EXPECT_EQ(Keys::NewSamps.Read(), 4);

    // Simple dialog -> wizard: "UseWizard" is true again.
    ModalDriver<TNewFileDlg> toWizard([](TNewFileDlg& d) { d.SwitchButton->click(); });
    ModalDriver<TNewFileWizDlg> cancelWizard([](TNewFileWizDlg& d) { d.CancelButton->click(); });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileNew")));
    EXPECT_EQ(cancelWizard.runs, 1);
    EXPECT_TRUE(Keys::UseWizard.Read());
    // Cancelled before CloseAll: the data set is still there.
    EXPECT_NE(f.ws().DataSet(), nullptr);
}

// ---- Closing -------------------------------------------------------------------------------

TEST(CloseFlow, CancelInTheSaveQuestionsKeepsEveryWindowOpen)
{
    struct TCase {
        const char* what;
        bool desktop;  // a saved desktop with a modified notepad
        QString question;
    };
    const TCase cases[] = {
        {"modified data", false, QStringLiteral("Data have been modified; save to disk?")},
        {"modified desktop", true, QStringLiteral("Desktop has been modified; save to disk?")},
    };
    for (const TCase& c : cases) {
        DesktopFixture f;
        f.desktop().OpenDataFile(f.writeData(QStringLiteral("d.azi")), true, false, true);
        f.openNotepad();
        if (c.desktop) {
            f.desktop().SaveDesktop(f.path(QStringLiteral("w.adk")));
            f.notepad()->modified = true;
        }
        f.ws().DataSet()->ChangeModified(true);
        f.messages.ClearRecords();
        f.messages.Answer(mrCancel);
        f.frame->ClientArea()->setActiveSubWindow(f.subOf(f.ws().StatusWin));
        EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileClose"))) << c.what;
        QApplication::processEvents();
        EXPECT_EQ(f.messageTexts(), QStringList{c.question}) << c.what;
        EXPECT_NE(f.ws().DataSet(), nullptr) << c.what;
        EXPECT_TRUE(f.ws().DataSet()->IsModified()) << c.what;
        EXPECT_NE(f.ws().StatusWin, nullptr) << c.what;
        EXPECT_NE(f.notepad(), nullptr) << c.what;
        EXPECT_EQ(f.frame->ClientArea()->subWindowList().size(), 2) << c.what;
        f.expectIdle(c.what);

        // No closes everything without saving.
        f.messages.ClearRecords();
        f.messages.Answer(mrNo);
        f.messages.Answer(mrNo);
        EXPECT_TRUE(f.desktop().CloseAll()) << c.what;
        EXPECT_EQ(f.ws().DataSet(), nullptr) << c.what;
        EXPECT_TRUE(f.frame->ClientArea()->subWindowList().isEmpty()) << c.what;
        EXPECT_TRUE(Keys::ShowNotepad.Read()) << c.what;
    }
}

TEST(OpenFlow, ShowNotepadOpensTheNotepadWithTheDataFile)
{
    DesktopFixture f;
    Keys::ShowNotepad.Write(true);
    const QString data = f.writeData(QStringLiteral("d.azi"));
    f.desktop().OpenDataFile(data, true, false, true);
    ASSERT_NE(f.notepad(), nullptr);
    EXPECT_EQ(f.notepad()->windowTitle(), data);
    EXPECT_EQ(f.desktop().LastDataFile(), data);
}

// ---- Errors and Cancel leave the shell idle -----------------------------------------------

TEST(FileFlows, NoErrorOrCancelLeavesTheShellBusy)
{
    DesktopFixture f;
    const QString data = f.writeData(QStringLiteral("d.azi"));
    const QString notAzi = f.path(QStringLiteral("broken.azi"));
    writeBytes(notAzi, QByteArray("*XYZ2 1 1 title\r\n"));
    const QString badDesk = f.path(QStringLiteral("broken.adk"));
    writeBytes(badDesk, TDesktopHeader().Encode() + QByteArray(3, '\x7f'));

    struct TCase {
        const char* what;
        std::function<void()> run;
        QString message;  // the first message shown, if any
    };
    bool cancelDialogs = true;
    f.commands().SetFileDialogHook([&](TPylNewFileDlg& d) {
        if (cancelDialogs)
            d.reject();
    });
    const TCase cases[] = {
        {"open a missing data file",
         [&] { f.frame->OpenByName(f.path(QStringLiteral("missing.azi"))); },
         QStringLiteral("File %1 not found").arg(f.path(QStringLiteral("missing.azi")))},
        {"open a file that is not a data file", [&] { f.frame->OpenByName(notAzi); },
         QStringLiteral("File %1 does not appear to be a Azimara data file; first line not of "
                        "required format.")
             .arg(notAzi)},
        {"open a damaged desktop", [&] { f.frame->OpenByName(badDesk); }, kCorrupted.arg(badDesk)},
        {"cancel the open dialog", [&] { f.frame->RunCommand(QStringLiteral("ActFileOpen")); },
         QString()},
        {"cancel the desktop dialog",
         [&] { f.frame->RunCommand(QStringLiteral("ActFileRestoreDesktop")); }, QString()},
        {"cancel Save Desktop As",
         [&] {
             f.desktop().OpenDataFile(data, true, false, true);
             f.frame->RunCommand(QStringLiteral("ActFileSaveDesktopAs"));
         },
         QString()},
        {"cancel Save Data As", [&] { f.frame->RunCommand(QStringLiteral("ActFileSaveDataAs")); },
         QString()},
    };
    for (const TCase& c : cases) {
        f.messages.ClearRecords();
        try {
            c.run();
        } catch (const SilentAbort&) {
        }
        QApplication::processEvents();
        if (c.message.isEmpty())
            EXPECT_TRUE(f.messages.Records().empty()) << c.what;
        else
            ASSERT_FALSE(f.messages.Records().empty()) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(f.messages.Records()[0].text.toStdString(), c.message.toStdString())
                << c.what;
        }
        f.expectIdle(c.what);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
    }
}

TEST(OpenFlow, OpenDialogOpensDataFilesAndDesktopsAndRemembersTheFolder)
{
    DesktopFixture f;
    const QString data = f.writeData(QStringLiteral("d.azi"));
    QString chosen = data;
    f.commands().SetFileDialogHook([&](TPylNewFileDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Open data file"));
        d.SetFileNameText(chosen);
        d.accept();
    });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileOpen")));
    ASSERT_NE(f.ws().DataSet(), nullptr);
    EXPECT_EQ(f.ws().DataSet()->FileName(), data);
    EXPECT_EQ(Keys::LastDir.Read(), f.dir.path());

    f.desktop().SaveDesktop(f.path(QStringLiteral("w.adk")));
    ASSERT_TRUE(f.desktop().CloseAll());
    chosen = f.path(QStringLiteral("w.adk"));
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileOpen")));
    EXPECT_EQ(f.desktop().FileName(), chosen);
    EXPECT_EQ(f.ws().DataSet()->FileName(), data);
}

// ---- Title and subgrouping -------------------------------------------------------------

TEST(DataCommands, EditTitleMarksTheDataModifiedOnlyWhenItChanged)
{
    DesktopFixture f;
    f.desktop().OpenDataFile(f.writeData(QStringLiteral("d.azi"), QStringLiteral("Old")), true,
                             false, true);
    for (const QString& typed : {QStringLiteral("Old"), QStringLiteral("New title")}) {
        ModalDriver<TDataTitleDlg> edit([&](TDataTitleDlg& d) {
            QApplication::processEvents();
            EXPECT_EQ(d.DataTItle->text(), f.ws().DataSet()->Title());
            EXPECT_FALSE(d.DataTItle->hasSelectedText());
            d.DataTItle->setText(typed);
            d.accept();
        });
        EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataTitle")));
        EXPECT_EQ(edit.runs, 1);
        EXPECT_EQ(f.ws().DataSet()->Title(), typed);
        EXPECT_EQ(f.ws().DataSet()->IsModified(), typed != QStringLiteral("Old"));
    }
    auto* status = static_cast<TStatusWin*>(f.ws().StatusWin.data());
    EXPECT_EQ(status->DataTitle()->text(), QStringLiteral("New title"));
}

TEST(DataCommands, SetSubgroupingPresetsAndAppliesTheChoice)
{
    DesktopFixture f;
    auto data = MakeData({vtAngles, vtDate, vtLabel}, 4);
    data->GetVariable(3)->SetName(QString());
    f.frame->AttachDataSet(std::move(data), true);
    Keys::SummaryType.Write(2);
    ModalDriver<TSetGroup> choose([&](TSetGroup& d) {
        // The first variable that is not circular, listed by name or by
        // type and number.
        EXPECT_EQ(d.GroupVar->currentIndex(), 1);
        EXPECT_EQ(d.GroupVar->itemText(2), QStringLiteral("Label3"));
        EXPECT_TRUE(d.NoGrouping->isChecked());
        EXPECT_TRUE(d.SummBox->isEnabled());
        EXPECT_EQ(d.SummType->checkedId(), 2);
        d.GroupVar->setCurrentIndex(2);
        EXPECT_FALSE(d.SummBox->isEnabled());
        d.GroupVar->setCurrentIndex(1);
        d.SummType->button(1)->setChecked(true);
        d.Grouping->setChecked(true);
        d.accept();
    });
    f.frame->ClientArea()->setActiveSubWindow(f.subOf(f.ws().StatusWin));
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataGroup")));
    EXPECT_EQ(choose.runs, 1);
    const TAziTempGroup* group = f.ws().DataSet()->SubgroupingVar();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(f.ws().DataSet()->SubgroupingSource(), f.ws().DataSet()->GetVariable(2));
    EXPECT_EQ(group->DateGrouping(), 1);
    EXPECT_EQ(Keys::SummaryType.Read(), 1);

    ModalDriver<TSetGroup> clear([](TSetGroup& d) {
        EXPECT_TRUE(d.Grouping->isChecked());
        EXPECT_EQ(d.SummType->checkedId(), 1);
        d.NoGrouping->setChecked(true);
        d.accept();
    });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataGroup")));
    EXPECT_EQ(f.ws().DataSet()->SubgroupingVar(), nullptr);
}

}  // namespace
