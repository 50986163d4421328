#include "worksheets/grid/TPylGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "worksheets/grid/TPylSpreadDLL.h"

TPylGridView::TPylGridView(TPylSpreadDLL* owner, TPane pane, QWidget* parent)
    : QTableView(parent), FOwner(owner), FPane(pane)
{
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    const bool main = pane == paMain;
    setHorizontalScrollBarPolicy(main ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(main ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setVisible(pane == paCorner || pane == paTop);
    verticalHeader()->setVisible(pane == paCorner || pane == paLeft);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setCornerButtonEnabled(pane == paCorner);
}

void TPylGridView::ScrollDirect(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
}

void TPylGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    FOwner->ScrollPanesTo(index, hint);
}

bool TPylGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    const bool wanted = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (!wanted || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    TPylGridView* owning = FOwner->PaneOf(index.column() + 1, index.row() + 1);
    if (owning != this)
        return owning->edit(index, trigger, event);
    if (!FOwner->CanEdit(index.column() + 1, index.row() + 1))
        return false;
    return QTableView::edit(index, trigger, event);
}

void TPylGridView::keyPressEvent(QKeyEvent* event)
{
    if (FOwner->HandleKey(event))
        return;
    QTableView::keyPressEvent(event);
}

void TPylGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton &&
        (event->modifiers() & Qt::ShiftModifier)) {
        FOwner->ExtendBlockTo(index.column() + 1, index.row() + 1);
        return;
    }
    QTableView::mousePressEvent(event);
    if (index.isValid())
        FOwner->SetAnchor(index.column() + 1, index.row() + 1);
}

void TPylGridView::wheelEvent(QWheelEvent* event)
{
    // The scrolling pane has the scroll bars; the other panes follow it.
    if (FPane != paMain) {
        FOwner->ForwardWheel(event);
        return;
    }
    QTableView::wheelEvent(event);
}
