#pragma once

#include "worksheets/gui/TSSBaseDataManip.h"

// Sort: all cases ordered by a key variable and, among equal keys, by a
// second one (0: none), over the variables firstVar..lastVar (-1: all).
// Undo restores the snapshot taken before, so also the order of the
// variables that were not sorted.
class TSSSortDataUndoItem : public TSSBaseDataManip {
public:
    TSSSortDataUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row, int key,
                        int secondKey, bool keyAscending, bool secondAscending, int firstVar = -1,
                        int lastVar = -1);

protected:
    void Perform() override;

private:
    int FKey, FSecondKey;
    bool FKeyAscending, FSecondAscending;
    int FFirstVar, FLastVar;
};
