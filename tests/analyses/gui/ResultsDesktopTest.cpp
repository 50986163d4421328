/*
 * Drives a desktop round trip through the frame fixture and checks what survives it. It opens a
 * data file, starts three result sheets through the command class, saves the desktop and decodes
 * its header. It then reopens the desktop, compares captions and tab texts against those captured
 * before saving, and saves again.
 */
#include <gtest/gtest.h>

#include "analyses/TResultSheet.h"
#include "analyses/gui/TResultsCommands.h"
#include "analyses/gui/TResultsWin.h"
#include "model/AziConstants.h"
#include "shell/core/DesktopFormat.h"
#include "shell/gui/DesktopTestSupport.h"
#include "worksheets/grid/TPylSpreadDLL.h"

// A desktop saved with a results window of three sheets, the second shown, reopens with the
// same sheets and the second shown, and is written again byte for byte.
TEST(ResultsDesktop, SavedAndReopenedWithEverySheet)
{
    DesktopFixture f;
    TResultsCommands commands(*f.frame);
    const QString data = f.writeData(QStringLiteral("bearings.azi"));
    // The data window opened here and the single results window are the two windows the decoded
    // header later counts.
    f.desktop().OpenDataFile(data, true, false, true);
    const int types[] = {TResultSheet::kStatistics, TResultSheet::kChiSquared,
                         TResultSheet::kCircCirc};
    for (int type : types) {
        // Each StartSheet call adds a sheet to the frame's one results window, so the loop gives
        // three sheets in one window rather than three windows.
        TResultsWin& win = TResultsCommands::StartSheet(*f.frame, type);
        win.WriteText(1, TResultSheet::Caption(type), true);
        win.WriteValue(2, vtAngles, false, 12.5);
    }
    TResultsWin* win = TResultsCommands::ResultsWin(*f.frame);
    ASSERT_NE(win, nullptr);
    win->ShowSheet(1);
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << win->GridOfSheet(i)->TabText();

    const QString first = f.path(QStringLiteral("first.adk"));
    f.desktop().SaveDesktop(first);
    f.expectIdle("saved");
    // Saving the desktop clears the window's modified flag, so the reopened window is expected to
    // be unmodified too.
    EXPECT_FALSE(win->GetModified());
    TDesktopHeader header;
    ASSERT_TRUE(header.Decode(fileBytes(first)));
    EXPECT_TRUE(header.ResultsPresent);
    EXPECT_EQ(header.ResultsSheets, 3);
    EXPECT_EQ(header.WindowCount, 2);

    f.desktop().OpenDesktop(first, false);
    f.expectIdle("reopened");
    // Reopening is expected to produce no error or question, so the scripted messages stay empty.
    EXPECT_TRUE(f.messages.Records().empty());
    // The window is looked up again after reopening instead of reusing the earlier pointer.
    win = TResultsCommands::ResultsWin(*f.frame);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->SheetCount(), 3);
    EXPECT_EQ(win->ActiveSheet(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(win->SheetCaption(i), TResultSheet::Caption(types[i]));
        EXPECT_EQ(win->GridOfSheet(i)->TabText(), texts[i]);
    }
    EXPECT_FALSE(win->GetModified());

    const QString second = f.path(QStringLiteral("second.adk"));
    f.desktop().SaveDesktop(second);
    EXPECT_EQ(fileBytes(second), fileBytes(first));
}
