#pragma once

#include <QPointer>

#include "worksheets/TUndoItem.h"

class TSpreadForm;
class TPylSpreadDLL;

// An undo item of a worksheet window: the sheet it belongs to (-1: the
// current grid), two action-specific integers, and the active and top-left
// cells at creation. Undo and Redo first bring the sheet and the view back
// to where the action happened; subclasses then reverse or repeat it.
class TSSBaseUndoItem : public TUndoItem {
public:
    TSSBaseUndoItem(TSpreadForm* form, int sheetIndex, int action1 = 0, int action2 = 0);

    void Undo() override;
    void Redo() override;

    TSpreadForm* Form() const { return FForm; }
    int SheetIndex() const { return FSheetIndex; }
    int Action1() const { return FAction1; }
    int Action2() const { return FAction2; }
    int ActiveCol() const { return FActiveCol; }
    int ActiveRow() const { return FActiveRow; }
    int TopCol() const { return FTopCol; }
    int TopRow() const { return FTopRow; }

protected:
    // The grid of the item's sheet (shown first when it has its own sheet).
    TPylSpreadDLL* SheetGrid() const;
    // Shows the sheet, makes the recorded cell active, scrolls the recorded
    // top-left cell back into place and the active cell into view.
    void RestorePosition() const;

private:
    QPointer<TSpreadForm> FForm;
    int FSheetIndex;
    int FAction1, FAction2;
    int FActiveCol = 1, FActiveRow = 1;
    int FTopCol = 1, FTopRow = 1;
};
