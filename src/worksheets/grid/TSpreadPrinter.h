#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <vector>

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
    // Prints and returns the number of pages printed; the job name goes to the
    // printer. 0 when the printer cannot be opened.
    int Print(QPrinter& printer, const QString& jobName, const TSpreadPrintOptions& options,
              const TPrintCallback& callback);

private:
    struct TBand {
        int First, Last;
    };
    std::vector<TBand> Bands(int first, int last, int available, bool columns) const;
    int ColPx(int col) const;
    int RowPx(int row) const;
    void DrawCell(QPainter& painter, const QRect& rect, int col, int row, bool grid) const;

    const TPylSpreadModel& FModel;
    double FScreenDpi;
    double FScale = 1;
    int FCol1 = 1, FRow1 = 1, FCol2 = 0, FRow2 = 0;
};
