/*
 * Checks that graph windows survive the desktop file and that the main window's commands reach
 * them. MakeGraphs builds a rose and a scatter plot directly through TGraphicsWin::MakeGraph,
 * without dialogs, and names both pages. The tests save the desktop, reopen it and save it again,
 * comparing each chart through the bytes of its page record from PageBytes and the files whole.
 * They corrupt one chart class name to make loading fail, and they drive Delete Page, Undo, Edit
 * Graph and the pop-up menu from the main window.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>

#include "PylChart/ScatterPlotMaking.h"
#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "analyses/SampleForming.h"
#include "graphs/ChartClasses.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/gui/TGraphCommands.h"
#include "graphs/gui/TGraphicsWin.h"
#include "model/AziConstants.h"
#include "shell/core/DesktopFormat.h"
#include "shell/core/SilentAbort.h"
#include "shell/gui/DesktopTestSupport.h"
#include "stats/TAziBasicStats.h"

namespace {

// A main window with the graph commands and Bearings.azi (copied to the test folder) open.
class GraphDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        commands = std::make_unique<TGraphCommands>(*f.frame);
        const QString data = f.path(QStringLiteral("Bearings.azi"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"), data));
        f.desktop().OpenDataFile(data, true, false, true);
        ASSERT_NE(f.ws().DataSet(), nullptr);
        // The data set is prepared after opening and before any chart is formed from it.
        f.ws().DataSet()->Prepare();
    }
    void TearDown() override { commands.reset(); }

    int VarIndex(const QString& name)
    {
        const TAzi2Dat* data = f.ws().DataSet();
        for (int i = 1; i <= data->GetVarCount(); ++i)
            if (data->GetVariable(i)->Name() == name)
                return i;
        return 0;
    }

    // A rose of the bearings and a scatter plot of bearing against distance.
    TGraphicsWin& MakeGraphs()
    {
        TGraphicsWin& win = TGraphCommands::EnsureWindow(*f.frame);
        const TAzi2Dat& data = *f.ws().DataSet();
        const int bearing = VarIndex(QStringLiteral("Bearing"));
        const int distance = VarIndex(QStringLiteral("Distance (km)"));
        EXPECT_GT(bearing, 0);
        EXPECT_GT(distance, 0);
        // MakeGraph takes a new chart and a callback that fills it in; ComputeFrequencies comes
        // last, after the data and the class width of 20 are set.
        win.MakeGraph(std::make_unique<TAziHistChart>(), [&](TPylBaseChart& c) {
            auto& chart = dynamic_cast<TAziHistChart&>(c);
            ApplyHistogramData(chart, FormHistogramData(data, bearing, QString(), false), vtAngles);
            chart.SetHistType(htRose);
            chart.SetClassWidth(20);
            chart.SetStatsMode(2);
            ApplyCircleLabels(chart, false);
            SetChartStatistics(chart, *MakeSample(data, bearing, QString(), std::nullopt));
            ComputeFrequencies(chart);
        });
        win.MakeGraph(std::make_unique<TAziScatterChart>(), [&](TPylBaseChart& c) {
            MakeScatterPlot(dynamic_cast<TAziScatterChart&>(c), data, bearing, distance);
        });
        // The two captions are set by different calls, and both must come back unchanged after the
        // desktop is reopened.
        win.SetPageCaption(0, QStringLiteral("Rose"));
        win.RenamePageTo(1, QStringLiteral("Bearing & distance"));
        return win;
    }

    DesktopFixture f;
    std::unique_ptr<TGraphCommands> commands;
};

// Serializes one chart through WritePageRecord, so two charts can be compared byte for byte.
QByteArray PageBytes(const TPylBaseChart& chart)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WritePageRecord(out, chart);
    return bytes;
}

}  // namespace

// A desktop with a rose and a scatter plot, the first shown, reopens with both pages, their
// captions, data and the shown page, and is written again byte for byte.
TEST_F(GraphDesktop, SavedReopenedAndWrittenAgainByteForByte)
{
    TGraphicsWin& made = MakeGraphs();
    made.SetActivePage(0);
    const QByteArray rose = PageBytes(*made.ChartAt(0));
    const QByteArray scatter = PageBytes(*made.ChartAt(1));
    // Making graphs marks the window as modified, and saving must clear the flag.
    EXPECT_TRUE(made.GetModified());

    const QString first = f.path(QStringLiteral("first.adk"));
    f.desktop().SaveDesktop(first);
    f.expectIdle("saved");
    EXPECT_FALSE(made.GetModified());
    TDesktopHeader header;
    // The header must say that graphs are present and count both pages.
    ASSERT_TRUE(header.Decode(fileBytes(first)));
    EXPECT_TRUE(header.GraphPresent);
    EXPECT_EQ(header.GraphPages(), 2);

    f.desktop().OpenDesktop(first, false);
    f.expectIdle("reopened");
    EXPECT_TRUE(f.messageTexts().isEmpty()) << f.messageTexts().join('\n').toStdString();
    TGraphicsWin* win = TGraphCommands::GraphWin(*f.frame);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->PageCount(), 2);
    EXPECT_EQ(win->ActivePageIndex(), 0);
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Rose"));
    EXPECT_EQ(win->PageCaption(1), QStringLiteral("Bearing & distance"));
    EXPECT_EQ(PageBytes(*win->ChartAt(0)), rose);
    EXPECT_EQ(PageBytes(*win->ChartAt(1)), scatter);
    EXPECT_TRUE(win->ChartAt(0)->DrawingEnabled());
    EXPECT_FALSE(win->GetModified());

    const QString second = f.path(QStringLiteral("second.adk"));
    f.desktop().SaveDesktop(second);
    // A desktop that was read back writes the same bytes it was read from.
    EXPECT_EQ(fileBytes(second), fileBytes(first));
}

// A graph window without pages writes no record; a page record of an unknown class makes
// the desktop unreadable.
TEST_F(GraphDesktop, EmptyWindowsAndUnknownChartClasses)
{
    TGraphicsWin& win = MakeGraphs();
    const QString good = f.path(QStringLiteral("good.adk"));
    f.desktop().SaveDesktop(good);

    QByteArray bytes = fileBytes(good);
    const QByteArray name("TAziScatterChart");
    // The class name occurs once, so only the scatter page is changed; the new name has the same
    // length, so only the class lookup can fail.
    ASSERT_EQ(bytes.count(name), 1);
    bytes.replace(name, QByteArray("TAziScatterChXrt"));
    const QString bad = f.path(QStringLiteral("bad.adk"));
    writeBytes(bad, bytes);
    f.messages.ClearRecords();
    // The failed load throws SilentAbort, and the only message is the "corrupted" text naming the
    // file.
    EXPECT_THROW(f.desktop().OpenDesktop(bad, false), SilentAbort);
    // The failed record leaves no gauge or status text behind.
    f.expectIdle("unknown chart class");
    EXPECT_TRUE(f.messageTexts().contains(kCorrupted.arg(bad)))
        << f.messageTexts().join('\n').toStdString();

    f.desktop().OpenDesktop(good, false);
    TGraphicsWin* reopened = TGraphCommands::GraphWin(*f.frame);
    ASSERT_NE(reopened, nullptr);
    // The higher page is deleted first, so index 0 still names the other page.
    reopened->DeletePage(1);
    reopened->DeletePage(0);
    const QString empty = f.path(QStringLiteral("empty.adk"));
    f.desktop().SaveDesktop(empty);
    TDesktopHeader header;
    ASSERT_TRUE(header.Decode(fileBytes(empty)));
    // A window with no pages writes no graph record at all.
    EXPECT_FALSE(header.GraphPresent);
    (void)win;
}

// The main window's commands reach the graph window: Delete Page and Undo, Edit Graph (which
// brings the window to the front and opens the graph editor), and the pop-up menu's commands.
TEST_F(GraphDesktop, MainWindowCommandsReachTheGraphWindow)
{
    TGraphicsWin& win = MakeGraphs();
    // The graph window sits in an MDI sub-window, and activating it makes the main window report a
    // graph window as active.
    auto* sub = qobject_cast<QMdiSubWindow*>(win.parentWidget());
    ASSERT_NE(sub, nullptr);
    f.frame->ClientArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    f.frame->UpdateActions();
    EXPECT_EQ(f.frame->ActiveKind(), TWindowKind::GraphWindow);

    // Delete Page and Undo are run from the main window and must change the graph window's page
    // count.
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditDeletePage")));
    EXPECT_EQ(win.PageCount(), 1);
    f.frame->UpdateActions();
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditUndo")));
    EXPECT_EQ(win.PageCount(), 2);

    int edits = 0;
    // The graph editor is replaced by a callback that counts its calls, checks that it got the
    // active chart, and returns an empty apply step.
    TGraphicsWin::SetGraphEditor([&](TGraphicsWin& w, TPylBaseChart& chart, bool fontsFirst) {
        ++edits;
        EXPECT_EQ(&chart, w.ActiveChart());
        EXPECT_FALSE(fontsFirst);
        return TGraphicsWin::TApplyStep();
    });
    // The status window is made active first, so Edit Graph has to bring the graph window to the
    // front itself.
    f.frame->ClientArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(f.ws().StatusWin->parentWidget()));
    QApplication::processEvents();
    f.frame->UpdateActions();
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActGraEdit")));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(f.frame->ClientArea()->activeSubWindow(), sub);

    QStringList popup;
    // The pop-up menu holds exactly these three actions, in this order.
    for (QAction* a : win.PopupMenu()->actions())
        popup << a->objectName();
    EXPECT_EQ(popup, QStringList({"ActFilePrint", "ActEditCopy", "ActGraEdit"}));
}
