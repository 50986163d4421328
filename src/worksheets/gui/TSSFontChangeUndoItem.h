#pragma once

#include <QFont>

#include "worksheets/gui/TSSBaseUndoItem.h"

// A change of a worksheet's font: Do remembers the grid's font, applies the
// new one and saves it as the window's font setting; Undo applies and saves
// the old one.
class TSSFontChangeUndoItem : public TSSBaseUndoItem {
public:
    TSSFontChangeUndoItem(TSpreadForm* form, int sheetIndex, const QFont& newFont);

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
    void Apply(const QFont& font);

    QFont FNewFont;
    QFont FOldFont;
};
