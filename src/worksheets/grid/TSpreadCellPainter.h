#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <functional>
#include <vector>

#include "worksheets/grid/TPylSpreadModel.h"

class QPainter;

// Paints the cells of one grid pane row by row: backgrounds and selection,
// texts, grid lines and borders. Each cell is looked up once and its text laid
// out once. With cell overflow, a left-aligned text wider than its cell runs on
// over the empty cells to its right, up to the first cell holding a value or
// the pane's edge, and the grid lines it crosses are left out; otherwise text
// is clipped at its cell's edges.
class TSpreadCellPainter {
public:
    // A column being painted: grid index, viewport x and width.
    struct TColumn {
        int Col, X, Width;
    };
    // The pane: where any of its columns lies (hidden ones have width 0),
    // its first column and its right edge in the viewport.
    struct TPane {
        std::function<int(int col)> ColumnX, ColumnWidth;
        int FirstCol = 1;
        int Right = 0;
        // Frozen columns left of a scrolling pane that is not scrolled: a
        // text of theirs runs on into the pane. FrozenLast 0: none; FrozenX
        // and FrozenWidth place such a column in the pane's viewport.
        int FrozenLast = 0;
        std::function<int(int col)> FrozenX, FrozenWidth;
    };

    TSpreadCellPainter(QPainter& painter, const TPylSpreadModel& model, const QPalette& palette);

    void SetGridLines(bool horizontal, bool vertical, bool solid);
    void SetOverflow(bool on) { FOverflow = on; }
    // Selected cells (grid indexes) and the cell with the focus frame
    // (col 0: none).
    void SetSelection(std::vector<QRect> ranges) { FSelected = std::move(ranges); }
    void SetFocusCell(int col, int row)
    {
        FFocusCol = col;
        FFocusRow = row;
    }

    // Paints the cells of a row in the given columns (left to right), from y
    // with height h.
    void PaintRow(int row, int y, int h, const std::vector<TColumn>& columns, const TPane& pane);

private:
    bool IsSelected(int col, int row) const;
    // Draws a text laid out in its cell rectangle; clipRight > 0 lets a
    // left-aligned text run on to that x. Returns the right end of the text
    // drawn beyond the cell (0 when it stayed inside).
    int DrawText(const TPylSpreadModel::TCellLook& look, const QRect& cell, int clipRight,
                 bool selected);

    QPainter& FPainter;
    const TPylSpreadModel& FModel;
    QPalette FPalette;
    bool FHoriz = true, FVert = true, FSolid = true, FOverflow = false;
    std::vector<QRect> FSelected;
    int FFocusCol = 0, FFocusRow = 0;
    const QFont* FFont = nullptr;
    std::vector<TPylSpreadModel::TCellLook> FLooks;
    std::vector<int> FCovered;  // per column: right end of text running over it
};
