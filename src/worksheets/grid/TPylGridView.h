#pragma once

#include <QAbstractItemView>
#include <map>

#include "worksheets/grid/TPylRowLayout.h"

class QHeaderView;
class TPylRowHeader;
class TPylSpreadDLL;

// One pane of a TPylSpreadDLL: the frozen corner, the frozen rows, the frozen
// columns or the scrolling cells. All panes share the grid's model, selection
// and delegate; navigation, scrolling and edit checks go through the grid so
// that they work across panes.
//
// Columns are laid out by a QHeaderView (there are at most MaxCols of them);
// rows by a TPylRowLayout and drawn by a TPylRowHeader, so that a pane keeps
// nothing per row and a grid of a million rows costs what one of a hundred
// does. Both scroll by whole rows and columns.
class TPylGridView : public QAbstractItemView {
    Q_OBJECT
public:
    enum TPane { paCorner, paTop, paLeft, paMain };
    TPylGridView(TPylSpreadDLL* owner, TPane pane, QWidget* parent);

    TPane Pane() const { return FPane; }
    TPylSpreadDLL* Owner() const { return FOwner; }
    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

    // --- Headers -----------------------------------------------------------
    QHeaderView* horizontalHeader() const { return FHeader; }
    TPylRowHeader* RowHeader() const { return FRowHeader; }
    // Width of the row header (0: none).
    void SetRowHeaderWidth(int pixels);
    void SetCornerButtonEnabled(bool on);
    // Lays out the headers and scroll ranges again (after header sizes changed).
    void UpdateLayout() { updateGeometries(); }

    // --- Rows (from 0, as in the model) -------------------------------------
    int rowAt(int y) const;
    int rowViewportPosition(int row) const;
    int rowHeight(int row) const { return FRows.Size(row); }
    bool isRowHidden(int row) const { return FRows.IsHidden(row); }
    void setRowHidden(int row, bool hide);
    // The default height and the rows of other heights, in pixels.
    void SetRowHeights(int defaultPixels, const std::map<int, int>& pixels);
    const TPylRowLayout& RowLayout() const { return FRows; }

    // --- Columns -----------------------------------------------------------
    int columnAt(int x) const;
    int columnViewportPosition(int column) const;
    int columnWidth(int column) const;
    bool isColumnHidden(int column) const;
    void setColumnHidden(int column, bool hide);

    // --- Scrolling and editing ---------------------------------------------
    // Scrolls as a table view does, without asking the grid first.
    void ScrollDirect(const QModelIndex& index, ScrollHint hint);
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Opens the editor on the index regardless of the edit triggers.
    bool StartEdit(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

    // --- Called by the headers ---------------------------------------------
    // Selects whole rows or columns from the anchor (set by a press without
    // Shift) to the given one.
    void SelectRowsTo(int row, Qt::KeyboardModifiers modifiers, bool press);
    void SelectColumnsTo(int column, Qt::KeyboardModifiers modifiers, bool press);
    // A row height changed by dragging its edge in the row header.
    void ResizeRowByUser(int row, int pixels);

signals:
    void RowResized(int row, int oldPixels, int newPixels);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int RowCount() const;
    int ColumnCount() const;
    // The viewport rectangle of rows r1 to r2 and columns c1 to c2.
    QRect RangeRect(int r1, int c1, int r2, int c2) const;
    // Scroll ranges from the rows and columns and the viewport size.
    void UpdateScrollRanges();
    // After a change of the layout: header offsets, pixel offsets and a repaint.
    void LayoutChanged();
    void SelectWhole(Qt::Orientation orientation, int to, Qt::KeyboardModifiers modifiers,
                     bool press);

    TPylSpreadDLL* FOwner;
    TPane FPane;
    QHeaderView* FHeader;
    TPylRowHeader* FRowHeader;
    TPylRowLayout FRows;
    int FRowHeaderWidth = 0;
    int FRowAnchor = 0, FColumnAnchor = 0;
    int FLastHOffset = 0, FLastVOffset = 0;
    bool FInGeometries = false;
};
