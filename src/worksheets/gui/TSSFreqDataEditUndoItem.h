#pragma once

#include <memory>

#include "worksheets/gui/TFreqRow.h"
#include "worksheets/gui/TSSDataUndoItem.h"

class TAziVariable;

// Edit Frequencies: writes each value of the frequency table as many times
// as its frequency into variable `column` from case 1 on, appending cases
// when the total exceeds the case count and setting the cases past the
// total missing. Angle, axial and time variables with fewer than 36
// distinct values that are not grouped yet get the group width the values
// suggest. Undo removes the added cases and puts the old copy back.
class TSSFreqDataEditUndoItem : public TSSDataUndoItem {
public:
    TSSFreqDataEditUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row, int column,
                            TFreqRows rows);
    ~TSSFreqDataEditUndoItem() override;

    const TFreqRows& Rows() const { return FRows; }
    int CasesAdded() const { return FAdded; }

    // The group width that sorted distinct angles suggest: the smallest
    // positive difference between neighbours when it exceeds 10 and every
    // later difference that changes is a multiple of 10 or 15; else 0.
    static double SuggestedGroupWidth(std::vector<double> angles);

protected:
    void Perform() override;
    void Reverse() override;
    void Repeat() override;

private:
    void Restore(const TAzi2Dat& copy);
    void DetectGrouping(TAziVariable& v) const;

    int FColumn;
    TFreqRows FRows;
    std::unique_ptr<TAzi2Dat> FBefore, FAfter;
    int FAdded = 0;
};
