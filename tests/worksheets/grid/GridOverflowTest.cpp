#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/grid/TPylSpreadModel.h"
#include "worksheets/grid/TSpreadPrinter.h"

namespace {

const QString kLong = "A text far too wide for one cell of the grid";

// Dark pixels (text; grid lines are light grey) in a rectangle of an image.
int Ink(const QImage& image, const QRect& rect)
{
    int dark = 0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    return dark;
}

std::unique_ptr<TPylSpreadDLL> ShownGrid(bool overflow)
{
    auto grid = std::make_unique<TPylSpreadDLL>();
    grid->Model()->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    grid->SetMaxCols(20);
    grid->SetMaxRows(50);
    grid->SetAllowCellOverflow(overflow);
    grid->resize(640, 400);
    grid->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    return grid;
}

// A cell's rectangle in the grid, less a pixel at the edges (grid lines).
QRect CellRect(const TPylSpreadDLL& grid, int col, int row)
{
    const TPylGridView* pane = grid.PaneOf(col, row);
    const QRect r = pane->visualRect(grid.Model()->index(row - 1, col - 1));
    return QRect(pane->viewport()->mapTo(&grid, r.topLeft()), r.size()).adjusted(1, 1, -2, -2);
}

TEST(GridOverflow, LeftAlignedTextRunsOnOverEmptyCellsOnly)
{
    using TSetup = std::function<void(TPylSpreadDLL&)>;
    struct TCase {
        const char* name;
        bool overflow;
        TSetup setup;
        std::vector<std::pair<int, bool>> inkInRow3;  // column, whether text shows there
    } cases[] = {
        {"ClippedWhenOff",
         false,
         [](TPylSpreadDLL& g) { g.SetText(2, 3, kLong); },
         {{2, true}, {3, false}}},
        {"RunsOnOverEmptyCells",
         true,
         [](TPylSpreadDLL& g) { g.SetText(2, 3, kLong); },
         {{2, true}, {3, true}, {4, true}}},
        {"StopsAtTheNextCellHoldingAValue",
         true,
         [](TPylSpreadDLL& g) {
             g.SetText(2, 3, kLong);
             g.SetText(4, 3, " ");  // a value that shows nothing
         },
         {{2, true}, {3, true}, {4, false}, {5, false}}},
        {"RightAlignedTextIsClipped",
         true,
         [](TPylSpreadDLL& g) {
             g.SetText(2, 3, kLong);
             g.SetAlignment(2, 3, 2, 3, Qt::AlignRight);
         },
         {{1, false}, {2, true}, {3, false}}},
        {"WideNumbersAreClipped",
         true,
         [](TPylSpreadDLL& g) {
             g.SetCellType(2, 3, TSpreadCellType::NumberType(2));
             g.SetText(2, 3, "123456789012345678");
         },
         {{2, true}, {3, false}}},
        {"RunsOnPastTheFrozenEdgeWhileNotScrolled",
         true,
         [](TPylSpreadDLL& g) {
             g.SetFreeze(2, 0);
             g.SetText(2, 3, kLong);
         },
         {{2, true}, {3, true}, {4, true}}},
        {"StopsAtTheNextValuePastTheFrozenEdge",
         true,
         [](TPylSpreadDLL& g) {
             g.SetFreeze(2, 0);
             g.SetText(2, 3, kLong);
             g.SetText(3, 3, " ");
         },
         {{2, true}, {3, false}, {4, false}}},
        {"StopsAtTheFrozenEdgeWhenScrolled",
         true,
         [](TPylSpreadDLL& g) {
             g.SetFreeze(2, 0);
             g.SetText(2, 3, kLong);
             g.SetTopLeftCell(6, 1);
         },
         {{2, true}, {6, false}}},
        {"RunsOnFromACellScrolledOutOfView",
         true,
         [](TPylSpreadDLL& g) {
             g.SetText(2, 3, kLong);
             g.SetTopLeftCell(3, 1);
         },
         {{3, true}, {4, true}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = ShownGrid(c.overflow);
        c.setup(*grid);
        QApplication::processEvents();
        const QImage image = grid->grab().toImage();
        for (const auto& [col, ink] : c.inkInRow3)
            EXPECT_EQ(Ink(image, CellRect(*grid, col, 3)) > 0, ink) << "column " << col;
    }
}

TEST(GridOverflow, GridLinesUnderRunningTextAreLeftOut)
{
    for (const bool overflow : {false, true}) {
        auto grid = ShownGrid(overflow);
        grid->SetText(2, 3, kLong);
        grid->SetText(2, 4, "short");
        QApplication::processEvents();
        const QImage image = grid->grab().toImage();
        // The vertical line at the right edge of B, just below the top of the
        // row (above the text).
        auto lineShown = [&](int row) {
            const QRect b = CellRect(*grid, 2, row);
            return image.pixelColor(b.right() + 2, b.top() + 1) == QColor(192, 192, 192);
        };
        EXPECT_EQ(lineShown(3), !overflow) << overflow;
        EXPECT_TRUE(lineShown(4));  // short text stays in its cell
    }
}

// Records what a widget is asked to paint.
class TPaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(GridOverflow, ChangingACellRepaintsTheRestOfItsRow)
{
    for (const bool overflow : {false, true}) {
        auto grid = ShownGrid(overflow);
        QApplication::processEvents();
        TPaintRecorder recorder;
        QWidget* viewport = grid->MainView()->viewport();
        viewport->installEventFilter(&recorder);
        grid->SetText(2, 3, kLong);
        QApplication::processEvents();
        const QPoint inC3 = viewport->mapFrom(grid.get(), CellRect(*grid, 3, 3).center());
        EXPECT_EQ(recorder.painted.contains(inC3), overflow) << overflow;
        viewport->removeEventFilter(&recorder);
    }
}

TEST(GridOverflow, PrintedCellsFollowTheSameRule)
{
    TPylSpreadDLL grid;
    grid.SetMaxCols(10);
    grid.SetMaxRows(10);
    grid.SetText(2, 1, kLong);
    grid.SetText(2, 2, kLong);
    grid.SetText(4, 2, " ");
    grid.SetText(2, 3, kLong);
    grid.SetAlignment(2, 3, 2, 3, Qt::AlignRight);
    const int w = grid.ColWidthToPixels(grid.ColWidth(1));
    const int h = grid.RowHeightToPixels(grid.RowHeight(1));
    struct TCase {
        const char* name;
        bool overflow;
        int firstCol;                        // the first column on the page
        std::vector<std::vector<bool>> ink;  // per row 1..3, per column from firstCol to 5
    } cases[] = {
        {"Off",
         false,
         1,
         {{false, true, false, false, false},
          {false, true, false, false, false},
          {false, true, false, false, false}}},
        {"On",
         true,
         1,
         {{false, true, true, true, true},
          {false, true, true, false, false},
          {false, true, false, false, false}}},
        {"RunsOnFromThePageBefore",
         true,
         3,
         {{true, true, true}, {true, false, false}, {false, false, false}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSpreadPrinter printing(*grid.Model(), grid.logicalDpiX());
        printing.SetOverflow(c.overflow);
        QImage image(5 * w + 20, 3 * h + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QPoint end = printing.PaintCells(painter, c.firstCol, 5, 1, 3, QPoint(10, 10), true);
        painter.end();
        EXPECT_EQ(end, QPoint(10 + (6 - c.firstCol) * w, 10 + 3 * h));
        for (int r = 0; r < 3; ++r)
            for (size_t i = 0; i < c.ink[size_t(r)].size(); ++i) {
                const QRect cell(10 + int(i) * w + 2, 10 + r * h + 2, w - 4, h - 4);
                EXPECT_EQ(Ink(image, cell) > 0, c.ink[size_t(r)][i])
                    << "row " << r + 1 << " column " << c.firstCol + int(i);
            }
        // Nothing is drawn left of the page's cells.
        EXPECT_EQ(Ink(image, QRect(0, 0, 10, image.height())), 0);
    }
}

}  // namespace
