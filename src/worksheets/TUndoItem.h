#pragma once

#include <QString>

// One reversible editing action of a document window. The stack performs it
// (Do), reverses it (Undo) and repeats it (Redo).
class TUndoItem {
public:
    virtual ~TUndoItem();

    virtual QString UndoHint() const;
    virtual QString RedoHint() const;
    virtual QString UndoCaption() const;
    virtual QString RedoCaption() const;
    // Performs the action for the first time.
    virtual void Do() = 0;
    // Reverses the action.
    virtual void Undo() = 0;
    // Performs the action again after an undo; by default the same as Do.
    virtual void Redo();

    // Set by the stack when the item is pushed: while the item runs, the
    // document area of the main window does not repaint.
    bool Freeze() const { return FFreeze; }
    void SetFreeze(bool freeze) { FFreeze = freeze; }

    // Hint texts that quote user text keep its first 25 characters and mark a
    // cut with "...".
    static QString ShortenQuote(const QString& text);

private:
    bool FFreeze = false;
};
