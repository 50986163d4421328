#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <functional>
#include <map>

#include "worksheets/grid/TSpreadCellAttrs.h"

// The contents and formats behind a TPylSpreadDLL. Cells are kept sparsely by
// grid row and column (from 1; row 0 and column 0 hold header texts), so the
// memory depends on the cells set, not on the number of rows. Model row i is
// grid row i + 1 and model column j is grid column j + 1.
class TPylSpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum THeaderDisplay { hdBlank = 0, hdNumbers = 1, hdLetters = 2 };

    struct TCell {
        QString Stored;
        TSpreadCellAttrs Attrs;
    };
    using TRow = std::map<int, TCell>;

    explicit TPylSpreadModel(QObject* parent = nullptr);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Dimensions. The grid shows VirtualMaxRows rows in virtual mode when it is
    // not negative, else MaxRows.
    int MaxCols() const { return FMaxCols; }
    int MaxRows() const { return FMaxRows; }
    int VirtualMaxRows() const { return FVirtualMaxRows; }
    bool VirtualMode() const { return FVirtualMode; }
    void SetMaxCols(int n);
    void SetMaxRows(int n);
    void SetVirtualMaxRows(int n);
    void SetVirtualMode(bool on);
    int GridRows() const;

    // Contents in stored form (see SpreadCellText.h).
    QString Stored(int col, int row) const;
    void SetStored(int col, int row, const QString& stored);
    // Removes contents (and with formats, cell formats and the formats of the
    // rows, columns or sheet the range names); -1 stands for every row/column.
    void ClearRange(int c1, int r1, int c2, int r2, bool formats);

    // Effective formats of a cell: the latest of cell, row, column and sheet.
    TSpreadCellType TypeAt(int col, int row) const;
    bool LockedAt(int col, int row) const;
    QColor BackAt(int col, int row) const;  // invalid when not set
    QColor ForeAt(int col, int row) const;
    QFont FontAt(int col, int row) const;  // the grid font when not set
    TCellBorder BorderAt(int col, int row) const;
    Qt::Alignment AlignAt(int col, int row) const;  // 0 when not set

    // What painting a cell needs, found in one go: the text as shown, the
    // font (the grid font when not set), colours (invalid when not set), the
    // alignment with the defaults filled in (numbers right, the rest left,
    // vertically centred) and the border.
    struct TCellLook {
        QString Text;
        const QFont* Font = nullptr;
        QColor Back, Fore;
        Qt::Alignment Align;
        TCellBorder Border;
    };
    void Look(int col, int row, TCellLook& look) const;
    static Qt::Alignment DefaultAlignment(Qt::Alignment align, TCellKind kind);
    // The nearest column after / before col whose cell in the row holds a
    // value (0 when there is none).
    int NextFilledCol(int row, int col) const;
    int PrevFilledCol(int row, int col) const;

    // Sets one attribute on a range; -1 in a corner names whole rows/columns.
    template <class T>
    void SetAttr(int c1, int r1, int c2, int r2, TStamped<T> TSpreadCellAttrs::*field,
                 const T& value);

    void SetGridFont(const QFont& font);
    QFont GridFont() const { return FGridFont; }
    void SetLocale(const QLocale& locale);
    QLocale Locale() const { return FLocale; }

    void SetHeaderDisplay(Qt::Orientation orientation, THeaderDisplay display);
    THeaderDisplay HeaderDisplay(Qt::Orientation orientation) const;
    // The default caption of a header section (grid index from 1).
    QString DefaultHeaderText(Qt::Orientation orientation, int index) const;

    // Column widths in characters and row heights in points; index 0 is the
    // header column/row; unset ones use the defaults.
    double ColWidth(int col) const;
    double RowHeight(int row) const;
    void SetColWidth(int col, double width);    // col -1: every column (new default)
    void SetRowHeight(int row, double height);  // row -1: every row
    double DefaultColWidth() const { return FDefaultColWidth; }
    double DefaultRowHeight() const { return FDefaultRowHeight; }
    const std::map<int, double>& ColWidths() const { return FColWidths; }
    const std::map<int, double>& RowHeights() const { return FRowHeights; }

    // Last row and column holding a value (0 when none).
    int LastUsedRow() const;
    int LastUsedCol() const;
    const std::map<int, TRow>& Rows() const { return FRows; }

    // While quiet, changes send no signals; leaving it refreshes everything.
    void SetQuiet(bool quiet);
    bool Quiet() const { return FQuiet; }

    // Virtual mode: forgets the contents and cell formats of data rows for
    // which keep is false.
    void DropRows(const std::function<bool(int row)>& keep);

    // The grid as a self-describing byte block: a magic text and version, then
    // records of a tag, a byte length and the payload (unknown tags are skipped).
    // The options record is kept for the grid control (frozen panes, flags).
    void Save(QDataStream& out, const QByteArray& options) const;
    // Throws std::runtime_error when the bytes are not a saved grid.
    QByteArray Load(QDataStream& in);

signals:
    void SizesChanged();

private:
    const TCell* Cell(int col, int row) const;
    // The formats of the levels that apply to a cell (null where none).
    struct TLevels {
        const TSpreadCellAttrs *Cell = nullptr, *Col = nullptr, *Line = nullptr, *Sheet = nullptr;
    };
    TLevels Levels(int col, int row) const;
    template <class T>
    static const T* Resolve(const TLevels& levels, TStamped<T> TSpreadCellAttrs::*field);
    template <class T>
    const T* Effective(int col, int row, TStamped<T> TSpreadCellAttrs::*field) const;
    void Changed(int c1, int r1, int c2, int r2);
    void HeaderChanged(Qt::Orientation orientation, int first, int last);
    void ResizeGrid(int oldRows, int oldCols);
    void ChangeRowCount(int newRows, const std::function<void()>& apply);

    std::map<int, TRow> FRows;
    std::map<int, TSpreadCellAttrs> FRowAttrs, FColAttrs;
    TSpreadCellAttrs FSheetAttrs;
    std::map<int, double> FColWidths, FRowHeights;
    double FDefaultColWidth = 9;
    double FDefaultRowHeight = 15;
    quint64 FStamp = 0;
    int FMaxCols = 500, FMaxRows = 500, FVirtualMaxRows = -1;
    bool FVirtualMode = false;
    bool FQuiet = false;
    std::pair<int, int> FDirtyHeaderRows{0, 0}, FDirtyHeaderCols{0, 0};  // first 0: none
    THeaderDisplay FColHeaderDisplay = hdLetters, FRowHeaderDisplay = hdNumbers;
    QFont FGridFont;
    QLocale FLocale;
};

template <class T>
void TPylSpreadModel::SetAttr(int c1, int r1, int c2, int r2, TStamped<T> TSpreadCellAttrs::*field,
                              const T& value)
{
    const TStamped<T> stamped{++FStamp, value};
    if (c1 < 0 && r1 < 0) {
        FSheetAttrs.*field = stamped;
    } else if (r1 < 0) {
        for (int c = c1; c <= qMax(c1, c2); ++c)
            FColAttrs[c].*field = stamped;
    } else if (c1 < 0) {
        for (int r = r1; r <= qMax(r1, r2); ++r)
            FRowAttrs[r].*field = stamped;
    } else {
        for (int r = r1; r <= qMax(r1, r2); ++r) {
            TRow& row = FRows[r];
            for (int c = c1; c <= qMax(c1, c2); ++c)
                row[c].Attrs.*field = stamped;
        }
    }
    Changed(c1, r1, c2, r2);
}
