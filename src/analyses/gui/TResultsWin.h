#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "analyses/ResultsLayout.h"
#include "analyses/TSheetCell.h"
#include "stats/StatsProgress.h"
#include "worksheets/gui/TAziSpreadForm.h"

class QDataStream;
class QMenu;
class QTabWidget;
class TAzi2Dat;
class TAziWorkspace;
class TPairTestList;
class TPylNewFileDlg;
class TResultSheet;
class TSheetInfo;
class TStatsRun;
struct TStatsChoices;

// The one window every analysis writes its results into, titled "Azimara Results": a notebook
// with its tabs at the bottom whose pages (sheets) are read-only grids. Sheets can be renamed by
// a double click on their tab, deleted with undo, printed, copied, exported as tab- or
// comma-delimited text, and are saved in desktops.
//
// Usage by an analysis run (after its dialog closed with OK):
//
//     TResultsWin& win = TResultsCommands::StartSheet(frame, TResultSheet::kStatistics);
//     // ... build the TStatsRun (or TPairTestList) under the busy controller ...
//     win.ShowBasicStats(choices, run, frame.Workspace().DataSet());
//     // or: win.ShowPairTests(*list, frame.Workspace().DataSet());
//
// StartSheet creates the window with a first sheet of the analysis type, or adds such a sheet to
// the existing window; the layouts write into the shown sheet. The layouts themselves live in
// the analyses core (ResultsLayout.h), which writes a TResultSheet; the window lays the core
// sheet's cells, styles, widths, frozen panes and borders into the shown grid (WriteSheet).
class TResultsWin : public TAziSpreadForm {
    Q_OBJECT
public:
    static constexpr const char* WindowTitle = "Azimara Results";
    static constexpr const char* ClassNameText = "TResultsWin";

    // The window with one sheet of the analysis type (TResultSheet::kStatistics ...), captioned
    // from the type; name is the sheet's name (empty: the caption). workspace gives the data
    // set for the print headers and the desktop for the closing question; it may be null.
    explicit TResultsWin(int analysisType, const QString& name = QString(),
                         TAziWorkspace* workspace = nullptr, QWidget* parent = nullptr);
    ~TResultsWin() override;

    // ---- Sheets ---------------------------------------------------------------------------
    // A new tab and grid of the type, inserted at position (-1, or a window without sheets:
    // appended); it becomes the shown sheet. Returns its index.
    int AddSheet(int analysisType, int position = -1, const QString& name = QString());
    int SheetCount() const;
    bool IsEmpty() const override { return SheetCount() == 0; }
    QString SheetCaption(int index) const;
    // Sets the tab caption and the results-added flag.
    void SetSheetCaption(int index, const QString& caption);
    TSheetInfo* SheetInfo(int index) const;
    // Removes a sheet and its record at once (no undo).
    void RemoveSheet(int index);
    // Deletes the shown sheet through a TSSDelPageUndoItem on the window's undo stack.
    void DeletePage() override;
    // Asks "Enter new tab label" with the caption preset; OK renames the sheet.
    void RenameSheet(int index);
    QTabWidget* Notebook() const { return FNotebook; }
    int AnalysisType() const { return FAnalysisType; }

    // ---- Writing results into the shown sheet ----------------------------------------------
    // The Statistics layout of a run. data names the heading's data file and title (may be
    // null). tick is called every 25 samples.
    void ShowBasicStats(const TStatsChoices& choices, const TStatsRun& run, const TAzi2Dat* data,
                        TStatsProgress tick = {});
    // The Multisample Tests or Correlations layout of a test list. tick: every 100 results.
    // showPValues: the two-sample U² sheet's column of p-values (the Statistics option).
    void ShowPairTests(const TPairTestList& list, const TAzi2Dat* data, TStatsProgress tick = {},
                       bool showPValues = false);
    // A core sheet to lay results out in: the shown sheet's type, the window's decimals and
    // seconds choice, writing from the shown sheet's next output row, with its column widths.
    TResultSheet NewResultSheet() const;
    // The heading's context: file name and title of data, now, half the window's width.
    TSheetContext SheetContext(const TAzi2Dat* data) const;
    // Lays a core sheet's cells (at their own rows) into the shown grid with their styles,
    // kinds and alignment, then its frozen panes, borders and column widths; the sheet's next
    // output row follows the core sheet's.
    void WriteSheet(const TResultSheet& sheet);

    // Cell writers at the shown sheet's next output row, with the rules of TResultSheet.
    void WriteCell(int column, const QString& text, TSheetStyle style, TSheetCellKind kind,
                   TSheetAlign align = TSheetAlign::Default);
    void WriteText(int column, const QString& text, bool advance = false);
    void WriteInteger(int column, long long n, bool advance = false);
    void WriteValue(int column, int varType, bool advance, double value);
    // Advances the next output row; the grid gets 50 more rows whenever the row reaches them.
    void NextRow(int n = 1);

    // ---- TPylForm / TSpreadForm -------------------------------------------------------------
    bool GetModified() const override;
    void SetModified(bool modified) override;
    // Exports to the export file name with the stored type when there is one, else Export;
    // nothing when not modified.
    void Save() override;
    // "Export results": tab-delimited (type 1) or comma-delimited (type 2) text of the shown
    // sheet; the type is remembered as "ExResType" of section "ImportExport".
    void Export() override;
    // Writes the shown sheet as text: type 1 tab-, type 2 comma-delimited. False when the file
    // could not be written.
    bool ExportTo(const QString& fileName, int type);
    // The print header lines: the data set's title and file name (empty without a data set).
    void UpdatePrintHeaders();
    // Prints the shown sheet, job "Azimara Results", under the header lines.
    void Print() override;
    void SelectAll() override { SelectWholeSheet(); }

    TPylSpreadDLL* Grid() const override;
    int SheetIndex() const override { return ActiveSheet(); }
    int ActiveSheet() const override;
    void ShowSheet(int index) override;
    TPylSpreadDLL* GridOfSheet(int index) const override;
    QList<TPylSpreadDLL*> Grids() const override;
    double DefaultColWidth() const override { return FDataColWidth; }
    double FirstColWidth() const override { return FFirstColWidth; }
    void SetColWidths(double w) override;
    void SetFirstColWidth(double w) override;
    double OptimalColWidth() const override;
    // Existing results keep their texts (a change of decimals applies to later results); time
    // cells follow the seconds choice.
    void ApplyFormats() override;

    void LoadSettings() override;
    // The worksheet record, the number of sheets, each sheet's caption and grid bytes (with
    // their length), the index of the shown sheet.
    void SaveToStream(QDataStream& stream) override;
    void LoadFromStream(QDataStream& stream) override;
    // One sheet's part of the record: caption, then the grid's byte length and bytes.
    void WriteSheetRecord(QDataStream& stream, int index) const;
    void ReadSheetRecord(QDataStream& stream, int index);

    // Given to the export dialog once it shows (tests answer it).
    std::function<void(TPylNewFileDlg&)> OnExportDialogShown;
    QMenu* PopupMenu() const { return FPopup; }
    // The main window's print and copy commands in the pop-up menu.
    void SetPopupActions(QAction* print, QAction* copy);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPylSpreadDLL* MakeSheetGrid();
    // Grid lines, cell type, locks, overflow, Tab handling, font and events of a new grid.
    void InitSheetGrid(TPylSpreadDLL* grid);
    // Bold and strike-through back on the styled cells of a grid (after a font change).
    void RestoreCellStyles(TPylSpreadDLL* grid);
    // Rebuilds the styled-cell list of a sheet from its grid's fonts (after loading).
    void CollectCellStyles(int index);
    void PutCell(TPylSpreadDLL* grid, TSheetInfo& info, int col, int row, const TSheetCell& cell);
    // Writes the cells of a scratch core sheet (the cell writers) without its layout.
    void PutCells(const TResultSheet& sheet);
    int SheetOfGrid(const TPylSpreadDLL* grid) const;
    bool CloseQuery();
    bool HandleGridKey(TPylSpreadDLL* grid, QKeyEvent* event);
    void EditError();
    void ColWidthChanged(TPylSpreadDLL* grid, int col1, int col2);
    void RowHeightChanged(TPylSpreadDLL* grid, int row1, int row2);

    TAziWorkspace* FWorkspace;
    QTabWidget* FNotebook = nullptr;
    QTimer FDelayTimer;
    QMenu* FPopup = nullptr;
    std::vector<std::unique_ptr<TSheetInfo>> FInfos;  // in tab order
    int FAnalysisType;
    bool FResultsAdded = false;
    double FDataColWidth = 9;
    double FFirstColWidth = 9;
};
