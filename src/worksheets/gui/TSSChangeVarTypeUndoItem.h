#pragma once

#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// Change Variable Type: converts variable `column` to `newType`, or, with
// createNew, inserts a copy after it and converts the copy. width is the
// group width for angles, axial and time (-1 leaves the grouping alone).
// Undo deletes the converted or new variable and puts the old copy back;
// Redo puts the converted copy in again.
class TSSChangeVarTypeUndoItem : public TSSDataUndoItem {
public:
    TSSChangeVarTypeUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row, int column,
                             int newType, bool grouped, double width, bool createNew);
    ~TSSChangeVarTypeUndoItem() override;

    // The variable the conversion wrote.
    int Target() const { return FCreateNew ? FColumn + 1 : FColumn; }

protected:
    void Perform() override;
    void Reverse() override;
    void Repeat() override;

private:
    int FColumn, FNewType;
    bool FGrouped;
    double FWidth;
    bool FCreateNew;
    std::unique_ptr<TAzi2Dat> FBefore, FAfter;
};
