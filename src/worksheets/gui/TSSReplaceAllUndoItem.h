#pragma once

#include "worksheets/gui/TSSBaseDataManip.h"

// Replace All: the replacements are made in the data set before the item is
// pushed; undo and redo swap the snapshots.
class TSSReplaceAllUndoItem : public TSSBaseDataManip {
public:
    TSSReplaceAllUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row);

protected:
    void Perform() override {}
};
