#pragma once

#include <QString>
#include <map>
#include <utility>

// The record of one results sheet, owned by the sheet's tab: the name given when the sheet was
// added, the next output row (from 1) and the analysis type (TResultSheet::kStatistics ...).
// It also keeps which cells are bold or struck through, so that a change of the sheet's font
// can give those cells their style back.
class TSheetInfo {
public:
    TSheetInfo(const QString& name, int analysisType) : FName(name), FAnalysisType(analysisType) {}

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    int NextRow() const { return FNextRow; }
    void SetNextRow(int row) { FNextRow = row < 1 ? 1 : row; }
    int AnalysisType() const { return FAnalysisType; }

    // Style bits (FontStyles.h: fsBold, fsStrikeOut) of the styled cells by (column, row).
    using TStyleMap = std::map<std::pair<int, int>, int>;
    const TStyleMap& CellStyles() const { return FCellStyles; }
    // Bits 0 removes the cell from the map.
    void SetCellStyle(int col, int row, int bits)
    {
        if (bits == 0)
            FCellStyles.erase({col, row});
        else
            FCellStyles[{col, row}] = bits;
    }
    void ClearCellStyles() { FCellStyles.clear(); }

private:
    QString FName;
    int FNextRow = 1;
    int FAnalysisType;
    TStyleMap FCellStyles;
};
