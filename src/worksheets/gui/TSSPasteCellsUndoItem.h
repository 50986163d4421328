#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "model/TMemoryClipboard.h"
#include "worksheets/gui/TSSDataUndoItem.h"

class TAziClipboard;

// Paste in the data editor: the clipboard's lines go into the data set from
// the target cell on (grid row 2 is the name row). The data set grows to hold
// the pasted block; undo puts the block back as it was and removes the cases
// and variables the paste added.
class TSSPasteCellsUndoItem : public TSSDataUndoItem {
public:
    // clipboard: where the column types ("CF_AZIDATATYPES") are read; they
    // are kept for Redo.
    TSSPasteCellsUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                          const QStringList& lines, const TAziClipboard* clipboard);
    ~TSSPasteCellsUndoItem() override;

    int LastColumn() const { return FLastCol; }
    int LastRow() const { return FLastCase + 2; }
    int AddedCases() const { return FAddedCases; }
    int AddedVariables() const { return FAddedVars; }

protected:
    void Perform() override;
    void Reverse() override;

private:
    QStringList FLines;
    TMemoryClipboard FClipTypes;
    bool FHasClipTypes = false;
    int FFirstCase, FLastCase, FLastCol;
    int FOldVars = 0, FOldCases = 0;
    int FAddedVars = 0, FAddedCases = 0;
    std::vector<int> FOldTypes;
    QStringList FOldNames;
    std::unique_ptr<TAzi2Dat> FBefore;
};
