#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <vector>

#include "worksheets/grid/TSpreadCellAttrs.h"
#include "worksheets/grid/TSpreadPrintOptions.h"

class TPylSpreadModel;
class QPrinter;

// Lays the cells of a grid out on pages: the rows run down a column band of
// pages, then the next band; the header row and column repeat on each page.
class TSpreadPrinter {
public:
    // screenDpi converts the grid's pixel sizes to the device.
    TSpreadPrinter(const TPylSpreadModel& model, double screenDpi);

    // The cells to print (grid indexes from 1).
    void SetArea(int col1, int row1, int col2, int row2);
    // Cell overflow as on screen: a left-aligned text wider than its cell runs
    // on over the empty cells to its right, up to the next cell holding a
    // value or the page's edge (and runs on from a cell of the page before).
    void SetOverflow(bool on) { FOverflow = on; }
    // Prints and returns the number of pages printed; the job name goes to the
    // printer. 0 when the printer cannot be opened.
    int Print(QPrinter& printer, const QString& jobName, const TSpreadPrintOptions& options,
              const TPrintCallback& callback);

    // Draws the cells of columns col1 to col2 and rows row1 to row2 (no
    // headers) with their top left corner at origin; returns the bottom right
    // corner. Used for every page; the scale is 1 until a print begins.
    QPoint PaintCells(QPainter& painter, int col1, int col2, int row1, int row2,
                      const QPoint& origin, bool gridLines) const;

private:
    struct TBand {
        int First, Last;
    };
    std::vector<TBand> Bands(int first, int last, int available, bool columns) const;
    int ColPx(int col) const;
    int RowPx(int row) const;
    // A header cell: background, caption and frame.
    void DrawHeaderCell(QPainter& painter, const QRect& rect, int col, int row) const;
    // The text of a cell laid out in its rectangle; a left-aligned text wider
    // than it may run on to clipRight. Returns the right end of the text when
    // it ran on beyond the cell, else 0.
    int DrawCellText(QPainter& painter, const QRect& rect, int col, int row, int clipRight) const;
    void DrawBorder(QPainter& painter, const QRect& rect, const TCellBorder& border) const;

    const TPylSpreadModel& FModel;
    double FScreenDpi;
    double FScale = 1;
    int FCol1 = 1, FRow1 = 1, FCol2 = 0, FRow2 = 0;
    bool FOverflow = false;
};
