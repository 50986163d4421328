/*
 * Registers the results window's desktop record class for as long as this object lives, and finds,
 * creates or extends the workspace's results window for the analyses. A desktop creates the window
 * through Create with analysis type 0. HasRecord is true only for a results window that has at
 * least one sheet, and PageCount gives its sheet count. StartSheet reuses an existing window, so
 * each analysis adds a sheet rather than a window.
 */
#include "analyses/gui/TResultsCommands.h"

#include <QMdiSubWindow>

#include "analyses/gui/TResultsWin.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDesktopWindowClass.h"

TResultsCommands::TResultsCommands(TAziFrame& frame) : frame_(frame)
{
    TDesktopWindowClass cls;
    cls.Kind = TWindowKind::ResultsWindow;
    cls.Create = [](TAziFrame& f, const QString&) -> TPylForm* { return CreateWindow(f, 0); };
    cls.HasRecord = [](const TPylForm& window) {
        const auto* results = qobject_cast<const TResultsWin*>(&window);
        return results && !results->IsEmpty();
    };
    cls.PageCount = [](const TPylForm& window) {
        const auto* results = qobject_cast<const TResultsWin*>(&window);
        return results ? results->SheetCount() : 0;
    };
    TDesktopWindowClass::Register(cls);
}

TResultsCommands::~TResultsCommands()
{
    // Undoes the Register of the constructor, so this window kind is no longer offered once this
    // object is gone.
    TDesktopWindowClass::Unregister(TWindowKind::ResultsWindow);
}

TResultsWin* TResultsCommands::ResultsWin(TAziFrame& frame)
{
    return qobject_cast<TResultsWin*>(frame.Workspace().ResultsWin.data());
}

TResultsWin* TResultsCommands::CreateWindow(TAziFrame& frame, int analysisType, const QString& name)
{
    auto* win = new TResultsWin(analysisType, name, &frame.Workspace());
    win->SetPopupActions(frame.Action(QStringLiteral("ActFilePrint")),
                         frame.Action(QStringLiteral("ActEditCopy")));
    frame.AddDocumentWindow(win, TWindowKind::ResultsWindow);
    return win;
}

TResultsWin& TResultsCommands::StartSheet(TAziFrame& frame, int analysisType, const QString& name)
{
    if (TResultsWin* win = ResultsWin(frame)) {
        win->AddSheet(analysisType, -1, name);
        // The window sits in an MDI sub-window; a minimized one is restored before it is activated
        // so that the new sheet can be seen.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(win->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            frame.ClientArea()->setActiveSubWindow(sub);
        }
        return *win;
    }
    return *CreateWindow(frame, analysisType, name);
}
