#include "shell/gui/TFontChangeUndoItem.h"

#include <QPlainTextEdit>

#include "worksheets/gui/TPylForm.h"

TFontChangeUndoItem::TFontChangeUndoItem(QPlainTextEdit* memo, TPylForm* notepad,
                                         const QFont& newFont)
    : FMemo(memo), FNotepad(notepad), FNewFont(newFont)
{
}

QString TFontChangeUndoItem::UndoHint() const
{
    return QStringLiteral("Undo change font");
}

QString TFontChangeUndoItem::RedoHint() const
{
    return QStringLiteral("Redo change font");
}

QString TFontChangeUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo font");
}

QString TFontChangeUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo font");
}

void TFontChangeUndoItem::Apply(const QFont& font) const
{
    if (FMemo)
        FMemo->setFont(font);
    if (FNotepad)
        FNotepad->SaveFontSetting(font);
}

void TFontChangeUndoItem::Do()
{
    if (FMemo)
        FOldFont = FMemo->font();
    Apply(FNewFont);
}

void TFontChangeUndoItem::Undo()
{
    Apply(FOldFont);
}

void TFontChangeUndoItem::Redo()
{
    // The old font stays the one taken when the change was first made.
    Apply(FNewFont);
}
