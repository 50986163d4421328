#include "shell/gui/TAziFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>
#include <exception>

#include "analyses/gui/TAnalysisCommands.h"
#include "analyses/gui/TResultsCommands.h"
#include "graphs/gui/TGraphCommands.h"
#include "model/TAzi2Dat.h"
#include "model/TRegional.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/ShellErrors.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/core/WaitCursor.h"
#include "shell/gui/AziCommandTable.h"
#include "shell/gui/AziResources.h"
#include "shell/gui/BarLayout.h"
#include "shell/gui/CommandRules.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/MainFormAccess.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziPreferences.h"
#include "shell/gui/TAziStatusBar.h"
#include "shell/gui/TClearPrefDlg.h"
#include "shell/gui/TCustomizeDlg.h"
#include "shell/gui/TExportCommands.h"
#include "shell/gui/TFileCommands.h"
#include "shell/gui/TGuiMessageServices.h"
#include "shell/gui/TGuiWaitCursor.h"
#include "shell/gui/TImportCommands.h"
#include "shell/gui/TNotepadCommands.h"
#include "shell/gui/TRecentFileList2.h"
#include "shell/gui/TStatusWin.h"
#include "worksheets/TUndoActionState.h"
#include "worksheets/gui/TDataDialogCommands.h"
#include "worksheets/gui/TDataEditorCommands.h"
#include "worksheets/gui/TSpreadForm.h"

namespace {

const QString kSection = QStringLiteral("Azimara");
const QString kWindowsInfo = QStringLiteral("WindowsInfo");
const QString kFrameClass = QStringLiteral("TAziFrame");

// Events after which the enabling rules are evaluated again: everything but
// the toolkit's own housekeeping (timers, painting, layout, deferred calls).
bool schedulesUpdate(QEvent::Type type)
{
    switch (type) {
        case QEvent::Timer:
        case QEvent::ZeroTimerEvent:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::LayoutRequest:
        case QEvent::MetaCall:
        case QEvent::DeferredDelete:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::ChildPolished:
        case QEvent::SockAct:
        case QEvent::StatusTip:
        case QEvent::ToolTip:
        case QEvent::HoverMove:
        case QEvent::MouseMove:
        case QEvent::DynamicPropertyChange:
        case QEvent::ActionChanged:
        case QEvent::ToolTipChange:
        case QEvent::EnabledChange:
        case QEvent::PlatformSurface:
            return false;
        default:
            return true;
    }
}

QString plainCaption(QString caption)
{
    return caption.remove('&').remove(QStringLiteral("..."));
}

}  // namespace

TAziFrame::TAziFrame(QWidget* parent) : QMainWindow(parent)
{
    InitAziResources();
    setObjectName(kFrameClass);
    SetMainForm(this);
    QApplication::setApplicationName(QString::fromLatin1(PlainTitle));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/azimara.svg")));
    QApplication::setWindowIcon(windowIcon());

    client_ = new TAziClientArea(this);
    client_->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(client_);

    messages_ = std::make_unique<TGuiMessageServices>();
    SetMessageServices(messages_.get());
    waitHook_ = std::make_unique<TGuiWaitCursor>(client_);
    SetWaitCursorHook(waitHook_.get());

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusView_ = new TAziStatusBar(statusBar());
    StatusCtrls().SetView(statusView_);
    StatusCtrls().SetModifiedText(QString());

    createActions();
    createMenus();
    installBuiltInHandlers();

    workspace_.CloseAll = [this] { return DefaultCloseAll(); };
    // The desktop object's flows replace the plain close-all.
    fileCommands_ = std::make_unique<TFileCommands>(*this);
    dataEditorCommands_ = std::make_unique<TDataEditorCommands>(*this);
    resultsCommands_ = std::make_unique<TResultsCommands>(*this);
    analysisCommands_ = std::make_unique<TAnalysisCommands>(*this);
    notepadCommands_ = std::make_unique<TNotepadCommands>(*this);
    importCommands_ = std::make_unique<TImportCommands>(*this);
    exportCommands_ = std::make_unique<TExportCommands>(*this);
    dataDialogCommands_ = std::make_unique<TDataDialogCommands>(*this);
    graphCommands_ = std::make_unique<TGraphCommands>(*this);
    fileCommands_->Install();
    installRecentFiles();
    TPylForm::SetDesktopLoadingQuery([this] { return workspace_.LoadingDesktop; });

    // The command bars as the user left them, then the menu style.
    RestoreBarLayout();
    ApplyMenuStyle(IniFile().ReadBool(kSection, QStringLiteral("XP Menus"), false));

    // Locale-dependent name lists.
    TRegional::Reload();
    iniChangeTimer_.setSingleShot(true);
    iniChangeTimer_.setInterval(1000);
    iniChangeTimer_.setObjectName(QStringLiteral("IniChangeTimer"));
    connect(&iniChangeTimer_, &QTimer::timeout, this, [] { TRegional::Reload(); });

    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(0);
    connect(&idleTimer_, &QTimer::timeout, this, &TAziFrame::UpdateActions);
    qApp->installEventFilter(this);

    connect(client_, &QMdiArea::subWindowActivated, this, [this] { ScheduleUpdate(); });
    connect(client_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(client_->mapToGlobal(pos)); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TAziFrame::ScheduleUpdate);

    setAcceptDrops(true);
    resize(1000, 700);
    UpdateActions();
}

TAziFrame::~TAziFrame()
{
    qApp->removeEventFilter(this);
    if (TAzi2Dat* data = workspace_.DataSet())
        data->RemoveObserver(this);
    // The command groups let go of their handlers while the frame is whole.
    graphCommands_.reset();
    dataDialogCommands_.reset();
    exportCommands_.reset();
    importCommands_.reset();
    notepadCommands_.reset();
    analysisCommands_.reset();
    resultsCommands_.reset();
    dataEditorCommands_.reset();
    // Document windows go before the data set they show.
    client_->closeAllSubWindows();
    // Closed windows waiting for their deferred deletion are no longer listed
    // by the area but still alive: they go now too, while the workspace they
    // write into still exists.
    QList<QPointer<QMdiSubWindow>> remaining;
    for (QMdiSubWindow* sub : client_->findChildren<QMdiSubWindow*>())
        remaining << sub;
    for (const QPointer<QMdiSubWindow>& sub : remaining)
        delete sub.data();
    workspace_.SetDataSet(nullptr);
    if (StatusCtrls().View() == statusView_)
        StatusCtrls().SetView(nullptr);
    if (WaitCursorHook() == waitHook_.get())
        SetWaitCursorHook(nullptr);
    if (&MessageServices() == messages_.get())
        SetMessageServices(nullptr);
    if (MainForm() == this)
        SetMainForm(nullptr);
    TPylForm::SetDesktopLoadingQuery({});
}

// ---- Command table ----------------------------------------------------------------------

void TAziFrame::createActions()
{
    for (const TAziCommandDef& def : AziCommandTable()) {
        const QString name = QString::fromLatin1(def.name);
        if (name == QStringLiteral("-"))
            continue;
        auto* a = new QAction(QString::fromLatin1(def.caption), this);
        a->setObjectName(name);
        if (*def.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
        a->setStatusTip(QString::fromLatin1(def.hint));
        a->setToolTip(plainCaption(a->text()));
        if (*def.icon)
            a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(def.icon))));
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, name] { RunCommand(name); });
        actions_.insert(name, a);
        actionList_ << a;
    }
    for (const char* checkable : {"ActDataEdit", "ActDataGroup", "ActWinNotepad"})
        Action(QString::fromLatin1(checkable))->setCheckable(true);
    // Every command reaches the whole main window, not only its menus.
    addActions(actionList_);
}

void TAziFrame::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("AzimaraMainMenu"));
    QHash<QString, QMenu*> menus;
    for (const QString& caption : AziMenuCaptions()) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QStringLiteral("Menu") + plainCaption(caption));
        menus.insert(caption, menu);
    }
    for (const TAziCommandDef& def : AziCommandTable()) {
        QMenu* menu = menus.value(QString::fromLatin1(def.menu));
        const QString name = QString::fromLatin1(def.name);
        if (name == QStringLiteral("-")) {
            menu->addSeparator();
        } else if (name == QStringLiteral("ActFileReopen")) {
            // The holder of the recent-file entries.
            reopenMenu_ = new QMenu(Action(name)->text(), menu);
            reopenMenu_->setObjectName(QStringLiteral("ReopenMenu"));
            QAction* holder = Action(name);
            reopenMenu_->menuAction()->setObjectName(QStringLiteral("ReopenMenuAction"));
            holder->setMenu(reopenMenu_);
            menu->addAction(holder);
        } else {
            menu->addAction(Action(name));
        }
    }
    windowMenu_ = menus.value(QStringLiteral("&Window"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &TAziFrame::fillWindowMenu);

    toolBar_ = new QToolBar(QStringLiteral("Tool bar"), this);
    toolBar_->setObjectName(QStringLiteral("AzimaraToolBar"));
    toolBar_->setIconSize(QSize(22, 22));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    SetToolBarCommands(DefaultToolBarCommands());

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupActionBarEx1"));
    for (const char* name :
         {"ActFileOpen", "ActFileSaveDesktop", "ActFileRestoreDesktop", "CustomizeActionBars1"})
        popup_->addAction(Action(QString::fromLatin1(name)));
}

QMenu* TAziFrame::createPopupMenu()
{
    // The tool bar's and menu bar's context menu is the main window's pop-up.
    auto* menu = new QMenu(this);
    menu->addActions(popup_->actions());
    return menu;
}

QAction* TAziFrame::Action(const QString& name) const
{
    return actions_.value(name);
}

void TAziFrame::SetCommandHandler(const QString& name, std::function<void()> handler,
                                  std::function<bool()> available)
{
    if (!handler)
        handlers_.remove(name);
    else
        handlers_.insert(name, THandler{std::move(handler), std::move(available)});
    ScheduleUpdate();
}

bool TAziFrame::HasCommandHandler(const QString& name) const
{
    const auto it = handlers_.constFind(name);
    return it != handlers_.cend() && (!it->available || it->available());
}

bool TAziFrame::RunCommand(const QString& name)
{
    UpdateActions();
    QAction* a = Action(name);
    if (!a || !a->isEnabled() || !HasCommandHandler(name))
        return false;
    const std::function<void()> run = handlers_.value(name).run;
    try {
        run();
    } catch (const SilentAbort&) {
    } catch (const EShellError& e) {
        ShowError(e.message());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    ScheduleUpdate();
    return true;
}

void TAziFrame::routeToActive(void (TPylForm::*op)())
{
    if (TPylForm* form = ActiveForm())
        (form->*op)();
}

void TAziFrame::routeClipboard(void (TPylForm::*op)())
{
    // While another window (such as the data editor's Find dialog) is in
    // front, the clipboard keys belong to it.
    QWidget* front = QApplication::activeWindow();
    if (front && front != this && qobject_cast<QDialog*>(front))
        return;
    routeToActive(op);
}

void TAziFrame::installBuiltInHandlers()
{
    const auto closeAll = [this] {
        if (workspace_.CloseAll)
            workspace_.CloseAll();
    };
    SetCommandHandler(QStringLiteral("ActFileClose"), closeAll);
    SetCommandHandler(QStringLiteral("ActWinCloseAll"), closeAll);
    // The holder of the recent files has no action of its own.
    SetCommandHandler(QStringLiteral("ActFileReopen"), [] {});

    SetCommandHandler(QStringLiteral("ActFileSave"), [this] {
        if (TAzi2Dat* data = workspace_.DataSet()) {
            data->Save(0);
            RefreshStatusWin();
            RememberLastDir();
        }
    });
    SetCommandHandler(QStringLiteral("ActFileSaveDataAs"), [this] {
        if (TAzi2Dat* data = workspace_.DataSet()) {
            data->Save(2);
            RefreshStatusWin();
        }
    });
    SetCommandHandler(
        QStringLiteral("ActFileSaveDesktop"),
        [this] {
            if (!workspace_.DesktopName.isEmpty())
                workspace_.SaveDesktop(workspace_.DesktopName);
            else
                workspace_.SaveDesktopAs();
        },
        [this] { return bool(workspace_.SaveDesktop) && bool(workspace_.SaveDesktopAs); });
    SetCommandHandler(
        QStringLiteral("ActFileSaveDesktopAs"), [this] { workspace_.SaveDesktopAs(); },
        [this] { return bool(workspace_.SaveDesktopAs); });

    SetCommandHandler(
        QStringLiteral("ActFileExport"),
        [this] {
            const TWindowKind kind = ActiveKind();
            if (kind == TWindowKind::StatusWindow || kind == TWindowKind::DataEditor)
                ExportData();
            else
                routeToActive(&TPylForm::Export);
        },
        [this] {
            const TWindowKind kind = ActiveKind();
            return (kind != TWindowKind::StatusWindow && kind != TWindowKind::DataEditor) ||
                   bool(ExportData);
        });

    SetCommandHandler(QStringLiteral("ActFilePrint"), [this] { routeToActive(&TPylForm::Print); });
    SetCommandHandler(QStringLiteral("ActFilePrintSetup"), [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        if (dialog.exec() == QDialog::Accepted)
            routeToActive(&TPylForm::PrinterChanged);
    });
    SetCommandHandler(QStringLiteral("ActFilePageSetup"),
                      [this] { routeToActive(&TPylForm::PageSetup); });
    SetCommandHandler(QStringLiteral("ActFileExit"), [this] { close(); });

    SetCommandHandler(QStringLiteral("ActEditUndo"), [this] {
        routeToActive(&TPylForm::Undo);
        RefreshStatusWin();
    });
    SetCommandHandler(QStringLiteral("ActEditRedo"), [this] {
        routeToActive(&TPylForm::Redo);
        RefreshStatusWin();
    });
    SetCommandHandler(QStringLiteral("ActEditCut"), [this] { routeClipboard(&TPylForm::Cut); });
    SetCommandHandler(QStringLiteral("ActEditCopy"), [this] { routeClipboard(&TPylForm::Copy); });
    SetCommandHandler(QStringLiteral("ActEditPaste"), [this] { routeClipboard(&TPylForm::Paste); });
    SetCommandHandler(QStringLiteral("ActEditDelete"),
                      [this] { routeClipboard(&TPylForm::Delete); });
    SetCommandHandler(QStringLiteral("ActEditSelectAll"),
                      [this] { routeToActive(&TPylForm::SelectAll); });
    SetCommandHandler(QStringLiteral("ActEditDeletePage"), [this] {
        const TWindowKind kind = ActiveKind();
        if (kind == TWindowKind::GraphWindow && workspace_.GraphWin)
            workspace_.GraphWin->DeletePage();
        else if (kind == TWindowKind::ResultsWindow && workspace_.ResultsWin)
            workspace_.ResultsWin->DeletePage();
    });

    SetCommandHandler(QStringLiteral("ActOptFont"),
                      [this] { routeToActive(&TPylForm::ChooseFont); });
    SetCommandHandler(QStringLiteral("ActOptFormat"), [this] { routeToActive(&TPylForm::Format); });
    SetCommandHandler(QStringLiteral("CustomizeActionBars1"), [this] { customizeBars(); });

    SetCommandHandler(QStringLiteral("ActWinArrange"), [this] { arrangeIcons(); });
    SetCommandHandler(QStringLiteral("ActWinCascade"), [this] { client_->cascadeSubWindows(); });
    SetCommandHandler(QStringLiteral("ActWinTile"), [this] { client_->tileSubWindows(); });
    SetCommandHandler(QStringLiteral("ActWinMinimizeAll"), [this] {
        const QList<QMdiSubWindow*> subs = client_->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            (*it)->showMinimized();
    });

    SetCommandHandler(QStringLiteral("ActHelpIndex"), [] { ShowHelpTopic(0); });
    SetCommandHandler(QStringLiteral("ActHelpUpdates"), [] {
        ShowInfo(QStringLiteral(
            "No update service is configured for this copy of Azimara, so it cannot check "
            "for a newer version. Updates come with your system's software packages."));
    });
    SetCommandHandler(QStringLiteral("ActHelpAbout"), [this] { showAbout(); });
    SetCommandHandler(QStringLiteral("ActOptPref"), [this] { showPreferences(); });
}

// ---- Enabling rules -------------------------------------------------------------------------

bool TAziFrame::IsBusy() const
{
    return StatusCtrls().IsBusy();
}

TPylForm* TAziFrame::ActiveForm() const
{
    QMdiSubWindow* sub = client_->currentSubWindow();
    return sub ? qobject_cast<TPylForm*>(sub->widget()) : nullptr;
}

TWindowKind TAziFrame::ActiveKind() const
{
    return workspace_.KindOf(ActiveForm());
}

bool TAziFrame::CommandsSafe() const
{
    return !IsBusy() && !workspace_.LoadingDesktop && ActiveForm() != nullptr;
}

bool TAziFrame::ActiveWindowHasContents() const
{
    switch (ActiveKind()) {
        case TWindowKind::DataEditor:
        case TWindowKind::Notepad:
            return true;
        case TWindowKind::ResultsWindow:
            return workspace_.ResultsWin && !workspace_.ResultsWin->IsEmpty();
        case TWindowKind::GraphWindow:
            return workspace_.GraphWin && !workspace_.GraphWin->IsEmpty();
        default:
            return false;
    }
}

void TAziFrame::setRule(const char* name, bool rule)
{
    const QString key = QString::fromLatin1(name);
    QAction* a = Action(key);
    a->setEnabled(rule && HasCommandHandler(key));
}

void TAziFrame::ScheduleUpdate()
{
    if (!idleTimer_.isActive())
        idleTimer_.start();
}

void TAziFrame::UpdateActions()
{
    ++updatePasses_;
    const bool busy = IsBusy();
    const bool safe = CommandsSafe();
    TPylForm* form = ActiveForm();
    const TWindowKind kind = workspace_.KindOf(form);
    const bool contents = ActiveWindowHasContents();
    TAzi2Dat* data = workspace_.DataSet();
    const bool editor = kind == TWindowKind::DataEditor;
    const bool notepad = kind == TWindowKind::Notepad;
    const bool results = kind == TWindowKind::ResultsWindow;
    const bool graph = kind == TWindowKind::GraphWindow;
    const bool resultsFull = results && workspace_.ResultsWin && !workspace_.ResultsWin->IsEmpty();
    const bool graphFull = graph && workspace_.GraphWin && !workspace_.GraphWin->IsEmpty();
    const bool selectedText = notepad && form && form->HasSelectedText();
    // The data are counted only when some rule can use them.
    const TDataCounts counts = safe ? CountData(data) : TDataCounts{};

    // The active window's "Modified" state.
    if (form)
        form->UpdateStatus();
    else
        StatusCtrls().SetModifiedText(QString());

    setRule("ActFileNew", !busy);
    setRule("ActFileOpen", !busy);
    setRule("ActFileReopen", !busy && !reopenMenu_->isEmpty());
    if (recent_)
        recent_->UpdateCommands();
    setRule("ActFileClose", safe);
    const bool anyWindow = !client_->subWindowList().isEmpty();
    setRule("ActFileSave",
            !(anyWindow && data && data->ReadOnly()) && safe && data && data->IsModified());
    setRule("ActFileSaveDataAs", safe);
    setRule("ActFileRestoreDesktop", !busy);
    setRule("ActFileSaveDesktop", safe && !workspace_.DesktopReadOnly);
    setRule("ActFileSaveDesktopAs", safe);
    setRule("ActFileImport", !busy);
    setRule("ActFileExport", safe);
    {
        QString hint = QStringLiteral("Export data");
        if (results)
            hint = QStringLiteral("Export results");
        else if (graph)
            hint = QStringLiteral("Export graphs");
        else if (notepad)
            hint = QStringLiteral("Export notes");
        Action(QStringLiteral("ActFileExport"))->setStatusTip(hint);
    }
    setRule("ActFilePrint", safe && contents);
    setRule("ActFilePrintSetup", safe && contents);
    setRule("ActFilePageSetup", safe && contents);
    setRule("ActFileExit", true);

    updateUndoRedo(safe, form);
    setRule("ActEditCut", safe && (editor || selectedText));
    setRule("ActEditCopy", safe && (editor || resultsFull || graphFull || selectedText));
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    setRule("ActEditPaste", safe && (editor || notepad) && clip && clip->hasText());
    setRule("ActEditDelete", safe && (editor || notepad));
    setRule("ActEditSelectAll", safe && (editor || results || notepad));
    setRule("ActEditDeletePage", safe && (resultsFull || graphFull));
    updateRowColCaptions(safe, kind);

    setRule("ActDataTitle", safe && data && !data->ReadOnly());
    setRule("ActDataEdit", safe);
    Action(QStringLiteral("ActDataEdit"))->setChecked(workspace_.DataEditor != nullptr);
    for (const char* name : {"ActDataFreq", "ActDataVarChange", "ActDataSort", "ActDataFill",
                             "ActDataFind", "ActDataReplace"})
        setRule(name, safe && editor);
    setRule("ActDatLayout", safe && editor && counts.Variables > 1);
    setRule("ActDataGroup", safe && counts.Variables > 1);
    Action(QStringLiteral("ActDataGroup"))->setChecked(data && data->SubgroupingVar());

    setRule("ActAnalyStats", safe);
    setRule("ActAnalyPair", safe && MultisampleAllowed(counts));
    setRule("ActAnalyCorr", safe && CorrelationAllowed(counts));
    setRule("ActGraHisto", safe);
    const bool twoVar = safe && TwoVariableGraphAllowed(counts);
    setRule("ActGraHisto2", twoVar);
    setRule("ActGra2Vect", twoVar);
    setRule("ActGra2Samp", twoVar);
    setRule("ActGraDistrib", safe);
    setRule("ActGraEdit", workspace_.GraphWin && !workspace_.GraphWin->IsEmpty() && safe);

    setRule("ActOptFont", safe && contents);
    setRule("ActOptFormat", safe && contents && (editor || results));
    setRule("ActOptPref", !busy);
    setRule("CustomizeActionBars1", !busy);

    setRule("ActWinNotepad", safe);
    Action(QStringLiteral("ActWinNotepad"))->setChecked(workspace_.Notepad != nullptr);
    for (const char* name :
         {"ActWinArrange", "ActWinCascade", "ActWinCloseAll", "ActWinMinimizeAll", "ActWinTile"})
        setRule(name, safe);

    setRule("ActHelpIndex", true);
    setRule("ActHelpUpdates", true);
    setRule("ActHelpAbout", true);
}

void TAziFrame::updateUndoRedo(bool safe, TPylForm* form)
{
    TUndoActionState undo{QStringLiteral("&Undo"),
                          QStringLiteral("Command not available; nothing to undo."), false};
    TUndoActionState redo{QStringLiteral("&Redo"),
                          QStringLiteral("Command not available; nothing to redo."), false};
    if (safe && form) {
        form->UndoStack().GetUndoState(undo);
        form->UndoStack().GetRedoState(redo);
    }
    const auto apply = [this](const char* name, const TUndoActionState& state) {
        QAction* a = Action(QString::fromLatin1(name));
        a->setText(state.Caption);
        a->setToolTip(plainCaption(state.Caption));
        a->setStatusTip(state.Hint);
        setRule(name, state.Enabled);
    };
    apply("ActEditUndo", undo);
    apply("ActEditRedo", redo);
}

void TAziFrame::updateRowColCaptions(bool safe, TWindowKind kind)
{
    QAction* ins = Action(QStringLiteral("ActEditInsRowCol"));
    QAction* del = Action(QStringLiteral("ActEditDelRowCol"));
    if (!safe || kind != TWindowKind::DataEditor) {
        setRule("ActEditInsRowCol", false);
        setRule("ActEditDelRowCol", false);
        return;
    }
    const TRowColSelection sel =
        DataEditorSelection ? DataEditorSelection() : TRowColSelection::Other;
    bool enabled = true;
    switch (sel) {
        case TRowColSelection::WholeColumns:
            ins->setText(QStringLiteral("&Insert Column(s)"));
            del->setText(QStringLiteral("D&elete Column(s)"));
            break;
        case TRowColSelection::WholeRows:
        case TRowColSelection::WholeRowsFromFirstRow:
            ins->setText(QStringLiteral("&Insert Row(s)"));
            del->setText(QStringLiteral("D&elete Row(s)"));
            enabled = sel == TRowColSelection::WholeRows;
            break;
        case TRowColSelection::Other:
            ins->setText(QStringLiteral("&Insert Row/Column..."));
            del->setText(QStringLiteral("D&elete Row/Column..."));
            break;
    }
    setRule("ActEditInsRowCol", enabled);
    setRule("ActEditDelRowCol", enabled);
}

// ---- Events ------------------------------------------------------------------------------

bool TAziFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (schedulesUpdate(event->type())) {
        ScheduleUpdate();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TAziFrame::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::StatusTip:
            // Application hints go to the status line, except while busy.
            statusView_->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        case QEvent::LocaleChange:
            iniChangeTimer_.start();
            break;
        default:
            break;
    }
    return QMainWindow::event(event);
}

void TAziFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic::MainWindow);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TAziFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TAziFrame::dropEvent(QDropEvent* event)
{
    if (OpenDroppedFiles(event->mimeData()->urls()))
        event->acceptProposedAction();
}

bool TAziFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // Only the first dropped file opens; the drop itself ends first.
        const QString name = url.toLocalFile().left(260);
        QTimer::singleShot(0, this, [this, name] {
            try {
                OpenByName(name);
            } catch (const SilentAbort&) {
            }
        });
        return true;
    }
    return false;
}

// ---- Workspace -----------------------------------------------------------------------------

QMdiSubWindow* TAziFrame::AddDocumentWindow(TPylForm* form, TWindowKind kind)
{
    workspace_.SetWindow(kind, form);
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = client_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    form->SetCloseEnabled(waitHook_->DocumentCloseEnabled());
    placeNewWindow(sub, kind);
    sub->show();
    ScheduleUpdate();
    return sub;
}

void TAziFrame::placeNewWindow(QMdiSubWindow* sub, TWindowKind kind)
{
    // A first placement over the document area below the status window,
    // each kind a little further in so that the windows' captions stay in
    // view; a placement saved for the window's class replaces it when the
    // window is shown. The status window sizes itself.
    int step = 0;
    switch (kind) {
        case TWindowKind::DataEditor:
            step = 0;
            break;
        case TWindowKind::ResultsWindow:
            step = 1;
            break;
        case TWindowKind::GraphWindow:
            step = 2;
            break;
        case TWindowKind::Notepad:
            step = 3;
            break;
        default:
            return;
    }
    int top = 0;
    if (TPylForm* status = workspace_.StatusWin)
        if (QWidget* placed = status->PlacedWindow(); placed && placed != status)
            top = placed->geometry().bottom() + 1;
    const QSize area = client_->viewport()->size();
    const int offset = 24 * step;
    sub->setGeometry(offset, top + offset, std::max(area.width() - offset, 320),
                     std::max(area.height() - top - offset, 240));
}

void TAziFrame::AttachDataSet(std::unique_ptr<TAzi2Dat> data, bool createStatusWin)
{
    if (TAzi2Dat* old = workspace_.DataSet())
        old->RemoveObserver(this);
    workspace_.SetDataSet(std::move(data));
    if (TAzi2Dat* now = workspace_.DataSet())
        now->AddObserver(this);
    if (createStatusWin && workspace_.DataSet() && !workspace_.StatusWin) {
        auto* win = new TStatusWin(workspace_);
        QMdiSubWindow* sub = AddDocumentWindow(win, TWindowKind::StatusWindow);
        // At the top left of the document area, just large enough for its text.
        sub->resize(sub->sizeHint().expandedTo(win->sizeHint() +
                                               (sub->size() - sub->contentsRect().size())));
        sub->move(0, 0);
    }
    RefreshStatusWin();
}

TStatusWin* TAziFrame::StatusWin() const
{
    return qobject_cast<TStatusWin*>(workspace_.StatusWin.data());
}

void TAziFrame::RefreshStatusWin()
{
    if (TStatusWin* win = StatusWin())
        win->Refresh();
}

bool TAziFrame::DefaultCloseAll()
{
    StatusCtrls().SetClosingAll(true);
    bool allClosed = true;
    try {
        const QList<QMdiSubWindow*> subs = client_->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
            (*it)->close();
            QCoreApplication::processEvents();
        }
        // Windows closed with WA_DeleteOnClose are deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QMdiSubWindow* sub : client_->subWindowList())
            if (sub->isVisible())
                allClosed = false;
    } catch (...) {
        StatusCtrls().SetClosingAll(false);
        throw;
    }
    StatusCtrls().SetClosingAll(false);
    if (allClosed) {
        if (TAzi2Dat* data = workspace_.DataSet())
            data->RemoveObserver(this);
        workspace_.SetDataSet(nullptr);
        workspace_.NotesText.clear();
        workspace_.DesktopName.clear();
        workspace_.DesktopReadOnly = false;
        setWindowTitle(QString::fromLatin1(Caption));
    }
    ScheduleUpdate();
    return allClosed;
}

void TAziFrame::OpenByName(const QString& name)
{
    const QString full = QFileInfo(name).absoluteFilePath();
    const bool desktop = QFileInfo(full).suffix().toLower() == QStringLiteral("adk");
    // Called from the command line, the recent files and dropped files: an
    // open that ends early (after its message) or fails ends here.
    const auto run = [](const std::function<void()>& open) {
        try {
            open();
        } catch (const SilentAbort&) {
        } catch (const std::exception& e) {
            ShowError(QString::fromUtf8(e.what()));
        }
    };
    if (desktop && workspace_.OpenDesktop) {
        run([&] { workspace_.OpenDesktop(full, false); });
    } else if (!desktop && workspace_.OpenDataFile) {
        run([&] { workspace_.OpenDataFile(full, true, false, true); });
    } else {
        ShowMessageDlg(
            QStringLiteral("%1 cannot be opened: this build of Azimara does not "
                           "open %2 yet.")
                .arg(full, desktop ? QStringLiteral("desktops") : QStringLiteral("data files")),
            mtInformation, mbOK);
    }
    ScheduleUpdate();
}

void TAziFrame::RememberLastDir()
{
    IniFile().WriteString(kSection, QStringLiteral("LastDir"), QDir::currentPath());
}

void TAziFrame::DataFileChanged(const QString& fileName, int param)
{
    RefreshStatusWin();
    if (param == 1 && !workspace_.SavingDesktop && workspace_.AddRecentFile)
        workspace_.AddRecentFile(fileName);
    ScheduleUpdate();
}

// ---- Options -----------------------------------------------------------------------------

bool TAziFrame::ShowLogo() const
{
    return client_->ShowLogo();
}

void TAziFrame::SetShowLogo(bool show)
{
    client_->SetShowLogo(show);
}

void TAziFrame::ApplyMenuStyle(bool xpMenus)
{
    xpMenus_ = xpMenus;
    for (QAction* a : actionList_)
        a->setIconVisibleInMenu(xpMenus);
    menuBar()->setProperty("menuStyle",
                           xpMenus ? QStringLiteral("XP Style") : QStringLiteral("Standard"));
}

void TAziFrame::installRecentFiles()
{
    recent_ = new TRecentFileList2(this);
    recent_->SetIniFileName(IniFile().GetKeyPath());
    recent_->SetReopenMenu(reopenMenu_);
    recent_->SetMaxNameLength(60);
    recent_->OnExecute = [this](QAction* a) { OpenByName(recent_->FileOfCommand(a)); };
    recent_->OnUpdate = [this](QAction* a) { a->setEnabled(!IsBusy()); };
    // Setting the maximum loads the list.
    recent_->SetMaxRecFiles(Keys::RecentFiles.Read());
    workspace_.AddRecentFile = [this](const QString& name) {
        recent_->AddFile(name);
        ScheduleUpdate();
    };
}

void TAziFrame::showPreferences()
{
    TAziPreferences dialog(autoRest_, ShowLogo(), recent_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetAutoRest(dialog.AutoRestoreChosen());
    SetShowLogo(dialog.ShowLogoChosen());
    ApplyPreferences();
    ScheduleUpdate();
}

void TAziFrame::ApplyPreferences()
{
    autoRest_ = IniFile().ReadBool(kSection, QStringLiteral("AutoRest"), false);
    if (auto* editor = qobject_cast<TSpreadForm*>(workspace_.DataEditor.data()))
        editor->SetGridLines(Keys::GridDataEditor.Read());
    if (auto* results = qobject_cast<TSpreadForm*>(workspace_.ResultsWin.data()))
        results->SetGridLines(Keys::GridResWin.Read());
    SetShowLogo(IniFile().ReadBool(kSection, QStringLiteral("ShowLogo"), true));
    ApplyMenuStyle(IniFile().ReadBool(kSection, QStringLiteral("XP Menus"), false));
}

// ---- Command bars and placement ----------------------------------------------------------

QStringList TAziFrame::ToolBarCommands() const
{
    QStringList names;
    for (QAction* a : toolBar_->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

void TAziFrame::SetToolBarCommands(const QStringList& names)
{
    toolBar_->clear();
    for (const QString& name : names) {
        if (name == QStringLiteral("-"))
            toolBar_->addSeparator();
        else if (QAction* a = Action(name))
            toolBar_->addAction(a);
    }
}

void TAziFrame::SaveBarLayout()
{
    TBarLayout layout{ToolBarCommands(), saveState()};
    IniFile().WriteBinaryStream(QStringLiteral("BarConfig"), QStringLiteral("Binary"),
                                EncodeBarLayout(layout));
}

bool TAziFrame::RestoreBarLayout()
{
    const QByteArray block =
        IniFile().ReadBinaryStream(QStringLiteral("BarConfig"), QStringLiteral("Binary"));
    TBarLayout layout;
    if (block.isEmpty() || !DecodeBarLayout(block, layout))
        return false;
    AddLaterCommands(layout.ToolBarCommands);
    SetToolBarCommands(layout.ToolBarCommands);
    restoreState(layout.WindowState);
    return true;
}

QString TAziFrame::PlacementText(const QRect& normal, bool maximized)
{
    // Record length, flags, show command, minimized and maximized positions,
    // then the normal rectangle (left, top, right, bottom).
    const QList<int> values{44,
                            0,
                            maximized ? 3 : 1,
                            -1,
                            -1,
                            -1,
                            -1,
                            normal.left(),
                            normal.top(),
                            normal.left() + normal.width(),
                            normal.top() + normal.height()};
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(',');
}

bool TAziFrame::ParsePlacement(const QString& text, QRect& normal, bool& maximized)
{
    const QStringList parts = text.split(',');
    if (parts.size() != 11)
        return false;
    int v[11];
    for (int i = 0; i < 11; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    if (v[9] <= v[7] || v[10] <= v[8])
        return false;
    normal = QRect(QPoint(v[7], v[8]), QSize(v[9] - v[7], v[10] - v[8]));
    maximized = v[2] == 3;
    return true;
}

void TAziFrame::SavePlacement()
{
    if (isMinimized())
        return;
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    IniFile().WriteString(kWindowsInfo, kFrameClass, PlacementText(normal, isMaximized()));
}

bool TAziFrame::RestorePlacement()
{
    QRect normal;
    bool maximized = false;
    if (!ParsePlacement(IniFile().ReadString(kWindowsInfo, kFrameClass), normal, maximized))
        return false;
    setGeometry(normal);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// ---- Start-up ------------------------------------------------------------------------------

QString TAziFrame::DecimalSeparatorWarning()
{
    return QStringLiteral(
        "Warning - the Windows settings for decimal point and the digit group separator are "
        "the same. This can cause problems in displaying numbers. Do you wish to change one of "
        "the settings?");
}

void TAziFrame::CheckDecimalSeparator(const QString& decimalPoint, const QString& groupSeparator)
{
    if (decimalPoint != groupSeparator)
        return;
    if (ShowMessageDlg(DecimalSeparatorWarning(), mtWarning, mbYes | mbNo) != mrYes)
        return;
    // The desktop's regional settings, when one of the known panels exists.
    const QList<QStringList> panels{
        {QStringLiteral("gnome-control-center"), QStringLiteral("region")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_regionandlang")},
        {QStringLiteral("xfce4-settings-manager")},
    };
    for (const QStringList& panel : panels) {
        const QString program = QStandardPaths::findExecutable(panel.first());
        if (!program.isEmpty() && QProcess::startDetached(program, panel.mid(1)))
            return;
    }
    ShowInfo(QStringLiteral(
        "No regional settings panel was found. Change the number format in your desktop's "
        "region and language settings, or set LC_NUMERIC before starting Azimara."));
}

int TAziFrame::StartShowCommand(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("-minimized"), Qt::CaseInsensitive) == 0)
            return 2;
        if (argument.compare(QLatin1String("-maximized"), Qt::CaseInsensitive) == 0)
            return 3;
    }
    return 1;
}

QFont TAziFrame::MenuBarFont()
{
    // A small sans-serif face; where the named one is not installed the
    // font matcher picks the desktop's sans serif.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void TAziFrame::Start(const QStringList& arguments)
{
    if (started_)
        return;
    started_ = true;
    const QFont menuFont = MenuBarFont();
    menuBar()->setFont(menuFont);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(menuFont);
    autoRest_ = IniFile().ReadBool(kSection, QStringLiteral("AutoRest"), false);
    SetShowLogo(IniFile().ReadBool(kSection, QStringLiteral("ShowLogo"), true));
    switch (StartShowCommand(arguments)) {
        case 2:
            setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
            break;
        case 3:
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            break;
        default:
            RestorePlacement();
            break;
    }
    QCoreApplication::processEvents();

    const QString sampleDir = DefaultLastDir();
    // The show switches stand for the way the program was started, not for
    // arguments of their own.
    QStringList rest;
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("-minimized"), Qt::CaseInsensitive) != 0 &&
            argument.compare(QLatin1String("-maximized"), Qt::CaseInsensitive) != 0)
            rest << argument;
    }
    if (!rest.isEmpty() && !rest.first().startsWith('-')) {
        // A file manager passes every file chosen; one data file or desktop is open at a
        // time, so the first opens and the others are named.
        QStringList others;
        for (const QString& name : rest.mid(1))
            if (!name.startsWith('-'))
                others << QDir::toNativeSeparators(name);
        OpenByName(rest.first());
        if (!others.isEmpty())
            ShowInfo(QStringLiteral("Azimara opens one data file or desktop at a time; "
                                    "these were not opened:\n\n%1")
                         .arg(others.join(QLatin1Char('\n'))));
    } else if (autoRest_) {
        const QString last = IniFile().ReadString(kSection, QStringLiteral("LastDesk"));
        if (!last.isEmpty() && QFileInfo::exists(last) && workspace_.OpenDesktop)
            workspace_.OpenDesktop(last, false);
    }

    if (!QDir::setCurrent(IniFile().ReadString(kSection, QStringLiteral("LastDir"), sampleDir)))
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCoreApplication::processEvents();

    if (IniFile().ReadBool(kSection, QStringLiteral("FirstRun"), true)) {
        ShowHelpTopic(HelpTopic::FirstRun);
        IniFile().WriteBool(kSection, QStringLiteral("FirstRun"), false);
    }
    const QLocale system = QLocale::system();
    CheckDecimalSeparator(system.decimalPoint(), system.groupSeparator());
    ScheduleUpdate();
}

// ---- Close flow ----------------------------------------------------------------------------

bool TAziFrame::closeFlow()
{
    if (IsBusy() && !StatusCtrls().RequestAbort())
        return false;
    try {
        if (autoRest_ && workspace_.DataSet()) {
            if (!workspace_.DesktopName.isEmpty() && !workspace_.DesktopReadOnly &&
                workspace_.SaveDesktop) {
                RememberLastDir();
                workspace_.SaveDesktop(workspace_.DesktopName);
            } else if (workspace_.SaveDesktopAs) {
                workspace_.SaveDesktopAs();
            }
        }
        if (workspace_.CloseAll && !workspace_.CloseAll())
            return false;
    } catch (const SilentAbort&) {
        return false;
    }
    SavePlacement();
    SaveBarLayout();
    return true;
}

void TAziFrame::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    if (!closeFlow()) {
        event->ignore();
        return;
    }
    closing_ = true;
    recent_->RemoveMenuEntries();
    event->accept();
}

// ---- Window commands -----------------------------------------------------------------------

void TAziFrame::arrangeIcons()
{
    int x = 0;
    const int bottom = client_->viewport()->height();
    for (QMdiSubWindow* sub : client_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize s = sub->size();
        sub->move(x, bottom - s.height());
        x += s.width();
    }
}

void TAziFrame::fillWindowMenu()
{
    for (QAction* a : windowListActions_)
        windowMenu_->removeAction(a);
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<QMdiSubWindow*> subs = client_->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    windowListActions_ << windowMenu_->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        QAction* a =
            windowMenu_->addAction(QStringLiteral("&%1 %2").arg(n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == client_->currentSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { client_->setActiveSubWindow(sub); });
        windowListActions_ << a;
    }
}

void TAziFrame::customizeBars()
{
    QList<QAction*> available;
    for (QAction* a : actionList_)
        if (a->objectName() != QStringLiteral("ActFileReopen"))
            available << a;
    TCustomizeDlg dialog(available, ToolBarCommands(), DefaultToolBarCommands(), this);
    if (dialog.exec() == QDialog::Accepted)
        SetToolBarCommands(dialog.ToolBarCommands());
}

void TAziFrame::showAbout()
{
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("About Azimara"));
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    box.setText(QStringLiteral("<b>Azimara 2.0</b>"));
    box.setInformativeText(QStringLiteral(
        "Statistics for circular data: compass bearings, axial orientations, times of day, "
        "days, weeks and months, compass points and dates.<br><br>"
        "Licensed under the GNU General Public License, version 3 or later."));
    box.addButton(QMessageBox::Ok);
    QPushButton* fix = box.addButton(QStringLiteral("Fi&x problems"), QMessageBox::ActionRole);
    fix->setObjectName(QStringLiteral("FixProblemsBtn"));
    box.exec();
    if (box.clickedButton() == fix)
        TClearPrefDlg(this).exec();
}
