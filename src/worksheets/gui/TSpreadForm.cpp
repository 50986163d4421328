#include "worksheets/gui/TSpreadForm.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <climits>

#include "model/StreamIO.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/core/WaitCursor.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/FontStyles.h"
#include "worksheets/gui/PrinterSelection.h"
#include "worksheets/gui/TDataFormat.h"
#include "worksheets/gui/TSSFontChangeUndoItem.h"
#include "worksheets/gui/TSSFormatChangeUndoItem.h"

namespace {

// Suspends a grid's redraw for a scope.
class TRedrawPause {
public:
    explicit TRedrawPause(TPylSpreadDLL* grid) : grid_(grid)
    {
        if (grid_)
            grid_->SuspendRedraw();
    }
    ~TRedrawPause()
    {
        if (grid_)
            grid_->ResumeRedraw();
    }
    TRedrawPause(const TRedrawPause&) = delete;
    TRedrawPause& operator=(const TRedrawPause&) = delete;

private:
    TPylSpreadDLL* grid_;
};

class TWaitScope {
public:
    TWaitScope() { BeginWait(); }
    ~TWaitScope() { EndWait(); }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;
};

}  // namespace

TSpreadForm::TSpreadForm(const QString& className, QWidget* parent) : TPylForm(className, parent) {}

TSpreadForm::~TSpreadForm() = default;

TPylSpreadDLL* TSpreadForm::GridOfSheet(int index) const
{
    Q_UNUSED(index);
    return Grid();
}

QList<TPylSpreadDLL*> TSpreadForm::Grids() const
{
    QList<TPylSpreadDLL*> grids;
    if (TPylSpreadDLL* g = Grid())
        grids << g;
    return grids;
}

// ---- Rows, columns and selection ----------------------------------------------------------

void TSpreadForm::SetRowHeights(double h)
{
    if (h < 6)
        h = 6;
    FRowHeight = h;
    TWaitScope wait;
    for (TPylSpreadDLL* grid : Grids()) {
        TRedrawPause pause(grid);
        // The header row keeps its height.
        const double header = grid->RowHeight(0);
        grid->SetRowHeight(-1, h);
        grid->SetRowHeight(0, header);
    }
}

void TSpreadForm::SelectWholeSheet()
{
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return;
    grid->setFocus();
    const int rows = grid->VirtualMode() && grid->VirtualMaxRows() >= 0 ? grid->VirtualMaxRows()
                                                                        : grid->MaxRows();
    grid->SetSelBlock(1, 1, grid->MaxCols(), rows);
}

bool TSpreadForm::WholeColumnsSelected() const
{
    int c1, r1, c2, r2;
    TPylSpreadDLL* grid = Grid();
    return grid && grid->GetSelBlock(0, c1, r1, c2, r2) && r1 == -1;
}

bool TSpreadForm::WholeRowsSelected() const
{
    int c1, r1, c2, r2;
    TPylSpreadDLL* grid = Grid();
    return grid && grid->GetSelBlock(0, c1, r1, c2, r2) && c1 == -1;
}

// ---- Grid set-up and fonts -----------------------------------------------------------------

void TSpreadForm::InitGrid(TPylSpreadDLL* grid)
{
    grid->SetCellTypeRange(-1, -1, -1, -1, NumberType(Decimals()));
    const QPalette pal = QApplication::palette();
    grid->SetShadowColors(pal.color(QPalette::Button), pal.color(QPalette::Dark),
                          pal.color(QPalette::ButtonText));
    grid->SetAllowMultiBlocks(false);
}

void TSpreadForm::SetCellStyle(int col, int row, int style)
{
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return;
    QFont font = FWorkFont;
    SetFontStyleBits(font, style);
    grid->SetCellFont(col, row, font);
}

void TSpreadForm::ApplyFont(TPylSpreadDLL* grid, const QFont& font)
{
    FCellFont = font;
    FWorkFont = font;
    if (!grid)
        return;
    TWaitScope wait;
    TRedrawPause pause(grid);
    grid->SetGridFont(font);
    grid->SetCellFont(-1, -1, -1, -1, font);
    grid->SetCellFont(-1, 0, -1, 0, FHeaderFont);
    grid->SetCellFont(0, -1, 0, -1, FHeaderFont);
    SetColWidths(OptimalColWidth());
}

void TSpreadForm::SetGridLines(bool on)
{
    for (TPylSpreadDLL* grid : Grids()) {
        if (grid->GridShowVert() == on)
            continue;
        TRedrawPause pause(grid);
        grid->SetGridShowVert(on);
        grid->SetGridShowHoriz(on);
    }
}

// ---- Cell-type helpers ---------------------------------------------------------------------

TSpreadCellType TSpreadForm::NumberType(int decimals)
{
    return TSpreadCellType::NumberType(decimals, -1e306, 1e306, false);
}

TSpreadCellType TSpreadForm::ListOfLines(const QStringList& lines, bool editable)
{
    // A leading empty item, then the lines.
    QStringList items{QString()};
    for (const QString& line : lines)
        items << line.left(40);
    return TSpreadCellType::ListType(items.join(QLatin1Char('\t')), static_cast<int>(items.size()),
                                     editable);
}

void TSpreadForm::SetTextType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2,
                              int maxLength)
{
    grid->SetCellTypeRange(col1, row1, col2, row2, TSpreadCellType::TextType(maxLength));
}

void TSpreadForm::SetNumberType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2)
{
    grid->SetCellTypeRange(col1, row1, col2, row2, NumberType(Decimals()));
}

void TSpreadForm::SetNumberSepType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2)
{
    grid->SetCellTypeRange(col1, row1, col2, row2,
                           TSpreadCellType::NumberType(Decimals(), -1e306, 1e306, true));
}

void TSpreadForm::SetListType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2,
                              const QStringList& lines, bool editable)
{
    grid->SetCellTypeRange(col1, row1, col2, row2, ListOfLines(lines, editable));
}

// ---- Generic commands ----------------------------------------------------------------------

void TSpreadForm::ChangeFont(const QFont& font)
{
    PushUndoItem(std::make_unique<TSSFontChangeUndoItem>(this, SheetIndex(), font), true);
    SetLayoutChanged(true);
}

void TSpreadForm::ChangeDecimals(int decimals)
{
    PushUndoItem(
        std::make_unique<TSSFormatChangeUndoItem>(this, SheetIndex(), Decimals(), decimals), true);
    SetLayoutChanged(true);
}

void TSpreadForm::ChooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, FCellFont, this);
    if (ok)
        ChangeFont(font);
}

void TSpreadForm::Format()
{
    RunFormatDialog();
}

void TSpreadForm::RunFormatDialog()
{
    TDataFormat dialog(this);
    dialog.SetDecimals(Decimals());
    dialog.SetShowSecondsVisible(false);
    if (dialog.exec() == QDialog::Accepted)
        ChangeDecimals(dialog.Decimals());
}

void TSpreadForm::Cut()
{
    if (TPylSpreadDLL* grid = Grid())
        grid->ClipboardCut();
}

void TSpreadForm::Copy()
{
    if (TPylSpreadDLL* grid = Grid())
        grid->ClipboardCopy();
}

void TSpreadForm::Paste()
{
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return;
    TWaitScope wait;
    TRedrawPause pause(grid);
    FPasting = true;
    try {
        grid->ClipboardPaste();
    } catch (...) {
        FPasting = false;
        throw;
    }
    FPasting = false;
}

void TSpreadForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) {
        Paste();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        if (TPylSpreadDLL* grid = Grid()) {
            grid->SetEditMode(true);
            event->accept();
            return;
        }
    }
    TPylForm::keyPressEvent(event);
}

// ---- Printing ------------------------------------------------------------------------------

void TSpreadForm::SetPrintHeaders(const QString& line1, const QString& line2)
{
    FPrintHeader1 = line1;
    FPrintHeader2 = line2;
}

void TSpreadForm::PreparePrintDialog(QPrintDialog& dialog) const
{
    dialog.setMinMax(1, INT_MAX);
    dialog.setFromTo(1, 1);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options |= QAbstractPrintDialog::PrintPageRange;
    TPylSpreadDLL* grid = Grid();
    options.setFlag(QAbstractPrintDialog::PrintSelection, grid && grid->SelBlockCount() > 0);
    dialog.setOptions(options);
}

void TSpreadForm::Print()
{
    if (!Grid())
        return;
    QPrinter& printer = CurrentPrinter();
    QPrintDialog dialog(&printer, this);
    PreparePrintDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SyncPrinterSelection();
    PrinterChanged();
    TSpreadPrintOptions::TRange range = TSpreadPrintOptions::prAll;
    if (dialog.printRange() == QAbstractPrintDialog::Selection)
        range = TSpreadPrintOptions::prSelection;
    else if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        range = TSpreadPrintOptions::prPages;
    PrintGrid(printer, range, dialog.fromPage(), dialog.toPage());
}

TPrintCallback TSpreadForm::PrintHeaderCallback(const QFont& printerFont)
{
    return [this, printerFont](TPrintCallbackKind kind, QPainter& painter, const QRect& area,
                               int page) -> int {
        const QFont font(printerFont, painter.device());
        const QFontMetrics fm(font);
        // A line is the height of the digit 0 in the printer font.
        const int line = qMax(1, fm.boundingRect(QLatin1Char('0')).height());
        switch (kind) {
            case TPrintCallbackKind::HeaderHeight:
                return 3 * line;
            case TPrintCallbackKind::FooterHeight:
                return 2 * line;
            case TPrintCallbackKind::DrawHeader: {
                StatusCtrls().PopStatus();
                StatusCtrls().PushStatus(QStringLiteral("Printing - Page %1").arg(page));
                painter.save();
                painter.setFont(font);
                painter.setPen(Qt::black);
                const int step = fm.height();
                painter.drawText(QRect(area.left(), area.top(), area.width(), step),
                                 Qt::AlignHCenter | Qt::AlignTop, FPrintHeader1);
                painter.drawText(QRect(area.left(), area.top() + step, area.width(), step),
                                 Qt::AlignHCenter | Qt::AlignTop, FPrintHeader2);
                painter.restore();
                return 0;
            }
            case TPrintCallbackKind::DrawFooter:
                painter.save();
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(QRect(area.left(), area.top() + line, area.width(), fm.height()),
                                 Qt::AlignHCenter | Qt::AlignTop, QString::number(page));
                painter.restore();
                return 0;
        }
        return 0;
    };
}

int TSpreadForm::PrintGrid(QPrinter& printer, TSpreadPrintOptions::TRange range, int fromPage,
                           int toPage)
{
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return 0;
    TSpreadPrintOptions options;
    options.Border = PrintBorder();
    options.GridLines = grid->GridShowVert();
    options.MarginLeft = MarginLeft();
    options.MarginRight = MarginRight();
    options.MarginTop = MarginTop();
    options.MarginBottom = MarginBottom();
    options.UsedAreaOnly = !grid->VirtualMode();
    options.Range = range;
    options.FromPage = fromPage;
    options.ToPage = toPage;

    TStatusCtrls& ctrls = StatusCtrls();
    ctrls.SetBusy(true);
    int pages = 0;
    int levels = 0;
    grid->SuspendRedraw();
    auto restore = [&] {
        grid->ResumeRedraw();
        for (; levels > 0; --levels)
            ctrls.PopStatus();
        ctrls.SetBusy(false);
    };
    try {
        ++levels;
        ctrls.PushStatus(QStringLiteral("Printing..."));
        // Each page's text replaces the top level, so "Printing..." is
        // pushed once more for it to replace.
        ++levels;
        ctrls.PushStatus(QStringLiteral("Printing..."));
        pages = printer.isValid()
                    ? grid->Print(printer, FPrintJobName, options, PrintHeaderCallback(FCellFont))
                    : 0;
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (pages == 0 && range != TSpreadPrintOptions::prPages)
        ShowError(QStringLiteral("Invalid printer"));
    return pages;
}

// ---- Settings and desktop record -----------------------------------------------------------

void TSpreadForm::SaveSettings()
{
    TPylForm::SaveSettings();
    if (TPylSpreadDLL* grid = Grid())
        SaveFontSetting(grid->GridFont());
}

void TSpreadForm::LoadSettings()
{
    TPylForm::LoadSettings();
    TPylSpreadDLL* grid = Grid();
    if (!grid)
        return;
    if (!FFontsInitialised) {
        // The header font is the grid's font as designed.
        FHeaderFont = grid->GridFont();
        FCellFont = grid->GridFont();
        FFontsInitialised = true;
    }
    QFont font = FCellFont;
    LoadFontSetting(font);
    ApplyFont(grid, font);
}

void TSpreadForm::SaveToStream(QDataStream& stream)
{
    TPylForm::SaveToStream(stream);
    TPylSpreadDLL* grid = Grid();
    const QFont font = grid ? grid->GridFont() : FCellFont;
    AziStream::WriteString(stream, font.family());
    AziStream::WriteInt32(stream, font.pointSize());
    AziStream::WriteByte(stream, static_cast<quint8>(FontStyleBits(font)));
}

void TSpreadForm::LoadFromStream(QDataStream& stream)
{
    TPylForm::LoadFromStream(stream);
    QFont font = FCellFont;
    font.setFamily(AziStream::ReadString(stream));
    const int size = AziStream::ReadInt32(stream);
    if (size > 0)
        font.setPointSize(size);
    SetFontStyleBits(font, AziStream::ReadByte(stream));
    TPylSpreadDLL* grid = Grid();
    if (grid && !FFontsInitialised) {
        FHeaderFont = grid->GridFont();
        FFontsInitialised = true;
    }
    ApplyFont(grid, font);
}

void TSpreadForm::showEvent(QShowEvent* event)
{
    const bool first = !Shown();
    TPylForm::showEvent(event);
    if (!first)
        return;
    if (TPylSpreadDLL* grid = Grid()) {
        if (!FFontsInitialised) {
            FHeaderFont = grid->GridFont();
            FCellFont = FWorkFont = grid->GridFont();
            FFontsInitialised = true;
        }
        FRowHeight = grid->RowHeight(1);
    }
}
