#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include "worksheets/grid/TSpreadCellType.h"
#include "worksheets/grid/TSpreadPrintOptions.h"
#include "worksheets/gui/TPylForm.h"

class QPrintDialog;
class QPrinter;
class TPylSpreadDLL;

// A document window whose contents are one or more grids: fonts, number
// format, printing, clipboard, and the undo items of font and decimal-place
// changes. The grid of the window (or of each sheet) belongs to the subclass.
class TSpreadForm : public TPylForm {
    Q_OBJECT
public:
    explicit TSpreadForm(const QString& className, QWidget* parent = nullptr);
    ~TSpreadForm() override;

    // ---- Grids and sheets ------------------------------------------------------
    // The current grid, or nullptr.
    virtual TPylSpreadDLL* Grid() const = 0;
    // The sheet recorded by undo items; -1 for a window with a single grid.
    virtual int SheetIndex() const { return -1; }
    // The sheet shown, and showing another one (single grid: nothing).
    virtual int ActiveSheet() const { return 0; }
    virtual void ShowSheet(int index) { Q_UNUSED(index); }
    // The grid of a sheet; -1 or a single-grid window: Grid().
    virtual TPylSpreadDLL* GridOfSheet(int index) const;
    // Every grid of the window (SetGridLines walks them).
    virtual QList<TPylSpreadDLL*> Grids() const;

    // ---- Rows and columns --------------------------------------------------------
    virtual void InsertCols(int first, int last)
    {
        Q_UNUSED(first)
        Q_UNUSED(last)
    }
    virtual void InsertRows(int first, int last)
    {
        Q_UNUSED(first)
        Q_UNUSED(last)
    }
    virtual void DeleteCols(int first, int last)
    {
        Q_UNUSED(first)
        Q_UNUSED(last)
    }
    virtual void DeleteRows(int first, int last)
    {
        Q_UNUSED(first)
        Q_UNUSED(last)
    }
    // h below 6 becomes 6; every row of every grid gets h.
    virtual void SetRowHeights(double h);
    double RowHeight() const { return FRowHeight; }
    virtual double DefaultColWidth() const = 0;
    virtual double FirstColWidth() const = 0;
    virtual void SetColWidths(double w) = 0;
    virtual void SetFirstColWidth(double w) = 0;
    virtual double OptimalColWidth() const = 0;
    // Reapplies the cell types after a format change.
    virtual void ApplyFormats() {}
    // Focus the grid and select every column and row (the virtual maximum in
    // virtual mode).
    virtual void SelectWholeSheet();
    bool WholeColumnsSelected() const;
    bool WholeRowsSelected() const;

    // ---- Grid set-up and fonts -----------------------------------------------------
    // Number type with the window's decimals on every cell, header colours
    // from the palette, one selection block only.
    void InitGrid(TPylSpreadDLL* grid);
    // The working cell font with the style bits (FontStyles.h) on one cell.
    void SetCellStyle(int col, int row, int style);
    // Grid font, cell font and working font become font, every cell gets it,
    // the header row and column keep the header font; then the columns get
    // OptimalColWidth. Under the wait cursor with redraw suspended.
    void ApplyFont(TPylSpreadDLL* grid, const QFont& font);
    // Switches vertical and horizontal grid lines of every grid whose
    // vertical state differs.
    void SetGridLines(bool on);
    QFont HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const QFont& font) { FHeaderFont = font; }
    QFont CellFont() const { return FCellFont; }
    QFont WorkFont() const { return FWorkFont; }

    // ---- Cell-type helpers ---------------------------------------------------------
    // Text of at most maxLength characters.
    void SetTextType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2, int maxLength);
    // Number with the window's decimals, -1e306 to 1e306, no digit grouping.
    void SetNumberType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2);
    // Number with the system's decimal sign and digit grouping.
    void SetNumberSepType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2);
    // Drop-down of the lines (a leading empty item), at most 40 characters,
    // every item shown; editable: free text besides the items.
    void SetListType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2,
                     const QStringList& lines, bool editable);
    static TSpreadCellType NumberType(int decimals);
    static TSpreadCellType ListOfLines(const QStringList& lines, bool editable);

    // ---- Generic commands ------------------------------------------------------------
    void ChooseFont() override;
    void Format() override;
    void Print() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void SelectAll() override { SelectWholeSheet(); }
    // What ChooseFont and Format do on OK: push the undo item (frozen) and
    // mark the layout changed.
    void ChangeFont(const QFont& font);
    virtual void ChangeDecimals(int decimals);

    // ---- Printing ---------------------------------------------------------------------
    QString PrintHeader1() const { return FPrintHeader1; }
    QString PrintHeader2() const { return FPrintHeader2; }
    void SetPrintHeaders(const QString& line1, const QString& line2);
    QString PrintJobName() const { return FPrintJobName; }
    void SetPrintJobName(const QString& name) { FPrintJobName = name; }
    // Page numbers 1 to the largest integer, preset 1 to 1; Selection only
    // when a block is selected.
    void PreparePrintDialog(QPrintDialog& dialog) const;
    // Prints the current grid on printer; "Invalid printer" when it cannot
    // be started. Returns the pages printed.
    int PrintGrid(QPrinter& printer, TSpreadPrintOptions::TRange range, int fromPage = 1,
                  int toPage = 1);
    // The header (two lines centred) and footer (page number) of every page.
    TPrintCallback PrintHeaderCallback(const QFont& printerFont);

    // ---- Settings and desktop record ---------------------------------------------------
    void SaveSettings() override;
    void LoadSettings() override;
    // The base record, then the grid's font: name, size (32 bits), style (1 byte).
    void SaveToStream(QDataStream& stream) override;
    void LoadFromStream(QDataStream& stream) override;

    // Set while a paste runs, so that change handlers can tell pasted input.
    bool Pasting() const { return FPasting; }

protected:
    void showEvent(QShowEvent* event) override;
    // Shift+Insert pastes; F2 edits the active cell.
    void keyPressEvent(QKeyEvent* event) override;
    // The format dialog preset with the window's values; the Azi worksheets
    // add the seconds.
    virtual void RunFormatDialog();

    bool FPasting = false;

private:
    QFont FHeaderFont;
    QFont FCellFont;
    QFont FWorkFont;
    bool FFontsInitialised = false;
    double FRowHeight = 0;
    QString FPrintHeader1, FPrintHeader2;
    QString FPrintJobName = QStringLiteral("Azimara");
};
