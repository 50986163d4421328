#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TAzi2Dat;
class TImportReader;

// The choices of the import preview that decide what is read.
struct TImportChoices {
    // Spreadsheets: names at row NamesRow (1-based) or made-up names "C1", "C2", ...
    bool makeUpNames = false;
    int namesRow = 1;
    // Text: names at row 1, else made-up names.
    bool textNamesRow1 = true;
    // Rows shown by the preview at most.
    int maxPreview = 500;
};

// What a preview shows: the column captions and the texts of the rows read.
struct TImportPreviewTable {
    QStringList headers;
    std::vector<QStringList> rows;
    // The preview stopped at maxPreview with more rows in the file.
    bool stoppedAtLimit = false;
};

// Moves the rows of an opened reader into a data set (import) or into a
// preview table. Excel workbooks decide their columns' types cell by cell:
// columns start Linear, a non-blank text turns one into Label, a date or time
// cell into Date or Time by its display format. The other formats decide by
// the kind shared by a whole column: numbers Linear, dates Date, times Time,
// anything else Label. An import ends with the check of the variable types.
class TImportTransfer {
public:
    TImportTransfer(TImportReader& reader, const TImportChoices& choices);

    // Fills `data` (its variables are replaced) with every row. Raises
    // EImportError "No data found in selected file or page." when no row is read.
    void Import(TAzi2Dat& data);
    // The first maxPreview rows; when more follow, shows the preview-limit
    // message (do-not-show-again key "MaxPreview") once. Raises EImportError
    // "No data found in selected file or page." when no row is read.
    TImportPreviewTable Preview();

    // Rows and columns of the last Import or Preview.
    int RowsRead() const { return rowsRead_; }
    int Columns() const { return columns_; }

    // "Only %d rows of imported data will be previewed. ..." for n rows.
    static QString PreviewLimitText(int n);

private:
    void ImportByColumns(TAzi2Dat& data);
    void ImportByCells(TAzi2Dat& data);
    // First sheet row of data (the row after the names, or 0) and the names.
    int FirstDataRow() const;
    QStringList ColumnNames(int columns) const;
    bool UsesCellTypes() const;

    TImportReader& reader_;
    TImportChoices choices_;
    int rowsRead_ = 0;
    int columns_ = 0;
};
