/*
 * Tests the results window hosted by the main window. StartSheet creates one results window for
 * the frame and reuses it for later sheets. Frame commands such as delete page and undo act on it,
 * and its desktop class record, pop-up menu, read-only grid keys and busy-time tab clicks are
 * checked. Each test builds a FrameFixture after the base fixture and reinstalls scripted
 * messages. Teardown clears the window's modified flag and then releases the commands before the
 * frame.
 */
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QtTest/QTest>

#include "ResultsWinFixture.h"
#include "analyses/gui/TResultsCommands.h"
#include "shell/gui/GuiTestSupport.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "worksheets/grid/TPylGridView.h"

// The results window inside the main window: sheets started by the analyses, the commands the
// main window routes to it, its desktop class and its reaction to keys.
class ResultsCommandsTest : public ResultsWinTest {
protected:
    void SetUp() override
    {
        ResultsWinTest::SetUp();
        frame = std::make_unique<FrameFixture>();
        // The main window installed its message boxes; the test answers instead.
        SetMessageServices(&messages);
        // Built from the frame, after the recorder is in place.
        commands = std::make_unique<TResultsCommands>(*frame->frame);
    }
    void TearDown() override
    {
        // The window may be absent if no sheet was started or the test closed it.
        if (TResultsWin* win = TResultsCommands::ResultsWin(*frame->frame))
            win->SetModified(false);
        // The commands were built from the frame, so they go first.
        commands.reset();
        frame.reset();
        ResultsWinTest::TearDown();
    }
    TAziFrame& Frame() { return *frame->frame; }

    std::unique_ptr<FrameFixture> frame;
    std::unique_ptr<TResultsCommands> commands;
};

TEST_F(ResultsCommandsTest, AnalysesStartSheetsInTheOneResultsWindow)
{
    EXPECT_EQ(TResultsCommands::ResultsWin(Frame()), nullptr);
    // The first sheet creates the window and makes it the active window.
    TResultsWin& first = TResultsCommands::StartSheet(Frame(), TResultSheet::kStatistics);
    EXPECT_EQ(TResultsCommands::ResultsWin(Frame()), &first);
    EXPECT_EQ(Frame().Workspace().ResultsWin.data(), &first);
    EXPECT_EQ(Frame().ActiveKind(), TWindowKind::ResultsWindow);
    EXPECT_EQ(first.SheetCount(), 1);

    // A later analysis gets the same window, with the new sheet appended and made active at index
    // 1.
    TResultsWin& second = TResultsCommands::StartSheet(Frame(), TResultSheet::kCircLin);
    EXPECT_EQ(&second, &first);
    ASSERT_EQ(first.SheetCount(), 2);
    EXPECT_EQ(first.ActiveSheet(), 1);
    EXPECT_EQ(first.SheetCaption(1), QStringLiteral("Circular-linear correlation"));

    const TDesktopWindowClass* cls = TDesktopWindowClass::Find(TWindowKind::ResultsWindow);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->HasRecord(first));
    EXPECT_EQ(cls->PageCount(first), 2);
    // The pop-up menu offers the main window's print and copy commands.
    ASSERT_EQ(first.PopupMenu()->actions().size(), 2);
    EXPECT_EQ(first.PopupMenu()->actions()[0], Frame().Action(QStringLiteral("ActFilePrint")));
    EXPECT_EQ(first.PopupMenu()->actions()[1], Frame().Action(QStringLiteral("ActEditCopy")));

    // A window closed by the user leaves no reference behind.
    first.SetModified(false);
    first.parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(TResultsCommands::ResultsWin(Frame()), nullptr);
}

TEST_F(ResultsCommandsTest, DeletePageAndUndoRunThroughTheMainWindowCommands)
{
    TResultsWin& win = TResultsCommands::StartSheet(Frame(), TResultSheet::kStatistics);
    win.WriteText(1, QStringLiteral("first"));
    TResultsCommands::StartSheet(Frame(), TResultSheet::kFTest);
    Frame().UpdateActions();
    EXPECT_TRUE(Frame().Action(QStringLiteral("ActEditDeletePage"))->isEnabled());
    EXPECT_TRUE(Frame().Action(QStringLiteral("ActEditSelectAll"))->isEnabled());
    EXPECT_TRUE(Frame().Action(QStringLiteral("ActOptFormat"))->isEnabled());

    // Deleting the active F-test page leaves only Statistics, and Undo names the deletion.
    ASSERT_TRUE(Frame().RunCommand(QStringLiteral("ActEditDeletePage")));
    ASSERT_EQ(win.SheetCount(), 1);
    EXPECT_EQ(win.SheetCaption(0), QStringLiteral("Statistics"));
    Frame().UpdateActions();
    EXPECT_EQ(Frame().Action(QStringLiteral("ActEditUndo"))->text(),
              QStringLiteral("&Undo deleting page"));

    // Deleting the last page empties the window. The copy and delete commands are then disabled,
    // and the desktop class drops its record.
    ASSERT_TRUE(Frame().RunCommand(QStringLiteral("ActEditDeletePage")));
    EXPECT_TRUE(win.IsEmpty());
    Frame().UpdateActions();
    EXPECT_FALSE(Frame().Action(QStringLiteral("ActEditDeletePage"))->isEnabled());
    EXPECT_FALSE(Frame().Action(QStringLiteral("ActEditCopy"))->isEnabled());
    EXPECT_FALSE(TDesktopWindowClass::Find(TWindowKind::ResultsWindow)->HasRecord(win));

    // Two undos restore both pages in order, including the text written in cell (1, 1).
    ASSERT_TRUE(Frame().RunCommand(QStringLiteral("ActEditUndo")));
    ASSERT_TRUE(Frame().RunCommand(QStringLiteral("ActEditUndo")));
    ASSERT_EQ(win.SheetCount(), 2);
    EXPECT_EQ(win.SheetCaption(0), QStringLiteral("Statistics"));
    EXPECT_EQ(win.SheetCaption(1), QStringLiteral("F-test"));
    EXPECT_EQ(win.GridOfSheet(0)->GetText(1, 1), QStringLiteral("first"));
}

TEST_F(ResultsCommandsTest, TypingIsRefusedAndArrowsGrowTheGridOncePerDelay)
{
    TResultsWin& win = TResultsCommands::StartSheet(Frame(), TResultSheet::kStatistics);
    TPylSpreadDLL* grid = win.Grid();
    QApplication::processEvents();

    grid->SetActiveCell(2, 2);
    // Typing is refused with a status message, and the cell stays empty.
    QTest::keyClick(grid->MainView(), Qt::Key_A);
    EXPECT_EQ(StatusCtrls().StatusText(), QStringLiteral("Results are read-only"));
    EXPECT_FALSE(grid->EditMode());
    EXPECT_TRUE(grid->GetText(2, 2).isEmpty());

    const int cols = grid->MaxCols();
    // Right on the last column adds one column and moves into it.
    grid->SetActiveCell(cols, 1);
    QTest::keyClick(grid->MainView(), Qt::Key_Right);
    EXPECT_EQ(grid->MaxCols(), cols + 1);
    int col = 0, row = 0;
    grid->GetActiveCell(col, row);
    EXPECT_EQ(col, cols + 1);
    // Until the delay has run out a further arrow does not grow the grid.
    QTest::keyClick(grid->MainView(), Qt::Key_Right);
    EXPECT_EQ(grid->MaxCols(), cols + 1);

    // After the 150 ms wait the growth delay has run out, so the down arrow grows the rows.
    QTest::qWait(150);
    const int rows = grid->MaxRows();
    grid->SetActiveCell(1, rows);
    QTest::keyClick(grid->MainView(), Qt::Key_Down);
    EXPECT_EQ(grid->MaxRows(), rows + 1);
    grid->GetActiveCell(col, row);
    EXPECT_EQ(row, rows + 1);
}

TEST_F(ResultsCommandsTest, TabsStayWhileAnOperationRuns)
{
    TResultsWin& win = TResultsCommands::StartSheet(Frame(), TResultSheet::kStatistics);
    TResultsCommands::StartSheet(Frame(), TResultSheet::kFTest);
    QApplication::processEvents();
    QTabBar* bar = win.Notebook()->tabBar();
    const QPoint first = bar->tabRect(0).center();

    // While busy, a click on tab 0 leaves sheet 1 active. After SetBusy(false) the same click
    // switches to sheet 0.
    StatusCtrls().SetBusy(true);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_EQ(win.ActiveSheet(), 1);
    StatusCtrls().SetBusy(false);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_EQ(win.ActiveSheet(), 0);
}
