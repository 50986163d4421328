#pragma once

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "model/TAziDataObserver.h"
#include "shell/gui/TAziWorkspace.h"

class QMdiSubWindow;
class QUrl;
class QMenu;
class QToolBar;
class TAzi2Dat;
class TAziClientArea;
class TAziStatusBar;
class TGuiMessageServices;
class TGuiWaitCursor;
class TStatusWin;
class TFileCommands;
class TRecentFileList2;
class TDataEditorCommands;
class TResultsCommands;
class TAnalysisCommands;
class TNotepadCommands;
class TImportCommands;
class TExportCommands;
class TDataDialogCommands;
class TGraphCommands;

// The main window: the multiple-document frame and owner of the workspace.
// It holds one action per command with an enabling rule evaluated in an
// idle-time pass after events, routes the generic commands to the active
// document window, owns the status line, gauge, Abort button and "Modified"
// panel, and runs the close flow.
//
// Commands whose flows belong to other parts of the program stay in the
// menus, disabled, until a handler is installed with SetCommandHandler.
class TAziFrame : public QMainWindow, public TAziDataObserver {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Azimara 2.0";
    static constexpr const char* PlainTitle = "Azimara";

    // What the data editor has selected, for the captions of Insert and
    // Delete Row/Column.
    enum class TRowColSelection { Other, WholeColumns, WholeRows, WholeRowsFromFirstRow };

    // Creates the controls, the command table, the busy controller's view and
    // the document area; restores the command bars and the menu style.
    explicit TAziFrame(QWidget* parent = nullptr);
    ~TAziFrame() override;

    // The first show: options, placement, the file named on the command line
    // (or the last desktop), the current folder, the first-run help topic and
    // the decimal-separator check. arguments excludes the program name.
    void Start(const QStringList& arguments);

    TAziWorkspace& Workspace() { return workspace_; }
    const TAziWorkspace& Workspace() const { return workspace_; }
    TAziClientArea* ClientArea() const { return client_; }
    TAziStatusBar* StatusView() const { return statusView_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QMenu* ReopenMenu() const { return reopenMenu_; }
    QMenu* PopupMenu() const { return popup_; }
    // The recent-file list behind the Reopen menu and the workspace's
    // AddRecentFile hook.
    TRecentFileList2* RecentFiles() const { return recent_; }

    // ---- Commands ------------------------------------------------------------------
    QAction* Action(const QString& name) const;
    QList<QAction*> Actions() const { return actionList_; }
    // Installs the handler of a command; available (optional) is an extra
    // condition for the command to be enabled (for example that a hook of
    // the workspace exists).
    void SetCommandHandler(const QString& name, std::function<void()> handler,
                           std::function<bool()> available = {});
    bool HasCommandHandler(const QString& name) const;
    // Runs a command as its action would, after re-evaluating its rule;
    // false when it was disabled.
    bool RunCommand(const QString& name);
    // The data editor's selection, asked for the Row/Column captions.
    std::function<TRowColSelection()> DataEditorSelection;
    // The export of the data set (status window or data editor active);
    // the other windows export through their own Export.
    std::function<void()> ExportData;

    // The flows of New, Open, Open Desktop, Edit Title and Set Subgrouping
    // Variable, and the desktop object behind the workspace's hooks.
    TFileCommands& FileCommands() { return *fileCommands_; }

    // ---- Enabling predicates ------------------------------------------------------------
    bool IsBusy() const;
    bool CommandsSafe() const;
    bool ActiveWindowHasContents() const;
    TPylForm* ActiveForm() const;
    TWindowKind ActiveKind() const;

    // The idle pass: every enabling rule, caption and check state, and the
    // active window's "Modified" state.
    void UpdateActions();
    // Asks for an idle pass once pending events have run.
    void ScheduleUpdate();
    int UpdatePasses() const { return updatePasses_; }

    // ---- Workspace ----------------------------------------------------------------------
    // Shows a document window in the document area and registers it under
    // its kind. The area owns it.
    QMdiSubWindow* AddDocumentWindow(TPylForm* form, TWindowKind kind);
    // Makes data the workspace's data set (listening to its notices) and,
    // when asked, creates and shows the status window.
    void AttachDataSet(std::unique_ptr<TAzi2Dat> data, bool createStatusWin);
    TStatusWin* StatusWin() const;
    void RefreshStatusWin();
    // The plain close-all used until the desktop object installs its own:
    // closes every document window from the last to the first and, when
    // none is left, frees the data set and empties the notes. False when a
    // window refused to close.
    bool DefaultCloseAll();
    // Opens a data file, or a desktop when the extension is ".adk".
    void OpenByName(const QString& name);
    // Files dropped on the main window: the first local file (at most 260
    // characters of its name) is opened once the drop has ended. False when
    // no local file was dropped.
    bool OpenDroppedFiles(const QList<QUrl>& urls);
    // Writes the current folder to "LastDir".
    void RememberLastDir();

    // ---- Options ------------------------------------------------------------------------
    bool ShowLogo() const;
    void SetShowLogo(bool show);
    bool AutoRest() const { return autoRest_; }
    void SetAutoRest(bool on) { autoRest_ = on; }
    // Menus with images ("XP Style") or without ("Standard").
    void ApplyMenuStyle(bool xpMenus);
    bool XPMenus() const { return xpMenus_; }
    // After the preferences dialog closed with OK: grid lines, logo and menu
    // style from the settings.
    void ApplyPreferences();

    // ---- Command bars and placement --------------------------------------------------
    QStringList ToolBarCommands() const;
    void SetToolBarCommands(const QStringList& names);
    void SaveBarLayout();
    bool RestoreBarLayout();
    // The placement under "TAziFrame" in "WindowsInfo" (11 integers).
    void SavePlacement();
    bool RestorePlacement();
    static QString PlacementText(const QRect& normal, bool maximized);
    static bool ParsePlacement(const QString& text, QRect& normal, bool& maximized);

    // Warns when the decimal separator equals the digit-group separator.
    void CheckDecimalSeparator(const QString& decimalPoint, const QString& groupSeparator);
    static QString DecimalSeparatorWarning();
    // How the program was asked to show its main window: "-minimized" gives
    // the minimized show command (2), "-maximized" the maximized one (3),
    // anything else the normal one (1). A started state wins over the saved
    // placement.
    static int StartShowCommand(const QStringList& arguments);
    // The menu bar's own font, set at the first show.
    static QFont MenuBarFont();

    // TAziDataObserver
    void DataFileChanged(const QString& fileName, int param) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    struct THandler {
        std::function<void()> run;
        std::function<bool()> available;
    };

    void createActions();
    void createMenus();
    void installBuiltInHandlers();
    void routeToActive(void (TPylForm::*op)());
    void routeClipboard(void (TPylForm::*op)());
    void setRule(const char* name, bool rule);
    void updateUndoRedo(bool safe, TPylForm* form);
    void updateRowColCaptions(bool safe, TWindowKind kind);
    void fillWindowMenu();
    void arrangeIcons();
    void customizeBars();
    void showAbout();
    void showPreferences();
    void installRecentFiles();
    bool closeFlow();
    void placeNewWindow(QMdiSubWindow* sub, TWindowKind kind);

    TAziWorkspace workspace_;
    TAziClientArea* client_ = nullptr;
    TAziStatusBar* statusView_ = nullptr;
    std::unique_ptr<TGuiWaitCursor> waitHook_;
    std::unique_ptr<TGuiMessageServices> messages_;
    std::unique_ptr<TFileCommands> fileCommands_;
    // The command groups of the document windows and analyses.
    std::unique_ptr<TDataEditorCommands> dataEditorCommands_;
    std::unique_ptr<TResultsCommands> resultsCommands_;
    std::unique_ptr<TAnalysisCommands> analysisCommands_;
    std::unique_ptr<TNotepadCommands> notepadCommands_;
    std::unique_ptr<TImportCommands> importCommands_;
    std::unique_ptr<TExportCommands> exportCommands_;
    std::unique_ptr<TDataDialogCommands> dataDialogCommands_;
    std::unique_ptr<TGraphCommands> graphCommands_;
    QToolBar* toolBar_ = nullptr;
    QMenu* reopenMenu_ = nullptr;
    TRecentFileList2* recent_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* popup_ = nullptr;
    QList<QAction*> windowListActions_;
    QHash<QString, QAction*> actions_;
    QList<QAction*> actionList_;
    QHash<QString, THandler> handlers_;
    QTimer idleTimer_;
    QTimer iniChangeTimer_;
    bool autoRest_ = false;
    bool xpMenus_ = false;
    bool closing_ = false;
    bool started_ = false;
    int updatePasses_ = 0;
};
