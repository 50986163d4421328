/*
 * Builds a spreadsheet grid from four TPylGridView panes over one TPylSpreadModel: a corner pane
 * and a top and a left pane for frozen rows and columns, plus a main pane that scrolls. All four
 * share one selection model and one delegate, and the frozen panes' scroll bars are tied to the
 * main pane's in both directions. Callers address cells 1-based by column then row, with row or
 * column 0 meaning the headers, and Index turns that into the model's 0-based row-then-column
 * index. Sizes flow from the model into the headers through ApplySizes and back from user resizes
 * through SectionResized, with FSyncingSizes keeping the two from feeding each other. In virtual
 * mode, scrolling and layout call QueryVisibleRows, which emits OnQueryData for rows not yet
 * loaded and forgets rows far out of view.
 */
#include "worksheets/grid/TPylSpreadDLL.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "shell/core/TSafeFile.h"
#include "worksheets/grid/SpreadCellText.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylRowHeader.h"
#include "worksheets/grid/TPylScrollBarStyle.h"
#include "worksheets/grid/TPylSpreadDelegate.h"
#include "worksheets/grid/TPylSpreadModel.h"
#include "worksheets/grid/TSpreadPrinter.h"

// The model is created before the panes because every pane is given FModel, and the main pane's
// selection model becomes the one all four share.
TPylSpreadDLL::TPylSpreadDLL(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    FModel = new TPylSpreadModel(this);
    FModel->SetGridFont(font());
    // Row heights are kept in points: the font's line height plus 6 pixels goes through
    // PixelsToRowHeight, so at 96 dpi a 16-pixel line gives 22 pixels, which is 16.5 points.
    FModel->SetRowHeight(-1, PixelsToRowHeight(QFontMetrics(font()).height() + 6));
    FDelegate = new TPylSpreadDelegate(this);
    FCorner = new TPylGridView(this, TPylGridView::paCorner, this);
    FTop = new TPylGridView(this, TPylGridView::paTop, this);
    FLeft = new TPylGridView(this, TPylGridView::paLeft, this);
    FMain = new TPylGridView(this, TPylGridView::paMain, this);
    FMain->setModel(FModel);
    FSelection = FMain->selectionModel();
    // The frozen panes drop the selection model setModel gave them and take the main pane's, so a
    // selection made in any pane shows in all four; the replaced one is deleted here because
    // setSelectionModel does not delete it.
    for (TPylGridView* v : {FCorner, FTop, FLeft}) {
        v->setModel(FModel);
        QItemSelectionModel* own = v->selectionModel();
        v->setSelectionModel(FSelection);
        delete own;
        // Frozen panes do not auto-scroll during a drag; drag scrolling is driven by FDragTimer
        // and DragStep, which move the main pane's bars.
        v->setAutoScroll(false);
    }
    ForEachView([this](TPylGridView* v) {
        v->setItemDelegate(FDelegate);
        v->setSelectionMode(QAbstractItemView::ContiguousSelection);
    });
    FCorner->lower();
    // Created after the panes, so that it outlives their scroll bars.
    auto* barStyle = new TPylScrollBarStyle(this);
    FMain->horizontalScrollBar()->setStyle(barStyle);
    FMain->verticalScrollBar()->setStyle(barStyle);

    // The frozen panes follow the scrolling pane.
    connect(FMain->horizontalScrollBar(), &QScrollBar::valueChanged, FTop->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Each pair of connections runs both ways; QScrollBar::setValue emits valueChanged only when
    // the value really changes, so the echo stops after one round.
    connect(FTop->horizontalScrollBar(), &QScrollBar::valueChanged, FMain->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(FMain->verticalScrollBar(), &QScrollBar::valueChanged, FLeft->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(FLeft->verticalScrollBar(), &QScrollBar::valueChanged, FMain->verticalScrollBar(),
            &QScrollBar::setValue);
    // Gives OnQueryData the scroll direction: 1 when the top value grew since the last change, -1
    // when it shrank, 0 otherwise; moving from 10 to 14 passes 1. FLastFirstRow is updated after
    // the query so the next change compares with this one.
    connect(FMain->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QueryVisibleRows(value > FLastFirstRow ? 1 : value < FLastFirstRow ? -1 : 0);
        FLastFirstRow = value;
    });

    // Column resizes are taken from the panes that show column headers (corner and top) and row
    // resizes from the panes that show row headers (corner and left); both go to SectionResized,
    // which writes the size into the model.
    for (TPylGridView* v : {FCorner, FTop})
        connect(
            v->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { SectionResized(Qt::Horizontal, logical, size); });
    for (TPylGridView* v : {FCorner, FLeft})
        connect(v, &TPylGridView::RowResized, this,
                [this](int row, int, int size) { SectionResized(Qt::Vertical, row, size); });
    FCorner->SetCornerButtonEnabled(true);

    // Headers are resized before the panes are placed, since Relayout reads the header and frozen
    // section sizes.
    connect(FModel, &TPylSpreadModel::SizesChanged, this, [this] {
        ApplySizes();
        Relayout();
    });
    // A reset model starts the applied state over: frozen counts at 0 so ApplyFrozen hides only
    // the current frozen sections, FAppliedDefaultCol at -1 so ApplySizes sets the default column
    // width again, and no columns remembered as sized.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        FAppliedFrozenCols = FAppliedFrozenRows = 0;
        FAppliedDefaultCol = -1;
        FAppliedCols.clear();
        ApplyFrozen();
        ApplySizes();
        Relayout();
    });
    // New rows need their heights and may appear without any scroll, so data is queried with
    // direction 0.
    connect(FModel, &QAbstractItemModel::rowsInserted, this, [this] {
        ApplySizes();
        QueryVisibleRows(0);
    });
    // Keyboard focus follows the active cell to the pane that shows it.
    connect(FSelection, &QItemSelectionModel::currentChanged, this, [this] { FocusActivePane(); });
    // Only the first block is reported; when the selection is just the active cell, Blocks is
    // empty and nothing is emitted.
    connect(FSelection, &QItemSelectionModel::selectionChanged, this, [this] {
        int c1, r1, c2, r2;
        if (GetSelBlock(0, c1, r1, c2, r2))
            emit OnBlockSelected(c1, r1, c2, r2);
    });

    // Drives auto-scroll while a drag holds the pointer beyond the cells: every 50 ms DragStep
    // moves each scroll bar by at most one step.
    FDragTimer = new QTimer(this);
    FDragTimer->setInterval(50);
    connect(FDragTimer, &QTimer::timeout, this, &TPylSpreadDLL::DragStep);

    ApplySizes();
    // The active cell starts at column 1, row 1 without being selected.
    FSelection->setCurrentIndex(Index(1, 1), QItemSelectionModel::NoUpdate);
    resize(400, 300);
}

TPylSpreadDLL::~TPylSpreadDLL() = default;

void TPylSpreadDLL::ForEachView(const std::function<void(TPylGridView*)>& fn) const
{
    for (TPylGridView* v : {FCorner, FTop, FLeft, FMain})
        fn(v);
}

// Column 3, row 2 becomes model row 1, column 2.
QModelIndex TPylSpreadDLL::Index(int col, int row) const
{
    return FModel->index(row - 1, col - 1);
}

// Rows 1..FFrozenRows and columns 1..FFrozenCols are frozen. With 2 frozen rows and 1 frozen
// column, cell (1,2) is in the corner, (5,2) in the top pane, (1,9) in the left pane and (5,9) in
// the main pane; header coordinates (0) count as unfrozen.
TPylGridView* TPylSpreadDLL::PaneOf(int col, int row) const
{
    const bool frozenRow = row >= 1 && row <= FFrozenRows;
    const bool frozenCol = col >= 1 && col <= FFrozenCols;
    if (frozenRow)
        return frozenCol ? FCorner : FTop;
    return frozenCol ? FLeft : FMain;
}

// ---------------------------------------------------------------- contents

QString TPylSpreadDLL::GetText(int col, int row) const
{
    // A header cell returns its stored text when there is one, else the model's default label; the
    // corner cell (0,0) returns its stored text even when empty.
    if (row == 0 || col == 0) {
        const QString stored = FModel->Stored(col, row);
        if (!stored.isEmpty() || (row == 0 && col == 0))
            return stored;
        return FModel->DefaultHeaderText(row == 0 ? Qt::Horizontal : Qt::Vertical,
                                         row == 0 ? col : row);
    }
    // Data cells are formatted from their stored form by cell type and the model's locale.
    return StoredToText(FModel->TypeAt(col, row), FModel->Stored(col, row), FModel->Locale());
}

// Returns false for coordinates outside 0..MaxCols and 0..GridRows and when the text does not
// parse for the cell's type; header cells take the text as is. A text that is only too long is cut
// to the type's MaxLength with the error cleared, so 'abcdef' with MaxLength 4 stores 'abcd'. On
// other errors whatever parsed.Stored holds is still stored.
bool TPylSpreadDLL::SetText(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col > MaxCols() || row > GridRows())
        return false;
    if (row == 0 || col == 0) {
        FModel->SetStored(col, row, text);
        return true;
    }
    const TSpreadCellType type = FModel->TypeAt(col, row);
    TCellParse parsed = ParseCellText(type, text, FModel->Locale());
    if (parsed.Error == eeTooLong)
        parsed = {eeNone, text.left(type.MaxLength)};
    FModel->SetStored(col, row, parsed.Stored);
    return parsed.ok();
}

QString TPylSpreadDLL::GetValue(int col, int row) const
{
    if (row == 0 || col == 0)
        return GetText(col, row);
    return StoredToValue(FModel->TypeAt(col, row), FModel->Stored(col, row));
}

// Header cells go through SetText, which checks their bounds; data cells parse the value form
// rather than display text and, as in SetText, store the result even when parsing reports an
// error.
bool TPylSpreadDLL::SetValue(int col, int row, const QString& value)
{
    if (row == 0 || col == 0)
        return SetText(col, row, value);
    if (col < 0 || row < 0 || col > MaxCols() || row > GridRows())
        return false;
    const TCellParse parsed = ParseCellValue(FModel->TypeAt(col, row), value, FModel->Locale());
    FModel->SetStored(col, row, parsed.Stored);
    return parsed.ok();
}

void TPylSpreadDLL::ClearRange(int col1, int row1, int col2, int row2, bool dataOnly)
{
    // The model's last flag has the opposite sense of dataOnly.
    FModel->ClearRange(col1, row1, col2, row2, !dataOnly);
}

// ----------------------------------------------------------------- formats

void TPylSpreadDLL::SetCellType(int col, int row, const TSpreadCellType& type)
{
    SetCellTypeRange(col, row, col, row, type);
}

void TPylSpreadDLL::SetCellTypeRange(int col1, int row1, int col2, int row2,
                                     const TSpreadCellType& type)
{
    // Every attribute setter hands the model a pointer to the TSpreadCellAttrs member to set over
    // the rectangle, so one model method serves type, lock, colours, font, border and alignment.
    FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Type, type);
}

TSpreadCellType TPylSpreadDLL::CellType(int col, int row) const
{
    return FModel->TypeAt(col, row);
}

void TPylSpreadDLL::SetLock(int col1, int row1, int col2, int row2, bool locked)
{
    FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Locked, locked);
}

bool TPylSpreadDLL::IsLocked(int col, int row) const
{
    return FModel->LockedAt(col, row);
}

void TPylSpreadDLL::SetColor(int col1, int row1, int col2, int row2, const QColor& back,
                             const QColor& fore)
{
    // An invalid colour leaves that colour as it is, so passing QColor() as fore changes only the
    // background.
    if (back.isValid())
        FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Back, back);
    if (fore.isValid())
        FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Fore, fore);
}

void TPylSpreadDLL::GetColor(int col, int row, QColor& back, QColor& fore) const
{
    back = FModel->BackAt(col, row);
    fore = FModel->ForeAt(col, row);
    // Cells without their own colours report the main pane's Base and Text palette colours instead
    // of invalid ones.
    if (!back.isValid())
        back = FMain->palette().color(QPalette::Base);
    if (!fore.isValid())
        fore = FMain->palette().color(QPalette::Text);
}

void TPylSpreadDLL::SetCellFont(int col1, int row1, int col2, int row2, const QFont& font)
{
    FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Font, font);
}

QFont TPylSpreadDLL::CellFont(int col, int row) const
{
    return FModel->FontAt(col, row);
}

void TPylSpreadDLL::SetBorder(int col1, int row1, int col2, int row2, const TCellBorder& border)
{
    FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Border, border);
}

void TPylSpreadDLL::SetAlignment(int col1, int row1, int col2, int row2, Qt::Alignment align)
{
    FModel->SetAttr(col1, row1, col2, row2, &TSpreadCellAttrs::Align, int(align));
}

// Column widths are counted in '0' characters of the grid font, so a new font changes their pixel
// size; FAppliedDefaultCol = -1 makes ApplySizes set the default section size on every pane again.
void TPylSpreadDLL::SetGridFont(const QFont& font)
{
    FModel->SetGridFont(font);
    ForEachView([&](TPylGridView* v) { v->setFont(font); });
    FAppliedDefaultCol = -1;
    ApplySizes();
    Relayout();
}

QFont TPylSpreadDLL::GridFont() const
{
    return FModel->GridFont();
}

void TPylSpreadDLL::SetShadowColors(const QColor& face, const QColor& shadow, const QColor& text)
{
    // Recolours both the column header and the row header of every pane: face goes to Button and
    // Window, shadow to Mid and Dark, text to ButtonText and WindowText.
    ForEachView([&](TPylGridView* v) {
        for (QWidget* h : {static_cast<QWidget*>(v->horizontalHeader()),
                           static_cast<QWidget*>(v->RowHeader())}) {
            QPalette p = h->palette();
            p.setColor(QPalette::Button, face);
            p.setColor(QPalette::Window, face);
            p.setColor(QPalette::Mid, shadow);
            p.setColor(QPalette::Dark, shadow);
            p.setColor(QPalette::ButtonText, text);
            p.setColor(QPalette::WindowText, text);
            h->setPalette(p);
        }
    });
}

// ------------------------------------------------------------------- sizes

int TPylSpreadDLL::ColWidthToPixels(double width) const
{
    // Widths are in advances of the digit '0' of the grid font: with a 7.5-pixel '0', a width of
    // 8.5 gives qRound(63.75) = 64 pixels.
    return qRound(width * QFontMetricsF(FModel->GridFont()).horizontalAdvance(QLatin1Char('0')));
}

double TPylSpreadDLL::PixelsToColWidth(int pixels) const
{
    // The inverse, without rounding: 64 pixels with a 7.5-pixel '0' gives 8.533..., so a round
    // trip can drift by a fraction of a character.
    return pixels / QFontMetricsF(FModel->GridFont()).horizontalAdvance(QLatin1Char('0'));
}

int TPylSpreadDLL::RowHeightToPixels(double height) const
{
    // Heights are in points: at 96 dpi, 15 points gives 20 pixels.
    return qRound(height * logicalDpiY() / 72.0);
}

double TPylSpreadDLL::PixelsToRowHeight(int pixels) const
{
    return pixels * 72.0 / logicalDpiY();
}

void TPylSpreadDLL::SetColWidth(int col, double width)
{
    FModel->SetColWidth(col, width);
}

double TPylSpreadDLL::ColWidth(int col) const
{
    return FModel->ColWidth(col);
}

void TPylSpreadDLL::SetRowHeight(int row, double height)
{
    FModel->SetRowHeight(row, height);
}

double TPylSpreadDLL::RowHeight(int row) const
{
    return FModel->RowHeight(row);
}

// Pushes the model's column widths and row heights into every pane. FSyncingSizes is raised
// meanwhile, and restored rather than cleared so nested calls keep it up, so the sectionResized
// signals caused here are not written back by SectionResized. The default column size is set only
// when it differs from FAppliedDefaultCol, and FAppliedCols remembers which columns had their own
// width last time.
void TPylSpreadDLL::ApplySizes()
{
    const bool wasSyncing = FSyncingSizes;
    FSyncingSizes = true;
    const int defCol = ColWidthToPixels(FModel->DefaultColWidth());
    const bool newCol = defCol != FAppliedDefaultCol;
    // Rows: the default height and the few rows of other heights.
    std::map<int, int> rowPixels;
    // Model row 0 is the header row, so only rows 1 and up are kept, shifted to 0-based view rows;
    // 30 points for row 4 becomes rowPixels[3] = 40 at 96 dpi.
    for (const auto& [r, h] : FModel->RowHeights())
        if (r >= 1)
            rowPixels[r - 1] = RowHeightToPixels(h);
    const int defRow = RowHeightToPixels(FModel->DefaultRowHeight());
    ForEachView([&](TPylGridView* v) {
        QHeaderView* hh = v->horizontalHeader();
        if (newCol)
            hh->setDefaultSectionSize(defCol);
        // Sections sized before but not any longer go back to the default.
        for (int c : FAppliedCols)
            if (!FModel->ColWidths().count(c) && c >= 1 && c <= hh->count())
                hh->resizeSection(c - 1, defCol);
        // Column 0 is the row header's width, which Relayout applies, so it is skipped here along
        // with columns past the header's section count.
        for (const auto& [c, w] : FModel->ColWidths())
            if (c >= 1 && c <= hh->count())
                hh->resizeSection(c - 1, ColWidthToPixels(w));
        v->SetRowHeights(defRow, rowPixels);
    });
    // Recorded only after all panes are done, so the next call can tell which columns have lost
    // their own width.
    FAppliedDefaultCol = defCol;
    FAppliedCols.clear();
    for (const auto& e : FModel->ColWidths())
        FAppliedCols.insert(e.first);
    FSyncingSizes = wasSyncing;
}

// Writes a size the user dragged into the model and reports it; logical is 0-based, so dragging
// the third column to 70 pixels sets column 3. The flag stays up across the model call, so if the
// model answers with SizesChanged the header resizes made by ApplySizes are ignored here, and it
// is dropped before the signal.
void TPylSpreadDLL::SectionResized(Qt::Orientation orientation, int logical, int newSize)
{
    if (FSyncingSizes)
        return;
    FSyncingSizes = true;
    if (orientation == Qt::Horizontal) {
        FModel->SetColWidth(logical + 1, PixelsToColWidth(newSize));
        FSyncingSizes = false;
        emit OnColWidthChange(logical + 1, logical + 1);
    } else {
        FModel->SetRowHeight(logical + 1, PixelsToRowHeight(newSize));
        FSyncingSizes = false;
        emit OnRowHeightChange(logical + 1, logical + 1);
    }
}

void TPylSpreadDLL::SetMaxCols(int n)
{
    FModel->SetMaxCols(n);
    // Newly added columns get their widths in the headers.
    ApplySizes();
}

int TPylSpreadDLL::MaxCols() const
{
    return FModel->MaxCols();
}

void TPylSpreadDLL::SetMaxRows(int n)
{
    FModel->SetMaxRows(n);
}

int TPylSpreadDLL::MaxRows() const
{
    return FModel->MaxRows();
}

int TPylSpreadDLL::GridRows() const
{
    return FModel->GridRows();
}

int TPylSpreadDLL::DataRowCnt() const
{
    // These count rows and columns up to the last one holding data, as the model reports them, not
    // the grid's size.
    return FModel->LastUsedRow();
}

int TPylSpreadDLL::DataColCnt() const
{
    return FModel->LastUsedCol();
}

// ------------------------------------------------------------------ layout

void TPylSpreadDLL::Relayout()
{
    // The frozen block's width is the row header width (column 0) plus the frozen columns' widths,
    // and its height is the header row height (row 0) plus the frozen rows' heights. With a
    // 7-pixel '0', a 4-character header column and two frozen 10-character columns give x0 = 28 +
    // 70 + 70 = 168.
    const int vhw = ColWidthToPixels(FModel->ColWidth(0));
    const int hhh = RowHeightToPixels(FModel->RowHeight(0));
    int fw = 0, fh = 0;
    for (int c = 1; c <= qMin(FFrozenCols, MaxCols()); ++c)
        fw += ColWidthToPixels(FModel->ColWidth(c));
    for (int r = 1; r <= qMin(FFrozenRows, GridRows()); ++r)
        fh += RowHeightToPixels(FModel->RowHeight(r));
    for (TPylGridView* v : {FCorner, FLeft})
        v->SetRowHeaderWidth(vhw);
    for (TPylGridView* v : {FCorner, FTop}) {
        // A zero header height hides the column headers of the corner and top panes.
        v->horizontalHeader()->setVisible(hhh > 0);
        v->horizontalHeader()->setFixedHeight(hhh);
        v->UpdateLayout();
    }
    const QRect area = contentsRect();
    const int x0 = vhw + fw, y0 = hhh + fh;
    const int sbw = FMain->verticalScrollBar()->sizeHint().width();
    const int sbh = FMain->horizontalScrollBar()->sizeHint().height();
    const int w = area.width(), h = area.height();
    // The top and left panes stop short by the main pane's scroll bar width or height, leaving
    // that strip to the main pane's bars; the main pane fills the rest. Sizes clamp at 0 when the
    // widget is smaller than the frozen block.
    FCorner->setGeometry(area.x(), area.y(), x0, y0);
    FTop->setGeometry(area.x() + x0, area.y(), qMax(0, w - x0 - sbw), y0);
    FLeft->setGeometry(area.x(), area.y() + y0, x0, qMax(0, h - y0 - sbh));
    FMain->setGeometry(area.x() + x0, area.y() + y0, qMax(0, w - x0), qMax(0, h - y0));
    // A new size can bring more rows into view.
    QueryVisibleRows(0);
}

void TPylSpreadDLL::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The layout is redone on every resize and again when shown.
    Relayout();
}

void TPylSpreadDLL::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    Relayout();
}

void TPylSpreadDLL::ApplyFrozen()
{
    // Hiding a section reports it resized to 0; that is no new size.
    const bool wasSyncing = FSyncingSizes;
    FSyncingSizes = true;
    // Frozen rows, which the corner and top panes show, are hidden in the main and left panes. The
    // loop runs up to the larger of the new and previously applied count so rows no longer frozen
    // are shown again: going from 3 frozen rows to 1 visits rows 0..2, hiding 0 and showing 1 and
    // 2.
    const int rows = qMax(FFrozenRows, FAppliedFrozenRows);
    for (int r = 0; r < qMin(rows, GridRows()); ++r) {
        FMain->setRowHidden(r, r < FFrozenRows);
        FLeft->setRowHidden(r, r < FFrozenRows);
    }
    const int cols = qMax(FFrozenCols, FAppliedFrozenCols);
    // Frozen columns are hidden in the main and top panes the same way; the corner and top panes
    // keep all sections and Relayout's sizes show only the frozen ones.
    for (int c = 0; c < qMin(cols, MaxCols()); ++c) {
        FMain->setColumnHidden(c, c < FFrozenCols);
        FTop->setColumnHidden(c, c < FFrozenCols);
    }
    FAppliedFrozenRows = FFrozenRows;
    FAppliedFrozenCols = FFrozenCols;
    FSyncingSizes = wasSyncing;
    // Unhidden columns take their sizes again.
    FAppliedDefaultCol = -1;
}

// Negative counts become 0. The order matters: hide sections, reapply sizes (ApplyFrozen forces
// the default column width again), place the panes from the new frozen sizes, then move focus to
// whichever pane now holds the active cell.
void TPylSpreadDLL::SetFreeze(int cols, int rows)
{
    FFrozenCols = qMax(0, cols);
    FFrozenRows = qMax(0, rows);
    ApplyFrozen();
    ApplySizes();
    Relayout();
    FocusActivePane();
}

// Counts whole rows from the main pane's top row down, skipping hidden rows and stopping at the
// first one cut by the bottom edge. In a 200-pixel viewport with 20-pixel rows from 0, rows ending
// at 20..200 count, 10 of them, and the 11th, ending at 220, stops the count.
int TPylSpreadDLL::VisibleRows() const
{
    const int height = FMain->viewport()->height();
    int count = 0;
    for (int r = FMain->rowAt(0); r >= 0 && r < GridRows(); ++r) {
        if (FMain->isRowHidden(r))
            continue;
        if (FMain->rowViewportPosition(r) + FMain->rowHeight(r) > height)
            break;
        ++count;
    }
    return count;
}

// ------------------------------------------------------------ virtual mode

void TPylSpreadDLL::SetVirtualMode(bool on)
{
    // Switching mode forgets which rows were loaded, and ApplyFrozen re-hides the frozen rows over
    // the row count the model now reports.
    FLoadedRows.clear();
    FModel->SetVirtualMode(on);
    ApplyFrozen();
    QueryVisibleRows(0);
}

bool TPylSpreadDLL::VirtualMode() const
{
    return FModel->VirtualMode();
}

void TPylSpreadDLL::SetVirtualMaxRows(int n)
{
    FModel->SetVirtualMaxRows(n);
    QueryVisibleRows(0);
}

int TPylSpreadDLL::VirtualMaxRows() const
{
    return FModel->VirtualMaxRows();
}

void TPylSpreadDLL::VirtualRefresh()
{
    if (!VirtualMode())
        return;
    FLoadedRows.clear();
    // A predicate that keeps nothing drops every row the model holds, so all rows in view are
    // queried again.
    FModel->DropRows([](int) { return false; });
    QueryVisibleRows(0);
}

bool TPylSpreadDLL::IsRowLoaded(int row) const
{
    // Outside virtual mode every row counts as loaded.
    return !VirtualMode() || FLoadedRows.count(row) > 0;
}

int TPylSpreadDLL::LoadedRowCount() const
{
    return static_cast<int>(FLoadedRows.size());
}

void TPylSpreadDLL::QueryVisibleRows(int direction)
{
    // FQuerying stops nested calls from signals raised while a handler runs, so one query pass is
    // never re-entered.
    if (!VirtualMode() || FQuerying)
        return;
    const int rows = GridRows();
    if (rows <= 0)
        return;
    const int frozen = qMin(FFrozenRows, rows);
    // Rows are 1-based here; rowAt gives -1 where no row lies, so first falls back to the row
    // after the frozen ones and last to the final row.
    int first = FMain->rowAt(0) + 1;
    if (first <= 0)
        first = frozen + 1;
    int last = FMain->rowAt(qMax(0, FMain->viewport()->height() - 1)) + 1;
    if (last <= 0)
        last = rows;
    // At least FVirtualRows rows are requested: with first = 50, 10 rows on screen and
    // FVirtualRows = 30, last becomes 79, capped at the row count.
    if (FVirtualRows > last - first + 1)
        last = qMin(rows, first + FVirtualRows - 1);
    // With the scroll buffer on, FVirtualOverlap more rows are asked for on each side without
    // reaching into the frozen rows: an overlap of 20 turns 50..79 into 30..99.
    if (FVirtualScrollBuffer) {
        first = qMax(frozen + 1, first - FVirtualOverlap);
        last = qMin(rows, last + FVirtualOverlap);
    }

    FQuerying = true;
    SuspendRedraw();
    // Splits a range into runs of rows not yet loaded and emits one query per run: with 30..99
    // asked and 40..59 already loaded, queries go out for 30..39 and 60..99. The flags tell the
    // handler whether the run ends at the last row and starts at row 1.
    auto ask = [&](int from, int to) {
        int r = from;
        while (r <= to) {
            if (FLoadedRows.count(r)) {
                ++r;
                continue;
            }
            int end = r;
            while (end + 1 <= to && !FLoadedRows.count(end + 1))
                ++end;
            int loaded = 0;
            const int needed = end - r + 1;
            emit OnQueryData(r, end == rows, r == 1, direction, loaded, needed);
            // Rows the handler left out stay empty rather than being asked for
            // again at every scroll.
            for (int i = r; i <= end; ++i)
                FLoadedRows.insert(i);
            r = end + 1;
        }
    };
    // Frozen rows are always on screen, so they are asked for separately from the scrolling range.
    if (frozen > 0)
        ask(1, frozen);
    if (first <= last)
        ask(first, last);
    // Rows well out of view are forgotten.
    const int keepFrom = first - FVirtualOverlap, keepTo = last + FVirtualOverlap;
    // Frozen rows are kept, and rows within FVirtualOverlap of the range asked for: with 30..99
    // and an overlap of 20, rows 10..119 stay loaded.
    auto keep = [&](int r) { return r <= frozen || (r >= keepFrom && r <= keepTo); };
    for (auto it = FLoadedRows.begin(); it != FLoadedRows.end();)
        it = keep(*it) ? std::next(it) : FLoadedRows.erase(it);
    // The model drops the same rows, so it stays in step with FLoadedRows and a row scrolled back
    // into view is asked for afresh.
    FModel->DropRows(keep);
    ResumeRedraw();
    FQuerying = false;
}

// --------------------------------------------------------------- selection

std::vector<TPylSpreadDLL::TBlock> TPylSpreadDLL::Blocks() const
{
    // Turns the selection ranges into 1-based blocks, merges pieces, sorts them top to bottom then
    // left to right, and marks spans over all rows or all columns with -1.
    std::vector<TBlock> blocks;
    for (const QItemSelectionRange& range : FSelection->selection())
        blocks.push_back(
            {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1});
    // A rectangle split into pieces (by hidden sections) is one block.
    for (bool merged = true; merged;) {
        // The scan restarts after each merge because erasing one block shifts the indices. Pieces
        // merge only when they share both side edges and touch: rows 1..3 and 4..6 over columns
        // 2..5 become rows 1..6, while rows 1..3 and 5..6 stay apart.
        merged = false;
        for (size_t i = 0; i < blocks.size() && !merged; ++i)
            for (size_t j = 0; j < blocks.size() && !merged; ++j) {
                if (i == j)
                    continue;
                TBlock& a = blocks[i];
                const TBlock& b = blocks[j];
                if (a.Col1 == b.Col1 && a.Col2 == b.Col2 && a.Row2 + 1 == b.Row1) {
                    a.Row2 = b.Row2;
                    merged = true;
                } else if (a.Row1 == b.Row1 && a.Row2 == b.Row2 && a.Col2 + 1 == b.Col1) {
                    a.Col2 = b.Col2;
                    merged = true;
                }
                if (merged)
                    blocks.erase(blocks.begin() + static_cast<long>(j));
            }
    }
    std::sort(blocks.begin(), blocks.end(), [](const TBlock& a, const TBlock& b) {
        return std::tie(a.Row1, a.Col1) < std::tie(b.Row1, b.Col1);
    });
    // The active cell alone is no block.
    int c = 0, r = 0;
    GetActiveCell(c, r);
    if (blocks.size() == 1 && blocks[0].Col1 == c && blocks[0].Col2 == c && blocks[0].Row1 == r &&
        blocks[0].Row2 == r)
        blocks.clear();
    const int rows = GridRows(), cols = MaxCols();
    for (TBlock& b : blocks) {
        // A block over every row gets rows -1 and one over every column gets columns -1, so a full
        // selection of column 3 reads (3, -1, 3, -1); a grid of one row or one column keeps the
        // real numbers.
        if (b.Row1 == 1 && b.Row2 == rows && rows > 1) {
            b.Row1 = b.Row2 = -1;
        }
        if (b.Col1 == 1 && b.Col2 == cols && cols > 1) {
            b.Col1 = b.Col2 = -1;
        }
    }
    return blocks;
}

int TPylSpreadDLL::SelBlockCount() const
{
    return static_cast<int>(Blocks().size());
}

bool TPylSpreadDLL::GetSelBlock(int index, int& col1, int& row1, int& col2, int& row2) const
{
    // Blocks are recomputed on every call; an index out of range returns false and leaves the
    // outputs as they were.
    const auto blocks = Blocks();
    if (index < 0 || index >= static_cast<int>(blocks.size()))
        return false;
    const TBlock& b = blocks[static_cast<size_t>(index)];
    col1 = b.Col1;
    row1 = b.Row1;
    col2 = b.Col2;
    row2 = b.Row2;
    return true;
}

void TPylSpreadDLL::SelectBlock(int col1, int row1, int col2, int row2, bool add)
{
    // Accepts the -1 form that Blocks produces: a negative column means all columns and a negative
    // row all rows. Corners may come in any order and are clamped into the grid, so (7, 9, 0, 2)
    // selects columns 1..7 and rows 2..9.
    if (col1 < 0 || col2 < 0) {
        col1 = 1;
        col2 = MaxCols();
    }
    if (row1 < 0 || row2 < 0) {
        row1 = 1;
        row2 = GridRows();
    }
    if (col1 > col2)
        std::swap(col1, col2);
    if (row1 > row2)
        std::swap(row1, row2);
    col1 = std::clamp(col1, 1, MaxCols());
    col2 = std::clamp(col2, 1, MaxCols());
    row1 = std::clamp(row1, 1, GridRows());
    row2 = std::clamp(row2, 1, GridRows());
    const QItemSelection selection(Index(col1, row1), Index(col2, row2));
    FSelection->select(selection,
                       add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
}

void TPylSpreadDLL::SetSelBlock(int col1, int row1, int col2, int row2)
{
    SelectBlock(col1, row1, col2, row2, false);
}

void TPylSpreadDLL::AddSelBlock(int col1, int row1, int col2, int row2)
{
    // Without multi-block selection an added block replaces the current selection.
    SelectBlock(col1, row1, col2, row2, FAllowMultiBlocks);
}

void TPylSpreadDLL::ClearSelection()
{
    FSelection->clearSelection();
}

void TPylSpreadDLL::GetActiveCell(int& col, int& row) const
{
    const QModelIndex current = FSelection->currentIndex();
    // With no current index the active cell reads as (1,1).
    col = current.isValid() ? current.column() + 1 : 1;
    row = current.isValid() ? current.row() + 1 : 1;
}

void TPylSpreadDLL::SetActiveCell(int col, int row)
{
    // qMax(1, ...) keeps the clamp range valid when the grid has no columns or rows. The active
    // cell is selected alone and becomes the anchor for later extension.
    col = std::clamp(col, 1, qMax(1, MaxCols()));
    row = std::clamp(row, 1, qMax(1, GridRows()));
    FSelection->setCurrentIndex(Index(col, row), QItemSelectionModel::ClearAndSelect);
    FAnchorCol = col;
    FAnchorRow = row;
    ShowCell(col, row);
}

void TPylSpreadDLL::SetAnchor(int col, int row)
{
    // Sets only the corner that extension and cell drags start from; the selection and active cell
    // are untouched.
    FAnchorCol = col;
    FAnchorRow = row;
}

void TPylSpreadDLL::ExtendBlockTo(int col, int row)
{
    MoveActive(col, row, true);
}

void TPylSpreadDLL::MoveActive(int col, int row, bool extend)
{
    col = std::clamp(col, 1, qMax(1, MaxCols()));
    row = std::clamp(row, 1, qMax(1, GridRows()));
    if (!extend) {
        SetActiveCell(col, row);
        return;
    }
    // Selects the rectangle from the anchor to the target and moves the current index there
    // without touching the selection, so the anchor stays fixed: anchor (2,3) and a move to (5,1)
    // select columns 2..5, rows 1..3.
    SelectBlock(FAnchorCol, FAnchorRow, col, row, false);
    FSelection->setCurrentIndex(Index(col, row), QItemSelectionModel::NoUpdate);
    ShowCell(col, row);
}

void TPylSpreadDLL::GetTopLeftCell(int& col, int& row) const
{
    // When the scrolling pane shows no cell at its corner, the first cell after the frozen ones is
    // reported.
    const int c = FMain->columnAt(0), r = FMain->rowAt(0);
    col = c >= 0 ? c + 1 : FFrozenCols + 1;
    row = r >= 0 ? r + 1 : FFrozenRows + 1;
}

void TPylSpreadDLL::SetTopLeftCell(int col, int row)
{
    // The value is the 0-based number less the frozen count: with 2 frozen rows, row 10 gives 7,
    // and rows inside the frozen block give 0.
    FMain->horizontalScrollBar()->setValue(qMax(0, col - 1 - FFrozenCols));
    FMain->verticalScrollBar()->setValue(qMax(0, row - 1 - FFrozenRows));
}

void TPylSpreadDLL::ShowCell(int col, int row, TShowPosition position)
{
    ScrollPanesTo(Index(col, row), position);
}

void TPylSpreadDLL::ScrollPanesTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint)
{
    if (!index.isValid())
        return;
    // Frozen rows and columns never scroll; the scrolling pane moves only in
    // the directions where the cell is not frozen.
    const bool frozenRow = index.row() < FFrozenRows, frozenCol = index.column() < FFrozenCols;
    int r = index.row(), c = index.column();
    // For a frozen row the main pane keeps its top row, or the first unfrozen row when none shows,
    // so only the column can scroll; a frozen column works the same way across.
    if (frozenRow) {
        r = FMain->rowAt(0);
        if (r < 0)
            r = FFrozenRows;
    }
    if (frozenCol) {
        c = FMain->columnAt(0);
        if (c < 0)
            c = FFrozenCols;
    }
    // A fallback past the grid's end, as when every row is frozen, scrolls nothing.
    if (r >= GridRows() || c >= MaxCols())
        return;
    // EnsureVisible is used for a frozen row so the requested position cannot move the kept top
    // row.
    FMain->ScrollDirect(FModel->index(r, c), frozenRow ? QAbstractItemView::EnsureVisible : hint);
}

void TPylSpreadDLL::ForwardWheel(QWheelEvent* event)
{
    // Wheel events from any pane scroll the main pane, whose bars drive the frozen panes.
    QCoreApplication::sendEvent(FMain->viewport(), event);
}

// -------------------------------------------------------------- mouse drags

void TPylSpreadDLL::BeginDrag(TDragKind kind, TPylGridView* origin, const QItemSelection& keep)
{
    // keep holds the selection present before the drag, which every cell step puts back under the
    // new rectangle. A cell drag starts from the active cell; row and column drags start at -1 so
    // the first DragTo acts.
    FDragging = true;
    FDragKind = kind;
    FDragView = origin;
    FDragKeep = keep;
    FDragDx = FDragDy = 0;
    if (kind == dkCells) {
        GetActiveCell(FDragCol, FDragRow);
    } else {
        FDragCol = FDragRow = -1;
    }
}

void TPylSpreadDLL::EndDrag()
{
    FDragging = false;
    FDragView = nullptr;
    FDragKeep.clear();
    FDragTimer->stop();
}

void TPylSpreadDLL::DragTarget(const QPoint& point, int& column, int& row, int& dx, int& dy) const
{
    // Viewport rectangles in this widget's coordinates.
    auto area = [this](const TPylGridView* v) {
        return QRect(v->viewport()->mapTo(this, QPoint(0, 0)), v->viewport()->size());
    };
    const QRect main = area(FMain);
    // Along one axis: in the frozen part (no scrolling there), before the
    // cells (scrolling back when nothing is frozen), beyond them (scrolling
    // on) or over the scrolling cells.
    auto along = [](int p, int frozen, int frozenStart, int mainStart, int mainSize, int count,
                    const std::function<int(int)>& frozenAt, const std::function<int(int)>& mainAt,
                    int& step) {
        step = 0;
        int index;
        // In the frozen part a point over the header counts as the first frozen index, and an
        // index outside the frozen range becomes the last frozen one; the frozen part never
        // scrolls.
        if (frozen > 0 && p < mainStart) {
            index = p < frozenStart ? 0 : frozenAt(p - frozenStart);
            if (index < 0 || index >= frozen)
                index = qMin(frozen, count) - 1;
            return index;
        }
        // Before the cells (nothing frozen) scrolls back one step; beyond them scrolls on and
        // targets the last index at the edge; a point past the last row or column gives count - 1.
        if (p < mainStart) {
            step = -1;
            index = mainAt(0);
        } else if (p >= mainStart + mainSize) {
            step = 1;
            index = mainAt(mainSize - 1);
        } else {
            index = mainAt(p - mainStart);
        }
        return index >= 0 ? index : count - 1;
    };
    // Frozen columns are found in the left pane and frozen rows in the top pane, the panes that
    // show them beside the scrolling sections.
    column = along(
        point.x(), qMin(FFrozenCols, MaxCols()), area(FLeft).left(), main.left(), main.width(),
        MaxCols(), [this](int x) { return FLeft->columnAt(x); },
        [this](int x) { return FMain->columnAt(x); }, dx);
    row = along(
        point.y(), qMin(FFrozenRows, GridRows()), area(FTop).top(), main.top(), main.height(),
        GridRows(), [this](int y) { return FTop->rowAt(y); },
        [this](int y) { return FMain->rowAt(y); }, dy);
}

void TPylSpreadDLL::DragTo(const QPoint& globalPos, Qt::KeyboardModifiers modifiers)
{
    if (!FDragging || MaxCols() == 0 || GridRows() == 0)
        return;
    // The position and modifiers are kept so DragStep can replay the last move after scrolling.
    FDragPos = globalPos;
    FDragModifiers = modifiers;
    int col, row, dx, dy;
    DragTarget(mapFromGlobal(globalPos), col, row, dx, dy);
    // Row drags never scroll sideways and column drags never scroll up or down; the timer runs
    // only while the pointer is beyond the cells.
    FDragDx = FDragKind == dkRows ? 0 : dx;
    FDragDy = FDragKind == dkColumns ? 0 : dy;
    if (FDragDx == 0 && FDragDy == 0)
        FDragTimer->stop();
    else if (!FDragTimer->isActive())
        FDragTimer->start();

    // DragTarget gives 0-based indexes; the fixed axis of a row or column drag keeps its start
    // value so only the other axis counts as movement.
    ++col;
    ++row;
    if (FDragKind == dkRows)
        col = FDragCol;
    else if (FDragKind == dkColumns)
        row = FDragRow;
    // Nothing happens until the pointer reaches another cell, which spares selection updates on
    // every pixel.
    if (col == FDragCol && row == FDragRow)
        return;
    FDragCol = col;
    FDragRow = row;
    switch (FDragKind) {
        case dkCells: {
            // The kept selection plus the anchor rectangle replace the whole selection each time,
            // so shrinking the drag removes cells: anchor (2,2), pointer at (4,5) then at (3,3)
            // leaves columns 2..3, rows 2..3.
            QItemSelection selection = FDragKeep;
            selection.select(Index(qMin(FAnchorCol, col), qMin(FAnchorRow, row)),
                             Index(qMax(FAnchorCol, col), qMax(FAnchorRow, row)));
            FSelection->select(selection, QItemSelectionModel::ClearAndSelect);
            break;
        }
        case dkRows:
            // Row and column drags go through the pane where they began, with 0-based indexes.
            FDragView->SelectRowsTo(row - 1, modifiers, false);
            break;
        case dkColumns:
            FDragView->SelectColumnsTo(col - 1, modifiers, false);
            break;
    }
}

void TPylSpreadDLL::DragStep()
{
    if (!FDragging) {
        FDragTimer->stop();
        return;
    }
    // FDragDx and FDragDy are -1, 0 or 1; after scrolling one step the drag is re-evaluated at the
    // last pointer position, so the selection follows newly shown cells while the mouse stands
    // still.
    QScrollBar* across = FMain->horizontalScrollBar();
    QScrollBar* down = FMain->verticalScrollBar();
    across->setValue(across->value() + FDragDx);
    down->setValue(down->value() + FDragDy);
    DragTo(FDragPos, FDragModifiers);
}

void TPylSpreadDLL::FocusActivePane()
{
    QWidget* focus = QApplication::focusWidget();
    // Focus moves only when it is already inside this widget and no editor is open, so it is not
    // taken from other widgets or from an editor.
    if (!focus || !isAncestorOf(focus) || EditMode())
        return;
    int c, r;
    GetActiveCell(c, r);
    TPylGridView* pane = PaneOf(c, r);
    if (focus != pane)
        pane->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- editing

bool TPylSpreadDLL::CanEdit(int col, int row)
{
    // With protection on, locked cells refuse editing and report eeLocked; the signal takes
    // column, error, row in that order.
    if (FProtect && FModel->LockedAt(col, row)) {
        emit OnEditError(col, eeLocked, row);
        return false;
    }
    return true;
}

void TPylSpreadDLL::CommitEdit(int col, int row, const QString& text)
{
    if (FProtect && FModel->LockedAt(col, row)) {
        emit OnEditError(col, eeLocked, row);
        return;
    }
    // A parse error is reported and nothing is stored; storing the same stored form again is
    // skipped so OnChange fires only for real changes.
    const TCellParse parsed = ParseCellText(FModel->TypeAt(col, row), text, FModel->Locale());
    if (!parsed.ok()) {
        emit OnEditError(col, parsed.Error, row);
        return;
    }
    if (parsed.Stored == FModel->Stored(col, row))
        return;
    FModel->SetStored(col, row, parsed.Stored);
    emit OnChange(col, row);
}

void TPylSpreadDLL::SetEditMode(bool on)
{
    if (on == EditMode())
        return;
    // Opening focuses the active cell's pane before starting the editor there; closing commits
    // through the delegate.
    if (on) {
        int c, r;
        GetActiveCell(c, r);
        TPylGridView* pane = PaneOf(c, r);
        pane->setFocus(Qt::OtherFocusReason);
        pane->StartEdit(Index(c, r));
    } else {
        FDelegate->CommitAndClose();
    }
}

bool TPylSpreadDLL::EditMode() const
{
    // Edit mode means the delegate holds an editor.
    return FDelegate->Editor() != nullptr;
}

bool TPylSpreadDLL::HandleKey(QKeyEvent* event)
{
    int c, r;
    GetActiveCell(c, r);
    // Returns true when the key was handled. Targets go through MoveActive, which clamps them, so
    // Up on row 1 stays on row 1; Shift extends from the anchor.
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Up:
            --r;
            break;
        case Qt::Key_Down:
            ++r;
            break;
        case Qt::Key_Left:
            --c;
            break;
        case Qt::Key_Right:
            ++c;
            break;
        case Qt::Key_PageUp:
            // Page keys move by the number of whole visible rows, at least one.
            r -= qMax(1, VisibleRows());
            break;
        case Qt::Key_PageDown:
            r += qMax(1, VisibleRows());
            break;
        case Qt::Key_Home:
            c = 1;
            if (ctrl)
                r = 1;
            break;
        case Qt::Key_End:
            c = MaxCols();
            if (ctrl)
                r = GridRows();
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab is left to default handling unless FProcessTab is set.
            if (!FProcessTab)
                return false;
            MoveByTab(event->key() == Qt::Key_Backtab || shift);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveByEnterAction();
            return true;
        default:
            return false;
    }
    MoveActive(c, r, shift);
    return true;
}

void TPylSpreadDLL::MoveByEnterAction()
{
    int c, r;
    GetActiveCell(c, r);
    // eaSame keeps the cell like eaNone, and eaNextRow goes to column 1 of the next row.
    switch (FEnterAction) {
        case eaNone:
        case eaSame:
            return;
        case eaUp:
            --r;
            break;
        case eaDown:
            ++r;
            break;
        case eaLeft:
            --c;
            break;
        case eaRight:
            ++c;
            break;
        case eaNext:
            MoveByTab(false);
            return;
        case eaPrevious:
            MoveByTab(true);
            return;
        case eaNextRow:
            ++r;
            c = 1;
            break;
    }
    MoveActive(c, r, false);
}

void TPylSpreadDLL::MoveByTab(bool back)
{
    int c, r;
    GetActiveCell(c, r);
    c += back ? -1 : 1;
    // Tab wraps between rows: past the last column to column 1 of the next row, before column 1 to
    // the last column of the previous row. At the grid's last or first cell there is no wrap and
    // MoveActive's clamp keeps the cell.
    if (c > MaxCols() && r < GridRows()) {
        c = 1;
        ++r;
    } else if (c < 1 && r > 1) {
        c = MaxCols();
        --r;
    }
    MoveActive(c, r, false);
}

// --------------------------------------------------------------- clipboard

TPylSpreadDLL::TBlock TPylSpreadDLL::UsedPart(const TBlock& b) const
{
    // Spans over all rows or columns (-1) shrink to the used area: a full selection of column 3
    // with data in rows 1..40 becomes column 3, rows 1..40; at least one row or column is kept
    // when there is no data.
    TBlock u = b;
    if (u.Row1 < 0) {
        u.Row1 = 1;
        u.Row2 = qMax(1, DataRowCnt());
    }
    if (u.Col1 < 0) {
        u.Col1 = 1;
        u.Col2 = qMax(1, DataColCnt());
    }
    return u;
}

bool TPylSpreadDLL::FirstBlockOrActive(TBlock& block) const
{
    // Returns true for a block taken from the selection, false when it falls back to the active
    // cell alone.
    const auto blocks = Blocks();
    if (!blocks.empty()) {
        block = UsedPart(blocks.front());
        return true;
    }
    int c, r;
    GetActiveCell(c, r);
    block = {c, r, c, r};
    return false;
}

QString TPylSpreadDLL::RangeText(int col1, int row1, int col2, int row2, bool comma) const
{
    QString text;
    // Every row ends with '\n', the last one too, and cells hold display text from GetText. In
    // comma form, empty cells and numbers without a comma stay bare; other texts are quoted with
    // inner quotes doubled, so He said "hi" becomes "He said ""hi""".
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            if (c > col1)
                text += comma ? QLatin1Char(',') : QLatin1Char('\t');
            QString cell = GetText(c, r);
            if (comma && !cell.isEmpty()) {
                const TCellKind kind = FModel->TypeAt(c, r).Kind;
                const bool numeric = kind == TCellKind::Number || kind == TCellKind::Integer;
                if (!numeric || cell.contains(QLatin1Char(',')))
                    cell = QLatin1Char('"') +
                           cell.replace(QLatin1String("\""), QLatin1String("\"\"")) +
                           QLatin1Char('"');
            }
            text += cell;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString TPylSpreadDLL::SelectionText() const
{
    TBlock b;
    FirstBlockOrActive(b);
    // Copying uses tab form and only the first block.
    return RangeText(b.Col1, b.Row1, b.Col2, b.Row2, false);
}

void TPylSpreadDLL::ClipboardCopy() const
{
    QGuiApplication::clipboard()->setText(SelectionText());
}

void TPylSpreadDLL::ClipboardCut()
{
    // Copies first, then clears only non-empty cells of the first block that protection does not
    // lock, walking the model's stored rows rather than every cell of the block. OnChange is
    // emitted one cell at a time after redraw resumes.
    ClipboardCopy();
    TBlock b;
    FirstBlockOrActive(b);
    std::vector<std::pair<int, int>> cleared;
    const auto& rows = FModel->Rows();
    for (auto r = rows.lower_bound(b.Row1); r != rows.end() && r->first <= b.Row2; ++r)
        for (auto c = r->second.lower_bound(b.Col1); c != r->second.end() && c->first <= b.Col2;
             ++c)
            if (!c->second.Stored.isEmpty() && !(FProtect && FModel->LockedAt(c->first, r->first)))
                cleared.emplace_back(c->first, r->first);
    SuspendRedraw();
    for (const auto& [c, r] : cleared)
        FModel->SetStored(c, r, QString());
    ResumeRedraw();
    for (const auto& [c, r] : cleared)
        emit OnChange(c, r);
}

void TPylSpreadDLL::ClipboardPaste()
{
    TBlock b;
    FirstBlockOrActive(b);
    PasteText(QGuiApplication::clipboard()->text(), b.Col1, b.Row1);
}

void TPylSpreadDLL::PasteText(const QString& text, int col, int row)
{
    // Lines split on CRLF, LF or CR, and the empty piece after a final break is dropped, so
    // 'a\tb\n' pastes one row of two cells. Fields past the last column and lines past the grid
    // are cut off, and locked cells are skipped under protection.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<std::pair<int, int>> changed;
    SuspendRedraw();
    for (int i = 0; i < lines.size() && row + i <= GridRows(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size() && col + j <= MaxCols(); ++j) {
            const int c = col + j, r = row + i;
            if (FProtect && FModel->LockedAt(c, r))
                continue;
            const QString before = FModel->Stored(c, r);
            SetText(c, r, fields[j]);
            // Only cells whose stored form changed are reported, after redraw resumes.
            if (FModel->Stored(c, r) != before)
                changed.emplace_back(c, r);
        }
    }
    ResumeRedraw();
    for (const auto& [c, r] : changed)
        emit OnChange(c, r);
}

// ------------------------------------------------------------------- files

QByteArray TPylSpreadDLL::OptionsRecord() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The field order must match ReadOptionsRecord exactly; counts are written as qint32 in
    // little-endian order.
    s << qint32(FFrozenCols) << qint32(FFrozenRows) << FShowHoriz << FShowVert << FGridSolid
      << FAllowMultiBlocks << FAllowCellOverflow << FProtect << FProcessTab << qint32(FEnterAction)
      << qint32(FVirtualRows) << qint32(FVirtualOverlap) << FVirtualScrollBuffer << FCalendarTexts;
    return bytes;
}

void TPylSpreadDLL::ReadOptionsRecord(const QByteArray& bytes)
{
    // An empty record leaves the current options in place.
    if (bytes.isEmpty())
        return;
    QDataStream s(bytes);
    s.setByteOrder(QDataStream::LittleEndian);
    qint32 frozenCols = 0, frozenRows = 0, enter = 0, vrows = 0, voverlap = 0;
    s >> frozenCols >> frozenRows >> FShowHoriz >> FShowVert >> FGridSolid >> FAllowMultiBlocks >>
        FAllowCellOverflow >> FProtect >> FProcessTab >> enter >> vrows >> voverlap >>
        FVirtualScrollBuffer >> FCalendarTexts;
    // An enter action out of range is clamped to 0..eaNextRow before the cast.
    FEnterAction = TEnterAction(std::clamp(enter, 0, int(eaNextRow)));
    FVirtualRows = vrows;
    FVirtualOverlap = voverlap;
    // The setters are rerun so the panes' selection mode and the frozen layout follow the values
    // read.
    SetAllowMultiBlocks(FAllowMultiBlocks);
    SetFreeze(frozenCols, frozenRows);
}

QByteArray TPylSpreadDLL::SaveToBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Byte order and stream version are fixed here and set the same way in LoadFromBytes; the
    // model embeds the options record.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setVersion(QDataStream::Qt_6_0);
    FModel->Save(out, OptionsRecord());
    return bytes;
}

bool TPylSpreadDLL::LoadFromBytes(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setVersion(QDataStream::Qt_6_0);
    // A std::runtime_error from the model's Load returns false; options, fonts, grid lines and
    // virtual rows are refreshed only after a successful load.
    try {
        FLoadedRows.clear();
        const QByteArray options = FModel->Load(in);
        ReadOptionsRecord(options);
        ForEachView([&](TPylGridView* v) { v->setFont(FModel->GridFont()); });
        ApplyGridLines();
        QueryVisibleRows(0);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

namespace {

// Writes through a temporary file that replaces the old one only when complete.
bool WriteFile(const QString& fileName, const QByteArray& bytes, QString* errorText)
{
    TSafeFile file(fileName);
    const bool ok = file.Open() && file.Write(bytes) && file.Commit();
    // errorText may be null.
    if (!ok && errorText)
        *errorText = file.ErrorText();
    return ok;
}

}  // namespace

bool TPylSpreadDLL::SaveGrid(const QString& fileName, QString* errorText) const
{
    return WriteFile(fileName, SaveToBytes(), errorText);
}

bool TPylSpreadDLL::LoadGrid(const QString& fileName)
{
    QFile file(fileName);
    // An unreadable file returns false before the grid is touched.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadFromBytes(file.readAll());
}

QString TPylSpreadDLL::TabText() const
{
    // The whole used area from (1,1), not the selection; with no data the counts can be 0 and the
    // text is empty.
    return RangeText(1, 1, DataColCnt(), DataRowCnt(), false);
}

QString TPylSpreadDLL::CommaText() const
{
    return RangeText(1, 1, DataColCnt(), DataRowCnt(), true);
}

bool TPylSpreadDLL::SaveTabFile(const QString& fileName, QString* errorText) const
{
    return WriteFile(fileName, TabText().toUtf8(), errorText);
}

bool TPylSpreadDLL::SaveCommaFile(const QString& fileName, QString* errorText) const
{
    return WriteFile(fileName, CommaText().toUtf8(), errorText);
}

// ---------------------------------------------------------------- printing

int TPylSpreadDLL::Print(QPrinter& printer, const QString& jobName,
                         const TSpreadPrintOptions& options, const TPrintCallback& callback)
{
    // The whole grid by default, the first selected block or active cell for a selection range, or
    // the used area when asked.
    TBlock area{1, 1, MaxCols(), GridRows()};
    if (options.Range == TSpreadPrintOptions::prSelection)
        FirstBlockOrActive(area);
    else if (options.UsedAreaOnly)
        area = {1, 1, DataColCnt(), DataRowCnt()};
    TSpreadPrinter printing(*FModel, logicalDpiX());
    printing.SetArea(area.Col1, area.Row1, area.Col2, area.Row2);
    printing.SetOverflow(FAllowCellOverflow);
    return printing.Print(printer, jobName, options, callback);
}

// ----------------------------------------------------------------- display

void TPylSpreadDLL::SetReDraw(bool on)
{
    if (on == FReDraw)
        return;
    // Redraw off disables updates on every pane and quiets the model; on repaints every viewport.
    FReDraw = on;
    FModel->SetQuiet(!on);
    ForEachView([&](TPylGridView* v) {
        v->setUpdatesEnabled(on);
        if (on)
            v->viewport()->update();
    });
}

void TPylSpreadDLL::SuspendRedraw()
{
    // Suspensions nest, so only the outermost pair switches redraw: Suspend, Suspend, Resume
    // leaves it off until the second Resume.
    if (FSuspensions++ == 0)
        SetReDraw(false);
}

void TPylSpreadDLL::ResumeRedraw()
{
    // An extra resume is ignored instead of driving the count below 0.
    if (FSuspensions == 0)
        return;
    if (--FSuspensions == 0)
        SetReDraw(true);
}

void TPylSpreadDLL::ApplyGridLines()
{
    // The grid-line flags are applied by repainting every viewport.
    ForEachView([](TPylGridView* v) { v->viewport()->update(); });
}

void TPylSpreadDLL::SetGridShowHoriz(bool on)
{
    FShowHoriz = on;
    ApplyGridLines();
}

void TPylSpreadDLL::SetGridShowVert(bool on)
{
    FShowVert = on;
    ApplyGridLines();
}

void TPylSpreadDLL::SetGridSolid(bool on)
{
    FGridSolid = on;
    ApplyGridLines();
}

void TPylSpreadDLL::SetColHeaderDisplay(THeaderDisplay display)
{
    // The wrapper's header-display enum is cast to the model's by value, so both must keep the
    // same order.
    FModel->SetHeaderDisplay(Qt::Horizontal, TPylSpreadModel::THeaderDisplay(display));
}

TPylSpreadDLL::THeaderDisplay TPylSpreadDLL::ColHeaderDisplay() const
{
    return THeaderDisplay(FModel->HeaderDisplay(Qt::Horizontal));
}

void TPylSpreadDLL::SetRowHeaderDisplay(THeaderDisplay display)
{
    FModel->SetHeaderDisplay(Qt::Vertical, TPylSpreadModel::THeaderDisplay(display));
}

TPylSpreadDLL::THeaderDisplay TPylSpreadDLL::RowHeaderDisplay() const
{
    return THeaderDisplay(FModel->HeaderDisplay(Qt::Vertical));
}

void TPylSpreadDLL::SetAllowMultiBlocks(bool on)
{
    FAllowMultiBlocks = on;
    ForEachView([on](TPylGridView* v) {
        // ExtendedSelection allows several blocks and ContiguousSelection only one.
        v->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::ContiguousSelection);
    });
}

void TPylSpreadDLL::SetAllowCellOverflow(bool on)
{
    FAllowCellOverflow = on;
    ApplyGridLines();
}

void TPylSpreadDLL::SetCalendarTexts(const QString& shortDays, const QString& longDays,
                                     const QString& shortMonths, const QString& longMonths,
                                     const QString& okText, const QString& cancelText)
{
    // The texts are only kept here; they are saved with the options record.
    FCalendarTexts = {shortDays, longDays, shortMonths, longMonths, okText, cancelText};
}
