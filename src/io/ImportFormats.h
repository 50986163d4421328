#pragma once

#include <QString>
#include <memory>

#include "io/TTextImportOptions.h"

class TImportReader;

// Import format codes.
enum TImportFormat : int {
    ifLotus12 = 0,
    ifLotus35 = 1,
    ifDBase2 = 5,
    ifDBase = 6,
    ifExcel = 7,
    ifParadox = 10,
    ifQuattro = 11,
    ifSymphony = 15,
    ifText = 18,
    ifText2 = 19,
};

// "Lotus v. 1-2", "dBase III/IV", "Excel", ..., "Unknown" for other codes.
QString ImportFormatName(int format);
// Lotus, Excel, Quattro and Symphony (sheets and a names row).
bool IsSpreadsheetFormat(int format);
// Codes 18 and 19.
bool IsTextFormat(int format);
// A format code guessed from the file name's extension (.xls/.xlsx 7, .wks/.wk1
// 0, .wk3-.wk5 1, .wq1/.wb? 11, .wrk/.wr1 15, .dbf 6, .db 10, other 18).
int ImportFormatFromFileName(const QString& fileName);
// A new reader for the format, not yet opened; nullptr for a format that
// cannot be imported. Excel files are told apart by their first bytes (.xls
// workbooks and .xlsx packages); the text options apply to text formats.
std::unique_ptr<TImportReader> CreateImportReader(int format, const QString& fileName,
                                                  const TTextImportOptions& text = {});
