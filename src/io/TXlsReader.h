#pragma once

#include "io/TImportReader.h"

// Excel 5.0/95 and 97-2003 workbooks (BIFF5/8) read with freexl. Dates and
// times arrive from freexl as text with their cell type and are turned back
// into serials and day fractions; their format string is a plain
// "yyyy-mm-dd", "hh:mm:ss" or "yyyy-mm-dd hh:mm:ss" by kind. A second reading
// of the workbook (TBiffCellScan) adds the cached results of formula cells,
// which freexl leaves out, and reads numbers under the workbook's own number
// formats by those formats.
class TXlsReader : public TImportReader {
public:
    void Open(const QString& fileName) override;
    int FormatCode() const override { return 7; }
    // The BIFF version of the workbook read (5 or 8; 0 before Open).
    int Version() const { return version_; }

private:
    void ApplyCellScan(const QString& fileName);

    int version_ = 0;
};
