/*
 * Gives every import reader its shared queries: a subclass fills sheets_ in Open, and the counts
 * and cells here read the sheet chosen by SelectSheet, treating anything outside the stored rows
 * as an empty cell.
 */
#include "io/TImportReader.h"

#include <algorithm>

#include "io/ImportFormats.h"

void TImportReader::Close()
{
    sheets_.clear();
    columnNames_.clear();
    warnings_.clear();
    // Close also returns the selection to sheet 0, so a reader opened again starts on its first
    // sheet.
    selected_ = 0;
}

bool TImportReader::IsSpreadsheet() const
{
    return IsSpreadsheetFormat(FormatCode());
}

QStringList TImportReader::SheetNames() const
{
    QStringList names;
    for (const TImportSheet& s : sheets_) {
        names << s.name;
    }
    return names;
}

void TImportReader::SelectSheet(int index)
{
    selected_ = (index >= 0 && index < static_cast<int>(sheets_.size())) ? index : 0;
}

int TImportReader::RowCount() const
{
    // Without this guard, indexing sheets_ when nothing was read would run past an empty vector.
    if (sheets_.empty()) {
        return 0;
    }
    return static_cast<int>(sheets_[selected_].rows.size());
}

int TImportReader::ColumnCount() const
{
    int n = 0;
    for (int r = 0; r < RowCount(); ++r) {
        n = std::max(n, ColumnCountInRow(r));
    }
    return n;
}

int TImportReader::ColumnCountInRow(int row) const
{
    if (row < 0 || row >= RowCount()) {
        return 0;
    }
    const auto& cells = sheets_[selected_].rows[row];
    int n = static_cast<int>(cells.size());
    // Trailing empty cells don't count, e.g. cells number, empty, empty give 1.
    while (n > 0 && cells[n - 1].IsEmpty()) {
        --n;
    }
    return n;
}

TImportCell TImportReader::Cell(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0) {
        return {};
    }
    const auto& cells = sheets_[selected_].rows[row];
    return col < static_cast<int>(cells.size()) ? cells[col] : TImportCell{};
}

int TImportReader::ColumnKind(int col, int firstRow) const
{
    int kind = ikEmpty;
    for (int r = std::max(firstRow, 0); r < RowCount(); ++r) {
        const TImportCell c = Cell(r, col);
        if (c.IsEmpty()) {
            continue;
        }
        // The first non-empty cell sets the kind and any later different kind makes the column
        // text, e.g. number, number, date gives 2.
        if (kind == ikEmpty) {
            kind = c.kind;
        } else if (kind != c.kind) {
            return ikText;
        }
    }
    // A column with no non-empty cells from firstRow on also counts as text.
    return kind == ikEmpty ? ikText : kind;
}
