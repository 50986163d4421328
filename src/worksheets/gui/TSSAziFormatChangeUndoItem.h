#pragma once

#include "worksheets/gui/TSSFormatChangeUndoItem.h"

class TAziSpreadForm;

// A change of decimal places and of the show-seconds choice of a worksheet
// with variable types; the seconds are set before the decimals.
class TSSAziFormatChangeUndoItem : public TSSFormatChangeUndoItem {
public:
    TSSAziFormatChangeUndoItem(TAziSpreadForm* form, int sheetIndex, int oldDecimals,
                               int newDecimals, bool oldSeconds, bool newSeconds);

    bool OldSeconds() const { return FOldSeconds; }
    bool NewSeconds() const { return FNewSeconds; }

protected:
    void Apply(bool newValues) override;

private:
    TAziSpreadForm* FAziForm;
    bool FOldSeconds;
    bool FNewSeconds;
};
