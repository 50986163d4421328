/*
 * These tests drive the analysis commands of the desktop shell from start to finish. Each test
 * attaches a data set to the fixture's frame and scripts the modal selection dialog through
 * ModalDriver. It then runs a command by name and checks the grid of the results window. The
 * expected sheets come from the core layout functions run on a freshly loaded copy of the same
 * file, or from an independent mean-vector sum. A zero-interval QTimer polls the status controls
 * during a run, either to see the "Calculating statistics..." phase or to request an abort.
 */
#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <functional>
#include <numbers>

#include "analyses/PairTestForming.h"
#include "analyses/ResultsLayout.h"
#include "analyses/SampleForming.h"
#include "analyses/TResultSheet.h"
#include "analyses/TSampleSelection.h"
#include "analyses/TStatsRun.h"
#include "analyses/gui/TAnalysisCommands.h"
#include "analyses/gui/TCorrDialog.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "analyses/gui/TPairTestDlg.h"
#include "analyses/gui/TResultsCommands.h"
#include "analyses/gui/TResultsWin.h"
#include "analyses/gui/TStatDlg.h"
#include "model/DataServices.h"
#include "model/TAziTempGroup.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/DesktopTestSupport.h"
#include "stats/TPairTestList.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/PrinterSelection.h"
#include "worksheets/gui/TDataEditor.h"
#include "worksheets/gui/TDataEditorCommands.h"

namespace {

// The path is joined to AZI_SOURCE_DIR at compile time. The tests rely on this file having
// variables named Site, Bearing and Distance (km), with Site coded 0 or 1.
const QString kBearings = QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi");
// Cells starting with this prefix are compared by prefix only, because the rest of the text
// differs between the GUI run and the core layout.
const QString kBegun = QStringLiteral("Analysis begun: ");
// The watch timers match this status text to know that the computation phase, not the dialog, is
// running.
const QString kCalculating = QStringLiteral("Calculating statistics...");

// Every text of the core sheet against the grid; the "Analysis begun" line names the moment of
// each layout, so only its start is compared.
void ExpectGridShowsSheet(const TPylSpreadDLL& grid, const TResultSheet& sheet, const char* what)
{
    // ASSERT_GT leaves the function on failure, so an empty core sheet cannot pass by comparing no
    // cells at all.
    ASSERT_GT(sheet.DataRowCount(), 0) << what;
    EXPECT_EQ(grid.DataRowCnt(), sheet.DataRowCount()) << what;
    EXPECT_EQ(grid.DataColCnt(), sheet.DataColCount()) << what;
    // Both axes are 1-based, and Text and GetText both take the column before the row.
    for (int r = 1; r <= sheet.DataRowCount(); ++r)
        for (int c = 1; c <= sheet.DataColCount(); ++c) {
            const QString expected = sheet.Text(c, r);
            if (expected.startsWith(kBegun)) {
                EXPECT_TRUE(grid.GetText(c, r).startsWith(kBegun)) << what;
            } else {
                EXPECT_EQ(grid.GetText(c, r), expected)
                    << what << ": column " << c << ", row " << r;
            }
        }
}

// Scans column 1 of the grid for the first row whose text equals label. Returning 0 when there is
// none lets callers assert on all rows at once with &&.
int RowOf(const TPylSpreadDLL& grid, const QString& label)
{
    for (int r = 1; r <= grid.DataRowCnt(); ++r)
        if (grid.GetText(1, r) == label)
            return r;
    return 0;
}

// Gives the 1-based index of the first variable with this name. 0 means absent, which the combined
// ASSERT_TRUE checks catch.
int IndexOf(const TAzi2Dat& data, const QString& name)
{
    for (int i = 1; i <= data.GetVarCount(); ++i)
        if (data.GetVariable(i)->Name() == name)
            return i;
    return 0;
}

// Ticks exactly the named variables of a dialog's list.
void TickOnly(TBaseSelDialog& d, const QStringList& names)
{
    // Every other item is unchecked, so an empty list clears all ticks; the cancel test relies on
    // this.
    for (int row = 0; row < d.VarSelect->count(); ++row)
        d.VarSelect->item(row)->setCheckState(
            names.contains(d.VarSelect->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

// summary is the id of a button in SummType, and 0 is the default used for plain subgroups. If
// name is not in the combo, findText gives -1 and setCurrentIndex clears the selection.
void GroupBy(TBaseSelDialog& d, const QString& name, int summary = 0)
{
    d.GroupVar->setCurrentIndex(d.GroupVar->findText(name));
    d.Grouping->setChecked(true);
    d.SummType->button(summary)->setChecked(true);
}

// The main window with the analysis and results commands on a data set, scripted messages and
// data-set questions, and no printers.
class AnalysisFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The printer source is installed before the fixture, so the frame it builds finds no
        // printers.
        SetPrinterListSource([] { return QStringList(); });
        f = std::make_unique<DesktopFixture>();
        SetDataServices(&questions);
        results = std::make_unique<TResultsCommands>(*f->frame);
        commands = std::make_unique<TAnalysisCommands>(*f->frame);
    }
    void TearDown() override
    {
        // The command objects were built on the fixture's frame, so they are destroyed before it;
        // the global services are removed last.
        commands.reset();
        results.reset();
        f.reset();
        SetDataServices(nullptr);
        SetPrinterListSource(nullptr);
    }

    TAzi2Dat& open(const QString& file = kBearings)
    {
        // Ownership moves to the frame, so the result is read back from the workspace and not from
        // the moved-from pointer.
        auto data = std::make_unique<TAzi2Dat>();
        data->LoadFromFile(file);
        f->frame->AttachDataSet(std::move(data), true);
        return *f->ws().DataSet();
    }
    // This is null until the first analysis command creates the results window.
    TResultsWin* win() const { return TResultsCommands::ResultsWin(*f->frame); }

    // The same file read again, prepared and subgrouped as the dialog chose: the core run's data.
    static std::unique_ptr<TAzi2Dat> coreData(const TSampleSelection& selection)
    {
        // A separate copy, so the expected sheet does not depend on what the GUI run changed on
        // the attached data set.
        auto data = std::make_unique<TAzi2Dat>();
        data->LoadFromFile(kBearings);
        // Prepare runs before the subgrouping, in the order the expected layouts depend on.
        data->Prepare();
        ApplySubgrouping(*data, selection);
        return data;
    }

    TScriptedDataServices questions;
    std::unique_ptr<DesktopFixture> f;
    std::unique_ptr<TResultsCommands> results;
    std::unique_ptr<TAnalysisCommands> commands;
};

// Each command from its dialog to a sheet of the results window that holds the core layout of
// the same choices on the same data: a first run creates the window, later runs add sheets.
// The row of a sheet whose first column reads label; 0 when none.
int RowOfLabel(const TResultSheet& sheet, const QString& label)
{
    for (int r = 1; r <= sheet.DataRowCount(); ++r)
        if (sheet.Text(1, r) == label)
            return r;
    return 0;
}

TEST_F(AnalysisFlowTest, EachCommandWritesTheCoreResultsIntoANewSheet)
{
    TAzi2Dat& data = open();
    const int site = IndexOf(data, QStringLiteral("Site"));
    const int bearing = IndexOf(data, QStringLiteral("Bearing"));
    const int distance = IndexOf(data, QStringLiteral("Distance (km)"));
    ASSERT_TRUE(site && bearing && distance);
    // This mirrors GroupBy(d, "Site") with summary 0 and only Bearing ticked, which is what the
    // Site cases choose in the dialog.
    TSampleSelection bySite;
    bySite.Grouping = true;
    bySite.GroupVar = site;
    bySite.Variables = {bearing};

    struct TCase {
        const char* what;
        const char* command;
        std::function<void(TBaseSelDialog&)> choose;
        QString caption;
        // The listed variables: Bearing alone (one variable, no pair), or Bearing and Distance
        // (Linear) for the circular-linear correlation (one pair).
        qint64 progressMax;
        // The core sheet of the same choices, laid out with the window's decimals.
        std::function<TResultSheet(int decimals, const TSheetContext&)> core;
    };
    // A dynamic_cast to a reference throws std::bad_cast if the command opens some other dialog
    // type. That makes a wrong command fail loudly.
    const auto chooseU2BySite = [](TBaseSelDialog& d) {
        dynamic_cast<TPairTestDlg&>(d).WatsonU2->setChecked(true);
        TickOnly(d, {"Bearing"});
        GroupBy(d, "Site");
    };
    const TCase cases[] = {
        {"statistics by site with the median, intervals and the V test", "ActAnalyStats",
         [](TBaseSelDialog& d) {
             auto& s = dynamic_cast<TStatDlg&>(d);
             s.MedianAng->setChecked(true);
             s.ConfInt->setChecked(true);
             s.VTest->setChecked(true);
             // The text goes into the spin edit's inner line edit, and interpretText then turns it
             // into the control's value, as typing would.
             s.ExpMean->findChild<QLineEdit*>()->setText(QStringLiteral("45"));
             s.ExpMean->interpretText();
             TickOnly(d, {"Bearing"});
             GroupBy(d, "Site");
         },
         "Statistics", 1,
         [&](int decimals, const TSheetContext& context) {
             TStatsChoices c;
             c.MedianAng = c.ConfInt = c.VTest = true;
             c.ExpMean = 45;
             c.ExpMeanText = QStringLiteral("45");
             auto d = coreData(bySite);
             TResultSheet sheet(TResultSheet::kStatistics, decimals);
             ShowBasicStats(sheet, c, BuildStatistics(*d, {bearing}, c), context);
             return sheet;
         }},
        {"Watson's U\u00B2 of the two sites", "ActAnalyPair", chooseU2BySite, "Watson's U\u00B2", 0,
         [&](int decimals, const TSheetContext& context) {
             TPairTestChoices c;
             c.TestType = TPairTestList::kWatsonU2;
             auto d = coreData(bySite);
             TResultSheet sheet(TResultSheet::kWatsonU2, decimals);
             ShowPairTests(sheet, *BuildPairTests(*d, {bearing}, c, decimals), context);
             return sheet;
         }},
        // The p-values option of the Statistics dialog is remembered and also adds the
        // p-value column to the next U² sheet.
        {"statistics by site with p-values", "ActAnalyStats",
         [](TBaseSelDialog& d) {
             auto& s = dynamic_cast<TStatDlg&>(d);
             s.Kuipers->setChecked(true);
             s.PValues->setChecked(true);
             TickOnly(d, {"Bearing"});
             GroupBy(d, "Site");
         },
         "Statistics", 1,
         [&](int decimals, const TSheetContext& context) {
             TStatsChoices c;
             // The dialog here only ticks Kuiper's test and p-values. The expected choices still
             // include the median, intervals, V test and mean 45 because the dialog keeps the
             // first case's settings, so the cases must stay in this order.
             c.MedianAng = c.ConfInt = c.VTest = c.Kuipers = c.PValues = true;
             c.ExpMean = 45;
             c.ExpMeanText = QStringLiteral("45");
             auto d = coreData(bySite);
             TResultSheet sheet(TResultSheet::kStatistics, decimals);
             ShowBasicStats(sheet, c, BuildStatistics(*d, {bearing}, c), context);
             EXPECT_GT(RowOfLabel(sheet, QStringLiteral("Kuiper's Test (p-value)")), 0);
             return sheet;
         }},
        {"Watson's U\u00B2 of the two sites with p-values", "ActAnalyPair", chooseU2BySite,
         "Watson's U\u00B2", 0,
         [&](int decimals, const TSheetContext& context) {
             TPairTestChoices c;
             c.TestType = TPairTestList::kWatsonU2;
             auto d = coreData(bySite);
             TResultSheet sheet(TResultSheet::kWatsonU2, decimals);
             ShowPairTests(sheet, *BuildPairTests(*d, {bearing}, c, decimals), context, {}, true);
             // Column 6 of the variables header row must carry the p-value heading that the
             // remembered option adds.
             EXPECT_EQ(
                 sheet.Text(6, RowOfLabel(sheet, QStringLiteral("Variables (& observations)"))),
                 QStringLiteral("p-value"));
             return sheet;
         }},
        {"circular-linear correlation of bearing and distance, not subgrouped", "ActAnalyCorr",
         [](TBaseSelDialog& d) {
             dynamic_cast<TCorrDialog&>(d).CircLinCorrel->setChecked(true);
             TickOnly(d, {"Bearing", "Distance (km)"});
             d.NoGrouping->setChecked(true);
         },
         "Circular-linear correlation", 1,
         [&](int decimals, const TSheetContext& context) {
             TCorrChoices c;
             c.CircLin = true;
             // A default selection means no subgrouping, matching the dialog's NoGrouping choice.
             TSampleSelection none;
             auto d = coreData(none);
             TResultSheet sheet(TResultSheet::kCircLin, decimals);
             ShowPairTests(sheet, *BuildCorrelations(*d, {bearing, distance}, c, decimals),
                           context);
             return sheet;
         }},
    };

    // All cases share one results window, so each run must add exactly one sheet and make it
    // active at the 0-based index sheets - 1.
    int sheets = 0;
    for (const TCase& c : cases) {
        // The driver runs the lambda once the dialog is shown and counts the runs. Clicking OK
        // closes the dialog and starts the calculation.
        ModalDriver<TBaseSelDialog> driver([&](TBaseSelDialog& d) {
            c.choose(d);
            d.OKBtn->click();
        });
        // What the busy controller shows while the results are computed.
        bool calculating = false;
        qint64 progressMax = -1;
        QTimer watch;
        // With a zero interval the timer fires whenever the event loop turns during the command.
        // The busy phase is therefore seen only if the calculation processes events.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (StatusCtrls().IsBusy() && StatusCtrls().StatusText() == kCalculating) {
                calculating = true;
                progressMax = StatusCtrls().ProgressMax();
            }
        });
        watch.start();
        ASSERT_TRUE(f->frame->RunCommand(QString::fromLatin1(c.command))) << c.what;
        // Stopping right away keeps the idle checks that follow from being sampled.
        watch.stop();
        EXPECT_EQ(driver.runs, 1) << c.what;
        f->expectIdle(c.what);
        EXPECT_TRUE(f->messageTexts().isEmpty()) << c.what;

        ASSERT_NE(win(), nullptr) << c.what;
        ASSERT_EQ(win()->SheetCount(), ++sheets) << c.what;
        EXPECT_EQ(win()->ActiveSheet(), sheets - 1) << c.what;
        EXPECT_EQ(win()->SheetCaption(sheets - 1), c.caption) << c.what;
        // Decimals and context come from the window, so the expected layout uses the same number
        // formatting as the grid.
        const TResultSheet core = c.core(win()->Decimals(), win()->SheetContext(&data));
        ExpectGridShowsSheet(*win()->Grid(), core, c.what);

        EXPECT_TRUE(calculating) << c.what;
        // The table gives 1 for the statistics and correlation runs and 0 for U², so this checks
        // the progress range each command announced.
        EXPECT_EQ(progressMax, c.progressMax) << c.what;
    }
    // The dialog's subgrouping stays on the data set: none after the correlation.
    EXPECT_EQ(data.SubgroupingVar(), nullptr);
}

// Independent of the layout code: the mean direction and r of each site's bearings from the
// file's values, sum of sines and cosines over n (Mardia & Jupp 2000, sec. 2.2.1), against the
// sheet's texts rounded to 3 decimals (tolerance 0.0005 plus the rounding of the sums).
TEST_F(AnalysisFlowTest, StatisticsOfBearingsBySiteMatchAnIndependentMeanVector)
{
    TAzi2Dat& data = open();
    ModalDriver<TStatDlg> driver([](TStatDlg& d) {
        TickOnly(d, {"Bearing"});
        GroupBy(d, "Site");
        d.OKBtn->click();
    });
    ASSERT_TRUE(f->frame->RunCommand(QStringLiteral("ActAnalyStats")));
    ASSERT_NE(win(), nullptr);
    const TPylSpreadDLL& grid = *win()->Grid();

    const TAziVariable* site = data.GetVariable(IndexOf(data, QStringLiteral("Site")));
    const TAziVariable* bearing = data.GetVariable(IndexOf(data, QStringLiteral("Bearing")));
    // The sums are indexed by the Site code, which the loop asserts is 0 or 1.
    double s[2] = {0, 0}, c[2] = {0, 0};
    int n[2] = {0, 0};
    for (int i = 1; i <= bearing->Count(); ++i) {
        const int g = site->GetAsInteger(i);
        ASSERT_TRUE(g == 0 || g == 1);
        // Degrees become radians before sin and cos.
        const double a = bearing->GetAsFloat(i) * std::numbers::pi / 180;
        s[g] += std::sin(a);
        c[g] += std::cos(a);
        ++n[g];
    }
    const int subgroupRow = RowOf(grid, QStringLiteral("Subgroup"));
    const int nRow = RowOf(grid, QStringLiteral("Number of Observations"));
    const int meanRow = RowOf(grid, QStringLiteral("Mean Vector (\u00B5)"));
    const int rRow = RowOf(grid, QStringLiteral("Length of Mean Vector (r)"));
    ASSERT_TRUE(subgroupRow && nRow && meanRow && rRow);
    const char* sites[] = {"North site", "South site"};
    for (int g = 0; g < 2; ++g) {
        // Column 1 holds the row labels, so site code 0 is in column 2 and code 1 in column 3.
        const int col = 2 + g;
        EXPECT_EQ(grid.GetText(col, subgroupRow), QString::fromLatin1(sites[g]));
        EXPECT_EQ(grid.GetText(col, nRow).toInt(), n[g]);
        // atan2 returns values in (-180, 180] degrees, so for example -90 becomes 270 to match the
        // sheet's 0 to 360 range.
        double mean = std::atan2(s[g], c[g]) * 180 / std::numbers::pi;
        if (mean < 0)
            mean += 360;
        QString meanText = grid.GetText(col, meanRow);
        ASSERT_TRUE(meanText.endsWith(QStringLiteral("\u00B0"))) << meanText.toStdString();
        meanText.chop(1);
        EXPECT_NEAR(meanText.toDouble(), mean, 0.0005) << sites[g];
        // r is the resultant length over n: for example sums S = 3 and C = 4 with n = 10 give 5 /
        // 10 = 0.5.
        EXPECT_NEAR(grid.GetText(col, rRow).toDouble(), std::hypot(s[g], c[g]) / n[g], 0.0005)
            << sites[g];
    }
}

// A value being typed in the data editor is part of the analysis.
TEST_F(AnalysisFlowTest, TheCellBeingEditedIsCommittedBeforeTheAnalysis)
{
    TAzi2Dat& data = open();
    const int bearing = IndexOf(data, QStringLiteral("Bearing"));
    TDataEditor* editor = TDataEditorCommands::CreateEditor(*f->frame);
    ASSERT_NE(editor, nullptr);
    // Pending events are processed so the editor is shown before a cell is activated and edited.
    QApplication::processEvents();
    // Case 1 sits on grid row 1 + the two header rows.
    editor->Sheet->SetActiveCell(bearing, 1 + TDataEditor::HeaderRows);
    editor->Sheet->SetEditMode(true);
    // Edit mode must put focus on an inline QLineEdit, which is where the new value is typed.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("271"));
    // This precondition shows that setText alone has not yet reached the data set.
    ASSERT_NE(data.GetVariable(bearing)->GetAsFloat(1), 271.0);

    double seen = 0;
    ModalDriver<TStatDlg> driver([&](TStatDlg& d) {
        // The value is read when the dialog opens, so the commit must happen before the dialog.
        // Cancelling then keeps the run from producing results.
        seen = data.GetVariable(bearing)->GetAsFloat(1);
        d.CancelBtn->click();
    });
    ASSERT_TRUE(f->frame->RunCommand(QStringLiteral("ActAnalyStats")));
    EXPECT_EQ(driver.runs, 1);
    EXPECT_EQ(seen, 271.0);
    // Committing the edit also ends the editor's edit mode.
    EXPECT_FALSE(editor->Sheet->EditMode());
}

TEST_F(AnalysisFlowTest, CancelOrTooFewTicksLeavesNoResults)
{
    TAzi2Dat& data = open();
    // Subgrouped by site, so that one circular variable admits the multisample tests.
    TAziVariable* site = data.GetVariable(IndexOf(data, QStringLiteral("Site")));
    // The subgrouping is set before the loop so each cancelled dialog can be checked for not
    // clearing it.
    data.SetSubgroupingVar(site);
    for (const char* command : {"ActAnalyStats", "ActAnalyPair", "ActAnalyCorr"}) {
        // Records are cleared so that each command's message list holds only its own messages.
        f->messages.ClearRecords();
        bool visible = false;
        bool onSelectPage = false;
        ModalDriver<TBaseSelDialog> driver([&](TBaseSelDialog& d) {
            d.NoGrouping->setChecked(true);
            TickOnly(d, {});
            // OK with nothing ticked must show the message and keep the dialog open on its
            // selection page. Both are sampled right after the click, before Cancel closes it.
            d.OKBtn->click();
            visible = d.isVisible();
            onSelectPage = d.PageControl1->currentWidget() == d.SelectPage;
            d.CancelBtn->click();
        });
        ASSERT_TRUE(f->frame->RunCommand(QString::fromLatin1(command))) << command;
        EXPECT_EQ(driver.runs, 1) << command;
        EXPECT_TRUE(visible) << command;
        EXPECT_TRUE(onSelectPage) << command;
        EXPECT_EQ(f->messageTexts(), QStringList{"At least one variable must be selected."})
            << command;
        EXPECT_EQ(win(), nullptr) << command;
        // The subgrouping chosen in a cancelled dialog is not applied.
        ASSERT_NE(data.SubgroupingVar(), nullptr) << command;
        EXPECT_EQ(data.SubgroupingSource(), site) << command;
        f->expectIdle(command);
    }
}

TEST_F(AnalysisFlowTest, AbortDuringTheCalculationLeavesTheNewSheetEmptyAndTheShellIdle)
{
    open();
    ModalDriver<TStatDlg> driver([](TStatDlg& d) {
        TickOnly(d, {"Bearing"});
        d.OKBtn->click();
    });
    // The user presses Abort once the calculation runs and confirms.
    QTimer abort;
    abort.setInterval(0);
    // asked limits the abort to one request, even though the timer keeps firing while the
    // confirmation is pending.
    bool asked = false;
    QObject::connect(&abort, &QTimer::timeout, [&] {
        if (StatusCtrls().IsBusy() && StatusCtrls().StatusText() == kCalculating && !asked) {
            asked = true;
            // The Yes answer is queued before the request, so the "Cancel current operation?"
            // question it raises is confirmed.
            f->messages.Answer(mrYes);
            StatusCtrls().RequestAbort();
        }
    });
    abort.start();
    ASSERT_TRUE(f->frame->RunCommand(QStringLiteral("ActAnalyStats")));
    abort.stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(f->messageTexts(), QStringList{"Cancel current operation?"});
    f->expectIdle("after the abort");
    ASSERT_NE(win(), nullptr);
    // The window and its new sheet exist before the calculation starts, so an abort leaves one
    // sheet with no rows.
    EXPECT_EQ(win()->SheetCount(), 1);
    EXPECT_EQ(win()->Grid()->DataRowCnt(), 0);
}

// A Date subgrouping summarised by day of the week: one column per weekday present and one for
// the cases without a date.
TEST_F(AnalysisFlowTest, DateSubgroupingByWeekdayGivesOneColumnPerDayAndOneForMissingDates)
{
    auto data = std::make_unique<TAzi2Dat>();
    TAziVariable* angle = data->AddVariable(vtAngles, QStringLiteral("Heading"));
    TAziVariable* date = data->AddVariable(vtDate, QStringLiteral("Day"));
    angle->SetName(QStringLiteral("Heading"));
    date->SetName(QStringLiteral("Day"));
    // January 3 to 16, 2021: every weekday twice; then two cases without a date.
    for (int i = 1; i <= 16; ++i) {
        // The headings are 20, 40, ..., 320 degrees, one per case.
        angle->SetAsFloat(i, 20.0 * i);
        // Cases 1 to 14 get a date and cases 15 and 16 are missing.
        if (i <= 14)
            date->SetText(i, QStringLiteral("01/%1/2021").arg(i + 2));
        else
            date->SetMissing(i);
    }
    f->frame->AttachDataSet(std::move(data), true);
    ModalDriver<TStatDlg> driver([](TStatDlg& d) {
        TickOnly(d, {"Heading"});
        // Summary button 1 groups the Date variable by weekday; the test expects that choice to be
        // stored on the subgrouping and in the settings.
        GroupBy(d, "Day", 1);
        d.OKBtn->click();
    });
    ASSERT_TRUE(f->frame->RunCommand(QStringLiteral("ActAnalyStats")));
    ASSERT_NE(win(), nullptr);
    const TPylSpreadDLL& grid = *win()->Grid();
    // The 9 columns are the label column, seven weekdays, and one column for the missing dates.
    EXPECT_EQ(grid.DataColCnt(), 9);
    const int subgroupRow = RowOf(grid, QStringLiteral("Subgroup"));
    const int nRow = RowOf(grid, QStringLiteral("Number of Observations"));
    ASSERT_TRUE(subgroupRow && nRow);
    // The group for the missing dates comes last, after the seven weekday columns.
    EXPECT_EQ(grid.GetText(9, subgroupRow), QStringLiteral("No group"));
    for (int col = 2; col <= 9; ++col)
        EXPECT_EQ(grid.GetText(col, nRow), QStringLiteral("2")) << col;
    EXPECT_EQ(f->ws().DataSet()->SubgroupingVar()->DateGrouping(), 1);
    EXPECT_EQ(Keys::SummaryType.Read(), 1);
}

}  // namespace
