#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "model/TAziTempGroup.h"
#include "shell/gui/TStatusWin.h"

namespace {

struct TStatusCase {
    const char* name;
    int variables;
    int cases;
    const char* fileName;
    bool readOnly;
    const char* title;
    const char* subgroupName;  // nullptr: not subgrouped
    const char* line1;
    const char* line2;
};

const TStatusCase kCases[] = {
    {"new data set", 3, 10, "", false, "", nullptr, "Unnamed", "3 variables and 10 cases"},
    {"read only", 1, 4, "/data/bearings.azi", true, "Bearings", nullptr,
     "/data/bearings.azi (read only)", "1 variables and 4 cases"},
    {"subgrouped", 2, 6, "/data/sites.azi", false, "Nests & burrows", "Site", "/data/sites.azi",
     "2 variables and 6 cases, subgrouped by variable \"Site\""},
};

TEST(StatusWin, LabelsDescribeTheDataSet)
{
    for (const TStatusCase& c : kCases) {
        FrameFixture f;
        std::vector<int> types(c.variables, vtAngles);
        if (c.subgroupName)
            types.back() = vtSubgroup;
        auto data = MakeData(types, c.cases);
        data->SetFileName(QString::fromLatin1(c.fileName));
        data->SetReadOnly(c.readOnly);
        data->SetTitle(QString::fromUtf8(c.title));
        if (c.subgroupName) {
            TAziVariable* group = data->GetVariable(c.variables);
            group->SetName(QString::fromLatin1(c.subgroupName));
            for (int i = 1; i <= c.cases; ++i)
                group->SetText(i, i % 2 ? QStringLiteral("A") : QStringLiteral("B"));
            data->SetSubgroupingVar(group);
        }
        f.frame->AttachDataSet(std::move(data), true);
        TStatusWin* win = f.frame->StatusWin();
        ASSERT_NE(win, nullptr) << c.name;
        EXPECT_EQ(win->windowTitle(), QStringLiteral("Currently open file"));
        EXPECT_EQ(win->GroupBox1()->title(), QStringLiteral("Data file"));
        EXPECT_EQ(win->DataFilename()->text(), QString::fromLatin1(c.line1)) << c.name;
        EXPECT_EQ(win->DataRowsCols()->text(), QString::fromLatin1(c.line2)) << c.name;
        // The title shows ampersands as they are.
        EXPECT_EQ(win->DataTitle()->text(), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(win->DataTitle()->textFormat(), Qt::PlainText);
    }
}

TEST(StatusWin, RefreshFollowsChangesAndEmptyWorkspace)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 5), true);
    TStatusWin* win = f.frame->StatusWin();
    TAzi2Dat* data = f.frame->Workspace().DataSet();
    data->AddVariable(vtLinear);
    data->SetTitle(QStringLiteral("Second title"));
    // A save or subgrouping change notifies the main window, which refreshes.
    data->NotifyDataFileChanged(0);
    EXPECT_EQ(win->DataRowsCols()->text(), QStringLiteral("2 variables and 5 cases"));
    EXPECT_EQ(win->DataTitle()->text(), QStringLiteral("Second title"));

    // Without a data set: "None" and two empty lines.
    std::unique_ptr<TAzi2Dat> taken = f.frame->Workspace().TakeDataSet();
    win->Refresh();
    EXPECT_EQ(win->DataFilename()->text(), QStringLiteral("None"));
    EXPECT_TRUE(win->DataRowsCols()->text().isEmpty());
    EXPECT_TRUE(win->DataTitle()->text().isEmpty());
    taken->RemoveObserver(f.frame.get());
}

TEST(StatusWin, ModifiedStateIsTheDataSets)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 5), true);
    TStatusWin* win = f.frame->StatusWin();
    EXPECT_FALSE(win->GetModified());
    win->SetModified(true);
    EXPECT_TRUE(f.frame->Workspace().DataSet()->IsModified());
    EXPECT_EQ(f.frame->StatusView()->ModifiedLine()->text(), QStringLiteral("Modified"));
    win->SetModified(false);
    EXPECT_FALSE(win->GetModified());
    EXPECT_TRUE(f.frame->StatusView()->ModifiedLine()->text().isEmpty());
}

TEST(StatusWin, ResizeStretchesTheGroupBoxAndLabels)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 5), true);
    TStatusWin* win = f.frame->StatusWin();
    EXPECT_EQ(win->height(), win->GroupBox1()->height());
    for (const int width : {406, 600, 250}) {
        win->resize(width, win->height());
        EXPECT_EQ(win->GroupBox1()->width(), width);
        for (QLabel* label : {win->DataFilename(), win->DataRowsCols(), win->DataTitle()})
            EXPECT_EQ(label->width(), width - 2 * label->x()) << width;
    }
}

TEST(StatusWin, ClosingItClosesTheDataFile)
{
    FrameFixture f;
    int closeAlls = 0;
    f.frame->Workspace().CloseAll = [&] {
        ++closeAlls;
        return f.frame->DefaultCloseAll();
    };
    f.frame->AttachDataSet(MakeData({vtAngles}, 5), true);
    f.addWindow(TWindowKind::Notepad);
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(f.frame->StatusWin()->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(closeAlls, 1);
    EXPECT_TRUE(f.frame->ClientArea()->subWindowList().isEmpty());
    EXPECT_EQ(f.frame->Workspace().DataSet(), nullptr);
}

TEST(StatusWin, ClosingWhileBusyAsksAndAborts)
{
    for (const bool yes : {true, false}) {
        FrameFixture f;
        int closeAlls = 0;
        f.frame->Workspace().CloseAll = [&closeAlls] {
            ++closeAlls;
            return false;
        };
        f.frame->AttachDataSet(MakeData({vtAngles}, 5), true);
        TStatusWin* win = f.frame->StatusWin();
        StatusCtrls().SetBusy(true);
        // Closing is disabled while waiting; the close command reaches the
        // window only when enabled again (as after ForceEndWait).
        win->SetCloseEnabled(true);
        BoxAnswerer first(yes ? QMessageBox::Yes : QMessageBox::No);
        QCloseEvent event;
        QApplication::sendEvent(win, &event);
        EXPECT_FALSE(event.isAccepted());
        ASSERT_FALSE(first.texts.isEmpty());
        EXPECT_EQ(first.texts.first(), TStatusWin::ClosingWhileBusyQuestion().replace(
                                           QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Yes leads to the abort question (answered by the same answerer).
        EXPECT_EQ(first.answered, yes ? 2 : 1);
        EXPECT_EQ(StatusCtrls().IsBusy(), !yes);
        QApplication::processEvents();
        EXPECT_EQ(closeAlls, 1);
        StatusCtrls().FinishBusy();
    }
}

}  // namespace
