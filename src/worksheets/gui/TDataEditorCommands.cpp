#include "worksheets/gui/TDataEditorCommands.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "model/TAzi2Dat.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TDataEditor.h"

namespace {

// Holds back repainting of the document area for a scope, then repaints it
// and all its windows at once.
class TAreaRepaintScope {
public:
    explicit TAreaRepaintScope(QWidget* area) : area_(area) { area_->setUpdatesEnabled(false); }
    ~TAreaRepaintScope()
    {
        area_->setUpdatesEnabled(true);
        area_->update();
    }
    TAreaRepaintScope(const TAreaRepaintScope&) = delete;
    TAreaRepaintScope& operator=(const TAreaRepaintScope&) = delete;

private:
    QWidget* area_;
};

}  // namespace

TDataEditorCommands::TDataEditorCommands(TAziFrame& frame) : frame_(frame)
{
    TDesktopWindowClass cls;
    cls.Kind = TWindowKind::DataEditor;
    cls.Create = [](TAziFrame& f, const QString&) -> TPylForm* { return CreateEditor(f); };
    TDesktopWindowClass::Register(cls);

    const auto editorActive = [this] {
        return frame_.ActiveKind() == TWindowKind::DataEditor && Editor();
    };
    frame_.SetCommandHandler(
        QStringLiteral("ActDataEdit"), [this] { DataEditClick(); },
        [this] { return frame_.Workspace().DataSet() != nullptr; });
    frame_.SetCommandHandler(
        QStringLiteral("ActEditInsRowCol"), [this] { Editor()->InsertRowCol(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActEditDelRowCol"), [this] { Editor()->DeleteRowCol(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActDataFind"), [this] { Editor()->Find(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActDataReplace"), [this] { Editor()->Replace(); }, editorActive);

    frame_.DataEditorSelection = [this] {
        using TSel = TAziFrame::TRowColSelection;
        TDataEditor* editor = Editor();
        if (!editor)
            return TSel::Other;
        int c1, r1, c2, r2;
        if (!editor->Sheet->GetSelBlock(0, c1, r1, c2, r2))
            return TSel::Other;
        if (r1 == -1)
            return TSel::WholeColumns;
        if (c1 == -1)
            return r1 < TDataEditor::HeaderRows + 1 ? TSel::WholeRowsFromFirstRow : TSel::WholeRows;
        return TSel::Other;
    };
}

TDataEditorCommands::~TDataEditorCommands()
{
    for (const char* name :
         {"ActDataEdit", "ActEditInsRowCol", "ActEditDelRowCol", "ActDataFind", "ActDataReplace"})
        frame_.SetCommandHandler(QString::fromLatin1(name), {});
    frame_.DataEditorSelection = nullptr;
    TDesktopWindowClass::Unregister(TWindowKind::DataEditor);
}

TDataEditor* TDataEditorCommands::Editor() const
{
    return qobject_cast<TDataEditor*>(frame_.Workspace().DataEditor.data());
}

TDataEditor* TDataEditorCommands::CreateEditor(TAziFrame& frame)
{
    auto* editor = new TDataEditor(frame.Workspace());
    QMdiSubWindow* sub = frame.AddDocumentWindow(editor, TWindowKind::DataEditor);
    // Below the status window, over the rest of the document area, unless
    // a placement is applied later.
    int top = 0;
    if (TPylForm* status = frame.Workspace().StatusWin)
        if (QWidget* placed = status->PlacedWindow(); placed && placed != status)
            top = placed->geometry().bottom() + 1;
    const QSize area = frame.ClientArea()->size();
    sub->setGeometry(0, top, std::max(area.width(), 320), std::max(area.height() - top, 240));
    editor->ApplyInitialWidths();
    frame.ClientArea()->setActiveSubWindow(sub);
    return editor;
}

void TDataEditorCommands::DataEditClick()
{
    if (TDataEditor* editor = Editor()) {
        frame_.Action(QStringLiteral("ActDataEdit"))->setChecked(false);
        editor->Sheet->SetEditMode(false);
        QWidget* window = editor->PlacedWindow();
        window->close();
        return;
    }
    frame_.Action(QStringLiteral("ActDataEdit"))->setChecked(true);
    TAreaRepaintScope repaint(frame_.ClientArea());
    CreateEditor(frame_);
}
