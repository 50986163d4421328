#pragma once

#include "worksheets/gui/TSSBaseDataManip.h"

// Change Data Structure: the layout is changed before the item is pushed;
// undo and redo swap the snapshots.
class TSSChangeLayoutUndoItem : public TSSBaseDataManip {
public:
    TSSChangeLayoutUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row);

protected:
    void Perform() override {}
};
