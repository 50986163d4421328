#pragma once

#include <QChar>

#include "shell/gui/TPastingUndoItem.h"

// A run of typing in the notepad's text box: it starts with the selection
// the first character replaced and grows with every character typed while
// the run lasts. Backspace takes back what the run typed and, past that,
// eats into the text before it.
class TTypingUndoItem : public TPastingUndoItem {
public:
    // Starts a run at the position with the selection it replaces (empty
    // when none) and nothing typed yet.
    TTypingUndoItem(QPlainTextEdit* memo, int position, const QString& removed, int caret);

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;

    // One more key of the run, c typed with the caret at document position
    // p: Return adds a line break ("\r\n"); Backspace (only when p > 0)
    // takes back the last typed character, or when nothing typed is left,
    // puts the character before the caret in front of the removed text and
    // moves the position back by one; anything else is appended.
    void Extend(QChar c, int p);
};
