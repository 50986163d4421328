#pragma once

#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// Insert Row(s): count missing cases before case first.
class TSSInsRowsUndoItem : public TSSDataUndoItem {
public:
    // first: the first variable (columns) or case (rows); count as asked.
    TSSInsRowsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count);
    ~TSSInsRowsUndoItem() override;

    int First() const { return FFirst; }
    int Count() const { return FCount; }

protected:
    void Perform() override;
    void Reverse() override;

private:
    int FFirst;
    int FCount;
};
