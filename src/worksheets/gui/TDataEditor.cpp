/*
 * Implements the data editor worksheet. The grid runs in virtual mode: SheetQueryData and FillRows
 * fill it from the data set on demand, and WriteHeaderRows rewrites the two frozen header rows.
 * Committed cell edits reach SheetChange, which turns them into undo items pushed through
 * PushItem. Most commands call CommitEdit first, so that a pending cell edit reaches the data set
 * before the command reads it. FSettingWidths is set around every width change made by code, so
 * that ColWidthChanged reacts only to resizes done by the user.
 */
#include "worksheets/gui/TDataEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "model/AziText.h"
#include "model/TAzi2Dat.h"
#include "model/TAziGroup.h"
#include "model/TAziVariable.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TAziWorkspace.h"
#include "shell/gui/TStatusWin.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TDataEditorSearch.h"
#include "worksheets/gui/TFindReplaceDlg.h"
#include "worksheets/gui/TGuiClipboard.h"
#include "worksheets/gui/TInsDelRowColDlg.h"
#include "worksheets/gui/TSSChangeCellUndoItem.h"
#include "worksheets/gui/TSSClearCellsUndoItem.h"
#include "worksheets/gui/TSSDelColsUndoItem.h"
#include "worksheets/gui/TSSDelRowsUndoItem.h"
#include "worksheets/gui/TSSInsColsUndoItem.h"
#include "worksheets/gui/TSSInsRowsUndoItem.h"
#include "worksheets/gui/TSSPasteCellsUndoItem.h"
#include "worksheets/gui/TSSSortDataUndoItem.h"

namespace {

// Grid row 3 shows case 1. Every mapping from grid row r to a case uses r - HeaderRows.
constexpr int FirstDataRow = TDataEditor::HeaderRows + 1;
// The grid always offers at least 20 data rows, so empty rows are there for typing new cases even
// when the data set has fewer.
constexpr int MinDataRows = 20;

// Does nothing when there is no status view.
void ShowStatusLine(const QString& text)
{
    if (TStatusView* view = StatusCtrls().View())
        view->SetStatusText(text);
}

// Suspends a grid's redraw for a scope.
class TRedrawScope {
public:
    // Redraw resumes in the destructor, so it also resumes when the scope is left by an exception.
    // The grid pointer must not be null.
    explicit TRedrawScope(TPylSpreadDLL* grid) : grid_(grid) { grid_->SuspendRedraw(); }
    ~TRedrawScope() { grid_->ResumeRedraw(); }
    TRedrawScope(const TRedrawScope&) = delete;
    TRedrawScope& operator=(const TRedrawScope&) = delete;

private:
    TPylSpreadDLL* grid_;
};

// "hhmmss" of a day fraction.
QString TimeDigits(double dayFraction)
{
    // The value is rounded to whole seconds and wrapped at a day. For example, 0.5 gives 43200 s
    // and "120000", and 1.0 gives 86400 % 86400 = 0 and "000000".
    const int secs = static_cast<int>(std::lround(dayFraction * 86400.0)) % 86400;
    return QTime(0, 0).addSecs(secs).toString(QStringLiteral("HHmmss"));
}

}  // namespace

TDataEditor::TDataEditor(TAziWorkspace& workspace, QWidget* parent)
    : TAziSpreadForm(QStringLiteral("TDataEditor"), parent),
      Sheet(new TPylSpreadDLL(this)),
      FWorkspace(workspace),
      FData(workspace.DataSet())
{
    // Throws before any wiring is done, so a failed construction registers no observer and leaves
    // the workspace's editor unset.
    if (!FData)
        throw std::runtime_error("The data editor needs an open data file");
    setWindowTitle(QStringLiteral("Data Editor"));
    Sheet->setObjectName(QStringLiteral("Sheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Sheet);
    resize(560, 380);

    FSearch = std::make_unique<TDataEditorSearch>(*this);
    DelayTimer.setInterval(100);
    DelayTimer.setSingleShot(true);

    // Keeps at least one column even when the data set has no variables.
    Sheet->SetMaxCols(std::max(1, FData->GetVarCount()));
    InitGrid(Sheet);
    // Freezes no columns and the two header rows, so types and names stay visible while scrolling.
    Sheet->SetFreeze(0, HeaderRows);
    const bool lines = Keys::GridDataEditor.Read();
    Sheet->SetGridShowVert(lines);
    Sheet->SetGridShowHoriz(lines);
    Sheet->SetEditEnterAction(TPylSpreadDLL::eaDown);
    Sheet->SetVirtualOverlap(100);
    const QPalette pal = QApplication::palette();
    // The header rows take the palette's button colours so that they look like headings.
    Sheet->SetColor(-1, 1, -1, HeaderRows, pal.color(QPalette::Button),
                    pal.color(QPalette::ButtonText));

    // The handler returns RowsLoaded through a reference that the grid reads after the signal, so
    // the handler must run inside the emit.
    connect(Sheet, &TPylSpreadDLL::OnQueryData, this, &TDataEditor::SheetQueryData,
            Qt::DirectConnection);
    connect(Sheet, &TPylSpreadDLL::OnChange, this, &TDataEditor::SheetChange);
    connect(Sheet, &TPylSpreadDLL::OnEditError, this, &TDataEditor::SheetEditError);
    connect(Sheet, &TPylSpreadDLL::OnColWidthChange, this, &TDataEditor::ColWidthChanged);
    // All four panes are filtered so that FormKeyDown sees key presses in whichever pane has
    // focus.
    for (QWidget* pane :
         {static_cast<QWidget*>(Sheet->MainView()), static_cast<QWidget*>(Sheet->TopView()),
          static_cast<QWidget*>(Sheet->LeftView()), static_cast<QWidget*>(Sheet->CornerView())})
        pane->installEventFilter(this);

    // Virtual mode is switched on before Refresh, so the row count comes from SetVirtualMaxRows
    // rather than from stored rows.
    Sheet->SetVirtualMode(true);
    WriteHeaderRows();
    Refresh();
    SetPrintHeaders(FData->Title(), FData->FileName());
    SetPrintJobName(QStringLiteral("Azimara Data"));
    Sheet->SetActiveCell(1, FirstDataRow);

    // Registration comes last, so a DataChanged notice can only reach a fully built grid.
    FData->AddObserver(this);
    FWorkspace.DataEditor = this;
}

TDataEditor::~TDataEditor()
{
    // The observer is removed only while the workspace still holds this data set. Once the
    // workspace has moved to another one, the old pointer is left alone.
    if (FWorkspace.DataSet() == FData)
        FData->RemoveObserver(this);
}

void TDataEditor::SetClipboard(TAziClipboard* clipboard)
{
    FClipboard = clipboard;
}

// An external clipboard set through SetClipboard takes precedence. Otherwise a TGuiClipboard is
// created on first use and kept, which needs the const_cast inside this const method.
TAziClipboard& TDataEditor::Clipboard() const
{
    if (FClipboard)
        return *FClipboard;
    if (!FGuiClipboard)
        const_cast<TDataEditor*>(this)->FGuiClipboard = std::make_unique<TGuiClipboard>();
    return *FGuiClipboard;
}

// ---- Grid ---------------------------------------------------------------------------------

double TDataEditor::DefaultColWidth() const
{
    return 9;
}

double TDataEditor::FirstColWidth() const
{
    return Sheet->ColWidth(1);
}

// A positive FColWidth later tells Refresh that widths have been set, so columns added afterwards
// get DefaultColWidth.
void TDataEditor::SetColWidths(double w)
{
    FColWidth = w;
    // Marks these widths as set by code, so ColWidthChanged does not treat them as user resizes.
    FSettingWidths = true;
    for (int c = 1; c <= Sheet->MaxCols(); ++c)
        Sheet->SetColWidth(c, w);
    FSettingWidths = false;
}

void TDataEditor::SetFirstColWidth(double w)
{
    FFirstColWidth = w;
    FSettingWidths = true;
    Sheet->SetColWidth(1, w);
    FSettingWidths = false;
}

// Measures names, type names and edit texts of variables 2 to 101. Column 1 is left out here
// because it is sized separately by SetFirstColWidth.
double TDataEditor::OptimalColWidth() const
{
    const QFontMetrics fm(Sheet->GridFont());
    int widest = 0;
    const int vars = std::min(FData->GetVarCount(), 101);
    for (int j = 2; j <= vars; ++j) {
        const TAziVariable* v = FData->GetVariable(j);
        widest = std::max(widest, fm.horizontalAdvance(v->Name()));
        widest = std::max(widest, fm.horizontalAdvance(v->GetTypeName()));
        // At most the first 300 cases of each variable are measured, which keeps the cost bounded
        // on large files.
        const int cases = std::min(v->Count(), 300);
        for (int i = 1; i <= cases; ++i)
            widest = std::max(widest, fm.horizontalAdvance(v->GetEditText(i)));
    }
    // Worked example: text 40 px wide converts to some width W. With column 1 at 9, the floor is 9
    // / 1.25 = 7.2, so the result is max(W, 7.2) * 1.25 and is never below 9.
    double w = std::max(Sheet->PixelsToColWidth(widest), FirstColWidth() / 1.25) * 1.25;
    // The cap applies only once the grid has a width; before layout the width can be 0.
    if (Sheet->width() > 0) {
        const double half = Sheet->PixelsToColWidth(Sheet->width() / 2);
        if (w > half)
            w = half;
    }
    return w;
}

// A column narrower than 1 is set back to width 1. With Shift held, every column takes the changed
// column's width, so the last column in the range wins.
void TDataEditor::ColWidthChanged(int col1, int col2)
{
    if (FSettingWidths)
        return;
    const bool all = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    for (int c = col1; c <= col2; ++c) {
        double w = Sheet->ColWidth(c);
        if (w < 1) {
            w = 1;
            FSettingWidths = true;
            Sheet->SetColWidth(c, w);
            FSettingWidths = false;
        }
        if (all)
            SetColWidths(w);
    }
}

void TDataEditor::ApplyFormats()
{
    Refresh();
}

// Counts the decimal digits of the case count. 999 has 3 digits and gives 5. 1000 has 4 digits and
// gives 6. 0 counts as one digit and gives 5.
int TDataEditor::RowHeaderWidth(int cases)
{
    int digits = 1;
    for (qint64 n = cases; n >= 10; n /= 10)
        ++digits;
    return 5 + std::max(0, digits - 3);
}

void TDataEditor::SetRowHeaderWidth()
{
    int cases = 0;
    try {
        // Counting cases may throw. In that case the last known count sizes the header instead.
        cases = FData->GetCaseCount();
    } catch (const std::exception&) {
        cases = FData->LastCaseCount();
    }
    FSettingWidths = true;
    Sheet->SetColWidth(0, RowHeaderWidth(cases));
    FSettingWidths = false;
}

void TDataEditor::Refresh()
{
    // Unlike SetRowHeaderWidth, this count is not guarded, so an exception here leaves Refresh.
    const int cases = FData->GetCaseCount();
    const int vars = FData->GetVarCount();
    const int before = Sheet->MaxCols();
    Sheet->SetMaxCols(std::max(1, vars));
    // Runs only after widths have been set and only when columns were added. The new columns get
    // DefaultColWidth, not FColWidth.
    if (FColWidth > 0 && vars > before) {
        FSettingWidths = true;
        for (int c = before + 1; c <= vars; ++c)
            Sheet->SetColWidth(c, DefaultColWidth());
        FSettingWidths = false;
    }
    // For example, 5 cases give max(5, 20) + 2 = 22 grid rows, and 50 cases give 52.
    Sheet->SetVirtualMaxRows(std::max(cases, MinDataRows) + HeaderRows);
    SetRowHeaderWidth();
    Sheet->VirtualRefresh();
    // The refresh is skipped when the status window is absent or is not a TStatusWin.
    if (auto* status = qobject_cast<TStatusWin*>(FWorkspace.StatusWin.data()))
        status->Refresh();
}

void TDataEditor::WriteHeaderRows()
{
    const int vars = FData->GetVarCount();
    // Column 0 is the row-header column, so these texts label the two header rows.
    Sheet->SetText(0, 1, QStringLiteral("Type"));
    Sheet->SetText(0, 2, QStringLiteral("Name"));
    // With no variables, only the row labels are written.
    if (vars < 1)
        return;
    SetVarTypeListType(Sheet, 1, 1, vars, 1);
    SetTextType(Sheet, 1, 2, vars, 2, 60);
    for (int j = 1; j <= vars; ++j) {
        const TAziVariable* v = FData->GetVariable(j);
        // Writes the variable's type enum value minus one into the type cell.
        Sheet->SetValue(j, 1, QString::number(static_cast<int>(v->VarType()) - 1));
        Sheet->SetText(j, 2, v->Name());
    }
}

void TDataEditor::FillRows(int first, int last)
{
    const int vars = FData->GetVarCount();
    // Starts at the first data row at the earliest, so the header rows are never overwritten with
    // case data. The row header shows the case number r - 2.
    for (int r = std::max(first, FirstDataRow); r <= last; ++r) {
        Sheet->SetText(0, r, QString::number(r - HeaderRows));
        for (int j = 1; j <= vars; ++j)
            FillCell(Sheet, j, r, *FData->GetVariable(j), r - HeaderRows);
    }
}

void TDataEditor::SheetQueryData(int Row, bool, bool, int, int& RowsLoaded, int RowsNeeded)
{
    // The header rows are rewritten on every query, so they follow type and name changes without a
    // full refresh.
    WriteHeaderRows();
    // When a group's label count changed during an edit, subgroup columns get their cell types
    // again over all grid rows. The flag is then cleared.
    if (FLabelsChanged) {
        // Subgroup columns take their new label lists at once.
        for (int j = 1; j <= FData->GetVarCount(); ++j) {
            const TAziVariable* v = FData->GetVariable(j);
            if (v->VarType() == vtSubgroup)
                SetVarCellType(Sheet, j, FirstDataRow, j, Sheet->GridRows(), *v);
        }
        FLabelsChanged = false;
    }
    // For example, Row = 1 with RowsNeeded = 10 gives last = 10, and FillRows writes rows 3 to 10.
    // RowsLoaded always reports every requested row.
    const int last = Row + RowsNeeded - 1;
    if (last >= FirstDataRow)
        FillRows(Row, last);
    RowsLoaded = RowsNeeded;
}

void TDataEditor::SheetChange(int Col, int Row)
{
    // An emptied type cell is not an edit: the header rows are restored and no undo item is made.
    if (Row == 1 && Sheet->GetText(Col, 1).isEmpty()) {
        WriteHeaderRows();
        return;
    }
    // Columns past the last variable are ignored.
    if (!FData->GetVariable(Col))
        return;
    // The label count of a group is taken before and after the change. A difference sets
    // FLabelsChanged, and a non-group variable gives -1, which skips the check.
    const auto labelCount = [this, Col] {
        const auto* group = dynamic_cast<const TAziGroup*>(FData->GetVariable(Col));
        return group ? group->LabelCount() : -1;
    };
    const int labels = labelCount();

    QString text;
    const TSpreadCellType type = Sheet->CellType(Col, Row);
    // Numeric data cells are parsed with the C locale and reformatted with FormatG. If parsing
    // fails, the displayed text is stored as typed.
    if (Row > HeaderRows && type.Kind == TCellKind::Number) {
        bool ok = false;
        const double x = QLocale::c().toDouble(Sheet->GetValue(Col, Row), &ok);
        text = ok ? FormatG(x) : Sheet->GetText(Col, Row);
    } else {
        text = Sheet->GetText(Col, Row);
    }
    auto item = std::make_unique<TSSChangeCellUndoItem>(this, *FData, Col, Row, text);
    // While Paste runs, the change is applied directly without being pushed. Other edits are
    // pushed with freeze set to false.
    if (Pasting()) {
        // The paste's own item covers the change.
        item->Do();
    } else {
        PushItem(std::move(item), false);
    }
    if (labels >= 0 && labelCount() != labels)
        FLabelsChanged = true;
    // Editing the last or the next-to-last grid row adds one row, so an empty row stays below the
    // edited one.
    if (Row >= Sheet->GridRows() - 1)
        Sheet->SetVirtualMaxRows(Sheet->GridRows() + 1);
    // The cell is refilled from the data set, so it shows the stored, formatted value.
    if (Row > HeaderRows)
        if (const TAziVariable* v = FData->GetVariable(Col))
            FillCell(Sheet, Col, Row, *v, Row - HeaderRows);
}

void TDataEditor::SheetEditError(int Col, int EditError, int Row)
{
    // Locked cells only beep and report that the data are read-only.
    if (EditError == eeLocked) {
        QApplication::beep();
        ShowStatusLine(QStringLiteral("Data are read-only"));
        return;
    }
    // The text the grid refused is still in the cell editor.
    QString typed;
    // The rejected text is read from the last visible line edit among the grid's children.
    for (QLineEdit* edit : Sheet->findChildren<QLineEdit*>())
        if (edit->isVisible())
            typed = edit->text();
    const TCellKind kind = Sheet->CellType(Col, Row).Kind;
    if (kind == TCellKind::Date) {
        // Date text the grid refused is converted to a serial and written back in the grid's date
        // form. Empty text, a missing value or a refused SetValue all fall through to the error
        // path.
        const double serial = DateTextToValue(typed);
        if (!typed.isEmpty() && serial != MissingValue &&
            Sheet->SetValue(Col, Row, FormatCellDate(serial))) {
            SheetChange(Col, Row);
            return;
        }
    } else if (kind == TCellKind::Time) {
        const double t = ParseTimeText(typed);
        // Time text is converted to a day fraction and written back as "hhmmss" digits, then
        // handled as a normal change.
        if (!typed.isEmpty() && t != MissingValue && Sheet->SetValue(Col, Row, TimeDigits(t))) {
            SheetChange(Col, Row);
            return;
        }
    }
    QApplication::beep();
    ShowStatusLine(QStringLiteral("Invalid data entered"));
    // The cell shows what the data set holds.
    if (Row > HeaderRows)
        if (const TAziVariable* v = FData->GetVariable(Col))
            FillCell(Sheet, Col, Row, *v, Row - HeaderRows);
}

void TDataEditor::CommitEdit()
{
    Sheet->SetEditMode(false);
    // Lets the events triggered by ending edit mode run before the caller continues.
    QCoreApplication::processEvents();
}

int TDataEditor::ActiveCol() const
{
    int c, r;
    Sheet->GetActiveCell(c, r);
    return c;
}

int TDataEditor::ActiveRow() const
{
    int c, r;
    Sheet->GetActiveCell(c, r);
    return r;
}

bool TDataEditor::SelectedBlock(int& col1, int& row1, int& col2, int& row2) const
{
    // Without a block, the active cell becomes a 1 x 1 block.
    if (!Sheet->GetSelBlock(0, col1, row1, col2, row2)) {
        Sheet->GetActiveCell(col1, row1);
        col2 = col1;
        row2 = row1;
    }
    // A negative column means whole rows are selected, so the block spans all variables. A
    // negative row likewise spans all grid rows.
    if (col1 < 0) {
        col1 = 1;
        col2 = FData->GetVarCount();
    }
    if (row1 < 0) {
        row1 = 1;
        row2 = Sheet->GridRows();
    }
    // Columns past the last variable are cut off. For example, columns 3 to 8 with 5 variables
    // give 3 to 5, and with no variables col2 becomes 0 and the result is false.
    col2 = std::min(col2, FData->GetVarCount());
    return col1 <= col2 && row1 <= row2;
}

// ---- Generic commands ---------------------------------------------------------------------

bool TDataEditor::GetModified() const
{
    return FData->IsModified();
}

void TDataEditor::SetModified(bool flag)
{
    if (flag)
        FData->ChangeModified(true);
    else
        FData->ClearModified();
    UpdateStatus();
}

void TDataEditor::Save()
{
    CommitEdit();
    // The data set saves itself, and the grid is then refreshed from it.
    FData->Save(0);
    Refresh();
}

void TDataEditor::Print()
{
    CommitEdit();
    // Printing needs every row stored in the grid. The grid leaves virtual mode, all cases are
    // loaded, and restore brings back virtual mode, scroll position and active cell.
    int activeCol, activeRow, topCol, topRow;
    Sheet->GetActiveCell(activeCol, activeRow);
    Sheet->GetTopLeftCell(topCol, topRow);
    const auto restore = [&] {
        Sheet->SetVirtualMode(true);
        Refresh();
        Sheet->SetTopLeftCell(topCol, topRow);
        Sheet->SetActiveCell(activeCol, activeRow);
        Sheet->ResumeRedraw();
    };
    Sheet->SuspendRedraw();
    try {
        StatusCtrls().PushStatus(QStringLiteral("Preparing data for printing..."));
        // For example, 10 cases give 12 rows, and rows 3 to 12 are filled one at a time with a
        // progress step each.
        const int rows = FData->GetCaseCount() + HeaderRows;
        Sheet->SetVirtualMode(false);
        Sheet->SetMaxRows(rows);
        WriteHeaderRows();
        StatusCtrls().PushStatus(QStringLiteral("Loading data into editor..."));
        StatusCtrls().SetProgressMax(rows);
        for (int r = FirstDataRow; r <= rows; ++r) {
            FillRows(r, r);
            StatusCtrls().StepProgress(1);
        }
        StatusCtrls().ResetProgress();
        StatusCtrls().PopStatus();
        StatusCtrls().PopStatus();
        SetPrintHeaders(FData->Title(), FData->FileName());
        TSpreadForm::Print();
    } catch (...) {
        StatusCtrls().ResetProgress();
        restore();
        throw;
    }
    restore();
}

void TDataEditor::Copy()
{
    CommitEdit();
    int c1, r1, c2, r2;
    if (!SelectedBlock(c1, r1, c2, r2))
        return;
    // Rows map to case numbers, and a header row maps to 0. For example, grid rows 1 to 5 give
    // cases 0 to 3.
    const int first = r1 <= HeaderRows ? 0 : r1 - HeaderRows;
    const int last = r2 <= HeaderRows ? 0 : r2 - HeaderRows;
    FData->CopyText(Clipboard(), c1, c2, first, last);
}

void TDataEditor::Cut()
{
    // Delete clears the same selection that Copy just copied.
    Copy();
    Delete();
}

void TDataEditor::Delete()
{
    CommitEdit();
    int c1, r1, c2, r2;
    if (!SelectedBlock(c1, r1, c2, r2))
        return;
    // The clear item takes grid coordinates, header rows included.
    PushItem(std::make_unique<TSSClearCellsUndoItem>(this, *FData, c1, r1, c2, r2));
}

void TDataEditor::Paste()
{
    CommitEdit();
    const QStringList lines = TAzi2Dat::SplitLines(Clipboard().Text());
    if (lines.isEmpty())
        return;
    int c1, r1, c2, r2;
    // Pasting starts at the block's top-left corner or at the active cell. Rows and columns are
    // raised to at least 1.
    if (!Sheet->GetSelBlock(0, c1, r1, c2, r2))
        Sheet->GetActiveCell(c1, r1);
    c1 = std::max(c1, 1);
    r1 = std::max(r1, 1);
    // A paste aimed at the type row starts at the name row instead.
    if (r1 == 1) {
        r1 = 2;
        Sheet->SetActiveCell(c1, r1);
    }
    TRedrawScope redraw(Sheet);
    // FPasting makes SheetChange apply the per-cell changes directly while the paste item runs. It
    // is reset on both the normal and the exception path.
    FPasting = true;
    try {
        PushItem(
            std::make_unique<TSSPasteCellsUndoItem>(this, *FData, c1, r1, lines, &Clipboard()));
    } catch (...) {
        FPasting = false;
        throw;
    }
    FPasting = false;
}

void TDataEditor::PushItem(std::unique_ptr<TUndoItem> item, bool freeze)
{
    // Freeze defaults to true. Only SheetChange passes false.
    PushUndoItem(std::move(item), freeze);
}

// ---- Rows and columns ---------------------------------------------------------------------

bool TDataEditor::AskRowCol(bool deleting, TRowColChoice& choice)
{
    // When RowColQuery is set, it replaces the dialog entirely.
    if (RowColQuery)
        return RowColQuery(deleting, choice);
    TInsDelRowColDlg dialog(deleting, this);
    dialog.SetRows(choice.Rows);
    dialog.SetAtEnd(choice.AtEnd);
    dialog.SetCount(choice.Count);
    // A cancelled dialog returns false and leaves the choice unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.Rows = dialog.Rows();
    choice.AtEnd = dialog.AtEnd();
    choice.Count = dialog.Count();
    return true;
}

void TDataEditor::InsertRowCol()
{
    CommitEdit();
    int c1, r1, c2, r2;
    // A selection of whole columns takes precedence over whole rows. Only without either does the
    // dialog ask.
    if (WholeColumnsSelected() && SelectedBlock(c1, r1, c2, r2)) {
        InsertCols(c1, c2);
        return;
    }
    if (WholeRowsSelected() && SelectedBlock(c1, r1, c2, r2)) {
        InsertRows(r1, r2);
        return;
    }
    TRowColChoice choice;
    if (!AskRowCol(false, choice))
        return;
    if (choice.Rows) {
        // At the end, rows go after the last case. For example, 10 cases with Count 2 give grid
        // rows 13 to 14, which InsertRows turns into case 11.
        const int first = choice.AtEnd ? FData->GetCaseCount() + HeaderRows + 1 : ActiveRow();
        InsertRows(first, first + choice.Count - 1);
    } else {
        const int first = choice.AtEnd ? FData->GetVarCount() + 1 : ActiveCol();
        InsertCols(first, first + choice.Count - 1);
    }
}

void TDataEditor::DeleteRowCol()
{
    CommitEdit();
    int c1, r1, c2, r2;
    if (WholeColumnsSelected() && SelectedBlock(c1, r1, c2, r2)) {
        DeleteCols(c1, c2);
        return;
    }
    if (WholeRowsSelected() && SelectedBlock(c1, r1, c2, r2)) {
        DeleteRows(r1, r2);
        return;
    }
    TRowColChoice choice;
    if (!AskRowCol(true, choice))
        return;
    if (choice.Rows) {
        // For example, 10 cases with Count 3 give first = 10 - 3 + 1 + 2 = 10, so grid rows 10 to
        // 12 delete cases 8 to 10.
        const int first =
            choice.AtEnd ? FData->GetCaseCount() - choice.Count + 1 + HeaderRows : ActiveRow();
        DeleteRows(first, first + choice.Count - 1);
    } else {
        const int first = choice.AtEnd ? FData->GetVarCount() - choice.Count + 1 : ActiveCol();
        DeleteCols(first, first + choice.Count - 1);
    }
}

void TDataEditor::InsertCols(int first, int last)
{
    // The count is taken after clamping. For example, first = 0 and last = 2 become 1 and 2, a
    // count of 2.
    first = std::clamp(first, 1, FData->GetVarCount() + 1);
    const int count = last - first + 1;
    if (count < 1)
        return;
    PushItem(std::make_unique<TSSInsColsUndoItem>(this, *FData, first, count));
}

void TDataEditor::InsertRows(int first, int last)
{
    // The count is taken before the start is clamped, so rows 1 to 3 still insert 3 cases at case
    // 1.
    const int count = last - first + 1;
    // Rows never start above the first data row nor past the last case + 1.
    const int at = std::clamp(first - HeaderRows, 1, FData->GetCaseCount() + 1);
    if (count < 1)
        return;
    PushItem(std::make_unique<TSSInsRowsUndoItem>(this, *FData, at, count));
}

void TDataEditor::DeleteCols(int first, int last)
{
    // Nothing happens when the range is empty or starts past the last variable. The end of the
    // range is not cut here.
    first = std::max(first, 1);
    if (last < first || first > FData->GetVarCount())
        return;
    PushItem(std::make_unique<TSSDelColsUndoItem>(this, *FData, first, last - first + 1));
}

void TDataEditor::DeleteRows(int first, int last)
{
    // Header rows are dropped from the range. For example, rows 1 to 4 become rows 3 to 4, which
    // deletes 2 cases from case 1.
    first = std::max(first, FirstDataRow);
    const int at = first - HeaderRows;
    if (last < first || at > FData->GetCaseCount())
        return;
    PushItem(std::make_unique<TSSDelRowsUndoItem>(this, *FData, at, last - first + 1));
}

void TDataEditor::SortData(int key, int secondKey, bool keyAscending, bool secondAscending)
{
    CommitEdit();
    // The column limits stay -1 unless whole columns are selected.
    int firstVar = -1, lastVar = -1, r1, r2;
    if (WholeColumnsSelected())
        Sheet->GetSelBlock(0, firstVar, r1, lastVar, r2);
    PushItem(std::make_unique<TSSSortDataUndoItem>(this, *FData, ActiveCol(), ActiveRow(), key,
                                                   secondKey, keyAscending, secondAscending,
                                                   firstVar, lastVar));
}

// ---- Find and replace ---------------------------------------------------------------------

void TDataEditor::Find()
{
    CommitEdit();
    // The dialog is created and connected only once, and later calls reshow it. Begin runs on
    // every show, and End runs when the dialog closes.
    if (!FFindDialog) {
        FFindDialog = new TFindReplaceDlg(false, this);
        connect(FFindDialog, &TFindReplaceDlg::FindNext, this, [this] {
            FSearch->FindNext({FFindDialog->FindText(), FFindDialog->WholeWord(),
                               FFindDialog->MatchCase(), FFindDialog->Down()});
        });
        connect(FFindDialog, &TFindReplaceDlg::Closed, this, [this] { FSearch->End(); });
    }
    FSearch->Begin();
    FFindDialog->show();
    FFindDialog->raise();
}

void TDataEditor::Replace()
{
    CommitEdit();
    if (!FReplaceDialog) {
        FReplaceDialog = new TFindReplaceDlg(true, this);
        // The replace dialog always searches downward.
        const auto options = [this] {
            return TDataEditorSearch::TOptions{FReplaceDialog->FindText(),
                                               FReplaceDialog->WholeWord(),
                                               FReplaceDialog->MatchCase(), true};
        };
        connect(FReplaceDialog, &TFindReplaceDlg::FindNext, this,
                [this, options] { FSearch->FindNext(options()); });
        connect(FReplaceDialog, &TFindReplaceDlg::Replace, this,
                [this, options] { FSearch->Replace(options(), FReplaceDialog->ReplaceText()); });
        connect(FReplaceDialog, &TFindReplaceDlg::ReplaceAll, this,
                [this, options] { FSearch->ReplaceAll(options(), FReplaceDialog->ReplaceText()); });
        connect(FReplaceDialog, &TFindReplaceDlg::Closed, this, [this] { FSearch->End(); });
    }
    FSearch->Begin();
    FReplaceDialog->show();
    FReplaceDialog->raise();
}

// ---- Notices, keys and window events -------------------------------------------------------

void TDataEditor::DataChanged()
{
    Refresh();
}

// Returns true when the key is consumed. Plain End moves to the last case of the active variable,
// at least case 1. For example, 7 cases give row 9.
bool TDataEditor::FormKeyDown(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    int col, row;
    Sheet->GetActiveCell(col, row);
    const int lastCol = Sheet->MaxCols();
    switch (event->key()) {
        case Qt::Key_F1:
            ShowHelpTopic(HelpContext);
            return true;
        case Qt::Key_End: {
            TRedrawScope redraw(Sheet);
            if (ctrl) {
                Sheet->SetActiveCell(lastCol, Sheet->GridRows());
            } else if (shift) {
                Sheet->SetActiveCell(lastCol, row);
            } else {
                const TAziVariable* v = FData->GetVariable(col);
                Sheet->SetActiveCell(col, std::max(v ? v->Count() : 0, 1) + HeaderRows);
            }
            return true;
        }
        case Qt::Key_Home: {
            TRedrawScope redraw(Sheet);
            if (ctrl)
                Sheet->SetActiveCell(1, 1);
            else if (shift)
                Sheet->SetActiveCell(1, row);
            else
                Sheet->SetActiveCell(col, 1);
            return true;
        }
        case Qt::Key_Right:
            // Right on the last column appends a variable and moves into it. While the 100 ms
            // single-shot DelayTimer runs, further presses are swallowed, so a held key adds
            // columns at most once per interval.
            if (shift || ctrl || col < lastCol)
                return false;
            if (!DelayTimer.isActive()) {
                TRedrawScope redraw(Sheet);
                PushItem(std::make_unique<TSSInsColsUndoItem>(this, *FData,
                                                              FData->GetVarCount() + 1, 1));
                Sheet->SetActiveCell(col + 1, row);
                DelayTimer.start();
            }
            return true;
        case Qt::Key_Down:
            // Down on the last grid row adds one virtual row, throttled by the same timer.
            if (shift || ctrl || row < Sheet->GridRows())
                return false;
            if (!DelayTimer.isActive()) {
                TRedrawScope redraw(Sheet);
                Sheet->SetVirtualMaxRows(Sheet->GridRows() + 1);
                Sheet->SetActiveCell(col, row + 1);
                DelayTimer.start();
            }
            return true;
        default:
            return false;
    }
}

bool TDataEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on grid views go to FormKeyDown. Everything else goes to the base class.
    if (event->type() == QEvent::KeyPress && qobject_cast<TPylGridView*>(watched) &&
        FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return TAziSpreadForm::eventFilter(watched, event);
}

void TDataEditor::changeEvent(QEvent* event)
{
    // Leaving the window commits the edit in progress.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && Sheet->EditMode())
        Sheet->SetEditMode(false);
    TAziSpreadForm::changeEvent(event);
}

void TDataEditor::showEvent(QShowEvent* event)
{
    // Colours and widths are set only on the first show, when the grid has a real width for
    // OptimalColWidth's half-width cap.
    const bool first = !Shown();
    TAziSpreadForm::showEvent(event);
    if (!first)
        return;
    QColor back, fore;
    Sheet->GetColor(1, FirstDataRow, back, fore);
    const QPalette pal = QApplication::palette();
    // Invalid colours from the grid fall back to the palette's base and text colours.
    FNormalBack = back.isValid() ? back : pal.color(QPalette::Base);
    FNormalFore = fore.isValid() ? fore : pal.color(QPalette::Text);
    ApplyInitialWidths();
    Sheet->SetActiveCell(1, FirstDataRow);
}

void TDataEditor::ApplyInitialWidths()
{
    const double w = OptimalColWidth();
    // With no cases, data columns get twice the optimal width.
    SetColWidths(FData->GetCaseCount() == 0 ? 2 * w : w);
    SetFirstColWidth(DefaultColWidth());
    SetRowHeaderWidth();
}

void TDataEditor::closeEvent(QCloseEvent* event)
{
    Sheet->SetEditMode(false);
    // A running task is asked to abort before the base class decides whether the close is
    // accepted.
    if (StatusCtrls().IsBusy())
        StatusCtrls().RequestAbort();
    TAziSpreadForm::closeEvent(event);
    // FClosing keeps the cleanup from running twice for repeated close events.
    if (!event->isAccepted() || FClosing)
        return;
    FClosing = true;
    if (FFindDialog)
        FFindDialog->close();
    if (FReplaceDialog)
        FReplaceDialog->close();
    // This runs only when this data set is still the workspace's and not during a close-all. A
    // SilentAbort from Prepare is swallowed, and other exceptions propagate.
    if (!StatusCtrls().ClosingAll() && FWorkspace.DataSet() == FData) {
        // Outside the close-all the data set prepares itself for analysis again.
        try {
            FData->Prepare();
        } catch (const SilentAbort&) {
        }
        if (auto* status = qobject_cast<TStatusWin*>(FWorkspace.StatusWin.data()))
            status->Refresh();
    }
}
