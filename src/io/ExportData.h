#pragma once

#include <QString>
#include <functional>

#include "io/TExportColumn.h"

class TAzi2Dat;
class TAziVariable;

// The export of the whole data set to a foreign file.

// Format codes of the export (the import's codes where they share a format).
enum TExportFormat {
    efLotus = 0,
    efDBase3 = 6,
    efExcel = 7,
    efParadox = 10,
    efQuattro = 11,
    efSymphony = 15,
    efText = 18,
    efAziVersion1 = 20,
};

// Longest width passed for a column.
inline constexpr int MaxExportWidth = 250;
// Most decimals passed for a column.
inline constexpr int MaxExportDecimals = 14;

// How a variable is described as an output column: numbers (Angles, Axial:
// width 3 + decimals + 1; Linear: 10 + decimals + 1), times and dates (width
// 8), every other type as text as wide as its longest text. Except for dBase
// III and Paradox a width below maxNameLength is raised to it; then a width
// above 250 becomes 250.
// The warning of an export whose texts lost characters.
QString ChangedTextsText(int count);

TExportColumn ExportColumnOf(const TAziVariable& variable, int format, int decimals,
                             int maxNameLength);

// Writes the data set to fileName in the format (separator: a character code
// for delimited text, 0 for none). Format 20 writes a version-1 data file.
// Otherwise the data set is prepared (afterPrepare runs next, e.g. to refresh
// the status window), and every case is written with a progress step, which
// lets the user abort (SilentAbort; the file keeps the records written).
// A file that cannot be created is shown in the error window and the export
// abandoned silently; other failures raise EExportError (or the conversion
// error of a time outside 0..360) after the file was closed. When texts lost
// characters the format's code page lacks, a warning says once how many.
void ExportData(TAzi2Dat& data, const QString& fileName, int format, int separator,
                const std::function<void()>& afterPrepare = {});
