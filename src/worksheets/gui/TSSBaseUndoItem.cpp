#include "worksheets/gui/TSSBaseUndoItem.h"

#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TSpreadForm.h"

TSSBaseUndoItem::TSSBaseUndoItem(TSpreadForm* form, int sheetIndex, int action1, int action2)
    : FForm(form), FSheetIndex(sheetIndex), FAction1(action1), FAction2(action2)
{
    if (TPylSpreadDLL* grid = SheetGrid()) {
        grid->GetActiveCell(FActiveCol, FActiveRow);
        grid->GetTopLeftCell(FTopCol, FTopRow);
    }
}

TPylSpreadDLL* TSSBaseUndoItem::SheetGrid() const
{
    if (!FForm)
        return nullptr;
    return FSheetIndex < 0 ? FForm->Grid() : FForm->GridOfSheet(FSheetIndex);
}

void TSSBaseUndoItem::RestorePosition() const
{
    if (!FForm)
        return;
    if (FSheetIndex >= 0 && FForm->ActiveSheet() != FSheetIndex)
        FForm->ShowSheet(FSheetIndex);
    TPylSpreadDLL* grid = SheetGrid();
    if (!grid)
        return;
    grid->SetActiveCell(FActiveCol, FActiveRow);
    grid->SetTopLeftCell(FTopCol, FTopRow);
    // Scrolls only when the active cell is out of view.
    grid->ShowCell(FActiveCol, FActiveRow);
}

void TSSBaseUndoItem::Undo()
{
    RestorePosition();
}

void TSSBaseUndoItem::Redo()
{
    RestorePosition();
}
