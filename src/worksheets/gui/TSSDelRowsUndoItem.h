#pragma once

#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// Delete Row(s): count cases from case first (cut at the last case); undo
// inserts the copy of those cases again.
class TSSDelRowsUndoItem : public TSSDataUndoItem {
public:
    // first: the first variable (columns) or case (rows); count as asked.
    TSSDelRowsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count);
    ~TSSDelRowsUndoItem() override;

    int First() const { return FFirst; }
    int Count() const { return FCount; }

protected:
    void Perform() override;
    void Reverse() override;

private:
    int FFirst;
    int FCount;
    std::unique_ptr<TAzi2Dat> FCopy;
};
