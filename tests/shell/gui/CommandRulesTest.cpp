#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>

#include "GuiTestSupport.h"
#include "shell/gui/AziCommandTable.h"
#include "shell/gui/CommandRules.h"

namespace {

// The states of the workspace the enabling rules are checked in.
enum TState {
    NoData,        // no data set, no document window
    StatusIdle,    // data set open, status window active
    StatusBusy,    // ... while an operation runs
    Loading,       // ... while a desktop is read
    Editor,        // data editor active
    NotepadPlain,  // notepad active, nothing selected
    NotepadSel,    // notepad active with selected text
    ResultsFull,   // results window with a sheet
    ResultsEmpty,  // results window without sheets
    GraphFull,     // graph window with a page
    StateCount
};

const char* const kStateNames[StateCount] = {
    "NoData",       "StatusIdle", "StatusBusy",  "Loading",      "Editor",
    "NotepadPlain", "NotepadSel", "ResultsFull", "ResultsEmpty", "GraphFull"};

struct TRuleCase {
    const char* command;
    const char* enabled;  // one character per state: 1 enabled, 0 disabled
};

// One data set of one non-empty angle variable, modified, not read-only.
// clang-format off
const TRuleCase kRules[] = {
    // command                 states: NoData, StatusIdle, StatusBusy, Loading, Editor,
    //                         NotepadPlain, NotepadSel, ResultsFull, ResultsEmpty, GraphFull
    {"ActFileNew",              "1101111111"},
    {"ActFileOpen",             "1101111111"},
    {"ActFileRestoreDesktop",   "1101111111"},
    {"ActFileImport",           "1101111111"},
    {"ActFileClose",            "0100111111"},
    {"ActFileSave",             "0100111111"},
    {"ActFileSaveDataAs",       "0100111111"},
    {"ActFileSaveDesktop",      "0100111111"},
    {"ActFileSaveDesktopAs",    "0100111111"},
    {"ActFileExport",           "0100111111"},
    {"ActFilePrint",            "0000111101"},
    {"ActFilePrintSetup",       "0000111101"},
    {"ActFilePageSetup",        "0000111101"},
    {"ActFileExit",             "1111111111"},
    {"ActEditUndo",             "0000000000"},
    {"ActEditRedo",             "0000000000"},
    {"ActEditCut",              "0000101000"},
    {"ActEditCopy",             "0000101101"},
    {"ActEditPaste",            "0000111000"},
    {"ActEditDelete",           "0000111000"},
    {"ActEditSelectAll",        "0000111110"},
    {"ActEditDeletePage",       "0000000101"},
    {"ActEditInsRowCol",        "0000100000"},
    {"ActEditDelRowCol",        "0000100000"},
    {"ActDataTitle",            "0100111111"},
    {"ActDataEdit",             "0100111111"},
    {"ActDataFreq",             "0000100000"},
    {"ActDataVarChange",        "0000100000"},
    {"ActDataSort",             "0000100000"},
    {"ActDataFill",             "0000100000"},
    {"ActDataFind",             "0000100000"},
    {"ActDataReplace",          "0000100000"},
    {"ActDatLayout",            "0000000000"},
    {"ActDataGroup",            "0000000000"},
    {"ActAnalyStats",           "0100111111"},
    {"ActAnalyPair",            "0000000000"},
    {"ActAnalyCorr",            "0000000000"},
    {"ActGraHisto",             "0100111111"},
    {"ActGraDistrib",           "0100111111"},
    {"ActGraHisto2",            "0000000000"},
    {"ActGra2Vect",             "0000000000"},
    {"ActGra2Samp",             "0000000000"},
    {"ActGraEdit",              "0000000001"},
    {"ActOptFont",              "0000111101"},
    {"ActOptFormat",            "0000100100"},
    {"ActOptPref",              "1101111111"},
    {"CustomizeActionBars1",    "1101111111"},
    {"ActWinNotepad",           "0100111111"},
    {"ActWinArrange",           "0100111111"},
    {"ActWinCascade",           "0100111111"},
    {"ActWinCloseAll",          "0100111111"},
    {"ActWinMinimizeAll",       "0100111111"},
    {"ActWinTile",              "0100111111"},
    {"ActHelpIndex",            "1111111111"},
    {"ActHelpUpdates",          "1111111111"},
    {"ActHelpAbout",            "1111111111"},
};
// clang-format on

// Gives every command a handler (the flows of other parts are not built
// here), so that only the enabling rules decide.
void wireEverything(TAziFrame& frame)
{
    for (QAction* a : frame.Actions())
        if (!frame.HasCommandHandler(a->objectName()))
            frame.SetCommandHandler(a->objectName(), [] {});
    TAziWorkspace& ws = frame.Workspace();
    ws.SaveDesktop = [](const QString&) {};
    ws.SaveDesktopAs = [] {};
    frame.ExportData = [] {};
}

void enterState(FrameFixture& f, TState state)
{
    TAziFrame& frame = *f.frame;
    wireEverything(frame);
    if (state == NoData)
        return;
    auto data = MakeData({vtAngles}, 10);
    data->ChangeModified(true);
    frame.AttachDataSet(std::move(data), true);
    switch (state) {
        case StatusBusy:
            StatusCtrls().SetBusy(true);
            break;
        case Loading:
            frame.Workspace().LoadingDesktop = true;
            break;
        case Editor:
            f.addWindow(TWindowKind::DataEditor);
            break;
        case NotepadPlain:
            f.addWindow(TWindowKind::Notepad);
            break;
        case NotepadSel:
            f.addWindow(TWindowKind::Notepad)->selectedText = true;
            break;
        case ResultsFull:
            f.addWindow(TWindowKind::ResultsWindow);
            break;
        case ResultsEmpty:
            f.addWindow(TWindowKind::ResultsWindow)->empty = true;
            break;
        case GraphFull:
            f.addWindow(TWindowKind::GraphWindow);
            break;
        default:
            break;
    }
}

TEST(CommandRules, EveryCommandInEveryWorkspaceState)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    for (int s = 0; s < StateCount; ++s) {
        FrameFixture f;
        enterState(f, static_cast<TState>(s));
        f.frame->UpdateActions();
        for (const TRuleCase& rule : kRules) {
            QAction* a = f.frame->Action(QString::fromLatin1(rule.command));
            ASSERT_NE(a, nullptr) << rule.command;
            EXPECT_EQ(a->isEnabled(), rule.enabled[s] == '1')
                << rule.command << " in state " << kStateNames[s];
        }
        StatusCtrls().FinishBusy();
    }
}

TEST(CommandRules, EveryTableCommandHasARule)
{
    // A command added to the menus without a row above would go unchecked.
    int commands = 0;
    for (const TAziCommandDef& def : AziCommandTable()) {
        if (QString::fromLatin1(def.name) == QStringLiteral("-") ||
            QString::fromLatin1(def.name) == QStringLiteral("ActFileReopen"))
            continue;
        ++commands;
        bool found = false;
        for (const TRuleCase& rule : kRules)
            found = found || qstrcmp(rule.command, def.name) == 0;
        EXPECT_TRUE(found) << def.name;
    }
    EXPECT_EQ(commands, int(std::size(kRules)));
}

TEST(CommandRules, CommandsWithoutAFlowStayDisabled)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 5), true);
    f.frame->UpdateActions();
    // Built into the main window: enabled by their rules.
    for (const char* name : {"ActFileClose", "ActWinCloseAll", "ActWinTile", "ActHelpIndex"})
        EXPECT_TRUE(f.frame->Action(QString::fromLatin1(name))->isEnabled()) << name;
    // No command is enabled without a flow behind it.
    for (QAction* a : f.frame->Actions())
        if (a->isEnabled()) {
            EXPECT_TRUE(f.frame->HasCommandHandler(a->objectName()))
                << a->objectName().toStdString();
        }

    // Without its flow a command is disabled although its rule holds, and
    // cannot be run; installing the flow enables it.
    const QString stats = QStringLiteral("ActAnalyStats");
    f.frame->SetCommandHandler(stats, {});
    f.frame->UpdateActions();
    EXPECT_FALSE(f.frame->Action(stats)->isEnabled());
    EXPECT_FALSE(f.frame->RunCommand(stats));
    int runs = 0;
    f.frame->SetCommandHandler(stats, [&runs] { ++runs; });
    EXPECT_TRUE(f.frame->RunCommand(stats));
    f.frame->Action(stats)->trigger();
    EXPECT_EQ(runs, 2);
}

TEST(CommandRules, BusyLeavesOnlyExitAndHelp)
{
    FrameFixture f;
    wireEverything(*f.frame);
    f.frame->AttachDataSet(MakeData({vtAngles, vtAngles, vtLinear}, 8), true);
    f.addWindow(TWindowKind::DataEditor);
    StatusCtrls().SetBusy(true);
    f.frame->UpdateActions();
    QStringList enabled;
    for (QAction* a : f.frame->Actions())
        if (a->isEnabled())
            enabled << a->objectName();
    enabled.sort();
    EXPECT_EQ(enabled,
              QStringList({"ActFileExit", "ActHelpAbout", "ActHelpIndex", "ActHelpUpdates"}));
    StatusCtrls().SetBusy(false);
    f.frame->UpdateActions();
    EXPECT_TRUE(f.frame->Action(QStringLiteral("ActAnalyStats"))->isEnabled());
}

TEST(CommandRules, IdlePassFollowsEventsWithoutPolling)
{
    FrameFixture f;
    wireEverything(*f.frame);
    f.frame->AttachDataSet(MakeData({vtAngles}, 4), true);
    QApplication::processEvents();
    QAction* stats = f.frame->Action(QStringLiteral("ActAnalyStats"));
    EXPECT_TRUE(stats->isEnabled());

    // A change of state followed by an event is picked up by the next pass.
    f.frame->Workspace().LoadingDesktop = true;
    EXPECT_TRUE(stats->isEnabled());
    QApplication::postEvent(f.frame.get(), new QEvent(QEvent::User));
    // The event runs, then the zero timer of the pass.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(stats->isEnabled());

    // The passes settle (a pass that changes actions causes one more), and
    // with nothing happening no further passes run.
    f.frame->Workspace().LoadingDesktop = false;
    QApplication::postEvent(f.frame.get(), new QEvent(QEvent::User));
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const int settled = f.frame->UpdatePasses();
    EXPECT_TRUE(stats->isEnabled());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(f.frame->UpdatePasses(), settled);
}

struct TDataCase {
    const char* name;
    std::vector<int> types;
    std::vector<bool> allMissing;
    bool subgroup;
    bool pair, corr, twoVar;
};

const TDataCase kDataCases[] = {
    {"one circular", {vtAngles}, {}, false, false, false, false},
    {"two circular", {vtAngles, vtTime}, {}, false, true, true, true},
    {"second circular all missing", {vtAngles, vtAxial}, {false, true}, false, false, false, false},
    {"circular and linear", {vtAngles, vtLinear}, {}, false, false, true, true},
    {"linear only", {vtLinear, vtLinear}, {}, false, false, false, false},
    {"circular and label", {vtAngles, vtLabel}, {}, false, false, false, false},
    {"circular subgrouped", {vtAngles, vtSubgroup}, {}, true, true, true, false},
};

TEST(CommandRules, AnalysisAndGraphCommandsFollowTheData)
{
    for (const TDataCase& c : kDataCases) {
        auto data = MakeData(c.types, 6, c.allMissing);
        if (c.subgroup) {
            TAziVariable* group = data->GetVariable(2);
            for (int i = 1; i <= 6; ++i)
                group->SetText(i, i % 2 ? QStringLiteral("North") : QStringLiteral("South"));
            data->SetSubgroupingVar(group);
        }
        const TDataCounts counts = CountData(data.get());
        EXPECT_EQ(MultisampleAllowed(counts), c.pair) << c.name;
        EXPECT_EQ(CorrelationAllowed(counts), c.corr) << c.name;
        EXPECT_EQ(TwoVariableGraphAllowed(counts), c.twoVar) << c.name;

        FrameFixture f;
        wireEverything(*f.frame);
        f.frame->AttachDataSet(std::move(data), true);
        f.frame->UpdateActions();
        EXPECT_EQ(f.frame->Action("ActAnalyPair")->isEnabled(), c.pair) << c.name;
        EXPECT_EQ(f.frame->Action("ActAnalyCorr")->isEnabled(), c.corr) << c.name;
        for (const char* g : {"ActGraHisto2", "ActGra2Vect", "ActGra2Samp"})
            EXPECT_EQ(f.frame->Action(g)->isEnabled(), c.twoVar) << c.name << " " << g;
        EXPECT_EQ(f.frame->Action("ActDataGroup")->isEnabled(), c.types.size() > 1) << c.name;
        EXPECT_EQ(f.frame->Action("ActDataGroup")->isChecked(), c.subgroup) << c.name;
    }
}

TEST(CommandRules, SaveDataNeedsModifiedWritableData)
{
    struct {
        bool modified, readOnly, expected;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        FrameFixture f;
        auto data = MakeData({vtAngles}, 3);
        if (c.modified)
            data->ChangeModified(true);
        data->SetReadOnly(c.readOnly);
        f.frame->AttachDataSet(std::move(data), true);
        f.frame->UpdateActions();
        EXPECT_EQ(f.frame->Action("ActFileSave")->isEnabled(), c.expected)
            << c.modified << c.readOnly;
        EXPECT_EQ(f.frame->Action("ActDataTitle")->isEnabled(),
                  !c.readOnly && f.frame->HasCommandHandler(QStringLiteral("ActDataTitle")))
            << c.modified << c.readOnly;
    }
}

TEST(CommandRules, ExportHintAndRowColumnCaptionsFollowTheActiveWindow)
{
    FrameFixture f;
    wireEverything(*f.frame);
    f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
    QAction* exp = f.frame->Action("ActFileExport");
    f.frame->UpdateActions();
    EXPECT_EQ(exp->statusTip(), QStringLiteral("Export data"));
    const struct {
        TWindowKind kind;
        const char* hint;
    } hints[] = {{TWindowKind::ResultsWindow, "Export results"},
                 {TWindowKind::GraphWindow, "Export graphs"},
                 {TWindowKind::Notepad, "Export notes"},
                 {TWindowKind::DataEditor, "Export data"}};
    for (const auto& h : hints) {
        f.addWindow(h.kind);
        f.frame->UpdateActions();
        EXPECT_EQ(exp->statusTip(), QString::fromLatin1(h.hint));
    }

    // The data editor is active now.
    using Sel = TAziFrame::TRowColSelection;
    Sel sel = Sel::Other;
    f.frame->DataEditorSelection = [&sel] { return sel; };
    const struct {
        Sel sel;
        const char* ins;
        const char* del;
        bool enabled;
    } captions[] = {
        {Sel::WholeColumns, "&Insert Column(s)", "D&elete Column(s)", true},
        {Sel::WholeRows, "&Insert Row(s)", "D&elete Row(s)", true},
        {Sel::WholeRowsFromFirstRow, "&Insert Row(s)", "D&elete Row(s)", false},
        {Sel::Other, "&Insert Row/Column...", "D&elete Row/Column...", true},
    };
    for (const auto& c : captions) {
        sel = c.sel;
        f.frame->UpdateActions();
        EXPECT_EQ(f.frame->Action("ActEditInsRowCol")->text(), QString::fromLatin1(c.ins));
        EXPECT_EQ(f.frame->Action("ActEditDelRowCol")->text(), QString::fromLatin1(c.del));
        EXPECT_EQ(f.frame->Action("ActEditInsRowCol")->isEnabled(), c.enabled);
        EXPECT_EQ(f.frame->Action("ActEditDelRowCol")->isEnabled(), c.enabled);
    }
}

TEST(CommandRules, DeletePageGoesToTheActiveNotebook)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
    FakeDocWindow* results = f.addWindow(TWindowKind::ResultsWindow);
    FakeDocWindow* graphs = f.addWindow(TWindowKind::GraphWindow);
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditDeletePage")));
    EXPECT_EQ(graphs->deletePages, 1);
    EXPECT_EQ(results->deletePages, 0);
    graphs->empty = true;
    EXPECT_FALSE(f.frame->RunCommand(QStringLiteral("ActEditDeletePage")));
    EXPECT_EQ(graphs->deletePages, 1);
}

}  // namespace
