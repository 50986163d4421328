#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "worksheets/grid/GridFixture.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylRowHeader.h"

namespace {

// A grid of 20 columns and 1000 rows with the first column and the first two
// rows frozen, so that it has all four panes.
class GridDragSelect : public GridWidget {
protected:
    void SetUp() override
    {
        GridWidget::SetUp();
        grid.SetMaxCols(20);
        grid.SetMaxRows(1000);
        grid.SetFreeze(1, 2);
        QApplication::processEvents();
    }
    // The centre of a cell in the coordinates of a widget (which it may lie
    // outside of, as a mouse grabbed by that widget reports it).
    QPoint CellCentre(int col, int row, const QWidget* in) const
    {
        const TPylGridView* pane = grid.PaneOf(col, row);
        const QRect r = pane->visualRect(grid.Model()->index(row - 1, col - 1));
        return in->mapFromGlobal(pane->viewport()->mapToGlobal(r.center()));
    }
    std::vector<int> Block() const
    {
        int c1, r1, c2, r2;
        if (!grid.GetSelBlock(0, c1, r1, c2, r2))
            return {};
        return {c1, r1, c2, r2, grid.SelBlockCount()};
    }
    int TopRow() const
    {
        int c, r;
        grid.GetTopLeftCell(c, r);
        return r;
    }
    int LeftCol() const
    {
        int c, r;
        grid.GetTopLeftCell(c, r);
        return c;
    }
};

TEST_F(GridDragSelect, CellDragsMakeOneBlockAcrossPanes)
{
    struct TCase {
        const char* name;
        int fromCol, fromRow, toCol, toRow;
        std::vector<int> block;  // col1, row1, col2, row2, number of blocks
    } cases[] = {
        {"ScrollingToCorner", 3, 5, 1, 1, {1, 1, 3, 5, 1}},
        {"CornerToScrolling", 1, 2, 4, 6, {1, 2, 4, 6, 1}},
        {"FrozenRowsToFrozenColumns", 3, 1, 1, 8, {1, 1, 3, 8, 1}},
        {"FrozenColumnsToFrozenRows", 1, 6, 4, 2, {1, 2, 4, 6, 1}},
        {"WithinTheScrollingPane", 3, 6, 5, 9, {3, 6, 5, 9, 1}},
        {"BackToTheStartCell", 3, 6, 3, 6, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetActiveCell(8, 10);
        QWidget* origin = grid.PaneOf(c.fromCol, c.fromRow)->viewport();
        QTest::mousePress(origin, Qt::LeftButton, {}, CellCentre(c.fromCol, c.fromRow, origin));
        // Through another cell, then to the target.
        QTest::mouseMove(origin, CellCentre(6, 12, origin));
        QTest::mouseMove(origin, CellCentre(c.toCol, c.toRow, origin));
        QTest::mouseRelease(origin, Qt::LeftButton, {}, CellCentre(c.toCol, c.toRow, origin));
        EXPECT_EQ(Block(), c.block);
        int col, row;
        grid.GetActiveCell(col, row);  // the active cell stays where the drag began
        EXPECT_EQ(std::vector<int>({col, row}), std::vector<int>({c.fromCol, c.fromRow}));
    }
}

TEST_F(GridDragSelect, CtrlDragAddsABlockWhenSeveralAreAllowed)
{
    grid.SetAllowMultiBlocks(true);
    grid.SetSelBlock(5, 5, 6, 6);
    QWidget* origin = grid.MainView()->viewport();
    QTest::mousePress(origin, Qt::LeftButton, Qt::ControlModifier, CellCentre(3, 9, origin));
    QTest::mouseMove(origin, CellCentre(1, 11, origin));
    QTest::mouseRelease(origin, Qt::LeftButton, Qt::ControlModifier, CellCentre(1, 11, origin));
    ASSERT_EQ(grid.SelBlockCount(), 2);
    int c1, r1, c2, r2;
    ASSERT_TRUE(grid.GetSelBlock(1, c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({1, 9, 3, 11}));
}

TEST_F(GridDragSelect, DraggingBeyondTheScrollingPaneScrollsOn)
{
    TPylGridView* main = grid.MainView();
    QWidget* origin = main->viewport();
    QTest::mousePress(origin, Qt::LeftButton, {}, CellCentre(3, 5, origin));
    ASSERT_EQ(TopRow(), 3);

    // Below the cells: the grid scrolls down while the mouse stays there, and
    // the block follows the bottom row in view.
    const QPoint below(origin->width() / 2, origin->height() + 15);
    QTest::mouseMove(origin, below);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return TopRow() > 3 + 2 && Block().size() == 5u && Block()[3] > 20; }, 5000));
    const int scrolled = TopRow();
    EXPECT_GT(scrolled, 3 + 2);
    std::vector<int> block = Block();
    ASSERT_EQ(block.size(), 5u);
    EXPECT_EQ(block[3], main->rowAt(origin->height() - 1) + 1);
    EXPECT_GT(block[3], 20);

    // Back inside: the scrolling stops.
    QTest::mouseMove(origin, CellCentre(4, scrolled + 3, origin));
    QTest::qWait(200);
    EXPECT_EQ(TopRow(), scrolled);
    EXPECT_EQ(Block(), std::vector<int>({3, 5, 4, scrolled + 3, 1}));

    // Right of the cells: it scrolls across.
    QTest::mouseMove(origin, QPoint(origin->width() + 15, origin->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return LeftCol() > 2 + 2; }, 5000));
    EXPECT_GT(LeftCol(), 2 + 2);
    block = Block();
    ASSERT_EQ(block.size(), 5u);
    EXPECT_EQ(block[2], main->columnAt(origin->width() - 1) + 1);

    // Up into the frozen rows: no scrolling there, the block reaches row 1.
    const int top = TopRow(), left = LeftCol();
    QTest::mouseMove(origin, CellCentre(left, 1, origin));
    QTest::qWait(200);
    EXPECT_EQ(TopRow(), top);
    EXPECT_EQ(Block(), std::vector<int>({3, 1, left, 5, 1}));

    // Released beyond the edge: nothing scrolls any more.
    QTest::mouseMove(origin, below);
    QTest::mouseRelease(origin, Qt::LeftButton, {}, below);
    const int released = TopRow();
    QTest::qWait(200);
    EXPECT_EQ(TopRow(), released);
    EXPECT_FALSE(grid.Dragging());
}

TEST_F(GridDragSelect, HeaderDragsSelectWholeRowsAndColumnsAcrossPanes)
{
    // Rows: from a frozen row's header down into the scrolling rows' header.
    TPylRowHeader* cornerRows = grid.CornerView()->RowHeader();
    TPylRowHeader* leftRows = grid.LeftView()->RowHeader();
    auto rowHeaderPoint = [&](TPylRowHeader* header, int row, const QWidget* in) {
        const TPylGridView* view = row <= 2 ? grid.CornerView() : grid.LeftView();
        const QPoint p(
            5, header->Inset() + view->rowViewportPosition(row - 1) + view->rowHeight(row - 1) / 2);
        return in->mapFromGlobal(header->mapToGlobal(p));
    };
    QTest::mousePress(cornerRows, Qt::LeftButton, {}, rowHeaderPoint(cornerRows, 2, cornerRows));
    QTest::mouseMove(cornerRows, rowHeaderPoint(leftRows, 7, cornerRows));
    QTest::mouseRelease(cornerRows, Qt::LeftButton, {}, rowHeaderPoint(leftRows, 7, cornerRows));
    EXPECT_EQ(Block(), std::vector<int>({-1, 2, -1, 7, 1}));

    // Columns: from the frozen column's header into the scrolled columns'
    // header, where the columns no longer lie where they would unscrolled.
    grid.SetTopLeftCell(6, 3);
    QApplication::processEvents();
    QHeaderView* cornerCols = grid.CornerView()->horizontalHeader();
    QHeaderView* topCols = grid.TopView()->horizontalHeader();
    auto colHeaderPoint = [&](QHeaderView* header, int col, const QWidget* in) {
        const QPoint p(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2,
                       header->height() / 2);
        return in->mapFromGlobal(header->viewport()->mapToGlobal(p));
    };
    QWidget* origin = cornerCols->viewport();
    QTest::mousePress(origin, Qt::LeftButton, {}, colHeaderPoint(cornerCols, 1, origin));
    QTest::mouseMove(origin, colHeaderPoint(topCols, 7, origin));
    QTest::mouseRelease(origin, Qt::LeftButton, {}, colHeaderPoint(topCols, 7, origin));
    EXPECT_EQ(Block(), std::vector<int>({1, -1, 7, -1, 1}));

    // Dragging a row header below the cells scrolls down too.
    const int before = TopRow();
    QTest::mousePress(leftRows, Qt::LeftButton, {}, rowHeaderPoint(leftRows, before + 1, leftRows));
    const QPoint below(5, leftRows->height() + 15);
    QTest::mouseMove(leftRows, below);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return TopRow() > before && Block().size() == 5u && Block()[3] > before + 10; },
        5000));
    QTest::mouseRelease(leftRows, Qt::LeftButton, {}, below);
    EXPECT_GT(TopRow(), before);
    const std::vector<int> block = Block();
    ASSERT_EQ(block.size(), 5u);
    EXPECT_EQ(block[1], before + 1);
    EXPECT_GT(block[3], before + 10);
}

}  // namespace
