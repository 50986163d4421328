#pragma once

#include <QColor>
#include <QTimer>
#include <functional>
#include <memory>

#include "model/TAziDataObserver.h"
#include "worksheets/gui/TAziSpreadForm.h"

class TAzi2Dat;
class TAziClipboard;
class TAziWorkspace;
class TDataEditorSearch;
class TFindReplaceDlg;

// The worksheet in which the user types and edits the data set. The data set
// is the only store of the data: the grid (Sheet) holds nothing of its own
// but is filled on demand (virtual mode) from the data set, and every edit is
// an undo item that changes the data set and then refreshes the grid.
//
// Grid layout: column j shows variable j; row 1 ("Type") each variable's
// type as a drop-down of the 12 type names, row 2 ("Name") its name (at most
// 60 characters); both are frozen. Grid row r >= 3 shows case r - 2.
class TDataEditor : public TAziSpreadForm, public TAziDataObserver {
    Q_OBJECT
public:
    static constexpr int HeaderRows = 2;
    static constexpr int HelpContext = 65001;

    // Registers itself as the workspace's data editor; the workspace's data
    // set must exist.
    explicit TDataEditor(TAziWorkspace& workspace, QWidget* parent = nullptr);
    ~TDataEditor() override;

    TAzi2Dat& Data() const { return *FData; }
    TAziWorkspace& Workspace() const { return FWorkspace; }
    TPylSpreadDLL* Sheet;
    QTimer DelayTimer;
    // Where Copy, Cut and Paste go (the system clipboard unless set).
    void SetClipboard(TAziClipboard* clipboard);
    TAziClipboard& Clipboard() const;

    // ---- Grid -----------------------------------------------------------------
    TPylSpreadDLL* Grid() const override { return Sheet; }
    double DefaultColWidth() const override;
    double FirstColWidth() const override;
    void SetColWidths(double w) override;
    void SetFirstColWidth(double w) override;
    // The widest cell text over the first 100 variables and 300 cases (at
    // least column 1's width / 1.25), times 1.25; at most half the grid's width.
    double OptimalColWidth() const override;
    void ApplyFormats() override;
    // The widths of a newly shown editor: OptimalColWidth for the data
    // columns (twice that without cases), the default width for column 1.
    void ApplyInitialWidths();
    // Characters of the row-header column for a case count: 5 below 1,000,
    // one more for every further digit.
    static int RowHeaderWidth(int cases);

    // Virtual row maximum max(cases, 20) + 2, column maximum the variable
    // count, the shown rows asked again, the status window refreshed.
    void Refresh();
    // Types and names of the header rows.
    void WriteHeaderRows();
    // Fills grid rows row..row + needed - 1 (OnQueryData).
    void SheetQueryData(int Row, bool AtBottom, bool AtTop, int Direction, int& RowsLoaded,
                        int RowsNeeded);
    // A committed cell edit becomes a TSSChangeCellUndoItem.
    void SheetChange(int Col, int Row);
    void SheetEditError(int Col, int EditError, int Row);
    // Ends the grid's edit mode (committing the edited text) and lets pending
    // events run.
    void CommitEdit();

    int ActiveCol() const;
    int ActiveRow() const;
    // The selected block (or the active cell) with whole rows and columns
    // resolved to the grid's used area; false when nothing usable.
    bool SelectedBlock(int& col1, int& row1, int& col2, int& row2) const;
    // The normal colours of a data cell (read from cell (1, 3) when shown).
    QColor NormalBack() const { return FNormalBack; }
    QColor NormalFore() const { return FNormalFore; }
    bool LabelsChanged() const { return FLabelsChanged; }

    // ---- Generic commands -------------------------------------------------------
    bool GetModified() const override;
    void SetModified(bool flag) override;
    void Save() override;
    void Print() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Delete() override;

    // ---- Rows and columns ---------------------------------------------------------
    // With whole columns or rows selected, those; otherwise the row/column
    // dialog asks (RowColQuery when set, for tests).
    void InsertRowCol();
    void DeleteRowCol();
    // Grid columns / rows (rows never above the first data row).
    void InsertCols(int first, int last) override;
    void InsertRows(int first, int last) override;
    void DeleteCols(int first, int last) override;
    void DeleteRows(int first, int last) override;
    struct TRowColChoice {
        bool Rows = true;
        bool AtEnd = false;
        int Count = 1;
    };
    // Answers the row/column question instead of the dialog: false cancels.
    std::function<bool(bool deleting, TRowColChoice& choice)> RowColQuery;

    // ---- Find and replace ------------------------------------------------------------
    void Find();
    void Replace();
    TFindReplaceDlg* FindDialog1() const { return FFindDialog; }
    TFindReplaceDlg* ReplaceDialog1() const { return FReplaceDialog; }
    TDataEditorSearch& Search() const { return *FSearch; }

    // ---- Other data manipulations -----------------------------------------------------
    // Pushes a sort of all cases (only the selected whole columns when whole
    // columns are selected).
    void SortData(int key, int secondKey, bool keyAscending, bool secondAscending);

    // TAziDataObserver: a wholesale change of the data.
    void DataChanged() override;

    // Pushes an item, showing the full-stack message when needed.
    void PushItem(std::unique_ptr<TUndoItem> item, bool freeze = true);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Keys of the grid (End, Home, Right and Down at the edges, F1).
    bool FormKeyDown(QKeyEvent* event);
    void FillRows(int first, int last);
    void SetRowHeaderWidth();
    bool AskRowCol(bool deleting, TRowColChoice& choice);
    void ColWidthChanged(int col1, int col2);

    TAziWorkspace& FWorkspace;
    TAzi2Dat* FData;
    TAziClipboard* FClipboard = nullptr;
    std::unique_ptr<TAziClipboard> FGuiClipboard;
    TFindReplaceDlg* FFindDialog = nullptr;
    TFindReplaceDlg* FReplaceDialog = nullptr;
    std::unique_ptr<TDataEditorSearch> FSearch;
    double FColWidth = 0, FFirstColWidth = 0;
    bool FLabelsChanged = false;
    QColor FNormalBack, FNormalFore;
    bool FSettingWidths = false;
    bool FClosing = false;
};
