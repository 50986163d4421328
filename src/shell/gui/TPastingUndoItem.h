#pragma once

#include "shell/gui/TClearingUndoItem.h"

// Text put into the notepad's text box in place of the selection (a
// paste): besides the removed selection it keeps the inserted text and the
// position after it.
class TPastingUndoItem : public TClearingUndoItem {
public:
    // The end position is the position plus the document length of the
    // inserted text.
    TPastingUndoItem(QPlainTextEdit* memo, int position, const QString& removed,
                     const QString& inserted, int caret);

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    // Takes the inserted text out, puts the removed text back and the caret
    // where it was.
    void Undo() override;
    // Takes the removed text out again, inserts the inserted text and puts
    // the caret at the end position.
    void Redo() override;

    const QString& Inserted() const { return FInserted; }
    int EndPosition() const { return FEndPosition; }

protected:
    QString FInserted;
    int FEndPosition;
};
