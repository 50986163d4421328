#include "worksheets/grid/TPylRowHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"

namespace {
constexpr int kGrip = 3;  // pixels either side of an edge that start resizing
}

TPylRowHeader::TPylRowHeader(TPylGridView* view) : QWidget(view), FView(view)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

int TPylRowHeader::RowAt(int y) const
{
    return y < FInset ? -1 : FView->rowAt(y - FInset);
}

int TPylRowHeader::EdgeAt(int y) const
{
    const int row = RowAt(y);
    if (row < 0)
        return -1;
    const int top = FInset + FView->rowViewportPosition(row);
    const int bottom = top + FView->rowHeight(row);
    if (bottom - y <= kGrip)
        return row;
    if (y - top <= kGrip) {
        // The edge above belongs to the row shown above.
        for (int r = row - 1; r >= 0; --r)
            if (!FView->isRowHidden(r))
                return r;
    }
    return -1;
}

void TPylRowHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (FInset > 0 && area.top() < FInset) {
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(0, 0, width(), FInset);
        opt.position = QStyleOptionHeader::OnlyOneSection;
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
    QAbstractItemModel* model = FView->model();
    if (!model)
        return;
    painter.setClipRect(QRect(0, FInset, width(), height() - FInset), Qt::IntersectClip);
    const int rows = model->rowCount();
    const QFont baseFont = painter.font();
    for (int row = RowAt(qMax(FInset, area.top())); row >= 0 && row < rows; ++row) {
        if (FView->isRowHidden(row))
            continue;
        const int top = FInset + FView->rowViewportPosition(row);
        if (top > area.bottom())
            break;
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(0, top, width(), FView->rowHeight(row));
        opt.orientation = Qt::Vertical;
        opt.section = row;
        opt.position = QStyleOptionHeader::Middle;
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opt.text = model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        const QVariant fore = model->headerData(row, Qt::Vertical, Qt::ForegroundRole);
        if (fore.canConvert<QBrush>())
            opt.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(fore));
        const QVariant back = model->headerData(row, Qt::Vertical, Qt::BackgroundRole);
        if (back.canConvert<QBrush>()) {
            opt.palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(back));
            opt.palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(back));
        }
        const QVariant font = model->headerData(row, Qt::Vertical, Qt::FontRole);
        painter.setFont(font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : baseFont);
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}

void TPylRowHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int y = event->position().toPoint().y();
    if (y < FInset) {
        if (FCornerEnabled)
            FView->selectAll();
        return;
    }
    if (const int edge = EdgeAt(y); edge >= 0) {
        FResizeRow = edge;
        FResizeStartY = y;
        FResizeStartSize = FView->rowHeight(edge);
        return;
    }
    const int row = RowAt(y);
    if (row >= 0) {
        FSelecting = true;
        FView->SelectRowsTo(row, event->modifiers(), true);
        FView->Owner()->BeginDrag(TPylSpreadDLL::dkRows, FView);
    }
}

void TPylRowHeader::mouseMoveEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    if (FResizeRow >= 0) {
        FView->ResizeRowByUser(FResizeRow, qMax(1, FResizeStartSize + y - FResizeStartY));
        return;
    }
    if (FSelecting && (event->buttons() & Qt::LeftButton)) {
        // The grid finds the row under the mouse in whichever pane.
        FView->Owner()->DragTo(event->globalPosition().toPoint(), event->modifiers());
        return;
    }
    if (EdgeAt(y) >= 0)
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
}

void TPylRowHeader::mouseReleaseEvent(QMouseEvent*)
{
    if (FSelecting)
        FView->Owner()->EndDrag();
    FResizeRow = -1;
    FSelecting = false;
}
