#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "worksheets/grid/GridFixture.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylRowHeader.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/grid/TPylSpreadModel.h"

namespace {

TEST_F(GridWidget, EditCommitAndEditErrorEvents)
{
    grid.SetCellType(2, 2, TSpreadCellType::IntegerType(1, 53));
    grid.SetEditEnterAction(TPylSpreadDLL::eaDown);
    QSignalSpy changes(&grid, &TPylSpreadDLL::OnChange);
    QSignalSpy errors(&grid, &TPylSpreadDLL::OnEditError);

    struct TCase {
        QString typed;
        int error;  // 0: committed
        QString shown;
    } cases[] = {{"42", 0, "42"}, {"60", eeIntegerRange, "42"}, {"x", eeInvalid, "42"}};
    for (const TCase& c : cases) {
        changes.clear();
        errors.clear();
        grid.SetActiveCell(2, 2);
        TypeIntoActiveCell(c.typed);
        EXPECT_FALSE(grid.EditMode());
        EXPECT_EQ(grid.GetText(2, 2), c.shown) << c.typed.toStdString();
        if (c.error == 0) {
            ASSERT_EQ(changes.size(), 1);
            EXPECT_EQ(changes[0][0].toInt(), 2);
            EXPECT_EQ(changes[0][1].toInt(), 2);
            EXPECT_TRUE(errors.isEmpty());
        } else {
            EXPECT_TRUE(changes.isEmpty());
            ASSERT_EQ(errors.size(), 1) << c.typed.toStdString();
            EXPECT_EQ(errors[0][0].toInt(), 2);        // Col
            EXPECT_EQ(errors[0][1].toInt(), c.error);  // EditError
            EXPECT_EQ(errors[0][2].toInt(), 2);        // Row
        }
        // Enter moved the active cell down.
        int col, row;
        grid.GetActiveCell(col, row);
        EXPECT_EQ(row, 3);
    }
}

TEST_F(GridWidget, EndingEditModeCommitsTheEditedText)
{
    QSignalSpy changes(&grid, &TPylSpreadDLL::OnChange);
    grid.SetActiveCell(3, 4);
    grid.SetEditMode(true);
    ASSERT_TRUE(grid.EditMode());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "hello");
    grid.SetEditMode(false);
    EXPECT_FALSE(grid.EditMode());
    EXPECT_EQ(grid.GetText(3, 4), "hello");
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(GridWidget, LockedCellsRefuseEditing)
{
    grid.SetLock(-1, 5, true);  // the whole of row 5
    QSignalSpy errors(&grid, &TPylSpreadDLL::OnEditError);
    QSignalSpy changes(&grid, &TPylSpreadDLL::OnChange);
    grid.SetActiveCell(3, 5);
    QTest::keyClicks(grid.PaneOf(3, 5), "7");
    EXPECT_FALSE(grid.EditMode());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][1].toInt(), eeLocked);
    EXPECT_TRUE(changes.isEmpty());
    // The program may still write a locked cell, and without protection the
    // user may edit it.
    EXPECT_TRUE(grid.SetText(3, 5, "set"));
    grid.SetProtect(false);
    TypeIntoActiveCell("8");
    EXPECT_EQ(grid.GetText(3, 5), "8");
}

TEST_F(GridWidget, SelectionBlocks)
{
    grid.SetMaxCols(10);
    grid.SetMaxRows(50);
    struct TCase {
        const char* name;
        int c1, r1, c2, r2;      // as set
        int ec1, er1, ec2, er2;  // as read back
    } cases[] = {
        {"Rectangle", 4, 9, 2, 3, 2, 3, 4, 9},
        {"WholeColumns", 2, -1, 3, -1, 2, -1, 3, -1},
        {"WholeRows", -1, 7, -1, 8, -1, 7, -1, 8},
        {"WholeSheet", -1, -1, -1, -1, -1, -1, -1, -1},
    };
    for (const TCase& c : cases) {
        grid.SetSelBlock(c.c1, c.r1, c.c2, c.r2);
        int c1, r1, c2, r2;
        ASSERT_EQ(grid.SelBlockCount(), 1) << c.name;
        ASSERT_TRUE(grid.GetSelBlock(0, c1, r1, c2, r2));
        EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}),
                  std::vector<int>({c.ec1, c.er1, c.ec2, c.er2}))
            << c.name;
    }
    // The active cell alone is no block.
    grid.SetActiveCell(2, 2);
    EXPECT_EQ(grid.SelBlockCount(), 0);
    // A second block only with multiple blocks allowed.
    grid.SetSelBlock(1, 1, 1, 2);
    grid.AddSelBlock(5, 5, 6, 6);
    EXPECT_EQ(grid.SelBlockCount(), 1);
    grid.SetAllowMultiBlocks(true);
    grid.AddSelBlock(8, 8, 9, 9);
    EXPECT_EQ(grid.SelBlockCount(), 2);

    // Clicking a column header selects the whole column; Shift+arrows extend
    // a block from the active cell.
    grid.SetAllowMultiBlocks(false);
    QHeaderView* header = grid.TopView()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, 5));
    int c1, r1, c2, r2;
    ASSERT_TRUE(grid.GetSelBlock(0, c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({3, -1, 3, -1}));
    grid.SetActiveCell(2, 2);
    QTest::keyClick(grid.MainView(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.MainView(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(grid.GetSelBlock(0, c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({2, 2, 3, 3}));
}

TEST_F(GridWidget, ClipboardRoundTripAsTabSeparatedText)
{
    grid.SetCellType(2, -1, TSpreadCellType::NumberType(1));
    const char* cells[2][3] = {{"a", "1.5", "x y"}, {"", "-2.0", "z"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetText(c + 1, r + 1, cells[r][c]);
    grid.SetSelBlock(1, 1, 3, 2);
    grid.ClipboardCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\t1.5\tx y\n\t-2.0\tz\n");

    QSignalSpy changes(&grid, &TPylSpreadDLL::OnChange);
    grid.SetActiveCell(5, 10);
    grid.SetLock(6, 11, true);
    grid.ClipboardPaste();
    EXPECT_EQ(grid.GetText(5, 10), "a");
    EXPECT_EQ(grid.GetText(6, 10), "1.5");
    EXPECT_EQ(grid.GetText(7, 11), "z");
    EXPECT_EQ(grid.GetText(6, 11), "");  // locked cells are not pasted into
    EXPECT_EQ(changes.size(), 4);        // a, 1.5, x y, z

    // Cut copies and clears the unlocked cells of the block.
    grid.SetSelBlock(5, 10, 7, 11);
    grid.SetText(6, 11, "kept");
    grid.ClipboardCut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\t1.5\tx y\n\tkept\tz\n");
    EXPECT_EQ(grid.GetText(5, 10), "");
    EXPECT_EQ(grid.GetText(6, 11), "kept");
    // A whole-column block copies only down to the last used row.
    grid.SetSelBlock(2, -1, 2, -1);
    EXPECT_EQ(grid.SelectionText(), "1.5\n-2.0\n\n\n\n\n\n\n\n\n\n");
}

TEST_F(GridWidget, ExportAsTabAndCommaText)
{
    grid.SetCellType(2, -1, TSpreadCellType::NumberType(2));
    grid.SetText(1, 1, "Mean");
    grid.SetText(2, 1, "12.5");
    grid.SetText(1, 2, "Say \"hi\", then");
    grid.SetText(3, 3, "x");
    EXPECT_EQ(grid.TabText(), "Mean\t12.50\t\nSay \"hi\", then\t\t\n\t\tx\n");
    EXPECT_EQ(grid.CommaText(), "\"Mean\",12.50,\n\"Say \"\"hi\"\", then\",,\n,,\"x\"\n");
    QTemporaryDir dir;
    ASSERT_TRUE(grid.SaveCommaFile(dir.filePath("out.csv")));
    QFile file(dir.filePath("out.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), grid.CommaText());
}

TEST_F(GridWidget, SaveAndLoadRoundTrip)
{
    grid.SetMaxCols(12);
    grid.SetMaxRows(40);
    grid.SetCellType(1, -1, TSpreadCellType::ListType("\tN\tS", 3));
    grid.SetCellType(2, 4, TSpreadCellType::TimeType(true));
    grid.SetText(1, 3, "S");
    grid.SetText(2, 4, "13:14:15");
    grid.SetText(0, 3, "Case 1");
    QFont bold = grid.GridFont();
    bold.setBold(true);
    grid.SetCellFont(2, 4, bold);
    grid.SetColor(-1, 2, Qt::yellow, Qt::blue);
    grid.SetLock(3, 3, true);
    grid.SetColWidth(2, 17.5);
    grid.SetRowHeight(4, 30);
    grid.SetFreeze(1, 2);
    grid.SetGridShowVert(false);

    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.grid");
    ASSERT_TRUE(grid.SaveGrid(path));

    TPylSpreadDLL copy;
    ASSERT_TRUE(copy.LoadGrid(path));
    EXPECT_EQ(copy.MaxCols(), 12);
    EXPECT_EQ(copy.MaxRows(), 40);
    EXPECT_EQ(copy.GetText(1, 3), "S");
    EXPECT_EQ(copy.GetValue(1, 3), "2");
    EXPECT_EQ(copy.GetText(2, 4), "13:14:15");
    EXPECT_EQ(copy.GetText(0, 3), "Case 1");
    EXPECT_TRUE(copy.CellFont(2, 4).bold());
    QColor back, fore;
    copy.GetColor(5, 2, back, fore);
    EXPECT_EQ(back, QColor(Qt::yellow));
    EXPECT_EQ(fore, QColor(Qt::blue));
    EXPECT_TRUE(copy.IsLocked(3, 3));
    EXPECT_FALSE(copy.IsLocked(3, 4));
    EXPECT_DOUBLE_EQ(copy.ColWidth(2), 17.5);
    EXPECT_DOUBLE_EQ(copy.RowHeight(4), 30);
    EXPECT_EQ(copy.FrozenCols(), 1);
    EXPECT_EQ(copy.FrozenRows(), 2);
    EXPECT_FALSE(copy.GridShowVert());
    // Formats set later keep winning after the load.
    copy.SetColor(5, 2, Qt::red, QColor());
    copy.GetColor(5, 2, back, fore);
    EXPECT_EQ(back, QColor(Qt::red));
    EXPECT_EQ(copy.SaveToBytes().size(), copy.SaveToBytes().size());

    // Bytes that are not a saved grid are refused and change nothing.
    QByteArray bytes = grid.SaveToBytes();
    EXPECT_FALSE(copy.LoadFromBytes(bytes.left(bytes.size() / 2)));
    EXPECT_FALSE(copy.LoadFromBytes("not a grid"));
    EXPECT_EQ(copy.GetText(1, 3), "S");
}

TEST_F(GridWidget, NestedRedrawSuspension)
{
    QSignalSpy changed(grid.Model(), &QAbstractItemModel::dataChanged);
    grid.SuspendRedraw();
    grid.SuspendRedraw();
    grid.SetText(1, 1, "a");
    grid.ResumeRedraw();
    EXPECT_FALSE(grid.ReDraw());
    EXPECT_FALSE(grid.MainView()->updatesEnabled());
    EXPECT_TRUE(changed.isEmpty());
    grid.ResumeRedraw();
    EXPECT_TRUE(grid.ReDraw());
    EXPECT_TRUE(grid.MainView()->updatesEnabled());
    EXPECT_FALSE(changed.isEmpty());
    grid.ResumeRedraw();  // an unmatched resume does not count below zero
    EXPECT_EQ(grid.RedrawSuspensions(), 0);
    grid.SuspendRedraw();
    EXPECT_FALSE(grid.ReDraw());
    grid.ResumeRedraw();
}

TEST_F(GridWidget, FrozenRowsStayInPlaceWhenScrolling)
{
    grid.SetMaxRows(10000);
    grid.SetFreeze(1, 2);
    grid.SetColor(-1, 1, -1, 2, Qt::red, QColor());
    grid.SetColor(1, -1, 1, -1, Qt::green, QColor());  // the frozen column
    grid.SetText(2, 1, "Type");
    const QRect topBefore = grid.TopView()->geometry();
    grid.SetTopLeftCell(4, 5000);
    QApplication::processEvents();

    int c, r;
    grid.GetTopLeftCell(c, r);
    EXPECT_EQ(r, 5000);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(grid.TopView()->geometry(), topBefore);
    EXPECT_EQ(grid.TopView()->rowAt(1), 0);  // still grid row 1 at the top
    EXPECT_EQ(grid.MainView()->rowAt(1), 4999);
    // The frozen rows are red on screen above the scrolled cells, and the
    // frozen column is green beside them.
    const QImage image = grid.grab().toImage();
    const QPoint inFrozenRow = grid.TopView()->viewport()->mapTo(
        &grid, grid.TopView()->visualRect(grid.Model()->index(1, 5)).center());
    EXPECT_EQ(image.pixelColor(inFrozenRow), QColor(Qt::red));
    const QPoint inFrozenCol = grid.LeftView()->viewport()->mapTo(
        &grid, grid.LeftView()->visualRect(grid.Model()->index(5001, 0)).center());
    EXPECT_EQ(image.pixelColor(inFrozenCol), QColor(Qt::green));
    // The scrolled column of the frozen rows follows the scrolling pane.
    EXPECT_EQ(grid.TopView()->columnAt(0), 3);
}

TEST_F(GridWidget, VirtualModeOverAMillionRowsAsksOnlyForVisibleRows)
{
    struct TQuery {
        int row, needed;
    };
    std::vector<TQuery> queries;
    QObject::connect(&grid, &TPylSpreadDLL::OnQueryData,
                     [&](int row, bool, bool, int, int& loaded, int needed) {
                         queries.push_back({row, needed});
                         for (int r = row; r < row + needed; ++r)
                             grid.SetText(1, r, QString("R%1").arg(r));
                         loaded = needed;
                     });
    grid.SetFreeze(0, 2);
    grid.SetVirtualMaxRows(1000000);
    grid.SetVirtualMode(true);
    ASSERT_EQ(grid.GridRows(), 1000000);
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.front().row, 1);  // the frozen rows first

    queries.clear();
    grid.SetActiveCell(1, 1000000);
    const int visible = grid.VisibleRows();
    ASSERT_GT(visible, 5);
    int asked = 0;
    for (const TQuery& q : queries)
        asked += q.needed;
    // One partly shown row besides the fully visible ones.
    EXPECT_GE(asked, visible);
    EXPECT_LE(asked, visible + 1);
    EXPECT_EQ(queries.back().row + queries.back().needed - 1, 1000000);
    EXPECT_EQ(grid.GetText(1, 1000000), "R1000000");
    EXPECT_EQ(grid.GetText(1, 1), "R1");  // frozen rows stay loaded
    // Rows that left the view are forgotten: memory follows the view.
    EXPECT_FALSE(grid.IsRowLoaded(10));
    EXPECT_EQ(grid.GetText(1, 10), "");
    EXPECT_LE(grid.LoadedRowCount(), visible + 3);
    EXPECT_LE(grid.Model()->Rows().size(), static_cast<size_t>(visible + 3));

    // Scrolling back asks again; a refresh asks for every row in view.
    queries.clear();
    grid.SetTopLeftCell(1, 3);
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.front().row, 3);
    queries.clear();
    grid.VirtualRefresh();
    asked = 0;
    for (const TQuery& q : queries)
        asked += q.needed;
    EXPECT_GE(asked, visible + 2);
}

// What the grid keeps after scrolling a virtual grid from top to bottom, with
// frozen rows, rows of their own heights and a whole-column block selected.
struct TBookkeeping {
    int maxHeaderSections = 0;    // largest section count of any QHeaderView
    std::vector<int> rowEntries;  // rows each pane stores (corner, top, left, main)
    size_t modelRows = 0;         // rows the model holds contents for
    int loadedRows = 0;           // rows answered by OnQueryData and kept
    bool operator==(const TBookkeeping&) const = default;
};

TBookkeeping ScrollVirtualGrid(int rows)
{
    TPylSpreadDLL grid;
    grid.SetMaxCols(10);
    grid.resize(640, 400);
    QObject::connect(&grid, &TPylSpreadDLL::OnQueryData,
                     [&](int row, bool, bool, int, int& loaded, int needed) {
                         for (int r = row; r < row + needed; ++r)
                             grid.SetText(2, r, QString::number(r));
                         loaded = needed;
                     });
    grid.SetFreeze(1, 2);
    grid.SetVirtualMaxRows(rows);
    grid.SetVirtualMode(true);
    grid.SetRowHeight(5, 30);
    grid.SetRowHeight(rows - 3, 40);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (int step = 0; step <= 20; ++step) {
        grid.SetTopLeftCell(3, 1 + step * ((rows - 1) / 20));
        grid.grab();  // paints every pane and header
    }
    grid.SetSelBlock(2, -1, 2, -1);
    grid.SetActiveCell(2, rows);
    grid.grab();
    EXPECT_EQ(grid.GetText(2, rows), QString::number(rows));

    TBookkeeping kept;
    for (const QHeaderView* header : grid.findChildren<QHeaderView*>()) {
        EXPECT_EQ(header->orientation(), Qt::Horizontal);
        kept.maxHeaderSections = qMax(kept.maxHeaderSections, header->count());
    }
    for (const TPylGridView* pane :
         {grid.CornerView(), grid.TopView(), grid.LeftView(), grid.MainView()})
        kept.rowEntries.push_back(pane->RowLayout().EntryCount());
    kept.modelRows = grid.Model()->Rows().size();
    kept.loadedRows = grid.LoadedRowCount();
    return kept;
}

TEST(GridMemory, VirtualGridKeepsTheSameBookkeepingForAHundredTimesTheRows)
{
    const TBookkeeping small = ScrollVirtualGrid(10000);
    const TBookkeeping large = ScrollVirtualGrid(1000000);
    EXPECT_EQ(large.maxHeaderSections, 10);  // column headers only
    // Every pane stores the two rows of their own heights; the lower panes
    // also the two frozen rows they hide.
    EXPECT_EQ(large.rowEntries, std::vector<int>({2, 2, 4, 4}));
    EXPECT_GT(large.loadedRows, 2);
    EXPECT_LE(large.modelRows, size_t(large.loadedRows));
    EXPECT_TRUE(large == small) << "sections " << small.maxHeaderSections << " / "
                                << large.maxHeaderSections << ", model rows " << small.modelRows
                                << " / " << large.modelRows << ", loaded rows " << small.loadedRows
                                << " / " << large.loadedRows;
}

TEST_F(GridWidget, RowHeaderSelectsRowsResizesThemAndSelectsAllFromTheCorner)
{
    grid.SetMaxRows(1000000);
    TPylGridView* left = grid.LeftView();
    TPylRowHeader* header = left->RowHeader();
    ASSERT_TRUE(header->isVisible());
    auto middleOf = [&](int row) {  // row from 1
        return QPoint(
            5, header->Inset() + left->rowViewportPosition(row - 1) + left->rowHeight(row - 1) / 2);
    };
    int c1, r1, c2, r2;
    QTest::mouseClick(header, Qt::LeftButton, {}, middleOf(3));
    ASSERT_TRUE(grid.GetSelBlock(0, c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({-1, 3, -1, 3}));
    QTest::mouseClick(header, Qt::LeftButton, Qt::ShiftModifier, middleOf(5));
    ASSERT_TRUE(grid.GetSelBlock(0, c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({-1, 3, -1, 5}));

    // Dragging the lower edge of row 2 down by 10 pixels.
    QSignalSpy heights(&grid, &TPylSpreadDLL::OnRowHeightChange);
    const int before = left->rowHeight(1);
    const int edge = header->Inset() + left->rowViewportPosition(1) + before - 1;
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(5, edge));
    QTest::mouseMove(header, QPoint(5, edge + 10));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(5, edge + 10));
    ASSERT_FALSE(heights.isEmpty());
    EXPECT_EQ(heights.last()[0].toInt(), 2);
    EXPECT_EQ(grid.RowHeightToPixels(grid.RowHeight(2)), before + 10);
    EXPECT_EQ(grid.MainView()->rowHeight(1), before + 10);  // every pane follows
    EXPECT_EQ(grid.MainView()->RowLayout().EntryCount(), 1);

    // The corner button above the row numbers selects the whole sheet.
    TPylRowHeader* corner = grid.CornerView()->RowHeader();
    ASSERT_GT(corner->Inset(), 0);
    QTest::mouseClick(corner, Qt::LeftButton, {}, QPoint(5, corner->Inset() / 2));
    ASSERT_TRUE(grid.GetSelBlock(0, c1, r1, c2, r2));
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({-1, -1, -1, -1}));
}

TEST_F(GridWidget, PrintsPagesWithHeaderCallback)
{
    grid.SetMaxRows(300);
    for (int r = 1; r <= 150; ++r)
        grid.SetText(1, r, QString::number(r));
    QTemporaryDir dir;
    auto printToPdf = [&](const TSpreadPrintOptions& options, std::vector<int>& pages) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("grid.pdf"));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        pages.clear();
        const int printed = grid.Print(
            printer, "Test job", options,
            [&](TPrintCallbackKind kind, QPainter& painter, const QRect& area, int page) {
                const int line = painter.fontMetrics().height();
                switch (kind) {
                    case TPrintCallbackKind::HeaderHeight:
                        return 3 * line;
                    case TPrintCallbackKind::FooterHeight:
                        return 2 * line;
                    case TPrintCallbackKind::DrawHeader:
                        painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, "Header");
                        pages.push_back(page);
                        return 0;
                    case TPrintCallbackKind::DrawFooter:
                        painter.drawText(area, Qt::AlignHCenter, QString::number(page));
                        return 0;
                }
                return 0;
            });
        QFile pdf(dir.filePath("grid.pdf"));
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        const int pdfPages =
            int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
        EXPECT_EQ(pdfPages, printed);
        return printed;
    };
    std::vector<int> pages;
    TSpreadPrintOptions all;
    // 150 rows of 20 pixels do not fit on one letter page between the margins.
    const int total = printToPdf(all, pages);
    EXPECT_GE(total, 2);
    std::vector<int> expected(static_cast<size_t>(total));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(pages, expected);

    TSpreadPrintOptions range;
    range.Range = TSpreadPrintOptions::prPages;
    range.FromPage = range.ToPage = 2;
    EXPECT_EQ(printToPdf(range, pages), 1);
    EXPECT_EQ(pages, std::vector<int>{2});

    TSpreadPrintOptions selection;
    selection.Range = TSpreadPrintOptions::prSelection;
    grid.SetSelBlock(1, 1, 1, 10);
    EXPECT_EQ(printToPdf(selection, pages), 1);
}

}  // namespace
