#pragma once

#include <QStringList>
#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// Delete (and Cut) in the data editor: the cells of a block of grid cells
// (columns col1..col2, grid rows row1..row2) are cleared. Names on the name
// row are cleared, the type row is left alone, existing data cells become
// missing. Undo puts the copy of the block back.
class TSSClearCellsUndoItem : public TSSDataUndoItem {
public:
    TSSClearCellsUndoItem(TDataEditor* editor, TAzi2Dat& data, int col1, int row1, int col2,
                          int row2);
    ~TSSClearCellsUndoItem() override;

protected:
    void Perform() override;
    void Reverse() override;

private:
    int FCol1, FRow1, FCol2, FRow2;
    int FFirstCase, FLastCase;
    std::unique_ptr<TAzi2Dat> FCopy;
    QStringList FNames;
};
