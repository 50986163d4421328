/*
 * Drives the data-dialog commands end to end from a DesktopFixture main window. open() attaches a
 * data set and opens the data editor, and run<T>() fires a command while a ModalDriver answers its
 * dialog. Results are checked three ways: against the variables' values, against byte-exact binary
 * snapshots of the data set, and through the editor's undo stack. The "Azimara" settings section
 * is erased before and after each test, so dialog choices stored by one test never reach another.
 * One test swaps in the GUI data services, to show that preparing grouped data asks through the
 * grouped dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "model/AziText.h"
#include "model/DataServices.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/DesktopTestSupport.h"
#include "shell/gui/TGuiDataServices.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TChangeLayoutDlg.h"
#include "worksheets/gui/TChangeVarType.h"
#include "worksheets/gui/TDataDialogCommands.h"
#include "worksheets/gui/TDataEditor.h"
#include "worksheets/gui/TDataGroupedDlg.h"
#include "worksheets/gui/TFillDialog.h"
#include "worksheets/gui/TFreqModeEdit.h"
#include "worksheets/gui/TSortDialog.h"

namespace {

// A main window with the data dialogs' commands and the data editor open on
// a data set; every command runs from the main window through its dialog,
// answered by a modal driver.
class DataCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Erased before the commands object is built, so no stored setting from an earlier test is
        // in place.
        IniFile().EraseSection(QStringLiteral("Azimara"));
        commands = std::make_unique<TDataDialogCommands>(*f.frame);
    }
    void TearDown() override
    {
        // The data set is unmarked before CloseAll, so the workspace closes with an unmodified
        // set.
        if (TAzi2Dat* d = f.ws().DataSet())
            d->ClearModified();
        f.frame->Workspace().CloseAll();
        commands.reset();
        IniFile().EraseSection(QStringLiteral("Azimara"));
    }
    void open(std::unique_ptr<TAzi2Dat> d)
    {
        // After the editor opens, events are processed so its window exists before it is looked
        // up. Clearing the mark afterwards sets up the precondition that checkUndoRedo relies on.
        f.frame->AttachDataSet(std::move(d), true);
        ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataEdit")));
        QApplication::processEvents();
        // Points into the workspace's editor. It stays valid only until CloseAll in TearDown.
        ed = qobject_cast<TDataEditor*>(f.ws().DataEditor.data());
        ASSERT_NE(ed, nullptr);
        data().ClearModified();
    }
    TAzi2Dat& data() { return *f.ws().DataSet(); }
    TAziVariable& var(int j) { return *data().GetVariable(j); }
    // The whole data set as its binary snapshot, to compare states exactly.
    QByteArray state()
    {
        // Equal snapshots mean equal data, including case order, so order changes are caught.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        data().SaveToStream(buffer);
        return buffer.data();
    }
    // Runs a command whose dialog the driver answers; checks that it showed.
    template <class T>
    void run(const char* command, std::function<void(T&)> act)
    {
        // The driver is built before the command runs, so it is in place when the modal dialog
        // opens. A runs value of 1 proves the dialog showed exactly once.
        ModalDriver<T> driver(std::move(act));
        ASSERT_TRUE(f.frame->RunCommand(QString::fromLatin1(command))) << command;
        EXPECT_EQ(driver.runs, 1) << command;
        QApplication::processEvents();
    }
    // Undo gives `before` back exactly, unmarking the data set (unmarked before the
    // change); Redo gives `after`.
    void checkUndoRedo(const QByteArray& before, const QByteArray& after, const QString& caption)
    {
        // Expects the Undo caption to be "&Undo " followed by the command's caption. It also
        // expects the set to be unmarked after Undo, which holds only if it was unmarked before
        // the command.
        TUndoActionState undo;
        ed->UndoStack().GetUndoState(undo);
        EXPECT_EQ(undo.Caption, QStringLiteral("&Undo ") + caption);
        EXPECT_TRUE(data().IsModified());
        ed->Undo();
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(data().IsModified());
        ed->Redo();
        EXPECT_EQ(state(), after);
        EXPECT_TRUE(data().IsModified());
    }

    DesktopFixture f;
    std::unique_ptr<TDataDialogCommands> commands;
    TDataEditor* ed = nullptr;
};

// Angles A and Linear B with the given values (MissingValue: missing).
std::unique_ptr<TAzi2Dat> TwoColumns(const std::vector<double>& a, const std::vector<double>& b)
{
    auto data = std::make_unique<TAzi2Dat>();
    TAziVariable* va = data->AddVariable(vtAngles, QStringLiteral("A"));
    TAziVariable* vb = data->AddVariable(vtLinear, QStringLiteral("B"));
    // The shorter list is padded with missing cases. For example, a={1} and b={1,2} leave A
    // missing at case 2. Cases are numbered from 1.
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int c = static_cast<int>(i) + 1;
        const double x = i < a.size() ? a[i] : MissingValue;
        const double y = i < b.size() ? b[i] : MissingValue;
        x == MissingValue ? va->SetMissing(c) : va->SetAsFloat(c, x);
        y == MissingValue ? vb->SetMissing(c) : vb->SetAsFloat(c, y);
    }
    return data;
}

std::vector<double> Values(const TAziVariable& v)
{
    std::vector<double> out;
    for (int i = 1; i <= v.Count(); ++i)
        out.push_back(v.IsMissing(i) ? MissingValue : v.GetAsFloat(i));
    return out;
}

TEST_F(DataCommandsTest, CommandsNeedTheActiveDataEditor)
{
    const char* names[] = {"ActDataSort", "ActDataFill", "ActDataVarChange", "ActDatLayout",
                           "ActDataFreq"};
    f.frame->AttachDataSet(TwoColumns({10, 20}, {1, 2}), true);
    // Actions are refreshed by hand each time. With only a data set attached, all five commands
    // stay disabled. Once the editor is open, all five are enabled.
    f.frame->UpdateActions();
    for (const char* name : names)
        EXPECT_FALSE(f.frame->Action(QString::fromLatin1(name))->isEnabled()) << name;
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataEdit")));
    QApplication::processEvents();
    ed = qobject_cast<TDataEditor*>(f.ws().DataEditor.data());
    f.frame->UpdateActions();
    for (const char* name : names)
        EXPECT_TRUE(f.frame->Action(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(DataCommandsTest, SortOrdersAllCasesByTwoKeysAndUndoRestoresTheOrder)
{
    open(TwoColumns({30, 10, 30, 20}, {1, 2, 3, 4}));
    // Row 4 of column 1 is case 2 of variable 1 (row minus 2), so the dialog presets variable 1 as
    // its first key.
    ed->Sheet->SetActiveCell(1, 4);
    const QByteArray before = state();
    run<TSortDialog>("ActDataSort", [](TSortDialog& d) {
        EXPECT_EQ(d.Key(), 1);
        d.cbSortVar2->setCurrentIndex(2);
        d.Reverse2->setChecked(true);
        d.accept();
    });
    // The second key is descending, so the tied 30s are ordered by B from high to low: B 3 comes
    // before B 1, and B ends as 2, 4, 3, 1.
    EXPECT_EQ(Values(var(1)), (std::vector<double>{10, 20, 30, 30}));
    EXPECT_EQ(Values(var(2)), (std::vector<double>{2, 4, 3, 1}));
    checkUndoRedo(before, state(), QStringLiteral("sort data"));

    // Cancel changes nothing.
    const QByteArray now = state();
    // Rejecting the dialog leaves the snapshot byte-identical.
    run<TSortDialog>("ActDataSort", [](TSortDialog& d) { d.reject(); });
    EXPECT_EQ(state(), now);
}

TEST_F(DataCommandsTest, FillIncrementsPastTheLastCaseAndUndoRemovesTheAddedCases)
{
    open(TwoColumns({10, 20}, {1, 2}));
    ed->Sheet->SetActiveCell(1, 4);  // case 2, which holds 20
    const QByteArray before = state();
    run<TFillDialog>("ActDataFill", [](TFillDialog& d) {
        EXPECT_EQ(d.Variable(), 1);
        EXPECT_EQ(d.StartRow->value(), 2);
        // The start value is the active case's 20, shown with three decimals.
        EXPECT_EQ(d.StartVal->text(), "20.000");
        d.FillIncr->setChecked(true);
        d.StartVal->setText(QStringLiteral("350"));
        d.IncVal->setText(QStringLiteral("20"));
        d.NumRows->setValue(3);
        d.accept();
    });
    // Angles wrap at 360 (350, 370 - 360, 390 - 360).
    EXPECT_EQ(data().GetCaseCount(), 4);
    EXPECT_EQ(Values(var(1)), (std::vector<double>{10, 350, 10, 30}));
    // Filling 3 rows from case 2 covers cases 2 to 4, which adds cases 3 and 4. B is missing in
    // both.
    EXPECT_EQ(Values(var(2)), (std::vector<double>{1, 2, MissingValue, MissingValue}));
    checkUndoRedo(before, state(), QStringLiteral("fill data"));
}

TEST_F(DataCommandsTest, RandomFillComesBackUnchangedOnRedo)
{
    open(TwoColumns({10, 20, 30}, {1, 2, 3}));
    run<TFillDialog>("ActDataFill", [](TFillDialog& d) {
        // Redo must restore the random values that were first drawn, not draw new ones, so the
        // snapshot after Redo equals the one taken after the fill.
        d.FillVMRand->setChecked(true);
        d.StartVal->clear();
        d.IncVal->clear();
        d.NumRows->setValue(3);
        d.accept();
    });
    EXPECT_FALSE(var(1).IsMissing(3));
    const QByteArray after = state();
    ed->Undo();
    ed->Redo();
    EXPECT_EQ(state(), after);
}

// The fill's start and count from the editor's selection.
TEST_F(DataCommandsTest, FillPresetsFollowTheSelection)
{
    open(TwoColumns({10, 20, 30}, {1, 2, 3}));
    struct TCase {
        int c1, r1, c2, r2;
        int start, count;
    } cases[] = {
        {1, 4, 1, 7, 2, 4},     // cases 2..5
        {1, 1, 2, 5, 1, 3},     // from a header row: case 1
        {1, -1, 1, -1, 1, 20},  // whole column: the data area of at least 20 rows
    };
    for (const TCase& c : cases) {
        ed->Sheet->SetSelBlock(c.c1, c.r1, c.c2, c.r2);
        // The dialog is built directly rather than through run(), so PresetFill is tested on its
        // own.
        TFillDialog dialog(data(), 1);
        TDataDialogCommands::PresetFill(*ed, dialog);
        EXPECT_EQ(dialog.StartRow->value(), c.start) << c.r1;
        EXPECT_EQ(dialog.NumRows->value(), c.count) << c.r1;
    }
}

TEST_F(DataCommandsTest, ChangeVariableTypeInPlaceOrAsANewVariableWithUndo)
{
    // Both modes run in one test. TearDown and SetUp reset the fixture between passes, and the
    // framework's own TearDown still runs once at the end.
    for (const bool createNew : {false, true}) {
        SCOPED_TRACE(createNew);
        open(TwoColumns({0, 90, 180}, {1, 2, 3}));
        const QByteArray before = state();
        run<TChangeVarType>("ActDataVarChange", [&](TChangeVarType& d) {
            EXPECT_EQ(d.Variable(), 1);
            // Combo index vtCompass - 1 picks Compass, since the list holds the types in enum
            // order from 1. As a compass direction, the angle 90 in case 2 reads "E".
            d.BasicVarType->setCurrentIndex(vtCompass - 1);
            d.CreateNew->setChecked(createNew);
            d.accept();
        });
        // A new variable is inserted as variable 2, after its source, which pushes B to position
        // 3.
        const int target = createNew ? 2 : 1;
        EXPECT_EQ(data().GetVarCount(), createNew ? 3 : 2);
        EXPECT_EQ(var(target).VarType(), vtCompass);
        EXPECT_EQ(var(target).GetText(2), "E");
        if (createNew) {
            EXPECT_EQ(var(1).VarType(), vtAngles);
        }
        // The CreateNew choice is saved to settings.
        EXPECT_EQ(Keys::CreateNew.Read(), createNew);
        checkUndoRedo(before, state(), QStringLiteral("change variable type"));
        TearDown();
        SetUp();
    }
}

TEST_F(DataCommandsTest, ChangeVariableTypeSetsTheGroupingChosen)
{
    open(TwoColumns({0, 30, 60, 90}, {1, 2, 3, 4}));
    run<TChangeVarType>("ActDataVarChange", [](TChangeVarType& d) {
        d.BasicVarType->setCurrentIndex(vtAxial - 1);
        d.DataGrouped->setChecked(true);
        d.GrpWidth->setValue(30);
        d.accept();
    });
    // The grouping width and its confirmation from the dialog are stored on the variable.
    auto& c = static_cast<TAziCircular&>(var(1));
    EXPECT_EQ(c.VarType(), vtAxial);
    EXPECT_DOUBLE_EQ(c.GroupWidth(), 30);
    EXPECT_TRUE(c.GroupingConfirmed());
}

TEST_F(DataCommandsTest, ChangeLayoutConsolidatesAndSeparatesWithUndo)
{
    // A holds 10, missing, 20 and B holds 30, missing, missing. Consolidating keeps only the three
    // non-missing values, labelled by source in a subgroup column, so case 3 comes from B.
    auto samples = std::make_unique<TAzi2Dat>();
    TAziVariable* a = samples->AddVariable(vtAngles, QStringLiteral("A"));
    TAziVariable* b = samples->AddVariable(vtAngles, QStringLiteral("B"));
    a->SetAsFloat(1, 10);
    a->SetMissing(2);
    a->SetAsFloat(3, 20);
    b->SetAsFloat(1, 30);
    b->SetMissing(2);
    b->SetMissing(3);
    open(std::move(samples));
    const QByteArray before = state();
    run<TChangeLayoutDlg>("ActDatLayout", [](TChangeLayoutDlg& d) {
        EXPECT_TRUE(d.Consolidate());
        d.accept();
    });
    ASSERT_EQ(data().GetVarCount(), 2);
    EXPECT_EQ(data().GetVarName(1), "Data");
    EXPECT_EQ(var(2).VarType(), vtSubgroup);
    EXPECT_EQ(Values(var(1)), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(var(2).GetText(3), "B");
    const QByteArray consolidated = state();
    checkUndoRedo(before, consolidated, QStringLiteral("replace all"));
    // Unmarked again so the second checkUndoRedo can expect an unmarked set after its Undo.
    data().ClearModified();

    run<TChangeLayoutDlg>("ActDatLayout", [](TChangeLayoutDlg& d) {
        EXPECT_FALSE(d.Consolidate());
        d.accept();
    });
    ASSERT_EQ(data().GetVarCount(), 2);
    // Separating splits the data by subgroup label, naming each column "Data-" plus the label.
    EXPECT_EQ(data().GetVarName(1), "Data-A");
    EXPECT_EQ(data().GetVarName(2), "Data-B");
    checkUndoRedo(consolidated, state(), QStringLiteral("replace all"));
}

TEST_F(DataCommandsTest, FrequencyEditWritesValuesBackSortedWithUndo)
{
    auto data0 = std::make_unique<TAzi2Dat>();
    TAziVariable* a = data0->AddVariable(vtAngles, QStringLiteral("A"));
    TAziVariable* b = data0->AddVariable(vtAngles, QStringLiteral("B"));
    const double values[] = {20, 10, 10};
    for (int i = 1; i <= 3; ++i) {
        a->SetAsFloat(i, values[i - 1]);
        b->SetAsFloat(i, i);
    }
    open(std::move(data0));
    const QByteArray before = state();
    run<TFreqModeEdit>("ActDataFreq", [](TFreqModeEdit& e) {
        // 10 twice and 20 once; 10 becomes three times, 40 is added.
        const TFreqRows rows = e.ReadRows();
        // The rows are the distinct values in ascending order: 10 twice, then 20 once.
        EXPECT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Frequency, 2);
        EXPECT_EQ(rows[1].Frequency, 1);
        // Sets the frequency of 10 to 3 and adds a third row for value 40 with frequency 1. The
        // five resulting cases are written back sorted, and B's new cases are missing.
        e.SS->SetValue(2, 1, QStringLiteral("3"));
        e.SS->SetText(1, 3, QStringLiteral("40"));
        e.SS->SetValue(2, 3, QStringLiteral("1"));
        e.Finish(true);
    });
    EXPECT_EQ(data().GetCaseCount(), 5);
    EXPECT_EQ(Values(var(1)), (std::vector<double>{10, 10, 10, 20, 40}));
    EXPECT_EQ(Values(var(2)), (std::vector<double>{1, 2, 3, MissingValue, MissingValue}));
    // Three distinct values in steps of 10 and 20: grouped by 10 would not
    // exceed 10, so no width is set.
    EXPECT_FALSE(static_cast<TAziCircular&>(var(1)).IsGrouped());
    checkUndoRedo(before, state(), QStringLiteral("freq. edit"));

    // Fewer cases than before: the rest become missing; a grouping is found.
    run<TFreqModeEdit>("ActDataFreq", [](TFreqModeEdit& e) {
        // Clears both columns over rows 1 to 10 before writing three new rows, each with frequency
        // 1.
        e.SS->ClearRange(1, 1, 2, 10, true);
        e.SS->SetText(1, 1, QStringLiteral("0"));
        e.SS->SetValue(2, 1, QStringLiteral("1"));
        e.SS->SetText(1, 2, QStringLiteral("45"));
        e.SS->SetValue(2, 2, QStringLiteral("1"));
        e.SS->SetText(1, 3, QStringLiteral("90"));
        e.SS->SetValue(2, 3, QStringLiteral("1"));
        e.Finish(true);
    });
    EXPECT_EQ(Values(var(1)), (std::vector<double>{0, 45, 90, MissingValue, MissingValue}));
    // Only three cases are written, so cases 4 and 5 become missing. The values 0, 45 and 90 give
    // a group width of 45.
    EXPECT_DOUBLE_EQ(static_cast<TAziCircular&>(var(1)).GroupWidth(), 45);
}

TEST_F(DataCommandsTest, FrequencyEditWarnsWhenTheVariablesDifferInType)
{
    open(TwoColumns({10, 10, 20}, {1, 2, 3}));
    const QByteArray before = state();
    // Queued before the command so the warning gets "No", and the data set then stays
    // byte-identical.
    f.messages.Answer(mrNo);
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataFreq")));
    ASSERT_FALSE(f.messages.Records().empty());
    const auto& warning = f.messages.Records().back();
    EXPECT_TRUE(
        warning.text.startsWith("Warning - Editing data in frequency mode can change the "
                                "order of your data values."));
    EXPECT_EQ(warning.ident, "FreqEditWarning");
    EXPECT_EQ(state(), before);

    f.messages.Answer(mrYes);
    // After "Yes" the editor opens. Finish(false) leaves the data unchanged and pushes nothing
    // onto the undo stack.
    run<TFreqModeEdit>("ActDataFreq", [](TFreqModeEdit& e) { e.Finish(false); });
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(ed->UndoStack().CanUndo());
}

// Preparing grouped data asks through the main window's data services.
TEST_F(DataCommandsTest, PreparingGroupedDataAsksWithTheGroupedDialog)
{
    struct TCase {
        bool accept, tick;
        double width, expected;
    } cases[] = {
        {true, true, 45, 45},
        {true, false, 45, 0},
        {false, true, 45, 0},
    };
    // The main window's services, whatever the fixture installed over them.
    TAziDataServices* previous = &DataServices();
    TScriptedDataServices unused;
    TGuiDataServices gui(unused);
    SetDataServices(&gui);
    for (const TCase& c : cases) {
        auto data0 = TwoColumns({0, 45, 90, 135, 180, 225}, {1, 2, 3, 4, 5, 6});
        // This reference stays usable after the move, since the frame holds the same object until
        // CloseAll.
        TAzi2Dat& d = *data0;
        f.frame->AttachDataSet(std::move(data0), true);
        ModalDriver<TDataGroupedDlg> driver([&](TDataGroupedDlg& dlg) {
            EXPECT_TRUE(dlg.Message->text().contains("\"A\""));
            dlg.Grouped->setChecked(c.tick);
            dlg.GrpWidth->setValue(c.width);
            c.accept ? dlg.accept() : dlg.reject();
        });
        // Preparing the data set is what brings up the grouped dialog, exactly once per case.
        d.Prepare();
        EXPECT_EQ(driver.runs, 1);
        const auto& a = static_cast<const TAziCircular&>(*d.GetVariable(1));
        EXPECT_DOUBLE_EQ(a.GroupWidth(), c.expected);
        EXPECT_EQ(a.GroupingConfirmed(), c.accept);
        d.ClearModified();
        f.frame->Workspace().CloseAll();
    }
    // Restored before the check below, so a failing expectation cannot leave the test's services
    // installed.
    SetDataServices(previous);
    EXPECT_TRUE(unused.GroupedRecords().empty());
}

}  // namespace
