#pragma once

#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// Insert Column(s): count empty Angles variables at first.
class TSSInsColsUndoItem : public TSSDataUndoItem {
public:
    // first: the first variable (columns) or case (rows); count as asked.
    TSSInsColsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count);
    ~TSSInsColsUndoItem() override;

    int First() const { return FFirst; }
    int Count() const { return FCount; }

protected:
    void Perform() override;
    void Reverse() override;

private:
    int FFirst;
    int FCount;
};
