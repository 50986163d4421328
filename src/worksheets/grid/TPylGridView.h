#pragma once

#include <QTableView>

class TPylSpreadDLL;

// One pane of a TPylSpreadDLL: the frozen corner, the frozen rows, the frozen
// columns or the scrolling cells. All panes share the grid's model, selection
// and delegate; navigation, scrolling and edit checks go through the grid so
// that they work across panes.
class TPylGridView : public QTableView {
    Q_OBJECT
public:
    enum TPane { paCorner, paTop, paLeft, paMain };
    TPylGridView(TPylSpreadDLL* owner, TPane pane, QWidget* parent);

    TPane Pane() const { return FPane; }
    // Scrolls as QTableView does, without asking the grid first.
    void ScrollDirect(const QModelIndex& index, ScrollHint hint);
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Opens the editor on the index regardless of the edit triggers.
    bool StartEdit(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TPylSpreadDLL* FOwner;
    TPane FPane;
};
