#include "worksheets/grid/TPylGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "worksheets/grid/TPylRowHeader.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/grid/TSpreadCellPainter.h"

namespace {

int ClampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

TPylGridView::TPylGridView(TPylSpreadDLL* owner, TPane pane, QWidget* parent)
    : QAbstractItemView(parent), FOwner(owner), FPane(pane)
{
    FHeader = new QHeaderView(Qt::Horizontal, this);
    FHeader->setSectionsClickable(true);
    FHeader->setHighlightSections(false);
    FHeader->setMinimumSectionSize(1);
    FRowHeader = new TPylRowHeader(this);
    FRowHeader->hide();

    setFrameShape(QFrame::NoFrame);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    const bool main = pane == paMain;
    setHorizontalScrollBarPolicy(main ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(main ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FHeader->setVisible(pane == paCorner || pane == paTop);

    connect(FHeader, &QHeaderView::sectionResized, this, [this] { LayoutChanged(); });
    connect(FHeader, &QHeaderView::sectionCountChanged, this, [this] { LayoutChanged(); });
    connect(FHeader, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
    // A press on a column header selects it; dragging on goes through the
    // grid, which finds the column under the mouse in whichever pane.
    connect(FHeader, &QHeaderView::sectionPressed, this, [this](int column) {
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        SelectColumnsTo(column, modifiers, true);
        FOwner->BeginDrag(TPylSpreadDLL::dkColumns, this);
    });
    FHeader->viewport()->installEventFilter(this);
}

void TPylGridView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    FHeader->setModel(model);
    if (selectionModel())
        FHeader->setSelectionModel(selectionModel());
    if (!model)
        return;
    auto rowsChanged = [this] {
        FRows.Truncate(RowCount());
        LayoutChanged();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation) {
                if (orientation == Qt::Vertical)
                    FRowHeader->update();
            });
    LayoutChanged();
}

void TPylGridView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QAbstractItemView::setSelectionModel(selectionModel);
    // The item view sets its first selection model before the header has the model.
    if (selectionModel && FHeader->model() == selectionModel->model())
        FHeader->setSelectionModel(selectionModel);
}

// ------------------------------------------------------------------ headers

void TPylGridView::SetRowHeaderWidth(int pixels)
{
    FRowHeaderWidth = qMax(0, pixels);
    updateGeometries();
}

void TPylGridView::SetCornerButtonEnabled(bool on)
{
    FRowHeader->SetCornerEnabled(on);
}

void TPylGridView::updateGeometries()
{
    if (FInGeometries)
        return;
    FInGeometries = true;
    const int left = FRowHeaderWidth;
    const int top = FHeader->isHidden()
                        ? 0
                        : qBound(FHeader->minimumHeight(), FHeader->sizeHint().height(),
                                 FHeader->maximumHeight());
    setViewportMargins(left, top, 0, 0);
    const QRect vg = viewport()->geometry();
    FHeader->setGeometry(vg.left(), vg.top() - top, vg.width(), top);
    FRowHeader->SetInset(top);
    FRowHeader->setGeometry(vg.left() - left, vg.top() - top, left, top + vg.height());
    FRowHeader->setVisible(left > 0);
    UpdateScrollRanges();
    QAbstractItemView::updateGeometries();
    FInGeometries = false;
    LayoutChanged();
}

// --------------------------------------------------------------------- rows

int TPylGridView::RowCount() const
{
    return model() ? model()->rowCount() : 0;
}

int TPylGridView::ColumnCount() const
{
    return FHeader->count();
}

int TPylGridView::rowAt(int y) const
{
    return FRows.RowAt(qint64(verticalOffset()) + y, RowCount());
}

int TPylGridView::rowViewportPosition(int row) const
{
    return ClampToInt(FRows.Position(row) - verticalOffset());
}

void TPylGridView::setRowHidden(int row, bool hide)
{
    if (row < 0 || row >= RowCount() || hide == FRows.IsHidden(row))
        return;
    FRows.SetHidden(row, hide);
    UpdateScrollRanges();
    LayoutChanged();
}

void TPylGridView::SetRowHeights(int defaultPixels, const std::map<int, int>& pixels)
{
    FRows.SetDefaultSize(defaultPixels);
    FRows.SetSizes(pixels);
    FRows.Truncate(RowCount());
    UpdateScrollRanges();
    LayoutChanged();
}

void TPylGridView::ResizeRowByUser(int row, int pixels)
{
    const int old = FRows.Size(row);
    if (row < 0 || row >= RowCount() || pixels == old)
        return;
    FRows.SetSize(row, pixels);
    UpdateScrollRanges();
    LayoutChanged();
    emit RowResized(row, old, pixels);
}

// ------------------------------------------------------------------ columns

int TPylGridView::columnAt(int x) const
{
    return FHeader->logicalIndexAt(x);
}

int TPylGridView::columnViewportPosition(int column) const
{
    return FHeader->sectionViewportPosition(column);
}

int TPylGridView::columnWidth(int column) const
{
    return FHeader->sectionSize(column);
}

bool TPylGridView::isColumnHidden(int column) const
{
    return FHeader->isSectionHidden(column);
}

void TPylGridView::setColumnHidden(int column, bool hide)
{
    if (column < 0 || column >= ColumnCount())
        return;
    FHeader->setSectionHidden(column, hide);
    UpdateScrollRanges();
    LayoutChanged();
}

// ---------------------------------------------------------------- scrolling

int TPylGridView::horizontalOffset() const
{
    return FHeader->offset();
}

int TPylGridView::verticalOffset() const
{
    const int rows = RowCount();
    if (rows == 0)
        return 0;
    const int top = FRows.RowOfVisibleIndex(verticalScrollBar()->value());
    return ClampToInt(FRows.Position(qMin(top, rows)));
}

void TPylGridView::UpdateScrollRanges()
{
    // Scrolling by whole rows: the scroll value counts the shown rows above
    // the top one; at the end the last rows that fit fill the view.
    const int rows = RowCount();
    const int height = viewport()->height();
    int fit = 0, used = 0;
    const int limit = height + FRows.EntryCount() + 1;
    for (int r = rows - 1, steps = 0; r >= 0 && steps < limit; --r, ++steps) {
        if (FRows.IsHidden(r))
            continue;
        used += FRows.Size(r);
        if (used > height)
            break;
        ++fit;
    }
    const int shownRows = rows - FRows.HiddenCount(rows);
    verticalScrollBar()->setRange(0, qMax(0, shownRows - fit));
    verticalScrollBar()->setPageStep(qMax(1, fit));
    verticalScrollBar()->setSingleStep(1);

    const int cols = ColumnCount();
    const int width = viewport()->width();
    int shownCols = 0, fitCols = 0;
    used = 0;
    bool full = false;
    for (int v = cols - 1; v >= 0; --v) {
        const int c = FHeader->logicalIndex(v);
        if (FHeader->isSectionHidden(c))
            continue;
        ++shownCols;
        if (full)
            continue;
        used += FHeader->sectionSize(c);
        if (used > width)
            full = true;
        else
            ++fitCols;
    }
    horizontalScrollBar()->setRange(0, qMax(0, shownCols - fitCols));
    horizontalScrollBar()->setPageStep(qMax(1, fitCols));
    horizontalScrollBar()->setSingleStep(1);
}

void TPylGridView::LayoutChanged()
{
    if (FInGeometries)
        return;
    FHeader->setOffsetToSectionPosition(horizontalScrollBar()->value());
    FLastHOffset = horizontalOffset();
    FLastVOffset = verticalOffset();
    viewport()->update();
    FRowHeader->update();
    updateEditorGeometries();
}

void TPylGridView::scrollContentsBy(int, int)
{
    // The scroll bars count rows and columns; the view moves by pixels.
    FHeader->setOffsetToSectionPosition(horizontalScrollBar()->value());
    const int h = horizontalOffset(), v = verticalOffset();
    const int dx = FLastHOffset - h, dy = FLastVOffset - v;
    FLastHOffset = h;
    FLastVOffset = v;
    if (dx != 0 || dy != 0) {
        QAbstractItemView::scrollContentsBy(dx, dy);
        FRowHeader->update();
    }
}

void TPylGridView::ScrollDirect(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    UpdateScrollRanges();
    const int row = index.row(), column = index.column();
    if (!FRows.IsHidden(row)) {
        const int height = viewport()->height();
        const int shown = FRows.VisibleIndex(row);
        // The top row with which the rows down to this one fill at most limit.
        auto topFor = [&](int limit) {
            int used = FRows.Size(row), top = shown;
            const int steps = limit + FRows.EntryCount() + 1;
            for (int r = row - 1, n = 0; r >= 0 && n < steps; --r, ++n) {
                if (FRows.IsHidden(r))
                    continue;
                used += FRows.Size(r);
                if (used > limit)
                    break;
                --top;
            }
            return top;
        };
        int top = verticalScrollBar()->value();
        switch (hint) {
            case PositionAtTop:
                top = shown;
                break;
            case PositionAtBottom:
                top = topFor(height);
                break;
            case PositionAtCenter:
                top = topFor((height + FRows.Size(row)) / 2);
                break;
            case EnsureVisible:
                if (shown < top)
                    top = shown;
                else if (rowViewportPosition(row) + rowHeight(row) > height)
                    top = topFor(height);
                break;
        }
        verticalScrollBar()->setValue(top);
    }
    if (column >= 0 && column < ColumnCount() && !FHeader->isSectionHidden(column)) {
        const int width = viewport()->width();
        const int visual = FHeader->visualIndex(column);
        int shown = 0;
        for (int v = 0; v < visual; ++v)
            shown += FHeader->isSectionHidden(FHeader->logicalIndex(v)) ? 0 : 1;
        auto leftFor = [&](int limit) {
            int used = FHeader->sectionSize(column), left = shown;
            for (int v = visual - 1; v >= 0; --v) {
                const int c = FHeader->logicalIndex(v);
                if (FHeader->isSectionHidden(c))
                    continue;
                used += FHeader->sectionSize(c);
                if (used > limit)
                    break;
                --left;
            }
            return left;
        };
        int left = horizontalScrollBar()->value();
        if (hint == PositionAtCenter) {
            left = leftFor((width + FHeader->sectionSize(column)) / 2);
        } else if (shown < left) {
            left = shown;
        } else if (columnViewportPosition(column) + columnWidth(column) > width) {
            left = leftFor(width);
        }
        horizontalScrollBar()->setValue(left);
    }
}

void TPylGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    FOwner->ScrollPanesTo(index, hint);
}

// ---------------------------------------------------------------- geometry

QRect TPylGridView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || isIndexHidden(index))
        return QRect();
    return QRect(columnViewportPosition(index.column()), rowViewportPosition(index.row()),
                 columnWidth(index.column()), rowHeight(index.row()));
}

QModelIndex TPylGridView::indexAt(const QPoint& point) const
{
    const int r = rowAt(point.y()), c = columnAt(point.x());
    return r >= 0 && c >= 0 && model() ? model()->index(r, c) : QModelIndex();
}

bool TPylGridView::isIndexHidden(const QModelIndex& index) const
{
    return FRows.IsHidden(index.row()) || FHeader->isSectionHidden(index.column());
}

QRect TPylGridView::RangeRect(int r1, int c1, int r2, int c2) const
{
    const qint64 offset = verticalOffset();
    const qint64 top = FRows.Position(r1) - offset;
    const qint64 bottom = FRows.Position(r2) + FRows.Size(r2) - offset;
    const int left = columnViewportPosition(c1);
    const int right = columnViewportPosition(c2) + columnWidth(c2);
    return QRect(QPoint(qMin(left, right), ClampToInt(top)),
                 QPoint(qMax(left, right) - 1, ClampToInt(bottom) - 1));
}

QModelIndex TPylGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    // The grid moves the active cell itself (TPylSpreadDLL::HandleKey); this
    // serves the item view's own few uses.
    const QModelIndex current = currentIndex();
    const int rows = RowCount(), cols = ColumnCount();
    if (!current.isValid() || rows == 0 || cols == 0)
        return model() && rows > 0 && cols > 0 ? model()->index(0, 0) : QModelIndex();
    int r = current.row(), c = current.column();
    switch (cursorAction) {
        case MoveUp:
            --r;
            break;
        case MoveDown:
            ++r;
            break;
        case MoveLeft:
        case MovePrevious:
            --c;
            break;
        case MoveRight:
        case MoveNext:
            ++c;
            break;
        case MoveHome:
            c = 0;
            break;
        case MoveEnd:
            c = cols - 1;
            break;
        case MovePageUp:
            r -= verticalScrollBar()->pageStep();
            break;
        case MovePageDown:
            r += verticalScrollBar()->pageStep();
            break;
    }
    return model()->index(qBound(0, r, rows - 1), qBound(0, c, cols - 1));
}

void TPylGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect r = rect.normalized();
    const QModelIndex tl = indexAt(r.topLeft()), br = indexAt(r.bottomRight());
    if (!selectionModel() || !tl.isValid() || !br.isValid())
        return;
    selectionModel()->select(QItemSelection(tl, br), command);
}

QRegion TPylGridView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect view = viewport()->rect();
    for (const QItemSelectionRange& range : selection)
        if (range.isValid())
            region += RangeRect(range.top(), range.left(), range.bottom(), range.right()) & view;
    return region;
}

void TPylGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles)
{
    if (topLeft == bottomRight) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        // With cell overflow a change can show or hide text in the cells
        // beside it: the row is painted again.
        if (FOwner->AllowCellOverflow() && isVisible() && topLeft.isValid()) {
            const QRect cell = visualRect(topLeft);
            if (!cell.isEmpty())
                viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
        }
        return;
    }
    // A range: only the part in view is repainted (the item view would
    // measure every cell of it). An open editor keeps what was typed.
    if (!isVisible() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QRect rect =
        RangeRect(topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column()) &
        viewport()->rect();
    if (!rect.isEmpty())
        viewport()->update(rect);
}

// ---------------------------------------------------------------- painting

void TPylGridView::paintEvent(QPaintEvent* event)
{
    const int rows = RowCount(), cols = ColumnCount();
    if (!model() || rows == 0 || cols == 0)
        return;
    const QRect area = event->rect();
    int firstVisual = FHeader->visualIndexAt(area.left());
    int lastVisual = FHeader->visualIndexAt(area.right());
    if (firstVisual < 0)
        firstVisual = 0;
    if (lastVisual < 0)
        lastVisual = cols - 1;
    std::vector<TSpreadCellPainter::TColumn> columns;
    for (int v = firstVisual; v <= lastVisual; ++v) {
        const int c = FHeader->logicalIndex(v);
        if (!FHeader->isSectionHidden(c))
            columns.push_back(
                {c + 1, FHeader->sectionViewportPosition(c), FHeader->sectionSize(c)});
    }
    if (columns.empty())
        return;

    QPainter painter(viewport());
    QPalette palette = this->palette();
    palette.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                                 : isActiveWindow() ? QPalette::Active
                                                    : QPalette::Inactive);
    TSpreadCellPainter cells(painter, *FOwner->Model(), palette);
    cells.SetGridLines(FOwner->GridShowHoriz(), FOwner->GridShowVert(), FOwner->GridSolid());
    cells.SetOverflow(FOwner->AllowCellOverflow());
    std::vector<QRect> selected;
    if (const QItemSelectionModel* selection = selectionModel())
        for (const QItemSelectionRange& range : selection->selection())
            selected.emplace_back(QPoint(range.left() + 1, range.top() + 1),
                                  QPoint(range.right() + 1, range.bottom() + 1));
    cells.SetSelection(std::move(selected));
    const QModelIndex current = currentIndex();
    if ((hasFocus() || viewport()->hasFocus()) && current.isValid())
        cells.SetFocusCell(current.column() + 1, current.row() + 1);
    TSpreadCellPainter::TPane pane;
    pane.ColumnX = [this](int col) { return FHeader->sectionViewportPosition(col - 1); };
    pane.ColumnWidth = [this](int col) {
        return FHeader->isSectionHidden(col - 1) ? 0 : FHeader->sectionSize(col - 1);
    };
    pane.FirstCol = FPane == paMain || FPane == paTop ? FOwner->FrozenCols() + 1 : 1;
    pane.Right = viewport()->width();
    if ((FPane == paMain || FPane == paTop) && FOwner->FrozenCols() > 0 && FHeader->offset() == 0) {
        // Not scrolled: the frozen columns sit just left of this pane.
        const TPylGridView* left = FPane == paMain ? FOwner->LeftView() : FOwner->CornerView();
        const int frozen = FOwner->FrozenCols();
        pane.FrozenLast = frozen;
        pane.FrozenWidth = [left](int col) {
            return left->isColumnHidden(col - 1) ? 0 : left->columnWidth(col - 1);
        };
        pane.FrozenX = [width = pane.FrozenWidth, frozen](int col) {
            int x = 0;
            for (int c = col; c <= frozen; ++c)
                x -= width(c);
            return x;
        };
    }

    for (int r = rowAt(qMax(0, area.top())); r >= 0 && r < rows; ++r) {
        if (FRows.IsHidden(r))
            continue;
        const int y = rowViewportPosition(r);
        if (y > area.bottom())
            break;
        cells.PaintRow(r + 1, y, FRows.Size(r), columns, pane);
    }
}

// ---------------------------------------------------------------- selection

void TPylGridView::SelectWhole(Qt::Orientation orientation, int to, Qt::KeyboardModifiers modifiers,
                               bool press)
{
    QAbstractItemModel* m = model();
    QItemSelectionModel* selection = selectionModel();
    const int rows = RowCount(), cols = ColumnCount();
    if (!m || !selection || rows == 0 || cols == 0)
        return;
    const bool rowWise = orientation == Qt::Vertical;
    int& anchor = rowWise ? FRowAnchor : FColumnAnchor;
    if (press && !(modifiers & Qt::ShiftModifier))
        anchor = to;
    const int first = qMin(anchor, to), last = qMax(anchor, to);
    // The active cell moves to the section, in the top row or left column in
    // view.
    const QModelIndex active =
        rowWise ? m->index(to, qMax(0, columnAt(0))) : m->index(qMax(0, rowAt(0)), to);
    const bool add = (modifiers & Qt::ControlModifier) && selectionMode() == ExtendedSelection;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (add)
        command = press ? QItemSelectionModel::Select : QItemSelectionModel::SelectCurrent;
    selection->setCurrentIndex(active, QItemSelectionModel::NoUpdate);
    const QItemSelection block = rowWise
                                     ? QItemSelection(m->index(first, 0), m->index(last, cols - 1))
                                     : QItemSelection(m->index(0, first), m->index(rows - 1, last));
    selection->select(block, command);
}

void TPylGridView::SelectRowsTo(int row, Qt::KeyboardModifiers modifiers, bool press)
{
    SelectWhole(Qt::Vertical, row, modifiers, press);
}

void TPylGridView::SelectColumnsTo(int column, Qt::KeyboardModifiers modifiers, bool press)
{
    SelectWhole(Qt::Horizontal, column, modifiers, press);
}

// ------------------------------------------------------------------- input

bool TPylGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    const bool wanted = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (!wanted || state() == EditingState)
        return QAbstractItemView::edit(index, trigger, event);
    TPylGridView* owning = FOwner->PaneOf(index.column() + 1, index.row() + 1);
    if (owning != this)
        return owning->edit(index, trigger, event);
    if (!FOwner->CanEdit(index.column() + 1, index.row() + 1))
        return false;
    return QAbstractItemView::edit(index, trigger, event);
}

void TPylGridView::keyPressEvent(QKeyEvent* event)
{
    if (FOwner->HandleKey(event))
        return;
    QAbstractItemView::keyPressEvent(event);
}

void TPylGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool left = event->button() == Qt::LeftButton;
    if (index.isValid() && left && (event->modifiers() & Qt::ShiftModifier)) {
        FOwner->ExtendBlockTo(index.column() + 1, index.row() + 1);
        FOwner->BeginDrag(TPylSpreadDLL::dkCells, this);
        return;
    }
    // With Ctrl and several blocks allowed, the drag adds a block to those
    // selected before the press.
    const bool adding = (event->modifiers() & Qt::ControlModifier) && FOwner->AllowMultiBlocks();
    const QItemSelection before =
        adding && selectionModel() ? selectionModel()->selection() : QItemSelection();
    // The item view would scroll back to the pressed cell a moment later,
    // in the middle of a drag; the cell is shown here instead.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    QAbstractItemView::mousePressEvent(event);
    setAutoScroll(autoScrolls);
    if (index.isValid()) {
        FOwner->SetAnchor(index.column() + 1, index.row() + 1);
        if (autoScrolls)
            FOwner->ShowCell(index.column() + 1, index.row() + 1);
        if (left)
            FOwner->BeginDrag(TPylSpreadDLL::dkCells, this, before);
    }
}

void TPylGridView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag selection follows the mouse across the panes.
    if (FOwner->Dragging() && (event->buttons() & Qt::LeftButton)) {
        FOwner->DragTo(event->globalPosition().toPoint(), event->modifiers());
        return;
    }
    QAbstractItemView::mouseMoveEvent(event);
}

void TPylGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FOwner->EndDrag();
    QAbstractItemView::mouseReleaseEvent(event);
}

bool TPylGridView::eventFilter(QObject* object, QEvent* event)
{
    if (object == FHeader->viewport()) {
        if (event->type() == QEvent::MouseMove && FOwner->Dragging()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                FOwner->DragTo(mouse->globalPosition().toPoint(), mouse->modifiers());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            FOwner->EndDrag();
        }
        return false;
    }
    return QAbstractItemView::eventFilter(object, event);
}

void TPylGridView::wheelEvent(QWheelEvent* event)
{
    // The scrolling pane has the scroll bars; the other panes follow it.
    if (FPane != paMain) {
        FOwner->ForwardWheel(event);
        return;
    }
    QAbstractItemView::wheelEvent(event);
}
