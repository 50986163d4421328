/*
 * Tests the results window against the core result sheet that the analysis functions build.
 * Layouts are compared cell by cell with the grid. The tests then check sheet management, caption
 * editing, page deletion with undo and redo, tab and comma export, the desktop byte record, print
 * headers and the close warning. Most tests feed the window the Bearings sample subgrouped by
 * site. The helpers compare grid and file contents while ignoring the timestamped line, whose text
 * differs between two layouts.
 */
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

#include "ResultsWinFixture.h"
#include "analyses/PairTestForming.h"
#include "analyses/ResultsLayout.h"
#include "analyses/TPairTestChoices.h"
#include "analyses/gui/TSSDelPageUndoItem.h"
#include "model/AziConstants.h"
#include "model/StreamIO.h"
#include "shell/gui/TAziWorkspace.h"
#include "shell/gui/TPylNewFileDlg.h"
#include "stats/TPairTestList.h"
#include "worksheets/grid/TPylSpreadModel.h"

namespace {

// Shared by ExpectGridShowsSheet and LinesWithoutBegun, which both treat any text starting with it
// as the varying time line.
const QString kBegun = QStringLiteral("Analysis begun: ");

// Every cell of the core sheet against the grid: the text as shown, bold and strike-through.
// The "Analysis begun" line names the moment of each layout, so only its start is compared.
// Returns the number of styled cells met.
int ExpectGridShowsSheet(const TPylSpreadDLL& grid, const TResultSheet& sheet)
{
    // Counts bold or struck cells so a caller can assert that styling was met at all; with zero
    // styled cells the style checks would pass without testing anything.
    int styled = 0;
    // The size checks are non-fatal, so a mismatch still reports every differing cell within the
    // sheet's own extent.
    EXPECT_EQ(grid.DataRowCnt(), sheet.DataRowCount());
    EXPECT_EQ(grid.DataColCnt(), sheet.DataColCount());
    for (int r = 1; r <= sheet.DataRowCount(); ++r)
        for (int c = 1; c <= sheet.DataColCount(); ++c) {
            // Cell takes column before row, like the grid calls; a null cell stands for an empty,
            // plain cell.
            const TSheetCell* cell = sheet.Cell(c, r);
            const QString expected = cell ? cell->Text : QString();
            if (expected.startsWith(kBegun)) {
                EXPECT_TRUE(grid.GetText(c, r).startsWith(kBegun));
                continue;
            }
            EXPECT_EQ(grid.GetText(c, r), expected) << "column " << c << ", row " << r;
            const QFont font = grid.CellFont(c, r);
            const bool bold = cell && cell->Style == TSheetStyle::Bold;
            const bool struck = cell && cell->Style == TSheetStyle::Struck;
            EXPECT_EQ(font.bold(), bold) << "column " << c << ", row " << r;
            EXPECT_EQ(font.strikeOut(), struck) << "column " << c << ", row " << r;
            // A bool adds 0 or 1, and Bold and Struck are distinct values of one Style field, so
            // each cell counts at most once.
            styled += bold || struck;
        }
    return styled;
}

// Returns the first data row whose column-1 label equals the text, or 0 when none matches; callers
// assert a positive result before using it.
int RowOf(const TPylSpreadDLL& grid, const QString& label)
{
    for (int r = 1; r <= grid.DataRowCnt(); ++r)
        if (grid.GetText(1, r) == label)
            return r;
    return 0;
}

// An unreadable or missing file yields an empty string rather than an error, so a failed write
// shows up as a content mismatch.
QString ReadFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The lines of a text without the "Analysis begun" line.
QStringList LinesWithoutBegun(const QString& text)
{
    // Only line feeds split the text, so any carriage return stays on its line; both sides of each
    // comparison pass through here, so they still match.
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& l) {
        // The quoted form covers the comma export, where the time line's text is wrapped in double
        // quotes.
        return l.startsWith(kBegun) || l.startsWith(QLatin1Char('"') + kBegun);
    });
    return lines;
}

}  // namespace

// ---- Layouts ---------------------------------------------------------------------------------

TEST_F(ResultsWinTest, StatisticsSheetOfBearingsShowsTheCoreLayout)
{
    OpenBearings();
    const TStatsChoices choices = AllStatistics();
    const TStatsRun run = BearingsRun(choices);
    ASSERT_EQ(run.Count(), 2);  // the two sites

    auto win = MakeWindow();
    // NewResultSheet and SheetContext tie the reference sheet to this window's settings and data
    // set, so the reference and the window are built from the same inputs.
    TResultSheet core = win->NewResultSheet();
    ShowBasicStats(core, choices, run, win->SheetContext(&data));
    win->ShowBasicStats(choices, run, &data);

    TPylSpreadDLL* grid = win->Grid();
    ASSERT_NE(grid, nullptr);
    // A positive count proves the comparison reached styled cells, not only plain text.
    EXPECT_GT(ExpectGridShowsSheet(*grid, core), 0);
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("BASIC STATISTICS"));
    EXPECT_TRUE(grid->CellFont(1, 1).bold());
    EXPECT_EQ(grid->FrozenRows(), core.FrozenRows());
    // Only the label column is frozen; the frozen rows follow whatever the core sheet reports.
    EXPECT_EQ(grid->FrozenCols(), 1);
    // Widths are doubles compared with a tiny tolerance: the first column takes the label width,
    // and columns 2 and 3 (one per site) take the data width.
    EXPECT_NEAR(grid->ColWidth(1), core.FirstColWidth(), 1e-9);
    EXPECT_NEAR(grid->ColWidth(2), core.DataColWidth(), 1e-9);
    EXPECT_NEAR(grid->ColWidth(3), core.DataColWidth(), 1e-9);
    // The window's next output row continues where the core layout stopped, so later writes go
    // below it.
    EXPECT_EQ(win->SheetInfo(0)->NextRow(), core.NextRowIndex());

    // Independent of the layout: the file holds 40 bearings, split between the two sites.
    const int n = RowOf(*grid, QStringLiteral("Number of Observations"));
    ASSERT_GT(n, 0);
    // Adding the two site columns checks the split without fixing which site holds which count.
    EXPECT_EQ(grid->GetText(2, n).toInt() + grid->GetText(3, n).toInt(), 40);
    // Angles carry the degree sign and sit at the right of their cells.
    const int mean = RowOf(*grid, QStringLiteral("Mean Vector (\u00B5)"));
    ASSERT_GT(mean, 0);
    EXPECT_TRUE(grid->GetText(2, mean).endsWith(QStringLiteral("\u00B0")));
    // AlignAt returns flags, so the bit test passes for any alignment that includes right.
    EXPECT_TRUE(grid->Model()->AlignAt(2, mean) & Qt::AlignRight);
    // Showing results marks the window modified, the flag that the close warning and Save rely on
    // in later tests.
    EXPECT_TRUE(win->GetModified());
}

TEST_F(ResultsWinTest, FontChangeKeepsBoldAndStruckCellsAndIsUndone)
{
    auto win = MakeWindow();
    win->WriteCell(1, QStringLiteral("label"), TSheetStyle::Bold, TSheetCellKind::Text);
    win->WriteCell(2, QStringLiteral("1.5"), TSheetStyle::Struck, TSheetCellKind::Angle);
    win->WriteCell(3, QStringLiteral("2.5"), TSheetStyle::Plain, TSheetCellKind::Angle);
    TPylSpreadDLL* grid = win->Grid();
    // The base size is read from the grid, so the test holds for any default font.
    const int size = grid->GridFont().pointSize();
    QFont big = grid->GridFont();
    big.setPointSize(size + 6);

    // ChangeFont resizes every cell while keeping each cell's bold or strike-out, and it goes onto
    // the undo stack.
    win->ChangeFont(big);
    EXPECT_EQ(grid->GridFont().pointSize(), size + 6);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(grid->CellFont(c, 1).pointSize(), size + 6) << c;
    EXPECT_TRUE(grid->CellFont(1, 1).bold());
    EXPECT_TRUE(grid->CellFont(2, 1).strikeOut());
    EXPECT_FALSE(grid->CellFont(3, 1).bold() || grid->CellFont(3, 1).strikeOut());

    // After Undo the old size returns and the per-cell styles are still in place.
    win->Undo();
    EXPECT_EQ(grid->CellFont(1, 1).pointSize(), size);
    EXPECT_TRUE(grid->CellFont(1, 1).bold());
    EXPECT_TRUE(grid->CellFont(2, 1).strikeOut());
}

TEST_F(ResultsWinTest, PairTestSheetOfBearingsShowsTheCoreLayoutWithItsMatrix)
{
    OpenBearings();
    TPairTestChoices choices;
    choices.TestType = TPairTestList::kWatsonWilliams;
    choices.Multisample = false;

    // The window is created for the F-test type, which sets its first sheet's caption.
    auto win = MakeWindow(TResultSheet::kFTest);
    const auto list =
        BuildPairTests(data, {VarIndex(QStringLiteral("Bearing"))}, choices, win->Decimals());
    ASSERT_NE(list, nullptr);
    TResultSheet core = win->NewResultSheet();
    ShowPairTests(core, *list, win->SheetContext(&data));
    win->ShowPairTests(*list, &data);

    TPylSpreadDLL* grid = win->Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("F-test"));
    // The styled count is not asserted here; only cell text and style equality are checked.
    ExpectGridShowsSheet(*grid, core);
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("WATSON-WILLIAMS F-TESTS"));
    EXPECT_GT(RowOf(*grid, QStringLiteral("Variables (& observations)")), 0);

    // The matrix of the two sites has a black border round it and nothing inside.
    ASSERT_EQ(core.Borders().size(), 1u);
    // The single border spans from (Col1, Row1) to (Col2, Row2), so each corner cell carries
    // exactly its two outer edges.
    const TResultSheet::TBorder b = core.Borders().front();
    const TCellBorder topLeft = grid->Model()->BorderAt(b.Col1, b.Row1);
    const TCellBorder bottomRight = grid->Model()->BorderAt(b.Col2, b.Row2);
    EXPECT_EQ(topLeft.Edges, TCellBorder::Left | TCellBorder::Top);
    EXPECT_EQ(bottomRight.Edges, TCellBorder::Right | TCellBorder::Bottom);
    EXPECT_EQ(topLeft.Color, QColor(Qt::black));
    // The interior check runs only when the block has an inner cell, that is, when it spans at
    // least three columns and three rows.
    if (b.Col2 - b.Col1 >= 2 && b.Row2 - b.Row1 >= 2) {
        EXPECT_EQ(grid->Model()->BorderAt(b.Col1 + 1, b.Row1 + 1).Edges, 0);
    }
    // The cell right of the top corner has no edges, so the border does not spill past Col2.
    EXPECT_EQ(grid->Model()->BorderAt(b.Col2 + 1, b.Row1).Edges, 0);
}

TEST_F(ResultsWinTest, CellWritersFollowTheResultRules)
{
    struct TCase {
        int varType;
        double value;
        const char* text;
    } const cases[] = {
        {vtUnknown, -999, "*****"},        // cannot be calculated
        {vtUnknown, -998, "-----"},        // not for grouped data
        {vtLinear, 0, "< 1E-12"},          // the probability rule
        {vtUnknown, 12345678, "1.23E+7"},  // exponent form with 3 decimals
        {vtUnknown, 0.0000123, "1.23E-5"},
        {vtAngles, 10.5, "10.5\u00B0"},
        {vtTime, 90, "06:00"},  // seconds hidden by default
    };
    auto win = MakeWindow();
    // The expected texts below depend on this default of three decimals.
    ASSERT_EQ(win->Decimals(), 3);
    int row = 1;
    for (const TCase& c : cases) {
        // Writing with true ends the row, so each case lands on its own row and NextRow moves on
        // by one.
        win->WriteValue(2, c.varType, true, c.value);
        EXPECT_EQ(win->Grid()->GetText(2, row), QString::fromUtf8(c.text)) << c.text;
        ++row;
        EXPECT_EQ(win->SheetInfo(0)->NextRow(), row);
    }
    // The time cell keeps its value and shows seconds once they are chosen.
    const int timeRow = row - 1;
    // The cell stores the digits 060000 while its shown text depends on the seconds setting.
    EXPECT_EQ(win->Grid()->GetValue(2, timeRow), QStringLiteral("060000"));
    // ChangeFormat redraws existing time cells with seconds, and Undo brings back the earlier
    // text.
    win->ChangeFormat(3, true);
    EXPECT_EQ(win->Grid()->GetText(2, timeRow), QStringLiteral("06:00:00"));
    win->Undo();
    EXPECT_EQ(win->Grid()->GetText(2, timeRow), QStringLiteral("06:00"));

    // WriteText with true ends the row, so the integer written next goes onto the following row.
    win->WriteText(1, QStringLiteral("Label"), true);
    win->WriteInteger(3, 42);
    EXPECT_EQ(win->Grid()->GetText(1, row), QStringLiteral("Label"));
    EXPECT_EQ(win->Grid()->GetText(3, row + 1), QStringLiteral("42"));
    // Column 25 lies beyond a new grid's 20 columns, so the grid must widen to take the write.
    win->WriteCell(25, QStringLiteral("wide"), TSheetStyle::Bold, TSheetCellKind::Text);
    EXPECT_GE(win->Grid()->MaxCols(), 25);
    EXPECT_TRUE(win->Grid()->CellFont(25, row + 1).bold());

    // The grid gets 50 more rows whenever the output row reaches its end.
    const int before = win->Grid()->MaxRows();
    // Reaching the grid's last row makes it grow, here from before to before + 50.
    win->NextRow(before);
    EXPECT_EQ(win->Grid()->MaxRows(), before + 50);
}

// ---- Sheets, captions, undo ------------------------------------------------------------------

TEST_F(ResultsWinTest, NewSheetsAreCaptionedByAnalysisType)
{
    const struct {
        int type;
        const char* caption;
    } types[] = {
        {TResultSheet::kUnknown, "Unknown"},
        {TResultSheet::kStatistics, "Statistics"},
        {TResultSheet::kFTest, "F-test"},
        {TResultSheet::kChiSquared, "Chi-squared test"},
        {TResultSheet::kMardiaWatsonWheeler, "Mardia-Watson-Wheeler test"},
        {TResultSheet::kWatsonU2, "Watson's U\u00B2"},
        {TResultSheet::kCircCirc, "Circular-circular correlation"},
        {TResultSheet::kCircLin, "Circular-linear correlation"},
    };
    auto win = MakeWindow(TResultSheet::kStatistics);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Azimara Results"));
    EXPECT_EQ(win->Notebook()->tabPosition(), QTabWidget::South);
    for (const auto& t : types) {
        // A position of -1 appends; the new sheet becomes active, and its info records the type
        // and the given name.
        const int index = win->AddSheet(t.type, -1, QStringLiteral("run"));
        EXPECT_EQ(index, win->SheetCount() - 1);
        EXPECT_EQ(win->ActiveSheet(), index);
        EXPECT_EQ(win->SheetCaption(index), QString::fromUtf8(t.caption));
        EXPECT_EQ(win->SheetInfo(index)->AnalysisType(), t.type);
        EXPECT_EQ(win->SheetInfo(index)->Name(), QStringLiteral("run"));
    }
    // A position inserts there; the grid is read-only text throughout.
    EXPECT_EQ(win->AddSheet(TResultSheet::kFTest, 1), 1);
    EXPECT_EQ(win->SheetCaption(1), QStringLiteral("F-test"));
    // Without a name, the sheet info takes the caption as its name.
    EXPECT_EQ(win->SheetInfo(1)->Name(), QStringLiteral("F-test"));
    TPylSpreadDLL* grid = win->GridOfSheet(1);
    // A new sheet's grid starts at 20 by 20, with locked text cells whose text may overflow into
    // neighbours.
    EXPECT_EQ(grid->MaxCols(), 20);
    EXPECT_EQ(grid->MaxRows(), 20);
    EXPECT_TRUE(grid->IsLocked(5, 5));
    EXPECT_EQ(grid->CellType(5, 5).Kind, TCellKind::Text);
    EXPECT_TRUE(grid->AllowCellOverflow());
    EXPECT_TRUE(grid->ProcessTab());
    EXPECT_FALSE(grid->GridShowVert());  // "GridResWin" defaults to false
}

TEST_F(ResultsWinTest, DoubleClickCaptionEditRenamesOnOkOnly)
{
    auto win = MakeWindow();
    // Starting unmodified shows that a cancelled rename leaves the flag alone, while an accepted
    // rename sets it.
    win->SetModified(false);
    {
        // The answerer polls for the modal dialog on a timer, so it must exist before RenameSheet
        // blocks in the dialog.
        InputAnswerer answer(QStringLiteral("Site means"), false);
        win->RenameSheet(0);
        EXPECT_EQ(answer.answered, 1);
        EXPECT_EQ(answer.label, QStringLiteral("Enter new tab label"));
        EXPECT_EQ(answer.preset, QStringLiteral("Statistics"));
        EXPECT_EQ(answer.title, QStringLiteral("Azimara"));
    }
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("Statistics"));
    EXPECT_FALSE(win->GetModified());
    {
        InputAnswerer answer(QStringLiteral("Site means"), true);
        // Emitting the tab bar's double-click signal takes the same route as a user
        // double-clicking the tab.
        emit win->Notebook()->tabBar()->tabBarDoubleClicked(0);
        EXPECT_EQ(answer.answered, 1);
    }
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("Site means"));
    EXPECT_TRUE(win->GetModified());
}

TEST_F(ResultsWinTest, DeletePageIsUndoneAndRedoneWithCaptionAndContents)
{
    OpenBearings();
    const TStatsChoices choices = AllStatistics();
    const TStatsRun run = BearingsRun(choices);
    auto win = MakeWindow();
    win->ShowBasicStats(choices, run, &data);
    win->SetSheetCaption(0, QStringLiteral("Sites"));
    win->AddSheet(TResultSheet::kCircLin);
    // Sheet 0 is shown so that DeletePage removes the statistics sheet and keeps the correlation
    // sheet.
    win->ShowSheet(0);
    const QString contents = win->Grid()->TabText();
    // The bold label font is kept so the test can check that undo restores styles, not only text.
    const QFont labelFont =
        win->Grid()->CellFont(2, RowOf(*win->Grid(), QStringLiteral("Variable")));
    ASSERT_TRUE(labelFont.bold());

    win->DeletePage();
    ASSERT_EQ(win->SheetCount(), 1);
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("Circular-linear correlation"));
    ASSERT_EQ(win->UndoStack().Count(), 1);
    // The undo item records the analysis type and a temporary file whose name starts with ~Pyl;
    // undo restores the page from that record.
    auto* item = dynamic_cast<TSSDelPageUndoItem*>(win->UndoStack().Item(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->AnalysisType(), TResultSheet::kStatistics);
    const QString temp = item->TempFileName();
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("~Pyl")));
    EXPECT_TRUE(QFileInfo::exists(temp));
    TUndoActionState undo;
    win->UndoStack().GetUndoState(undo);
    EXPECT_EQ(undo.Caption, QStringLiteral("&Undo deleting page"));
    EXPECT_EQ(undo.Hint, QStringLiteral("Undo deleting page in results window"));

    // Undo reinserts the page at its old index with its caption, type, text and fonts, and shows
    // it.
    win->Undo();
    ASSERT_EQ(win->SheetCount(), 2);
    EXPECT_EQ(win->ActiveSheet(), 0);
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("Sites"));
    EXPECT_EQ(win->SheetInfo(0)->AnalysisType(), TResultSheet::kStatistics);
    EXPECT_EQ(win->Grid()->TabText(), contents);
    EXPECT_TRUE(win->Grid()->CellFont(2, RowOf(*win->Grid(), QStringLiteral("Variable"))).bold());
    TUndoActionState redo;
    win->UndoStack().GetRedoState(redo);
    EXPECT_EQ(redo.Caption, QStringLiteral("&Redo deleting page"));
    EXPECT_EQ(redo.Hint, QStringLiteral("Redo deleting page in results window"));

    win->Redo();
    ASSERT_EQ(win->SheetCount(), 1);
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("Circular-linear correlation"));
    // Clearing the stack deletes the temporary file, so deleted pages leave no files behind.
    win->UndoStack().Clear();
    EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(ResultsWinTest, DeletingTheOnlySheetLeavesAnEmptyWindowUntilUndone)
{
    auto win = MakeWindow();
    win->WriteText(1, QStringLiteral("kept"));
    win->DeletePage();
    // With no sheets the window has no grid, so each generic command below must cope with a null
    // grid.
    EXPECT_TRUE(win->IsEmpty());
    EXPECT_EQ(win->Grid(), nullptr);
    EXPECT_FALSE(win->GetModified());  // a window without sheets has nothing to lose
    // The generic commands find nothing to work on.
    win->SelectAll();
    win->Copy();
    win->Print();
    win->Save();
    // ExportTo reports failure when there is no sheet to export.
    EXPECT_FALSE(win->ExportTo(QStringLiteral("/nonexistent/never.txt"), 1));
    // A second DeletePage on an empty window adds no further undo item.
    win->DeletePage();
    EXPECT_EQ(win->UndoStack().Count(), 1);

    win->Undo();
    ASSERT_EQ(win->SheetCount(), 1);
    EXPECT_EQ(win->SheetCaption(0), QStringLiteral("Statistics"));
    EXPECT_EQ(win->Grid()->GetText(1, 1), QStringLiteral("kept"));
}

// ---- Export and desktop record ---------------------------------------------------------------

TEST_F(ResultsWinTest, ExportWritesTheShownSheetAsTabOrCommaText)
{
    OpenBearings();
    const TStatsChoices choices = AllStatistics();
    const TStatsRun run = BearingsRun(choices);
    auto win = MakeWindow();
    TResultSheet core = win->NewResultSheet();
    ShowBasicStats(core, choices, run, win->SheetContext(&data));
    win->ShowBasicStats(choices, run, &data);

    QTemporaryDir dir;
    const QString tab = dir.filePath(QStringLiteral("results.txt"));
    // Format 1 writes tab-separated text, which must equal the core sheet's TabText apart from the
    // time line.
    ASSERT_TRUE(win->ExportTo(tab, 1));
    EXPECT_EQ(LinesWithoutBegun(ReadFile(tab)), LinesWithoutBegun(core.TabText()));

    // Comma-separated: every text in double quotes (results are text cells), empty cells empty.
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    ASSERT_TRUE(win->ExportTo(csv, 2));
    QStringList expected;
    for (int r = 1; r <= core.DataRowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= core.DataColCount(); ++c) {
            const QString t = core.Text(c, r);
            // Empty cells stay unquoted, so empty trailing cells become bare commas.
            cells << (t.isEmpty() ? t : QLatin1Char('"') + t + QLatin1Char('"'));
        }
        expected << cells.join(QLatin1Char(','));
    }
    // The empty last element makes the join end with a newline, as a file that ends every row with
    // one does.
    expected << QString();
    EXPECT_EQ(LinesWithoutBegun(ReadFile(csv)), LinesWithoutBegun(expected.join('\n')));
    // Export pushes status text and a busy state, and both must be balanced again once it returns.
    EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0);
    EXPECT_FALSE(StatusCtrls().IsBusy());

    // A path into a missing folder fails and is reported through the error window of the scripted
    // messages.
    EXPECT_FALSE(win->ExportTo(dir.filePath(QStringLiteral("missing/folder.txt")), 1));
    ASSERT_FALSE(messages.Records().empty());
    EXPECT_EQ(messages.Records().back().kind, TScriptedMessages::kErrorWindow);
}

TEST_F(ResultsWinTest, ExportDialogRemembersTheTypeAndSaveReusesTheFile)
{
    auto win = MakeWindow();
    // The comma and quotes force CSV quoting: the whole cell is wrapped in quotes and each inner
    // quote is doubled.
    win->WriteText(1, QStringLiteral("Mean, \"first\""));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("out.csv"));
    QString title;
    // The hook runs while the dialog is up, picking filter 2 and the file name and then accepting,
    // so no user input is needed.
    win->OnExportDialogShown = [&](TPylNewFileDlg& dialog) {
        title = dialog.windowTitle();
        dialog.SetFilterIndex(2);
        dialog.SetFileNameText(name);
        dialog.accept();
    };
    win->Export();
    EXPECT_EQ(title, QStringLiteral("Export results"));
    // The chosen filter is stored under ImportExport/ExResType; SetUp erased that section, so
    // reading 2 rather than the default 1 proves it was written.
    EXPECT_EQ(IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("ExResType"), 1),
              2);
    EXPECT_EQ(win->ExportFileName(), name);
    EXPECT_EQ(ReadFile(name), QStringLiteral("\"Mean, \"\"first\"\"\"\n"));

    // Save writes the same file again while the window is modified, and nothing otherwise.
    win->OnExportDialogShown = [](TPylNewFileDlg& dialog) { dialog.reject(); };
    QFile::remove(name);
    win->Save();
    EXPECT_TRUE(QFile::exists(name));
    QFile::remove(name);
    // With the modified flag cleared, Save writes nothing.
    win->SetModified(false);
    win->Save();
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(ResultsWinTest, DesktopRecordKeepsSheetsCaptionsAndTheShownSheet)
{
    OpenBearings();
    const TStatsChoices choices = AllStatistics();
    const TStatsRun run = BearingsRun(choices);
    auto win = MakeWindow();
    win->ShowBasicStats(choices, run, &data);
    win->AddSheet(TResultSheet::kWatsonU2);
    win->WriteText(1, QStringLiteral("second"));
    win->AddSheet(TResultSheet::kCircCirc);
    // The superscript makes the caption's UTF-8 byte length differ from its character count, which
    // the raw read below must respect.
    win->SetSheetCaption(2, QStringLiteral("Renamed \u00B2"));
    win->ShowSheet(1);
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << win->GridOfSheet(i)->TabText();

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writing the record clears the modified flag, as a desktop save does.
        win->SaveToStream(out);
    }
    EXPECT_FALSE(win->GetModified());

    // The byte layout: the worksheet record, the sheet count, each caption and grid with their
    // lengths, the shown sheet.
    QDataStream in(bytes);
    // The fields ahead of the sheets are skipped by reading them in order, so any change to their
    // layout shifts every later read.
    for (int i = 0; i < 10; ++i)
        AziStream::ReadInt32(in);  // placement
    AziStream::ReadString(in);     // printer
    char decimals[2];
    ASSERT_EQ(in.readRawData(decimals, 2), 2);
    // The first of the two raw bytes holds the decimals, 3 for a new window.
    EXPECT_EQ(decimals[0], 3);
    AziStream::ReadString(in);  // font name
    AziStream::ReadInt32(in);   // font size
    AziStream::ReadByte(in);    // font style
    AziStream::ReadBool(in);    // show seconds
    // Offset where the sheet part starts, kept to compare it with the rewritten record.
    const qint64 sheetsAt = in.device()->pos();
    ASSERT_EQ(AziStream::ReadInt32(in), 3);
    const QStringList captions{QStringLiteral("Statistics"), QStringLiteral("Watson's U\u00B2"),
                               QStringLiteral("Renamed \u00B2")};
    for (const QString& caption : captions) {
        // A caption is a 32-bit byte length followed by raw UTF-8, so "Renamed ²" takes 10 bytes
        // for 9 characters.
        const qint32 length = AziStream::ReadInt32(in);
        QByteArray raw(length, 0);
        ASSERT_EQ(in.readRawData(raw.data(), length), length);
        EXPECT_EQ(QString::fromUtf8(raw), caption);
        // Each caption is followed by the grid's bytes, read here as one length-prefixed block
        // that must not be empty.
        EXPECT_GT(AziStream::ReadBytes(in).size(), 0);
    }
    // The record ends with the index of the shown sheet.
    EXPECT_EQ(AziStream::ReadInt32(in), 1);
    EXPECT_TRUE(in.atEnd());

    TResultsWin copy(TResultSheet::kUnknown);
    QDataStream back(bytes);
    // LoadFromStream rebuilds the sheets, captions, fonts and shown sheet, and must use up the
    // whole record.
    copy.LoadFromStream(back);
    EXPECT_TRUE(back.atEnd());
    ASSERT_EQ(copy.SheetCount(), 3);
    EXPECT_EQ(copy.ActiveSheet(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.SheetCaption(i), captions[i]);
        EXPECT_EQ(copy.GridOfSheet(i)->TabText(), texts[i]);
        // After loading, each sheet's next output row sits just below its grid's last data row.
        EXPECT_EQ(copy.SheetInfo(i)->NextRow(), copy.GridOfSheet(i)->DataRowCnt() + 1);
    }
    TPylSpreadDLL* first = copy.GridOfSheet(0);
    EXPECT_TRUE(first->CellFont(1, 1).bold());
    EXPECT_EQ(first->FrozenCols(), 1);
    EXPECT_FALSE(copy.GetModified());

    // Written again, the sheets give the same bytes.
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        copy.SaveToStream(out);
    }
    // Only the part from the sheet count onward is compared; the fields before it are skipped in
    // the same order as above.
    QDataStream skip(again);
    for (int i = 0; i < 10; ++i)
        AziStream::ReadInt32(skip);
    AziStream::ReadString(skip);
    skip.skipRawData(2);
    AziStream::ReadString(skip);
    AziStream::ReadInt32(skip);
    AziStream::ReadByte(skip);
    AziStream::ReadBool(skip);
    EXPECT_EQ(again.mid(skip.device()->pos()), bytes.mid(sheetsAt));
}

TEST_F(ResultsWinTest, DamagedRecordRaisesAReadError)
{
    auto win = MakeWindow();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        win->SaveToStream(out);
    }
    TResultsWin copy(TResultSheet::kUnknown);
    // A record with its last 10 bytes cut off must make LoadFromStream throw EErrorReadingAziFile.
    QDataStream back(bytes.left(bytes.size() - 10));
    EXPECT_THROW(copy.LoadFromStream(back), EErrorReadingAziFile);
}

TEST_F(ResultsWinTest, PrintsTheShownSheetUnderTheDataTitleAndFileName)
{
    TAziWorkspace workspace;
    auto owned = std::make_unique<TAzi2Dat>();
    const QString file = QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi");
    owned->LoadFromFile(file);
    const QString title = owned->Title();
    ASSERT_FALSE(title.isEmpty());
    workspace.SetDataSet(std::move(owned));
    // The window reads its print headers from the workspace's data set: the data title and the
    // file name.
    TResultsWin win(TResultSheet::kStatistics, QString(), &workspace);
    win.WriteText(1, QStringLiteral("printed"));

    win.UpdatePrintHeaders();
    EXPECT_EQ(win.PrintHeader1(), title);
    EXPECT_EQ(win.PrintHeader2(), workspace.DataSet()->FileName());
    EXPECT_EQ(win.PrintJobName(), QStringLiteral("Azimara Results"));
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("results.pdf")));
    // A PDF printer needs no installed printer; a result of 1 and a non-empty file show the sheet
    // was printed.
    EXPECT_EQ(win.PrintGrid(printer, TSpreadPrintOptions::prAll), 1);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("results.pdf"))).size(), 0);
    EXPECT_FALSE(StatusCtrls().IsBusy());

    // Once the data set is removed, both headers become empty.
    workspace.SetDataSet(nullptr);
    win.UpdatePrintHeaders();
    EXPECT_TRUE(win.PrintHeader1().isEmpty() && win.PrintHeader2().isEmpty());
    win.SetModified(false);
}

// ---- Closing ---------------------------------------------------------------------------------

TEST_F(ResultsWinTest, ClosingWithResultsAsksFirst)
{
    const QString plain =
        QStringLiteral("Warning - You will lose all results calculated so far. \r\n\r\nContinue?");
    const QString desktop = QStringLiteral(
        "Warning - You will lose all results calculated since you last saved this desktop. "
        "\r\n\r\nContinue?");
    const struct {
        const char* name;
        bool modified;
        bool desktopOpen;
        bool suppressed;
        int answer;  // to the question, when asked
        bool closes;
        const char* asked;  // nullptr: no question
    } cases[] = {
        {"unmodified", false, false, false, mrNo, true, nullptr},
        {"no", true, false, false, mrNo, false, "plain"},
        {"yes", true, false, false, mrYes, true, "plain"},
        {"desktop", true, true, false, mrNo, false, "desktop"},
        {"suppressed", true, true, true, mrNo, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The CloseWinWarn switch in Dialogs decides whether a modified window asks at all.
        IniFile().WriteBool(QStringLiteral("Dialogs"), QStringLiteral("CloseWinWarn"),
                            !c.suppressed);
        TAziWorkspace workspace;
        // A desktop name switches the question to the text about the last saved desktop.
        if (c.desktopOpen)
            workspace.DesktopName = QStringLiteral("/tmp/trip.adk");
        auto win = std::make_unique<TResultsWin>(TResultSheet::kStatistics, QString(), &workspace);
        // A new window starts modified, so only the unmodified case clears the flag.
        if (!c.modified)
            win->SetModified(false);
        messages.ClearRecords();
        // An answer is queued only when a question is expected; an unexpected question shows up in
        // the records check.
        if (c.asked)
            messages.Answer(c.answer);
        // close returns false when the answer is No, which keeps the window open.
        EXPECT_EQ(win->close(), c.closes);
        if (!c.asked) {
            EXPECT_TRUE(messages.Records().empty());
            continue;
        }
        ASSERT_EQ(messages.Records().size(), 1u);
        EXPECT_EQ(messages.Records()[0].text,
                  QString::fromLatin1(c.asked) == QLatin1String("plain") ? plain : desktop);
        // The question carries the CloseWinWarn ident, the same key that switches it off.
        EXPECT_EQ(messages.Records()[0].ident, QStringLiteral("CloseWinWarn"));
    }
}
