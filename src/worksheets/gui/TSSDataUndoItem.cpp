#include "worksheets/gui/TSSDataUndoItem.h"

#include "model/TAzi2Dat.h"
#include "worksheets/gui/TDataEditor.h"

TSSDataUndoItem::TSSDataUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row)
    : TSSBaseUndoItem(editor, -1),
      FData(data),
      FColumn(col),
      FCaseIndex(row - TDataEditor::HeaderRows),
      FHeaderRows(TDataEditor::HeaderRows)
{
}

TDataEditor* TSSDataUndoItem::Editor() const
{
    return static_cast<TDataEditor*>(Form());
}

void TSSDataUndoItem::SetTexts(const QString& what, const QString& caption)
{
    FWhat = what;
    FCaption = caption;
}

void TSSDataUndoItem::Finish()
{
    if (TDataEditor* editor = Editor())
        editor->Refresh();
}

void TSSDataUndoItem::Do()
{
    try {
        Perform();
    } catch (...) {
        Finish();
        throw;
    }
    FData.ChangeModified(true);
    Finish();
}

void TSSDataUndoItem::Undo()
{
    TSSBaseUndoItem::Undo();
    try {
        Reverse();
    } catch (...) {
        Finish();
        throw;
    }
    FData.ChangeModified(false);
    Finish();
}

void TSSDataUndoItem::Redo()
{
    TSSBaseUndoItem::Redo();
    try {
        Repeat();
    } catch (...) {
        Finish();
        throw;
    }
    FData.ChangeModified(true);
    Finish();
}
