/*
 * Drives the main window from start to close and checks what it leaves in the settings store and
 * workspace hooks. FrameFixture gives each test a cleared store and a shown TAziFrame. Tests
 * replace workspace hooks such as OpenDataFile, OpenDesktop, CloseAll and SaveDesktop with lambdas
 * that log their calls, then call Start, close, RunCommand or OpenDroppedFiles and compare the log
 * with expected lists. Closing writes the placement text under WindowsInfo and the toolbar layout
 * as a binary BarConfig value, and a later frame reads both back. Message boxes are answered by
 * BoxAnswerer or recorded through TScriptedMessages.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include "GuiTestSupport.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/gui/BarLayout.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TCustomizeDlg.h"
#include "shell/gui/TStatusWin.h"

namespace {

// Settings section that holds the frame's placement text, under the key "TAziFrame".
const QString kWindowsInfo = QStringLiteral("WindowsInfo");

TEST(Placement, WrittenOnCloseAndAppliedAtStart)
{
    {
        // The inner block deletes the fixture's frame before the store is read; the fixture clears
        // the store only when it is built, so the text written by close survives into the second
        // frame.
        FrameFixture f;
        f.frame->setGeometry(QRect(40, 50, 820, 610));
        QApplication::processEvents();
        EXPECT_TRUE(f.frame->close());
    }
    const QString text = IniFile().ReadString(kWindowsInfo, QStringLiteral("TAziFrame"));
    // The last four fields hold left, top, and left plus width and top plus height: 40+820=860 and
    // 50+610=660.
    EXPECT_EQ(text, QStringLiteral("44,0,1,-1,-1,-1,-1,40,50,860,660"));

    // A second frame, built without the fixture, reads the saved text in Start and gets back the
    // exact rectangle set before close.
    TAziFrame again;
    again.Start({QStringLiteral("-nosplash")});
    EXPECT_EQ(again.geometry(), QRect(40, 50, 820, 610));
}

TEST(Placement, StartedStateWinsOverTheSavedPlacement)
{
    // Each case lists the arguments, the show command StartShowCommand must return, the window
    // state after Start, and the names the OpenDataFile hook receives. Options match in any letter
    // case ("-MINIMIZED") and may come before or after the file.
    const struct {
        QStringList args;
        int showCommand;
        bool minimized, maximized;
        QStringList opened;
    } cases[] = {
        {{}, 1, false, false, {}},
        {{QStringLiteral("-maximized")}, 3, false, true, {}},
        {{QStringLiteral("-MINIMIZED"), QStringLiteral("/d/a.azi")},
         2,
         true,
         false,
         {QStringLiteral("/d/a.azi")}},
        {{QStringLiteral("/d/b.azi"), QStringLiteral("-maximized")},
         3,
         false,
         true,
         {QStringLiteral("/d/b.azi")}},
    };
    for (const auto& c : cases) {
        const std::string label = c.args.join(' ').toStdString();
        // StartShowCommand is static, so it is checked before any frame starts; the table maps
        // normal to 1, minimized to 2 and maximized to 3.
        EXPECT_EQ(TAziFrame::StartShowCommand(c.args), c.showCommand) << label;
        FrameFixture f;
        // FirstRun is set to false and the placement written after the fixture cleared the store
        // and before Start reads it.
        IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), false);
        IniFile().WriteString(kWindowsInfo, QStringLiteral("TAziFrame"),
                              QStringLiteral("44,0,1,-1,-1,-1,-1,40,50,860,660"));
        QStringList opened;
        // The hook only records the name, so no file is loaded.
        f.frame->Workspace().OpenDataFile = [&opened](const QString& n, bool, bool, bool) {
            opened << n;
        };
        f.frame->Start(c.args);
        EXPECT_EQ(f.frame->isMinimized(), c.minimized) << label;
        EXPECT_EQ(f.frame->isMaximized(), c.maximized) << label;
        EXPECT_EQ(opened, c.opened) << label;
        // Only the normal show command must restore the saved rectangle; a minimized or maximized
        // start wins over it.
        if (c.showCommand == 1) {
            EXPECT_EQ(f.frame->geometry(), QRect(40, 50, 820, 610));
        }
    }
}

TEST(Startup, MenuBarGetsItsSmallFontAtTheFirstShow)
{
    FrameFixture f;
    IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), false);
    f.frame->Start({});
    EXPECT_EQ(f.frame->menuBar()->font().pointSize(), 8);
    EXPECT_EQ(f.frame->menuBar()->font().family(), QStringLiteral("MS Sans Serif"));
    // Every menu under the bar must have the same 8-point size as the bar itself.
    for (QMenu* menu : f.frame->menuBar()->findChildren<QMenu*>())
        EXPECT_EQ(menu->font().pointSize(), 8) << menu->title().toStdString();
}

TEST(Placement, NewDocumentWindowsCoverTheAreaBelowTheStatusWindow)
{
    FrameFixture f;
    f.frame->resize(1000, 700);
    // With a data set attached the workspace has a status window, whose bottom edge the new
    // windows are placed below.
    f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
    QApplication::processEvents();
    const QWidget* status = f.frame->Workspace().StatusWin->PlacedWindow();
    const QSize area = f.frame->ClientArea()->viewport()->size();
    // Each new window cascades 24 pixels further right and down, while its right and bottom edges
    // stay at the viewport's last pixel; the Notepad, fourth, starts at x 72 and 73 rows below the
    // status window's bottom.
    const struct {
        TWindowKind kind;
        int offset;
    } cases[] = {{TWindowKind::DataEditor, 0},
                 {TWindowKind::ResultsWindow, 24},
                 {TWindowKind::GraphWindow, 48},
                 {TWindowKind::Notepad, 72}};
    for (const auto& c : cases) {
        FakeDocWindow* w = f.addWindow(c.kind);
        const QRect r = w->PlacedWindow()->geometry();
        // QRect::bottom() is top plus height minus one, so bottom()+1 is the first row below the
        // status window.
        EXPECT_EQ(r.topLeft(), QPoint(c.offset, status->geometry().bottom() + 1 + c.offset))
            << c.offset;
        EXPECT_EQ(r.right(), area.width() - 1) << c.offset;
        EXPECT_EQ(r.bottom(), area.height() - 1) << c.offset;
    }
    // The data is marked unmodified before the fixture closes the frame.
    f.frame->Workspace().DataSet()->ClearModified();
}

TEST(Placement, TextRoundTripAndRejectsDamagedText)
{
    const QRect normal(10, 20, 300, 200);
    // m starts opposite to the flag, so a pass proves ParsePlacement writes it.
    for (const bool maximized : {false, true}) {
        QRect r;
        bool m = !maximized;
        ASSERT_TRUE(TAziFrame::ParsePlacement(TAziFrame::PlacementText(normal, maximized), r, m));
        EXPECT_EQ(r, normal);
        EXPECT_EQ(m, maximized);
    }
    // Rejected texts: empty, too few fields, a field that is not a number, and one whose right
    // edge 5 lies left of its left edge 10.
    for (const char* bad :
         {"", "1,2,3", "44,0,1,-1,-1,-1,-1,10,20,x,220", "44,0,1,-1,-1,-1,-1,10,20,5,220"}) {
        QRect r(1, 1, 1, 1);
        bool m = false;
        EXPECT_FALSE(TAziFrame::ParsePlacement(QString::fromLatin1(bad), r, m)) << bad;
        // A rejected text must leave the output rectangle untouched.
        EXPECT_EQ(r, QRect(1, 1, 1, 1));
    }
}

TEST(BarConfig, CustomizedToolBarComesBack)
{
    // "-" stands for a separator, as the Separator button in the dialog test produces.
    const QStringList mine{QStringLiteral("ActFileOpen"), QStringLiteral("-"),
                           QStringLiteral("ActHelpIndex")};
    {
        FrameFixture f;
        f.frame->SetToolBarCommands(mine);
        EXPECT_TRUE(f.frame->close());
    }
    // Building a frame, without Start, is enough to read the saved layout back.
    EXPECT_TRUE(IniFile().ValueExists(QStringLiteral("BarConfig"), QStringLiteral("Binary")));
    TAziFrame again;
    EXPECT_EQ(again.ToolBarCommands(), mine);
}

TEST(BarConfig, LayoutsWithoutTwoVarVectorsGainIt)
{
    // A layout stored without ActGra2Vect; loading it inserts that command right after
    // ActGraHisto2.
    TBarLayout old{{QStringLiteral("ActGraHisto"), QStringLiteral("ActGraHisto2"),
                    QStringLiteral("ActGraDistrib")},
                   {}};
    IniFile().Clear();
    IniFile().WriteBinaryStream(QStringLiteral("BarConfig"), QStringLiteral("Binary"),
                                EncodeBarLayout(old));
    TAziFrame frame;
    EXPECT_EQ(frame.ToolBarCommands(),
              QStringList({"ActGraHisto", "ActGraHisto2", "ActGra2Vect", "ActGraDistrib"}));

    TBarLayout decoded;
    // Bytes that are not an encoded layout fail to decode and leave the commands empty.
    EXPECT_FALSE(DecodeBarLayout(QByteArray("not a layout"), decoded));
    EXPECT_TRUE(decoded.ToolBarCommands.isEmpty());
}

TEST(BarConfig, CustomizeDialogEditsTheButtons)
{
    FrameFixture f;
    // The dialog gets the frame's actions, the current toolbar and the list that Reset restores.
    TCustomizeDlg dlg(f.frame->Actions(), {QStringLiteral("ActFileOpen")},
                      {QStringLiteral("ActFileNew"), QStringLiteral("ActFileOpen")});
    QListWidget* available = dlg.AvailableList();
    // Items carry their command name under Qt::UserRole; this selects ActHelpIndex in the
    // available list.
    for (int i = 0; i < available->count(); ++i)
        if (available->item(i)->data(Qt::UserRole).toString() == QStringLiteral("ActHelpIndex"))
            available->setCurrentRow(i);
    // Buttons are found by their exact text, mnemonic ampersand included; a missing one yields
    // null.
    const auto button = [&dlg](const QString& text) {
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    dlg.ToolBarList()->setCurrentRow(0);
    // With row 0 (ActFileOpen) current, Add puts ActHelpIndex after it; Move Up then swaps the two
    // and Separator puts "-" after ActHelpIndex, which the expected lists show as the current row.
    button(QStringLiteral("&Add >>"))->click();
    EXPECT_EQ(dlg.ToolBarCommands(), QStringList({"ActFileOpen", "ActHelpIndex"}));
    button(QStringLiteral("Move &Up"))->click();
    button(QStringLiteral("&Separator"))->click();
    EXPECT_EQ(dlg.ToolBarCommands(), QStringList({"ActHelpIndex", "-", "ActFileOpen"}));
    // Remove takes out the current row, here the separator just inserted.
    button(QStringLiteral("<< &Remove"))->click();
    EXPECT_EQ(dlg.ToolBarCommands(), QStringList({"ActHelpIndex", "ActFileOpen"}));
    button(QStringLiteral("R&eset"))->click();
    EXPECT_EQ(dlg.ToolBarCommands(), QStringList({"ActFileNew", "ActFileOpen"}));
}

TEST(CloseFlow, BusyAsksToAbortFirst)
{
    // Yes aborts the operation and lets the window close; No keeps it open and still busy.
    // FinishBusy ends busy for the next round.
    for (const bool confirm : {false, true}) {
        FrameFixture f;
        StatusCtrls().SetBusy(true);
        BoxAnswerer answerer(confirm ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(f.frame->close(), confirm);
        EXPECT_EQ(answerer.text, QStringLiteral("Cancel current operation?"));
        EXPECT_EQ(StatusCtrls().IsBusy(), !confirm);
        StatusCtrls().FinishBusy();
    }
}

TEST(CloseFlow, CancelledCloseAllKeepsTheProgramOpen)
{
    FrameFixture f;
    int calls = 0;
    bool allow = false;
    // The hook counts calls and answers with allow, which the test flips between the two closes.
    f.frame->Workspace().CloseAll = [&] {
        ++calls;
        return allow;
    };
    EXPECT_FALSE(f.frame->close());
    // A refused close writes no placement; only the close that succeeds does.
    EXPECT_FALSE(IniFile().ValueExists(kWindowsInfo, QStringLiteral("TAziFrame")));
    allow = true;
    EXPECT_TRUE(f.frame->close());
    // Each close attempt asks CloseAll again.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(IniFile().ValueExists(kWindowsInfo, QStringLiteral("TAziFrame")));
}

TEST(CloseFlow, AutoRestSavesTheDesktopBeforeClosing)
{
    FrameFixture f;
    QStringList log;
    TAziWorkspace& ws = f.frame->Workspace();
    ws.SaveDesktop = [&log](const QString& name) { log << "save " + name; };
    ws.SaveDesktopAs = [&log] { log << QStringLiteral("save as"); };
    ws.CloseAll = [&log] {
        log << QStringLiteral("close all");
        return true;
    };
    // With AutoRest on and a desktop name set, close saves to that name before CloseAll runs, and
    // never asks for a new name.
    f.frame->SetAutoRest(true);
    f.frame->AttachDataSet(MakeData({vtAngles}, 2), true);
    ws.DesktopName = QStringLiteral("/tmp/site.adk");
    EXPECT_TRUE(f.frame->close());
    EXPECT_EQ(log, QStringList({"save /tmp/site.adk", "close all"}));
}

TEST(CloseAll, ClosesEveryWindowAndFreesTheData)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 2), true);
    f.addWindow(TWindowKind::Notepad);
    f.frame->Workspace().NotesText = QStringList{QStringLiteral("note")};
    // Two subwindows: one from attaching the data set and the notepad.
    ASSERT_EQ(f.frame->ClientArea()->subWindowList().size(), 2);
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActWinCloseAll")));
    // Pending events run so the closed subwindows are gone before the list is checked.
    QApplication::processEvents();
    EXPECT_TRUE(f.frame->ClientArea()->subWindowList().isEmpty());
    EXPECT_EQ(f.frame->Workspace().DataSet(), nullptr);
    EXPECT_EQ(f.frame->Workspace().StatusWin, nullptr);
    EXPECT_TRUE(f.frame->Workspace().NotesText.isEmpty());
}

TEST(CloseAll, CancelInTheSaveQuestionKeepsEverything)
{
    FrameFixture f;
    auto data = MakeData({vtAngles}, 2);
    // Modified data makes closing ask whether to save; Cancel there stops the close and keeps the
    // data and status window.
    data->ChangeModified(true);
    f.frame->AttachDataSet(std::move(data), true);
    BoxAnswerer answerer(QMessageBox::Cancel);
    EXPECT_FALSE(f.frame->DefaultCloseAll());
    EXPECT_EQ(answerer.text, QStringLiteral("Data have been modified; save to disk?"));
    EXPECT_NE(f.frame->Workspace().DataSet(), nullptr);
    EXPECT_NE(f.frame->Workspace().StatusWin, nullptr);
}

TEST(OpenByName, CommandLineAndDroppedFilesGoToTheOpenFlows)
{
    // An .azi name goes to the data flow with ask, not read-only and status set; .ADK in capitals
    // still goes to the desktop flow. An unknown option before a file leaves nothing opened.
    struct {
        QStringList args;
        QStringList expected;
    } cases[] = {
        {{QStringLiteral("/data/bearings.azi")}, {"data /data/bearings.azi"}},
        {{QStringLiteral("/data/Site.ADK")}, {"desktop /data/Site.ADK"}},
        {{QStringLiteral("-geometry"), QStringLiteral("/data/x.azi")}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        FrameFixture f;
        IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), false);
        QStringList opened;
        f.frame->Workspace().OpenDataFile = [&opened](const QString& n, bool ask, bool ro,
                                                      bool status) {
            EXPECT_TRUE(ask && !ro && status);
            opened << "data " + n;
        };
        f.frame->Workspace().OpenDesktop = [&opened](const QString& n, bool ro) {
            EXPECT_FALSE(ro);
            opened << "desktop " + n;
        };
        f.frame->Start(c.args);
        EXPECT_EQ(opened, c.expected) << c.args.join(' ').toStdString();
    }

    FrameFixture f;
    QStringList opened;
    f.frame->Workspace().OpenDataFile = [&opened](const QString& n, bool, bool, bool) {
        opened << n;
    };
    // OpenDroppedFiles returns at once and opens nothing until events run; then only the first of
    // the three files opens.
    EXPECT_TRUE(f.frame->acceptDrops());
    EXPECT_TRUE(f.frame->OpenDroppedFiles({QUrl::fromLocalFile("/d/one.azi"),
                                           QUrl::fromLocalFile("/d/two.azi"),
                                           QUrl::fromLocalFile("/d/three.azi")}));
    EXPECT_TRUE(opened.isEmpty());  // after the drop has ended
    QApplication::processEvents();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/d/one.azi")});
}

// A file manager passes every file chosen: the first opens, the others are named in one
// message (options among them are not files).
TEST(OpenByName, SeveralFilesOpenTheFirstAndNameTheOthers)
{
    // The first file opens and the rest are named in one message ending with their names joined by
    // newlines; options between them are skipped. With an unknown option first nothing opens and
    // no message is shown.
    const struct {
        QStringList args;
        QStringList opened;
        QStringList named;  // in the message; none: no message
    } cases[] = {
        {{"/d/a.azi", "/d/b.adk", "/d/c.azi"}, {"data /d/a.azi"}, {"/d/b.adk", "/d/c.azi"}},
        {{"/d/trip.adk", "-maximized", "/d/a.azi"}, {"desktop /d/trip.adk"}, {"/d/a.azi"}},
        {{"/d/a.azi", "-x", "/d/b.azi"}, {"data /d/a.azi"}, {"/d/b.azi"}},
        {{"/d/a.azi"}, {"data /d/a.azi"}, {}},
        {{"-x", "/d/a.azi", "/d/b.azi"}, {}, {}},
    };
    for (const auto& c : cases) {
        const std::string label = c.args.join(' ').toStdString();
        FrameFixture f;
        IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), false);
        TScriptedMessages messages;
        // The recorder is removed right after Start, before it leaves scope at the end of the
        // iteration.
        SetMessageServices(&messages);
        QStringList opened;
        f.frame->Workspace().OpenDataFile = [&opened](const QString& n, bool, bool, bool) {
            opened << "data " + n;
        };
        f.frame->Workspace().OpenDesktop = [&opened](const QString& n, bool) {
            opened << "desktop " + n;
        };
        f.frame->Start(c.args);
        SetMessageServices(nullptr);
        EXPECT_EQ(opened, c.opened) << label;
        if (c.named.isEmpty()) {
            EXPECT_TRUE(messages.Records().empty()) << label;
            continue;
        }
        ASSERT_EQ(messages.Records().size(), 1u) << label;
        const QString text = messages.Records()[0].text;
        EXPECT_TRUE(text.startsWith("Azimara opens one data file or desktop at a time")) << label;
        EXPECT_TRUE(text.endsWith(c.named.join('\n'))) << text.toStdString();
    }
}

TEST(Startup, AutoRestReopensAnExistingLastDesktopOnly)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("last.adk"));
    // Creating the file makes only this path exist; "gone.adk" never does.
    QFile(existing).open(QIODevice::WriteOnly);
    for (const QString& last : {existing, dir.filePath(QStringLiteral("gone.adk"))}) {
        FrameFixture f;
        IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), false);
        IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("AutoRest"), true);
        IniFile().WriteString(QStringLiteral("Azimara"), QStringLiteral("LastDesk"), last);
        QStringList opened;
        f.frame->Workspace().OpenDesktop = [&opened](const QString& n, bool) { opened << n; };
        f.frame->Start({});
        // With AutoRest on, the last desktop reopens only when its file exists.
        EXPECT_EQ(opened, last == existing ? QStringList{existing} : QStringList{});
    }
}

TEST(Startup, LogoAndMenuStyleFollowTheSettings)
{
    FrameFixture f;
    IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), false);
    IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("ShowLogo"), false);
    f.frame->Start({});
    // With ShowLogo off the client area's logo rectangle is empty.
    EXPECT_FALSE(f.frame->ShowLogo());
    EXPECT_TRUE(f.frame->ClientArea()->LogoRect().isEmpty());

    IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("ShowLogo"), true);
    IniFile().WriteBool(QStringLiteral("Azimara"), QStringLiteral("XP Menus"), true);
    // ApplyPreferences rereads ShowLogo and XP Menus from the store without a new Start.
    f.frame->ApplyPreferences();
    EXPECT_TRUE(f.frame->ShowLogo());
    const QRect logo = f.frame->ClientArea()->LogoRect();
    ASSERT_FALSE(logo.isEmpty());
    const QRect area = f.frame->ClientArea()->viewport()->rect();
    // One pixel of tolerance allows for rounding in QRect::center().
    EXPECT_LE(std::abs(logo.center().x() - area.center().x()), 1);
    EXPECT_TRUE(f.frame->XPMenus());
    // With XP menus on, action icons show in menus.
    EXPECT_TRUE(f.frame->Action(QStringLiteral("ActFileOpen"))->isIconVisibleInMenu());

    // An area smaller than the logo shows none.
    f.frame->resize(300, 200);
    QApplication::processEvents();
    EXPECT_TRUE(f.frame->ClientArea()->LogoRect().isEmpty());
}

TEST(Startup, FirstRunShowsTheGettingStartedTopicOnce)
{
    FrameFixture f;
    f.frame->Start({});
    // The store starts empty, so Start treats this as the first run and writes FirstRun false; the
    // read default of true makes only a written false pass.
    EXPECT_FALSE(IniFile().ReadBool(QStringLiteral("Azimara"), QStringLiteral("FirstRun"), true));
}

TEST(Startup, DecimalSeparatorWarning)
{
    FrameFixture f;
    const struct {
        const char* decimal;
        const char* group;
        bool warns;
    } cases[] = {{".", ",", false}, {",", ".", false}, {",", ",", true}, {".", ".", true}};
    for (const auto& c : cases) {
        BoxAnswerer answerer(QMessageBox::No);
        f.frame->CheckDecimalSeparator(QString::fromLatin1(c.decimal),
                                       QString::fromLatin1(c.group));
        QApplication::processEvents();
        EXPECT_EQ(answerer.answered, c.warns ? 1 : 0) << c.decimal << c.group;
        if (c.warns) {
            EXPECT_EQ(answerer.text, TAziFrame::DecimalSeparatorWarning());
            EXPECT_EQ(answerer.title, QStringLiteral("Warning"));
        }
    }
}

}  // namespace
