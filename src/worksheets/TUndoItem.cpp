#include "worksheets/TUndoItem.h"

TUndoItem::~TUndoItem() = default;

QString TUndoItem::UndoHint() const
{
    return QStringLiteral("Undo last action");
}

QString TUndoItem::RedoHint() const
{
    return QStringLiteral("Redo last action");
}

QString TUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo");
}

QString TUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo");
}

void TUndoItem::Redo()
{
    Do();
}

QString TUndoItem::ShortenQuote(const QString& text)
{
    constexpr int MaxQuoted = 25;
    if (text.size() <= MaxQuoted)
        return text;
    return text.left(MaxQuoted) + QStringLiteral("...");
}
