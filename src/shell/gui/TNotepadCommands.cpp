#include "shell/gui/TNotepadCommands.h"

#include <QMdiSubWindow>

#include "model/TAzi2Dat.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "shell/gui/TNotepad.h"

TNotepadCommands::TNotepadCommands(TAziFrame& frame) : QObject(&frame), frame_(frame)
{
    frame_.SetCommandHandler(QStringLiteral("ActWinNotepad"), [this] { ShowNotepadClick(); });
    TDesktopWindowClass notepad;
    notepad.Kind = TWindowKind::Notepad;
    notepad.Create = [this](TAziFrame&, const QString& text) { return CreateNotepad(text); };
    TDesktopWindowClass::Register(notepad);
}

TNotepadCommands::~TNotepadCommands()
{
    TDesktopWindowClass::Unregister(TWindowKind::Notepad);
}

void TNotepadCommands::ShowNotepadClick()
{
    if (TPylForm* notepad = frame_.Workspace().Notepad) {
        notepad->PlacedWindow()->close();
        frame_.ScheduleUpdate();
        return;
    }
    const TAzi2Dat* data = frame_.Workspace().DataSet();
    CreateNotepad(data ? data->FileName() : QString());
}

TNotepad* TNotepadCommands::CreateNotepad(const QString& titleText)
{
    auto* notepad = new TNotepad(frame_.Workspace());
    QString title = titleText;
    if (title.isEmpty() && frame_.Workspace().DataSet())
        title = frame_.Workspace().DataSet()->FileName();
    if (!title.isEmpty())
        notepad->SetTitleText(title);
    QList<QAction*> popup;
    for (const char* name : {"ActEditCut", "ActEditCopy", "ActEditPaste"})
        if (QAction* a = frame_.Action(QString::fromLatin1(name)))
            popup << a;
    notepad->SetPopupActions(popup);
    frame_.AddDocumentWindow(notepad, TWindowKind::Notepad);
    notepad->setFocus();
    return notepad;
}
