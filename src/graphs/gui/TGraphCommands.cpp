#include "graphs/gui/TGraphCommands.h"

#include <QMdiSubWindow>

#include "graphs/gui/TGraphicsWin.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDesktopWindowClass.h"

TGraphCommands::TGraphCommands(TAziFrame& frame) : frame_(frame)
{
    TDesktopWindowClass cls;
    cls.Kind = TWindowKind::GraphWindow;
    cls.Create = [](TAziFrame& f, const QString&) -> TPylForm* { return CreateWindow(f); };
    cls.HasRecord = [](const TPylForm& window) {
        const auto* graphs = qobject_cast<const TGraphicsWin*>(&window);
        return graphs && !graphs->IsEmpty();
    };
    cls.PageCount = [](const TPylForm& window) {
        const auto* graphs = qobject_cast<const TGraphicsWin*>(&window);
        return graphs ? graphs->PageCount() : 0;
    };
    TDesktopWindowClass::Register(cls);

    frame_.SetCommandHandler(QStringLiteral("ActGraEdit"), [this] { GraphEditClick(); });
}

TGraphCommands::~TGraphCommands()
{
    TDesktopWindowClass::Unregister(TWindowKind::GraphWindow);
}

TGraphicsWin* TGraphCommands::GraphWin(TAziFrame& frame)
{
    return qobject_cast<TGraphicsWin*>(frame.Workspace().GraphWin.data());
}

TGraphicsWin* TGraphCommands::CreateWindow(TAziFrame& frame)
{
    auto* win = new TGraphicsWin(&frame.Workspace());
    win->SetPopupActions(frame.Action(QStringLiteral("ActFilePrint")),
                         frame.Action(QStringLiteral("ActEditCopy")),
                         frame.Action(QStringLiteral("ActGraEdit")));
    frame.AddDocumentWindow(win, TWindowKind::GraphWindow);
    return win;
}

TGraphicsWin& TGraphCommands::EnsureWindow(TAziFrame& frame)
{
    if (TGraphicsWin* win = GraphWin(frame))
        return *win;
    return *CreateWindow(frame);
}

void TGraphCommands::GraphEditClick()
{
    TGraphicsWin* win = GraphWin(frame_);
    if (!win || !win->ActiveChart())
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(win->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        frame_.ClientArea()->setActiveSubWindow(sub);
    }
    win->GraphEditClick();
}
