#pragma once

#include <QPointer>

#include "worksheets/TUndoItem.h"

class TGraphicsWin;
class TPylBaseChart;

// An undo item of the graph window: the index of the page it acts on. The chart is looked up
// again by that index whenever the item runs.
class TGRBaseUndoItem : public TUndoItem {
public:
    TGRBaseUndoItem(TGraphicsWin* window, int pageIndex);

    int PageIndex() const { return FPageIndex; }
    TGraphicsWin* Window() const { return FWindow; }
    // The chart on the item's page, or nullptr.
    TPylBaseChart* Chart() const;

private:
    QPointer<TGraphicsWin> FWindow;
    int FPageIndex;
};
