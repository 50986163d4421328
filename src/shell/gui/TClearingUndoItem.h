#pragma once

#include <QString>

#include "worksheets/TUndoItem.h"

class QPlainTextEdit;

// Text removed from the notepad's text box (a Cut, Delete presses, or
// Backspace or Delete on a selection). The text box makes the edit itself
// right after the item is pushed, so Do changes nothing.
//
// The item keeps its texts with every line break as "\r\n"; positions are
// character positions of the text box's document, where a line break counts
// one character.
class TClearingUndoItem : public TUndoItem {
public:
    // caret: where Undo puts the caret back (the selection's end when text
    // was selected, otherwise the caret).
    TClearingUndoItem(QPlainTextEdit* memo, int position, const QString& removed, int caret);

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    void Do() override {}
    // Puts the removed text back at the position, the caret after it.
    void Undo() override;
    // Removes the text again, the caret at the position.
    void Redo() override;

    int Position() const { return FPosition; }
    void SetPosition(int position) { FPosition = position; }
    const QString& Removed() const { return FRemoved; }
    // Appends (or puts in front) text in the stored form; a lone "\r" or
    // "\n" becomes "\r\n".
    void AppendRemoved(const QString& text);
    void PrependRemoved(const QString& text);
    int Caret() const { return FCaret; }

    // The stored form of text from the text box (line breaks as "\r\n") and
    // the document form of a stored text (line breaks as "\n").
    static QString StoredForm(const QString& documentText);
    static QString DocumentForm(const QString& storedText);
    // How many document characters a stored text takes.
    static int DocumentLength(const QString& storedText);

protected:
    QPlainTextEdit* Memo() const { return FMemo; }
    // Edits of the document: removes the document length of stored at the
    // position, inserts stored there, and puts the caret somewhere visible.
    void RemoveText(int position, const QString& stored) const;
    void InsertText(int position, const QString& stored) const;
    void PlaceCaret(int position) const;

private:
    QPlainTextEdit* FMemo;
    int FPosition;
    QString FRemoved;
    int FCaret;
};
