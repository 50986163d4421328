#include "shell/gui/TClearingUndoItem.h"

#include <QPlainTextEdit>
#include <QTextCursor>

TClearingUndoItem::TClearingUndoItem(QPlainTextEdit* memo, int position, const QString& removed,
                                     int caret)
    : FMemo(memo), FPosition(position), FRemoved(StoredForm(removed)), FCaret(caret)
{
}

QString TClearingUndoItem::UndoHint() const
{
    return QStringLiteral("Undo deleting \"%1\"").arg(ShortenQuote(FRemoved));
}

QString TClearingUndoItem::RedoHint() const
{
    return QStringLiteral("Redo deleting \"%1\"").arg(ShortenQuote(FRemoved));
}

QString TClearingUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo deleting");
}

QString TClearingUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo deleting");
}

void TClearingUndoItem::Undo()
{
    InsertText(FPosition, FRemoved);
    PlaceCaret(FPosition + DocumentLength(FRemoved));
}

void TClearingUndoItem::Redo()
{
    RemoveText(FPosition, FRemoved);
    PlaceCaret(FPosition);
}

void TClearingUndoItem::AppendRemoved(const QString& text)
{
    FRemoved += StoredForm(text);
}

void TClearingUndoItem::PrependRemoved(const QString& text)
{
    FRemoved.prepend(StoredForm(text));
}

QString TClearingUndoItem::StoredForm(const QString& documentText)
{
    QString text = documentText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString TClearingUndoItem::DocumentForm(const QString& storedText)
{
    QString text = storedText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int TClearingUndoItem::DocumentLength(const QString& storedText)
{
    return static_cast<int>(DocumentForm(storedText).size());
}

void TClearingUndoItem::RemoveText(int position, const QString& stored) const
{
    if (!FMemo)
        return;
    QTextCursor cursor(FMemo->document());
    cursor.setPosition(position);
    cursor.setPosition(position + DocumentLength(stored), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TClearingUndoItem::InsertText(int position, const QString& stored) const
{
    if (!FMemo)
        return;
    QTextCursor cursor(FMemo->document());
    cursor.setPosition(position);
    cursor.insertText(DocumentForm(stored));
}

void TClearingUndoItem::PlaceCaret(int position) const
{
    if (!FMemo)
        return;
    QTextCursor cursor = FMemo->textCursor();
    cursor.setPosition(position);
    FMemo->setTextCursor(cursor);
    FMemo->ensureCursorVisible();
}
