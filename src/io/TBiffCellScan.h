#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "io/TImportCell.h"

// A second reading of an Excel 5.0/95 or 97-2003 workbook (BIFF5/8 in a compound file) for
// the cells the workbook library leaves out or misreads: the cached results of formula cells
// (numbers, texts, booleans) and numbers whose format is one of the workbook's own FORMAT
// records (their kind follows that format string, also where its number lies in the range of
// built-in formats). Everything is bounds-checked; a file that cannot be read gives no cells.
class TBiffCellScan {
public:
    struct TCell {
        int row = 0;
        int col = 0;
        TImportCell cell;
    };
    struct TSheet {
        QString name;
        std::vector<TCell> cells;
    };

    // Reads the workbook of the file's bytes; false when it is no readable BIFF5/8 workbook.
    bool Read(const QByteArray& file);
    const std::vector<TSheet>& Sheets() const { return sheets_; }

private:
    bool ReadWorkbook(const QByteArray& stream);

    std::vector<TSheet> sheets_;
};
