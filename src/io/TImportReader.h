#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "io/TImportCell.h"

// One table of a foreign file held in memory: rows of cells (0-based), rows
// may be ragged.
struct TImportSheet {
    QString name;
    std::vector<std::vector<TImportCell>> rows;
};

// Reader of one foreign table file: open, sheet list, row and column counts,
// cell values with their kinds, close. Each format has its own subclass that
// fills the sheets in Open; the queries below then work on the selected sheet.
//
// Spreadsheets (IsSpreadsheet) deliver every non-empty cell from row 0, names
// rows included. Database tables deliver one row per record and their field
// names in ColumnNames. Delimited text delivers one row per line; the names
// line is row 0 (ColumnNames stays empty).
class TImportReader {
public:
    virtual ~TImportReader() = default;
    TImportReader(const TImportReader&) = delete;
    TImportReader& operator=(const TImportReader&) = delete;

    // Reads the file. Raises EImportError with the user's message when the file
    // is absent, damaged or of another format.
    virtual void Open(const QString& fileName) = 0;
    // Releases what Open read.
    virtual void Close();

    // The import format code of the reader (0 Lotus, 6 dBase, 7 Excel, ...).
    virtual int FormatCode() const = 0;
    // Formats with sheets and a names row (Lotus, Excel, Quattro, Symphony).
    bool IsSpreadsheet() const;

    // ---- Sheets ---------------------------------------------------------------
    // Names of the sheets in file order (one unnamed sheet for tables and text).
    QStringList SheetNames() const;
    // Selects sheet `index` (0-based); an index outside the list selects sheet 0.
    void SelectSheet(int index);
    int SelectedSheet() const { return selected_; }

    // ---- Cells of the selected sheet ----------------------------------------------
    // Number of rows (the last row holding a cell + 1); 0 when nothing was read.
    int RowCount() const;
    // Widest row.
    int ColumnCount() const;
    // Cells in row `row` (its last non-empty cell + 1); 0 outside the rows.
    int ColumnCountInRow(int row) const;
    // Cell at 0-based row and column; an empty cell outside the table.
    TImportCell Cell(int row, int col) const;
    // Field names of database tables (empty for spreadsheets and text).
    const QStringList& ColumnNames() const { return columnNames_; }
    // What a damaged file lost while Open read the rest of it, one sentence
    // each (empty when everything was read).
    const QStringList& Warnings() const { return warnings_; }
    // Type of a whole column from `firstRow` on (1 number, 2 text, 4 date,
    // 8 time, 16 date and time): the kind shared by all its non-empty cells,
    // text when they differ or the column is empty.
    int ColumnKind(int col, int firstRow = 0) const;

protected:
    TImportReader() = default;
    // For subclasses: the sheets read, and the field names of tables.
    std::vector<TImportSheet> sheets_;
    QStringList columnNames_;
    QStringList warnings_;

private:
    int selected_ = 0;
};
