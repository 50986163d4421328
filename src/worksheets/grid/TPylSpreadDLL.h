#pragma once

#include <QAbstractItemView>
#include <QFrame>
#include <QItemSelection>
#include <QStringList>
#include <functional>
#include <set>
#include <vector>

#include "worksheets/grid/TSpreadCellAttrs.h"
#include "worksheets/grid/TSpreadPrintOptions.h"

class QPrinter;
class QItemSelectionModel;
class QTimer;
class QKeyEvent;
class QWheelEvent;
class TPylGridView;
class TPylSpreadDelegate;
class TPylSpreadModel;

// The grid control of every worksheet. Cells are addressed by column and row
// from 1; column 0 and row 0 are the header column and row; -1 stands for every
// column or every row, so (-1, -1) is the whole sheet.
//
// The grid is made of four panes over one model and one selection: the frozen
// corner, the frozen rows, the frozen columns and the scrolling cells; the
// header row and column are the panes' headers.
//
// In virtual mode the grid keeps only the rows it shows: when rows scroll into
// view it asks for them through OnQueryData and forgets rows that left the
// view (beyond VirtualOverlap rows).
class TPylSpreadDLL : public QFrame {
    Q_OBJECT
public:
    enum TEnterAction {
        eaNone,
        eaUp,
        eaDown,
        eaLeft,
        eaRight,
        eaNext,
        eaPrevious,
        eaSame,
        eaNextRow
    };
    enum THeaderDisplay { hdBlank = 0, hdNumbers = 1, hdLetters = 2 };
    using TShowPosition = QAbstractItemView::ScrollHint;

    explicit TPylSpreadDLL(QWidget* parent = nullptr);
    ~TPylSpreadDLL() override;

    TPylSpreadModel* Model() const { return FModel; }

    // --- Contents --------------------------------------------------------
    // The text as shown, in the cell's type. Setting an empty text clears the
    // cell; a text the type cannot read clears it and gives false.
    QString GetText(int col, int row) const;
    bool SetText(int col, int row, const QString& text);
    // The unformatted value (numbers with "." as decimal point, dates
    // "MMDDYYYY", times "hhmmss", list items by position from 0).
    QString GetValue(int col, int row) const;
    bool SetValue(int col, int row, const QString& value);
    // Contents and formats / contents only; -1 allowed.
    void Clear(int col, int row) { ClearRange(col, row, col, row, false); }
    void ClearData(int col, int row) { ClearRange(col, row, col, row, true); }
    void ClearRange(int col1, int row1, int col2, int row2, bool dataOnly);

    // --- Formats (one cell, or a range; -1 for whole rows/columns) --------
    void SetCellType(int col, int row, const TSpreadCellType& type);
    void SetCellTypeRange(int col1, int row1, int col2, int row2, const TSpreadCellType& type);
    TSpreadCellType CellType(int col, int row) const;
    void SetLock(int col1, int row1, int col2, int row2, bool locked);
    void SetLock(int col, int row, bool locked) { SetLock(col, row, col, row, locked); }
    bool IsLocked(int col, int row) const;
    // An invalid colour leaves that colour as it is.
    void SetColor(int col1, int row1, int col2, int row2, const QColor& back, const QColor& fore);
    void SetColor(int col, int row, const QColor& back, const QColor& fore)
    {
        SetColor(col, row, col, row, back, fore);
    }
    void GetColor(int col, int row, QColor& back, QColor& fore) const;
    void SetCellFont(int col1, int row1, int col2, int row2, const QFont& font);
    void SetCellFont(int col, int row, const QFont& font) { SetCellFont(col, row, col, row, font); }
    QFont CellFont(int col, int row) const;
    void SetBorder(int col1, int row1, int col2, int row2, const TCellBorder& border);
    void SetAlignment(int col1, int row1, int col2, int row2, Qt::Alignment align);
    // The font of the grid and of every cell without its own.
    void SetGridFont(const QFont& font);
    QFont GridFont() const;
    // Header colours: face, shadow (lines) and text.
    void SetShadowColors(const QColor& face, const QColor& shadow, const QColor& text);

    // --- Sizes: widths in characters of "0", heights in points ------------
    void SetColWidth(int col, double width);  // -1: every column; 0: header column
    double ColWidth(int col) const;
    void SetRowHeight(int row, double height);  // -1: every row; 0: header row
    double RowHeight(int row) const;
    int ColWidthToPixels(double width) const;
    double PixelsToColWidth(int pixels) const;
    int RowHeightToPixels(double height) const;
    double PixelsToRowHeight(int pixels) const;

    void SetMaxCols(int n);
    int MaxCols() const;
    void SetMaxRows(int n);
    int MaxRows() const;
    // Rows the grid has now (VirtualMaxRows in virtual mode when not -1).
    int GridRows() const;
    // Last row and column holding a value (0 when none).
    int DataRowCnt() const;
    int DataColCnt() const;

    // --- Virtual mode ----------------------------------------------------
    void SetVirtualMode(bool on);
    bool VirtualMode() const;
    void SetVirtualMaxRows(int n);  // -1: MaxRows
    int VirtualMaxRows() const;
    void SetVirtualRows(int n) { FVirtualRows = qMax(0, n); }  // rows asked at least per query
    int VirtualRows() const { return FVirtualRows; }
    void SetVirtualOverlap(int n) { FVirtualOverlap = qMax(0, n); }  // rows kept beyond the view
    int VirtualOverlap() const { return FVirtualOverlap; }
    void SetVirtualScrollBuffer(bool on) { FVirtualScrollBuffer = on; }  // ask for the overlap too
    bool VirtualScrollBuffer() const { return FVirtualScrollBuffer; }
    // Forgets every loaded row and asks again for the rows in view.
    void VirtualRefresh();
    // Whether a row is loaded (virtual mode); true outside virtual mode.
    bool IsRowLoaded(int row) const;
    int LoadedRowCount() const;

    // --- Selection, active cell, scrolling, frozen panes ------------------
    int SelBlockCount() const;
    // Block i (from 0); a whole-column block has rows -1, a whole-row block
    // columns -1. False when there is no such block.
    bool GetSelBlock(int index, int& col1, int& row1, int& col2, int& row2) const;
    void SetSelBlock(int col1, int row1, int col2, int row2);
    void AddSelBlock(int col1, int row1, int col2, int row2);  // with AllowMultiBlocks
    void ClearSelection();
    void GetActiveCell(int& col, int& row) const;
    void SetActiveCell(int col, int row);
    void GetTopLeftCell(int& col, int& row) const;
    void SetTopLeftCell(int col, int row);
    void ShowCell(int col, int row, TShowPosition position = QAbstractItemView::EnsureVisible);
    // The first rows and columns stay in place while the rest scrolls.
    void SetFreeze(int cols, int rows);
    int FrozenCols() const { return FFrozenCols; }
    int FrozenRows() const { return FFrozenRows; }
    // The number of scrolling rows fully in view.
    int VisibleRows() const;

    // --- Editing ---------------------------------------------------------
    // On: opens the editor on the active cell; off: commits the edited text.
    void SetEditMode(bool on);
    bool EditMode() const;
    void SetEditEnterAction(TEnterAction action) { FEnterAction = action; }
    TEnterAction EditEnterAction() const { return FEnterAction; }
    void SetProcessTab(bool on) { FProcessTab = on; }
    bool ProcessTab() const { return FProcessTab; }
    // Locked cells refuse editing only while Protect is on (the default).
    void SetProtect(bool on) { FProtect = on; }
    bool Protect() const { return FProtect; }

    // --- Clipboard and files ---------------------------------------------
    // The selected block (or the active cell) as tab-separated text.
    QString SelectionText() const;
    void ClipboardCopy() const;
    void ClipboardCut();
    void ClipboardPaste();
    // Puts tab-separated text into the cells from (col, row) on; locked cells
    // and cells past the maximum are skipped. OnChange follows every change.
    void PasteText(const QString& text, int col, int row);

    // The whole grid (contents, formats, sizes, frozen panes, options).
    QByteArray SaveToBytes() const;
    bool LoadFromBytes(const QByteArray& bytes);
    bool SaveGrid(const QString& fileName, QString* errorText = nullptr) const;
    bool LoadGrid(const QString& fileName);
    // Rows 1 to the last used row, columns 1 to the last used column, as
    // shown; comma-separated text quotes every non-numeric text.
    QString TabText() const;
    QString CommaText() const;
    bool SaveTabFile(const QString& fileName, QString* errorText = nullptr) const;
    bool SaveCommaFile(const QString& fileName, QString* errorText = nullptr) const;

    // --- Printing --------------------------------------------------------
    // Returns the number of pages printed (0 when the printer cannot start).
    int Print(QPrinter& printer, const QString& jobName, const TSpreadPrintOptions& options,
              const TPrintCallback& callback = {});

    // --- Display ---------------------------------------------------------
    // Redraw: off suspends painting; on repaints everything changed meanwhile.
    void SetReDraw(bool on);
    bool ReDraw() const { return FReDraw; }
    // Nested suspension: the outermost resume switches ReDraw on again.
    void SuspendRedraw();
    void ResumeRedraw();
    int RedrawSuspensions() const { return FSuspensions; }

    void SetGridShowHoriz(bool on);
    bool GridShowHoriz() const { return FShowHoriz; }
    void SetGridShowVert(bool on);
    bool GridShowVert() const { return FShowVert; }
    void SetGridSolid(bool on);
    bool GridSolid() const { return FGridSolid; }
    void SetColHeaderDisplay(THeaderDisplay display);
    THeaderDisplay ColHeaderDisplay() const;
    void SetRowHeaderDisplay(THeaderDisplay display);
    THeaderDisplay RowHeaderDisplay() const;
    void SetAllowMultiBlocks(bool on);
    bool AllowMultiBlocks() const { return FAllowMultiBlocks; }
    // On: a left-aligned text wider than its cell runs on over the empty cells
    // to its right, up to the next cell holding a value or the pane's edge
    // (on paper, the page's edge); off: text is clipped at its cell's edges.
    void SetAllowCellOverflow(bool on);
    bool AllowCellOverflow() const { return FAllowCellOverflow; }

    // Day and month names (tab-separated) and button captions for the date
    // drop-down.
    void SetCalendarTexts(const QString& shortDays, const QString& longDays,
                          const QString& shortMonths, const QString& longMonths,
                          const QString& okText, const QString& cancelText);
    QStringList CalendarTexts() const { return FCalendarTexts; }

    // --- Panes (for the owning window and tests) ---------------------------
    TPylGridView* MainView() const { return FMain; }
    TPylGridView* TopView() const { return FTop; }
    TPylGridView* LeftView() const { return FLeft; }
    TPylGridView* CornerView() const { return FCorner; }
    TPylGridView* PaneOf(int col, int row) const;

    // Called by the panes and the delegate.
    bool CanEdit(int col, int row);
    void CommitEdit(int col, int row, const QString& text);
    bool HandleKey(QKeyEvent* event);
    void MoveByEnterAction();
    void MoveByTab(bool back);
    void ExtendBlockTo(int col, int row);
    void SetAnchor(int col, int row);
    void ScrollPanesTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint);
    void ForwardWheel(QWheelEvent* event);

    // Mouse drags that select, started by a press in a pane (cells) or in a
    // row or column header. The selection runs from the anchor cell (or the
    // pressed row or column) to the one under the mouse in whichever pane it
    // is, as one block; beyond the scrolling pane's edges the grid scrolls on
    // while the mouse stays there. A drag of cells keeps the active cell; keep
    // holds blocks that stay selected beside the dragged one.
    enum TDragKind { dkCells, dkRows, dkColumns };
    void BeginDrag(TDragKind kind, TPylGridView* origin, const QItemSelection& keep = {});
    void DragTo(const QPoint& globalPos, Qt::KeyboardModifiers modifiers);
    void EndDrag();
    bool Dragging() const { return FDragging; }
    // The cell under a point of the grid (model indexes, clamped to the cells
    // in view) and the way the scrolling pane would have to scroll to reach
    // the point (-1, 0 or 1 across and down).
    void DragTarget(const QPoint& point, int& column, int& row, int& dx, int& dy) const;

signals:
    void OnChange(int Col, int Row);
    void OnEditError(int Col, int EditError, int Row);
    // Answered by filling rows Row to Row + RowsNeeded - 1 and setting
    // RowsLoaded (connect directly). Direction: 1 down, -1 up, 0 refresh.
    void OnQueryData(int Row, bool AtBottom, bool AtTop, int Direction, int& RowsLoaded,
                     int RowsNeeded);
    void OnBlockSelected(int Col1, int Row1, int Col2, int Row2);
    void OnColWidthChange(int Col1, int Col2);
    void OnRowHeightChange(int Row1, int Row2);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QModelIndex Index(int col, int row) const;
    void Relayout();
    void ApplySizes();
    void ApplyFrozen();
    void ApplyGridLines();
    void QueryVisibleRows(int direction);
    void SelectBlock(int col1, int row1, int col2, int row2, bool add);
    void MoveActive(int col, int row, bool extend);
    void FocusActivePane();
    void SectionResized(Qt::Orientation orientation, int logical, int newSize);
    void DragStep();
    QByteArray OptionsRecord() const;
    void ReadOptionsRecord(const QByteArray& bytes);
    QString RangeText(int col1, int row1, int col2, int row2, bool comma) const;
    void ForEachView(const std::function<void(TPylGridView*)>& fn) const;
    struct TBlock {
        int Col1, Row1, Col2, Row2;
    };
    std::vector<TBlock> Blocks() const;
    // A block with -1 resolved: whole columns to the used rows and so on.
    TBlock UsedPart(const TBlock& block) const;
    bool FirstBlockOrActive(TBlock& block) const;

    TPylSpreadModel* FModel;
    QItemSelectionModel* FSelection;
    TPylSpreadDelegate* FDelegate;
    TPylGridView *FCorner, *FTop, *FLeft, *FMain;
    int FFrozenCols = 0, FFrozenRows = 0;
    int FAppliedFrozenCols = 0, FAppliedFrozenRows = 0;
    int FAnchorCol = 1, FAnchorRow = 1;
    int FVirtualRows = 0, FVirtualOverlap = 0;
    bool FVirtualScrollBuffer = false;
    std::set<int> FLoadedRows;  // virtual mode: rows answered by OnQueryData
    int FLastFirstRow = 0;
    bool FQuerying = false;
    bool FSyncingSizes = false;
    int FAppliedDefaultCol = -1;
    std::set<int> FAppliedCols;
    TEnterAction FEnterAction = eaNone;
    bool FProcessTab = false;
    bool FProtect = true;
    bool FReDraw = true;
    int FSuspensions = 0;
    bool FShowHoriz = true, FShowVert = true, FGridSolid = true;
    bool FAllowMultiBlocks = false, FAllowCellOverflow = false;
    QStringList FCalendarTexts;
    // The mouse drag under way.
    bool FDragging = false;
    TDragKind FDragKind = dkCells;
    TPylGridView* FDragView = nullptr;
    QItemSelection FDragKeep;
    QPoint FDragPos;
    Qt::KeyboardModifiers FDragModifiers;
    int FDragCol = 0, FDragRow = 0, FDragDx = 0, FDragDy = 0;
    QTimer* FDragTimer;
};
