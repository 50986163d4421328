#pragma once

#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// Delete Column(s): count variables from first (cut at the last variable).
// When none is left, one empty Angles variable takes their place; undo
// removes it again and inserts the copies.
class TSSDelColsUndoItem : public TSSDataUndoItem {
public:
    // first: the first variable (columns) or case (rows); count as asked.
    TSSDelColsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count);
    ~TSSDelColsUndoItem() override;

    int First() const { return FFirst; }
    int Count() const { return FCount; }

protected:
    void Perform() override;
    void Reverse() override;

private:
    int FFirst;
    int FCount;
    std::unique_ptr<TAzi2Dat> FCopy;
    bool FPlaceholder = false;
};
