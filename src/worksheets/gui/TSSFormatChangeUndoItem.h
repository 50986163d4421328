#pragma once

#include <QtGlobal>

#include "worksheets/gui/TSSBaseUndoItem.h"

// A change of a worksheet's decimal places: SetDecimals, then ApplyFormats.
class TSSFormatChangeUndoItem : public TSSBaseUndoItem {
public:
    TSSFormatChangeUndoItem(TSpreadForm* form, int sheetIndex, int oldDecimals, int newDecimals);

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    int OldDecimals() const { return FOldDecimals; }
    int NewDecimals() const { return FNewDecimals; }

protected:
    // Sets the new (true) or old (false) values.
    virtual void Apply(bool newValues);

private:
    qint16 FOldDecimals;
    qint16 FNewDecimals;
};
