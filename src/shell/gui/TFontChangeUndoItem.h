#pragma once

#include <QFont>

#include "worksheets/TUndoItem.h"

class QPlainTextEdit;
class TPylForm;

// A change of the notepad's font. When first performed it keeps the text
// box's font as the old one; every step applies its font to the text box
// and saves it as the notepad's font setting.
class TFontChangeUndoItem : public TUndoItem {
public:
    TFontChangeUndoItem(QPlainTextEdit* memo, TPylForm* notepad, const QFont& newFont);

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    QFont NewFont() const { return FNewFont; }
    QFont OldFont() const { return FOldFont; }

private:
    void Apply(const QFont& font) const;

    QPlainTextEdit* FMemo;
    TPylForm* FNotepad;
    QFont FNewFont;
    QFont FOldFont;
};
