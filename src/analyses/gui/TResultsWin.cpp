/*
 * Multi-sheet results window: a tab widget of locked, protected grids, with a vector FInfos of
 * TSheetInfo (name, analysis type, next row, cell styles) kept at the same indices as the tabs. An
 * analysis writes through a TResultSheet that NewResultSheet starts at the active sheet's next row
 * and column widths. WriteSheet and PutCells copy that sheet's cells, borders, freezes and widths
 * into the active grid and store the new next row back in the info. FResultsAdded together with
 * the undo stack's modified flag makes GetModified, which drives the close warning and Save. A
 * desktop record holds each sheet's caption and grid bytes, followed by the shown index.
 */
#include "analyses/gui/TResultsWin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDataStream>
#include <QDateTime>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/TResultSheet.h"
#include "analyses/gui/TSSDelPageUndoItem.h"
#include "analyses/gui/TSheetInfo.h"
#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "model/TAzi2Dat.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TAziWorkspace.h"
#include "shell/gui/TPylNewSaveDialog.h"
#include "stats/TPairTestList.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/FontStyles.h"

namespace {

// Result texts are never typed, so the text cells take long lines (file names in headings).
constexpr int kMaxText = 32767;
// A new sheet starts at 20 columns by 20 rows. Rows grow by 50 at a time whenever the next row
// reaches the last one (WriteSheet, NextRow).
constexpr int kStartCols = 20;
constexpr int kStartRows = 20;
constexpr int kRowGrowth = 50;

// Shown by CloseQuery while an operation runs; the desktop text is used when the workspace has a
// desktop name, the plain text otherwise.
const QString kBusyWarning = QStringLiteral(
    " Warning - closing this window while calculations are being performed can cause program "
    "errors. \r\n\r\nContinue closing this window?");
const QString kDesktopWarning = QStringLiteral(
    "Warning - You will lose all results calculated since you last saved this desktop. "
    "\r\n\r\nContinue?");
const QString kPlainWarning =
    QStringLiteral("Warning - You will lose all results calculated so far. \r\n\r\nContinue?");

// Gives the font style bits kept per cell in TSheetInfo. Plain gives 0, and PutCell sets no font
// for a 0 unless the cell was styled before.
int StyleBits(TSheetStyle style)
{
    switch (style) {
        case TSheetStyle::Bold:
            return fsBold;
        case TSheetStyle::Struck:
            return fsStrikeOut;
        case TSheetStyle::Plain:
            break;
    }
    return 0;
}

// An explicit alignment wins. Default puts text cells on the left and every other kind on the
// right; all cases are centred vertically.
Qt::Alignment AlignmentOf(const TSheetCell& cell)
{
    switch (cell.Align) {
        case TSheetAlign::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TSheetAlign::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case TSheetAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TSheetAlign::Default:
            break;
    }
    return cell.Kind == TSheetCellKind::Text ? Qt::AlignLeft | Qt::AlignVCenter
                                             : Qt::AlignRight | Qt::AlignVCenter;
}

// Restores the status text, progress and busy state on every way out of an export.
class TExportScope {
public:
    // The progress maximum of 2 matches the two StepProgress calls in ExportTo.
    TExportScope()
    {
        StatusCtrls().SetBusy(true);
        StatusCtrls().PushStatus(QStringLiteral("Writing results..."));
        StatusCtrls().SetProgressMax(2);
    }
    ~TExportScope()
    {
        StatusCtrls().PopStatus();
        StatusCtrls().ResetProgress();
        StatusCtrls().SetBusy(false);
    }
    TExportScope(const TExportScope&) = delete;
    TExportScope& operator=(const TExportScope&) = delete;
};

}  // namespace

// Order matters here: the notebook and popup must exist before AddSheet builds the first sheet,
// and the saved column widths are read from that first grid.
TResultsWin::TResultsWin(int analysisType, const QString& name, TAziWorkspace* workspace,
                         QWidget* parent)
    : TAziSpreadForm(QString::fromLatin1(ClassNameText), parent),
      FWorkspace(workspace),
      FAnalysisType(analysisType)
{
    FNotebook = new QTabWidget(this);
    FPopup = new QMenu(this);
    setWindowTitle(QString::fromLatin1(WindowTitle));
    SetPrintJobName(QString::fromLatin1(WindowTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FNotebook);
    FNotebook->setObjectName(QStringLiteral("Notebook"));
    FNotebook->setTabPosition(QTabWidget::South);
    FNotebook->setDocumentMode(true);
    // Lets eventFilter swallow tab clicks, wheel and keys while the status is busy.
    FNotebook->tabBar()->installEventFilter(this);
    connect(FNotebook->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index >= 0)
            RenameSheet(index);
    });

    FDelayTimer.setObjectName(QStringLiteral("DelayTimer"));
    // This 100 ms single-shot timer limits how fast a held arrow key can grow a grid (see
    // HandleGridKey).
    FDelayTimer.setInterval(100);
    FDelayTimer.setSingleShot(true);

    FPopup->setObjectName(QStringLiteral("PopupActionBarEx1"));
    connect(FPopup, &QMenu::aboutToShow, this, [this] {
        // Menu icons are hidden unless the XPMenus setting is on; the check runs each time the
        // menu opens.
        if (!Keys::XPMenus.Read())
            for (QAction* a : FPopup->actions())
                a->setIconVisibleInMenu(false);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] {
        if (!FPopup->actions().isEmpty())
            FPopup->popup(QCursor::pos());
    });

    // The tab always shows the analysis type's caption; name, when it is not empty, is used only
    // for the sheet info.
    AddSheet(analysisType, -1, name);
    if (TPylSpreadDLL* grid = Grid()) {
        FFirstColWidth = grid->ColWidth(1);
        FDataColWidth = grid->ColWidth(2);
    }
    resize(560, 400);
}

TResultsWin::~TResultsWin() = default;

// Replaces any earlier actions; null actions are skipped. If both are null, the context menu
// request shows nothing.
void TResultsWin::SetPopupActions(QAction* print, QAction* copy)
{
    FPopup->clear();
    if (print)
        FPopup->addAction(print);
    if (copy)
        FPopup->addAction(copy);
}

// ---- Sheets ----------------------------------------------------------------------------------

TPylSpreadDLL* TResultsWin::MakeSheetGrid()
{
    auto* grid = new TPylSpreadDLL(FNotebook);
    InitSheetGrid(grid);
    return grid;
}

// Every cell is a locked text cell in a protected grid, so a typing attempt raises OnEditError,
// which beeps. Cell overflow lets long headings spill into empty cells. The event filters on all
// four panes send key presses to HandleGridKey.
void TResultsWin::InitSheetGrid(TPylSpreadDLL* grid)
{
    InitGrid(grid);
    grid->SetMaxCols(kStartCols);
    grid->SetMaxRows(kStartRows);
    grid->SetCellTypeRange(-1, -1, -1, -1, TSpreadCellType::TextType(kMaxText));
    const bool lines = Keys::GridResWin.Read();
    grid->SetGridShowHoriz(lines);
    grid->SetGridShowVert(lines);
    grid->SetLock(-1, -1, -1, -1, true);
    grid->SetProtect(true);
    grid->SetAllowCellOverflow(true);
    grid->SetProcessTab(true);
    grid->SetGridFont(CellFont());
    connect(grid, &TPylSpreadDLL::OnEditError, this, [this](int, int, int) { EditError(); });
    connect(grid, &TPylSpreadDLL::OnColWidthChange, this,
            [this, grid](int col1, int col2) { ColWidthChanged(grid, col1, col2); });
    connect(grid, &TPylSpreadDLL::OnRowHeightChange, this,
            [this, grid](int row1, int row2) { RowHeightChanged(grid, row1, row2); });
    for (QWidget* pane :
         {static_cast<QWidget*>(grid->MainView()), static_cast<QWidget*>(grid->TopView()),
          static_cast<QWidget*>(grid->LeftView()), static_cast<QWidget*>(grid->CornerView())})
        if (pane)
            pane->installEventFilter(this);
}

// A negative or too large position appends: with 3 sheets, a position of -1 becomes 3. The info
// goes in at the same index as the tab, which keeps FInfos and the tabs parallel. The new sheet
// becomes current and marks the window modified.
int TResultsWin::AddSheet(int analysisType, int position, const QString& name)
{
    TPylSpreadDLL* grid = MakeSheetGrid();
    const QString caption = TResultSheet::Caption(analysisType);
    const int count = SheetCount();
    if (position < 0 || position > count)
        position = count;
    FInfos.insert(FInfos.begin() + position,
                  std::make_unique<TSheetInfo>(name.isEmpty() ? caption : name, analysisType));
    FNotebook->insertTab(position, grid, caption);
    FNotebook->setCurrentIndex(position);
    FResultsAdded = true;
    return position;
}

int TResultsWin::SheetCount() const
{
    return FNotebook->count();
}

QString TResultsWin::SheetCaption(int index) const
{
    return FNotebook->tabText(index);
}

// Indices out of range are ignored; a rename counts as a change for GetModified.
void TResultsWin::SetSheetCaption(int index, const QString& caption)
{
    if (index < 0 || index >= SheetCount())
        return;
    FNotebook->setTabText(index, caption);
    FResultsAdded = true;
}

TSheetInfo* TResultsWin::SheetInfo(int index) const
{
    if (index < 0 || index >= static_cast<int>(FInfos.size()))
        return nullptr;
    return FInfos[static_cast<size_t>(index)].get();
}

// removeTab does not delete the page, so it is deleted after the tab and its info are gone. This
// does not set FResultsAdded.
void TResultsWin::RemoveSheet(int index)
{
    if (index < 0 || index >= SheetCount())
        return;
    QWidget* page = FNotebook->widget(index);
    FNotebook->removeTab(index);
    FInfos.erase(FInfos.begin() + index);
    delete page;
}

// Does nothing on an empty window; otherwise the work goes to a TSSDelPageUndoItem for the active
// sheet, pushed on the undo stack.
void TResultsWin::DeletePage()
{
    if (IsEmpty())
        return;
    PushUndoItem(std::make_unique<TSSDelPageUndoItem>(this, ActiveSheet()), true);
}

void TResultsWin::RenameSheet(int index)
{
    if (index < 0 || index >= SheetCount())
        return;
    bool ok = false;
    const QString caption = QInputDialog::getText(this, QStringLiteral("Azimara"),
                                                  QStringLiteral("Enter new tab label"),
                                                  QLineEdit::Normal, SheetCaption(index), &ok);
    if (ok)
        SetSheetCaption(index, caption);
}

// Gives -1 for a grid that is not a sheet, and SheetInfo(-1) then gives nullptr.
int TResultsWin::SheetOfGrid(const TPylSpreadDLL* grid) const
{
    for (int i = 0; i < SheetCount(); ++i)
        if (FNotebook->widget(i) == grid)
            return i;
    return -1;
}

TPylSpreadDLL* TResultsWin::Grid() const
{
    return qobject_cast<TPylSpreadDLL*>(FNotebook->currentWidget());
}

int TResultsWin::ActiveSheet() const
{
    return FNotebook->currentIndex();
}

void TResultsWin::ShowSheet(int index)
{
    if (index >= 0 && index < SheetCount())
        FNotebook->setCurrentIndex(index);
}

// A negative index means the active grid; an index past the end gives nullptr.
TPylSpreadDLL* TResultsWin::GridOfSheet(int index) const
{
    if (index < 0)
        return Grid();
    return qobject_cast<TPylSpreadDLL*>(FNotebook->widget(index));
}

QList<TPylSpreadDLL*> TResultsWin::Grids() const
{
    QList<TPylSpreadDLL*> grids;
    for (int i = 0; i < SheetCount(); ++i)
        grids << GridOfSheet(i);
    return grids;
}

// ---- Writing results ---------------------------------------------------------------------------

TResultSheet TResultsWin::NewResultSheet() const
{
    // Each write starts a fresh TResultSheet at the active sheet's next row, so successive writes
    // append below earlier ones. Without an info it falls back to the window's analysis type and
    // the sheet's own start row.
    const TSheetInfo* info = SheetInfo(ActiveSheet());
    TResultSheet sheet(info ? info->AnalysisType() : FAnalysisType, Decimals(), ShowSeconds());
    if (info)
        sheet.SetNextRow(info->NextRow());
    if (TPylSpreadDLL* grid = Grid()) {
        sheet.SetFirstColWidth(grid->ColWidth(1));
        sheet.SetDataColWidth(grid->ColWidth(2));
    }
    return sheet;
}

TSheetContext TResultsWin::SheetContext(const TAzi2Dat* data) const
{
    TSheetContext context;
    if (data) {
        context.FileName = data->FileName();
        context.DataTitle = data->Title();
    }
    context.Begun = QDateTime::currentDateTime();
    if (TPylSpreadDLL* grid = Grid())
        context.MaxDataWidth = grid->PixelsToColWidth(width() / 2);
    return context;
}

void TResultsWin::ShowBasicStats(const TStatsChoices& choices, const TStatsRun& run,
                                 const TAzi2Dat* data, TStatsProgress tick)
{
    // An empty window (all sheets deleted) first gets a statistics sheet, since NewResultSheet and
    // WriteSheet work on the active sheet.
    if (IsEmpty())
        AddSheet(TResultSheet::kStatistics);
    TResultSheet sheet = NewResultSheet();
    ::ShowBasicStats(sheet, choices, run, SheetContext(data), std::move(tick));
    WriteSheet(sheet);
}

void TResultsWin::ShowPairTests(const TPairTestList& list, const TAzi2Dat* data,
                                TStatsProgress tick, bool showPValues)
{
    // As in ShowBasicStats, but the new sheet takes the test list's type.
    if (IsEmpty())
        AddSheet(list.TestType());
    TResultSheet sheet = NewResultSheet();
    ::ShowPairTests(sheet, list, SheetContext(data), std::move(tick), showPValues);
    WriteSheet(sheet);
}

// Time and date cells are retyped and store Value; every other kind is stored as text. A font is
// set only when the new style has bits or the cell was styled before. This way, plain text written
// over a bold cell gets the plain font back, while cells never styled keep the grid font.
void TResultsWin::PutCell(TPylSpreadDLL* grid, TSheetInfo& info, int col, int row,
                          const TSheetCell& cell)
{
    switch (cell.Kind) {
        case TSheetCellKind::Time:
            grid->SetCellType(col, row, TSpreadCellType::TimeType(ShowSeconds()));
            grid->SetValue(col, row, cell.Value);
            break;
        case TSheetCellKind::Date:
            grid->SetCellType(col, row, TSpreadCellType::DateType());
            grid->SetValue(col, row, cell.Value);
            break;
        default:
            // Angles keep their "°" and exponent forms their text, so every other result is a
            // text cell showing exactly what the layout wrote.
            if (grid->CellType(col, row).Kind != TCellKind::Text)
                grid->SetCellType(col, row, TSpreadCellType::TextType(kMaxText));
            grid->SetText(col, row, cell.Text);
            break;
    }
    grid->SetAlignment(col, row, col, row, AlignmentOf(cell));
    const int bits = StyleBits(cell.Style);
    // Checked before SetCellStyle below replaces the recorded bits with the new ones, 0 included.
    const bool wasStyled = info.CellStyles().count({col, row}) > 0;
    if (bits != 0 || wasStyled) {
        QFont font = grid->GridFont();
        SetFontStyleBits(font, bits);
        grid->SetCellFont(col, row, font);
    }
    info.SetCellStyle(col, row, bits);
}

// The grid is first grown to the sheet's column and row counts. Cells the sheet leaves empty are
// skipped, so earlier content in those cells stays.
void TResultsWin::PutCells(const TResultSheet& sheet)
{
    TPylSpreadDLL* grid = Grid();
    TSheetInfo* info = SheetInfo(ActiveSheet());
    if (!grid || !info)
        return;
    if (sheet.ColCount() > grid->MaxCols())
        grid->SetMaxCols(sheet.ColCount());
    if (sheet.RowCount() > grid->MaxRows())
        grid->SetMaxRows(sheet.RowCount());
    const int rows = sheet.DataRowCount();
    const int cols = sheet.DataColCount();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if (const TSheetCell* cell = sheet.Cell(c, r))
                PutCell(grid, *info, c, r, *cell);
    FResultsAdded = true;
}

void TResultsWin::WriteSheet(const TResultSheet& sheet)
{
    TPylSpreadDLL* grid = Grid();
    TSheetInfo* info = SheetInfo(ActiveSheet());
    if (!grid || !info)
        return;
    // On an exception, redraw is resumed before rethrowing, so a failed write does not leave the
    // grid frozen.
    grid->SuspendRedraw();
    try {
        PutCells(sheet);
        if (sheet.FrozenRows() > 0 || sheet.FrozenCols() > 0)
            grid->SetFreeze(sheet.FrozenCols(), sheet.FrozenRows());
        // Only the outer edges of each rectangle are drawn. For columns 2 to 4 and rows 5 to 6,
        // cell (3,5) gets Top only and (2,6) gets Left and Bottom. Inner cells of a larger block
        // get no edges and are skipped.
        for (const TResultSheet::TBorder& b : sheet.Borders())
            for (int r = b.Row1; r <= b.Row2; ++r)
                for (int c = b.Col1; c <= b.Col2; ++c) {
                    TCellBorder border;
                    border.Color = Qt::black;
                    if (c == b.Col1)
                        border.Edges |= TCellBorder::Left;
                    if (c == b.Col2)
                        border.Edges |= TCellBorder::Right;
                    if (r == b.Row1)
                        border.Edges |= TCellBorder::Top;
                    if (r == b.Row2)
                        border.Edges |= TCellBorder::Bottom;
                    if (border.Edges)
                        grid->SetBorder(c, r, c, r, border);
                }
        // SetColWidths also restores the recorded cell styles on the active grid.
        SetFirstColWidth(sheet.FirstColWidth());
        SetColWidths(sheet.DataColWidth());
        if (sheet.RowHeaderWidth() > 0)
            grid->SetColWidth(0, sheet.RowHeaderWidth());
        info->SetNextRow(sheet.NextRowIndex());
        // The last row is always kept beyond the next row: with MaxRows 20 and next row 20, the
        // grid grows to 70.
        while (info->NextRow() >= grid->MaxRows())
            grid->SetMaxRows(grid->MaxRows() + kRowGrowth);
    } catch (...) {
        grid->ResumeRedraw();
        throw;
    }
    grid->ResumeRedraw();
}

// Does not advance the row; callers use NextRow when they want that.
void TResultsWin::WriteCell(int column, const QString& text, TSheetStyle style, TSheetCellKind kind,
                            TSheetAlign align)
{
    TResultSheet sheet = NewResultSheet();
    sheet.WriteCell(column, text, style, kind, align);
    PutCells(sheet);
}

void TResultsWin::WriteText(int column, const QString& text, bool advance)
{
    TResultSheet sheet = NewResultSheet();
    sheet.WriteText(column, text);
    PutCells(sheet);
    if (advance)
        NextRow();
}

void TResultsWin::WriteInteger(int column, long long n, bool advance)
{
    TResultSheet sheet = NewResultSheet();
    sheet.WriteInteger(column, n);
    PutCells(sheet);
    if (advance)
        NextRow();
}

void TResultsWin::WriteValue(int column, int varType, bool advance, double value)
{
    TResultSheet sheet = NewResultSheet();
    sheet.WriteValue(column, varType, false, value);
    PutCells(sheet);
    if (advance)
        NextRow();
}

// Advances the active sheet's next row by n and grows the grid as in WriteSheet. It counts as a
// change even when nothing was written.
void TResultsWin::NextRow(int n)
{
    TPylSpreadDLL* grid = Grid();
    TSheetInfo* info = SheetInfo(ActiveSheet());
    if (!grid || !info)
        return;
    info->SetNextRow(info->NextRow() + n);
    while (info->NextRow() >= grid->MaxRows())
        grid->SetMaxRows(grid->MaxRows() + kRowGrowth);
    FResultsAdded = true;
}

// ---- Styles and widths -------------------------------------------------------------------------

void TResultsWin::RestoreCellStyles(TPylSpreadDLL* grid)
{
    // Each recorded cell, including those with 0 bits, gets the grid's plain font with its bits
    // added.
    const TSheetInfo* info = SheetInfo(SheetOfGrid(grid));
    if (!grid || !info)
        return;
    const QFont plain = grid->GridFont();
    for (const auto& [cell, bits] : info->CellStyles()) {
        QFont font = plain;
        SetFontStyleBits(font, bits);
        grid->SetCellFont(cell.first, cell.second, font);
    }
}

// Rebuilds the style record from the fonts in the grid after a load. Only bold and strike-out are
// kept, and every data cell gets an entry, 0 included.
void TResultsWin::CollectCellStyles(int index)
{
    TPylSpreadDLL* grid = GridOfSheet(index);
    TSheetInfo* info = SheetInfo(index);
    if (!grid || !info)
        return;
    info->ClearCellStyles();
    const int rows = grid->DataRowCnt();
    const int cols = grid->DataColCnt();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            info->SetCellStyle(c, r, FontStyleBits(grid->CellFont(c, r)) & (fsBold | fsStrikeOut));
}

void TResultsWin::SetColWidths(double w)
{
    FDataColWidth = w;
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return;
    // Column 1 keeps its own width (SetFirstColWidth); this covers every other column up to
    // MaxCols.
    for (int c = 2; c <= grid->MaxCols(); ++c)
        grid->SetColWidth(c, w);
    // A font change ends here after it gave every cell the plain font: the labels, headings and
    // struck-through values get their style back.
    RestoreCellStyles(grid);
}

void TResultsWin::SetFirstColWidth(double w)
{
    FFirstColWidth = w;
    if (TPylSpreadDLL* grid = Grid())
        grid->SetColWidth(1, w);
}

// Scans at most the first 300 rows and 100 columns, skipping column 1. The result is 1.25 units
// per character of the longest text, capped at half the window width; for example, 12 characters
// give 15. With no text it keeps the current data width.
double TResultsWin::OptimalColWidth() const
{
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return FDataColWidth;
    qsizetype widest = 0;
    const int rows = std::min(grid->DataRowCnt(), 300);
    const int cols = std::min(grid->DataColCnt(), 100);
    for (int r = 1; r <= rows; ++r)
        for (int c = 2; c <= cols; ++c)
            widest = std::max(widest, grid->GetText(c, r).size());
    if (widest == 0)
        return FDataColWidth;
    double width = 1.25 * static_cast<double>(widest);
    const double half = grid->PixelsToColWidth(this->width() / 2);
    if (half > 0)
        width = std::min(width, half);
    return width;
}

// Widths under 1 are pinned to 1. Column 1's width is remembered only for the active grid. With
// Shift held, the first data column's new width goes to all data columns.
void TResultsWin::ColWidthChanged(TPylSpreadDLL* grid, int col1, int col2)
{
    const bool all = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    for (int c = col1; c <= col2; ++c) {
        double w = grid->ColWidth(c);
        if (w < 1) {
            w = 1;
            grid->SetColWidth(c, w);
        }
        if (c == 1 && grid == Grid())
            FFirstColWidth = w;
        if (all && c >= 2 && grid == Grid()) {
            SetColWidths(w);
            break;
        }
    }
}

// Heights under 1 are pinned to 1. With Shift held, the first changed row (row 1 or below) sets
// every row height, and the header row 0 is left out.
void TResultsWin::RowHeightChanged(TPylSpreadDLL* grid, int row1, int row2)
{
    const bool all = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    for (int r = row1; r <= row2; ++r) {
        double h = grid->RowHeight(r);
        if (h < 1) {
            h = 1;
            grid->SetRowHeight(r, h);
        }
        if (all && r >= 1) {
            SetRowHeights(h);
            break;
        }
    }
}

// Only time cells whose seconds display differs from the current choice are retyped; every other
// cell keeps its text.
void TResultsWin::ApplyFormats()
{
    // Results keep the texts they were written with; time cells follow the seconds choice.
    for (TPylSpreadDLL* grid : Grids()) {
        const int rows = grid->DataRowCnt();
        const int cols = grid->DataColCnt();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const TSpreadCellType type = grid->CellType(c, r);
                if (type.Kind == TCellKind::Time && type.ShowSeconds != ShowSeconds())
                    grid->SetCellType(c, r, TSpreadCellType::TimeType(ShowSeconds()));
            }
    }
}

// ---- Keys, mouse and editing -------------------------------------------------------------------

void TResultsWin::EditError()
{
    // Raised by the locked cells on any edit attempt.
    QApplication::beep();
    if (TStatusView* view = StatusCtrls().View())
        view->SetStatusText(QStringLiteral("Results are read-only"));
}

// Any modifier except the keypad, any key other than Right or Down, or a running timer leaves the
// key to default handling. At the last column, Right adds a column at the data width and moves
// into it; for example, active column 20 with MaxCols 20 gives 21. At the last row, Down adds a
// row. The event is consumed only when the grid grew.
bool TResultsWin::HandleGridKey(TPylSpreadDLL* grid, QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (event->key() != Qt::Key_Right && event->key() != Qt::Key_Down)
        return false;
    if (FDelayTimer.isActive())
        return false;
    int col = 1, row = 1;
    grid->GetActiveCell(col, row);
    if (event->key() == Qt::Key_Right && col >= grid->MaxCols()) {
        grid->SetMaxCols(col + 1);
        grid->SetColWidth(col + 1, FDataColWidth);
        grid->SetActiveCell(col + 1, row);
        grid->ShowCell(col + 1, row);
    } else if (event->key() == Qt::Key_Down && row >= grid->MaxRows()) {
        grid->SetMaxRows(row + 1);
        grid->SetActiveCell(col, row + 1);
        grid->ShowCell(col, row + 1);
    } else {
        return false;
    }
    FDelayTimer.start();
    return true;
}

bool TResultsWin::eventFilter(QObject* watched, QEvent* event)
{
    // Tab switching is blocked only while the status is busy; other tab bar events pass to the
    // base filter.
    if (FNotebook && watched == FNotebook->tabBar()) {
        // The shown sheet stays while an operation runs.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
                if (StatusCtrls().IsBusy())
                    return true;
                break;
            default:
                break;
        }
        return TAziSpreadForm::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        // Key presses arrive at the grid's panes, so the parents are walked up to the grid.
        for (QObject* o = watched; o; o = o->parent())
            if (auto* grid = qobject_cast<TPylSpreadDLL*>(o))
                return HandleGridKey(grid, static_cast<QKeyEvent*>(event)) ||
                       TAziSpreadForm::eventFilter(watched, event);
    }
    return TAziSpreadForm::eventFilter(watched, event);
}

void TResultsWin::keyPressEvent(QKeyEvent* event)
{
    // Plain F1 opens the results window help; F1 with modifiers goes to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpTopic(HelpTopic::ResultsWindow);
        event->accept();
        return;
    }
    TAziSpreadForm::keyPressEvent(event);
}

// ---- Modified state and closing ----------------------------------------------------------------

bool TResultsWin::GetModified() const
{
    // A window without sheets never counts as modified.
    return SheetCount() > 0 && (FResultsAdded || UndoStack().IsModified());
}

void TResultsWin::SetModified(bool modified)
{
    // Setting modified to true is ignored; it only comes from FResultsAdded or the undo stack.
    if (modified)
        return;
    FResultsAdded = false;
    UndoStack().SetModified(false);
}

bool TResultsWin::CloseQuery()
{
    // While busy, Yes requests an abort and lets the close go on; any other answer keeps the
    // window.
    if (StatusCtrls().IsBusy()) {
        if (ShowMessageDlg(kBusyWarning, mtWarning, mbYes | mbNo) != mrYes)
            return false;
        StatusCtrls().RequestAbort();
        return true;
    }
    const bool desktop = FWorkspace && !FWorkspace->DesktopName.isEmpty();
    // The warning has a "don't show again" option keyed CloseWinWarn. When it has been hidden,
    // mrNoneShown counts as Yes.
    const int answer = AskWithDontShow(desktop ? kDesktopWarning : kPlainWarning,
                                       QStringLiteral("CloseWinWarn"), mtWarning, mbYes | mbNo);
    return answer == mrYes || answer == mrNoneShown;
}

void TResultsWin::closeEvent(QCloseEvent* event)
{
    const bool closingAll = StatusCtrls().ClosingAll();
    // The question is skipped when all windows are closing, when closing is disabled or when
    // nothing is modified.
    if (!closingAll && CloseEnabled() && GetModified() && !CloseQuery()) {
        event->ignore();
        return;
    }
    TAziSpreadForm::closeEvent(event);
}

// ---- Export, save and print --------------------------------------------------------------------

bool TResultsWin::ExportTo(const QString& fileName, int type)
{
    // Type 2 writes comma-delimited text and any other type tab-delimited text. The scope ends
    // before the error is shown, so the status and busy state are back first.
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return false;
    bool ok = false;
    QString error;
    {
        TExportScope scope;
        StatusCtrls().StepProgress(1);
        ok =
            type == 2 ? grid->SaveCommaFile(fileName, &error) : grid->SaveTabFile(fileName, &error);
        StatusCtrls().StepProgress(1);
    }
    if (!ok)
        ShowError(error);
    return ok;
}

void TResultsWin::Export()
{
    if (!Grid())
        return;
    TPylNewSaveDialog dialog;
    dialog.Title = QStringLiteral("Export results");
    dialog.Filter =
        QStringLiteral("Tab-delimited text (*.txt)|*.txt|Comma-delimited text (*.csv)|*.csv");
    // The stored export type picks the filter. A settings read that throws falls back to 1, and
    // any value other than 2 means tab-delimited.
    int type = 1;
    try {
        type = Keys::ExResType.Read();
    } catch (const std::exception&) {
        type = 1;
    }
    dialog.FilterIndex = type == 2 ? 2 : 1;
    dialog.DefaultExt = type == 2 ? QStringLiteral("csv") : QStringLiteral("txt");
    dialog.InitialDir = LastDir();
    dialog.FileName = ExportFileName();
    dialog.RegKey = IniFile().GetKeyPath();
    dialog.HideFileInfo = true;
    dialog.OnDialogShown = OnExportDialogShown;
    if (!dialog.Execute(this))
        return;
    // The chosen filter becomes the default for later exports and for Save.
    Keys::ExResType.Write(dialog.FilterIndex);
    SetExportFileName(dialog.FileName);
    ExportTo(dialog.FileName, dialog.FilterIndex);
}

void TResultsWin::Save()
{
    // Nothing is written when unmodified. Without an export file name, Save goes through the
    // Export dialog.
    if (!GetModified())
        return;
    if (ExportFileName().isEmpty()) {
        Export();
        return;
    }
    int type = 1;
    try {
        type = Keys::ExResType.Read();
    } catch (const std::exception&) {
        type = 1;
    }
    ExportTo(ExportFileName(), type);
}

void TResultsWin::UpdatePrintHeaders()
{
    const TAzi2Dat* data = FWorkspace ? FWorkspace->DataSet() : nullptr;
    SetPrintHeaders(data ? data->Title() : QString(), data ? data->FileName() : QString());
}

void TResultsWin::Print()
{
    // The headers are taken from the current data set each time, so a print shows the title and
    // file name in use at that moment.
    UpdatePrintHeaders();
    TAziSpreadForm::Print();
}

// ---- Settings and desktop record ---------------------------------------------------------------

void TResultsWin::LoadSettings()
{
    TAziSpreadForm::LoadSettings();
    // Registers this window as the workspace's results window once its settings are loaded.
    if (FWorkspace)
        FWorkspace->SetWindow(TWindowKind::ResultsWindow, this);
}

void TResultsWin::WriteSheetRecord(QDataStream& stream, int index) const
{
    // The caption is written first, then the grid's bytes (empty when the sheet has no grid);
    // ReadSheetRecord reads in the same order.
    AziStream::WriteString(stream, SheetCaption(index));
    const TPylSpreadDLL* grid = GridOfSheet(index);
    AziStream::WriteBytes(stream, grid ? grid->SaveToBytes() : QByteArray());
}

void TResultsWin::ReadSheetRecord(QDataStream& stream, int index)
{
    // Both fields are read before the checks, so the stream stays in step with the following
    // records even when this sheet cannot take them.
    const QString caption = AziStream::ReadString(stream);
    const QByteArray bytes = AziStream::ReadBytes(stream);
    TPylSpreadDLL* grid = GridOfSheet(index);
    TSheetInfo* info = SheetInfo(index);
    if (!grid || !info)
        return;
    if (!grid->LoadFromBytes(bytes))
        throw EErrorReadingAziFile(
            QStringLiteral("The results sheet \"%1\" cannot be read").arg(caption));
    // Loaded grids get their header colours from the current palette.
    const QPalette pal = QApplication::palette();
    grid->SetShadowColors(pal.color(QPalette::Button), pal.color(QPalette::Dark),
                          pal.color(QPalette::ButtonText));
    FNotebook->setTabText(index, caption);
    info->SetName(caption);
    // New results go below the loaded ones: 12 loaded data rows give a next row of 13.
    info->SetNextRow(grid->DataRowCnt() + 1);
    CollectCellStyles(index);
}

void TResultsWin::SaveToStream(QDataStream& stream)
{
    // The record is laid out as: the base record, the sheet count, one record per sheet with a
    // progress step each, then the shown index.
    TAziSpreadForm::SaveToStream(stream);
    const int count = SheetCount();
    AziStream::WriteInt32(stream, count);
    for (int i = 0; i < count; ++i) {
        WriteSheetRecord(stream, i);
        StatusCtrls().StepProgress(1);
    }
    AziStream::WriteInt32(stream, ActiveSheet());
    SetModified(false);
}

void TResultsWin::LoadFromStream(QDataStream& stream)
{
    TAziSpreadForm::LoadFromStream(stream);
    const int count = AziStream::ReadInt32(stream);
    // A negative count means a damaged record. The loop adds unknown-type sheets until there is
    // one per record, and the while loop removes the extra ones; for example, a window with 1
    // sheet and a record of 3 gets 2 more sheets, and a record of 0 removes them all.
    if (count < 0)
        throw EErrorReadingAziFile(QStringLiteral("The results window's record is damaged"));
    for (int i = 0; i < count; ++i) {
        if (i >= SheetCount())
            AddSheet(TResultSheet::kUnknown);
        ReadSheetRecord(stream, i);
    }
    while (SheetCount() > count)
        RemoveSheet(SheetCount() - 1);
    const int shown = AziStream::ReadInt32(stream);
    // ShowSheet ignores an index out of range, and the widths are then taken from whichever sheet
    // is shown.
    ShowSheet(shown);
    if (TPylSpreadDLL* grid = Grid()) {
        FFirstColWidth = grid->ColWidth(1);
        FDataColWidth = grid->ColWidth(2);
    }
    if (FWorkspace)
        FWorkspace->SetWindow(TWindowKind::ResultsWindow, this);
    // The results are those of the desktop just read.
    SetModified(false);
}
