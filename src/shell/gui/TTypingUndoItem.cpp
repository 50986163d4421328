#include "shell/gui/TTypingUndoItem.h"

#include <QPlainTextEdit>
#include <QTextDocument>

TTypingUndoItem::TTypingUndoItem(QPlainTextEdit* memo, int position, const QString& removed,
                                 int caret)
    : TPastingUndoItem(memo, position, removed, QString(), caret)
{
}

QString TTypingUndoItem::UndoHint() const
{
    return QStringLiteral("Undo typing \"%1\"").arg(ShortenQuote(FInserted));
}

QString TTypingUndoItem::RedoHint() const
{
    return QStringLiteral("Redo typing \"%1\"").arg(ShortenQuote(FInserted));
}

QString TTypingUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo typing");
}

QString TTypingUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo typing");
}

void TTypingUndoItem::Extend(QChar c, int p)
{
    if (c != QChar(8)) {
        if (c == QChar(13) || c == QChar(10))
            FInserted += QStringLiteral("\r\n");
        else
            FInserted += c;
        FEndPosition = p + 1;
        return;
    }
    if (p <= 0)
        return;
    if (!FInserted.isEmpty()) {
        // A line break goes as one.
        FInserted.chop(FInserted.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    } else if (Memo()) {
        PrependRemoved(QString(Memo()->document()->characterAt(p - 1)));
        SetPosition(p - 1);
    }
    FEndPosition = p - 1;
}
