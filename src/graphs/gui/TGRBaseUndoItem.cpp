/*
 * Holds a guarded window pointer and a page index; the chart is looked up afresh on each call.
 */
#include "graphs/gui/TGRBaseUndoItem.h"

#include "graphs/gui/TGraphicsWin.h"

TGRBaseUndoItem::TGRBaseUndoItem(TGraphicsWin* window, int pageIndex)
    : FWindow(window), FPageIndex(pageIndex)
{
}

TPylBaseChart* TGRBaseUndoItem::Chart() const
{
    return FWindow ? FWindow->ChartAt(FPageIndex) : nullptr;
}
