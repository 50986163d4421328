#pragma once

#include <QWidget>

class TPylGridView;

// The row header of a grid pane, drawn row by row for the rows in view (a
// QHeaderView would keep an item for every row of the model). A press selects
// whole rows, dragging a row's lower edge changes its height. In the frozen
// corner it also shows the corner button above the rows, which selects all.
class TPylRowHeader : public QWidget {
    Q_OBJECT
public:
    explicit TPylRowHeader(TPylGridView* view);

    // Height of the corner button above the rows (0: none).
    void SetInset(int pixels) { FInset = pixels; }
    int Inset() const { return FInset; }
    void SetCornerEnabled(bool on) { FCornerEnabled = on; }
    // The row under a point of the header (-1: none).
    int RowAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The row whose lower edge is under y (-1: none).
    int EdgeAt(int y) const;

    TPylGridView* FView;
    int FInset = 0;
    bool FCornerEnabled = false;
    int FResizeRow = -1, FResizeStartY = 0, FResizeStartSize = 0;
    bool FSelecting = false;
};
