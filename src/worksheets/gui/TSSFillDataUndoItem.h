#pragma once

#include <memory>

#include "model/TFillDataParams.h"
#include "worksheets/gui/TSSDataUndoItem.h"

// Fill: appends cases when the fill runs past the last case, then fills the
// variable (TAzi2Dat::Fill). The variable is kept before and after, so a
// random fill comes back with the same values on Redo; Undo removes the
// added cases and puts the old copy back. A fill that fails part way is
// undone the same way.
class TSSFillDataUndoItem : public TSSDataUndoItem {
public:
    TSSFillDataUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                        const TFillDataParams& params);
    ~TSSFillDataUndoItem() override;

    const TFillDataParams& Params() const { return FParams; }
    int CasesAdded() const { return FAdded; }

protected:
    void Perform() override;
    void Reverse() override;
    void Repeat() override;

private:
    // Puts the single variable of `copy` into the filled variable's place.
    void Restore(const TAzi2Dat& copy);

    TFillDataParams FParams;
    std::unique_ptr<TAzi2Dat> FBefore, FAfter;
    int FAdded = 0;
};
