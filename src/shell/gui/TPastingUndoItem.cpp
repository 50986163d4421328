#include "shell/gui/TPastingUndoItem.h"

TPastingUndoItem::TPastingUndoItem(QPlainTextEdit* memo, int position, const QString& removed,
                                   const QString& inserted, int caret)
    : TClearingUndoItem(memo, position, removed, caret),
      FInserted(StoredForm(inserted)),
      FEndPosition(position + DocumentLength(FInserted))
{
}

QString TPastingUndoItem::UndoHint() const
{
    return QStringLiteral("Undo pasting \"%1\"").arg(ShortenQuote(FInserted));
}

QString TPastingUndoItem::RedoHint() const
{
    return QStringLiteral("Redo pasting \"%1\"").arg(ShortenQuote(FInserted));
}

QString TPastingUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo pasting");
}

QString TPastingUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo pasting");
}

void TPastingUndoItem::Undo()
{
    RemoveText(Position(), FInserted);
    InsertText(Position(), Removed());
    PlaceCaret(Caret());
}

void TPastingUndoItem::Redo()
{
    RemoveText(Position(), Removed());
    InsertText(Position(), FInserted);
    PlaceCaret(FEndPosition);
}
