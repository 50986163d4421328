#include "worksheets/gui/TSSAziFormatChangeUndoItem.h"

#include "worksheets/gui/TAziSpreadForm.h"

TSSAziFormatChangeUndoItem::TSSAziFormatChangeUndoItem(TAziSpreadForm* form, int sheetIndex,
                                                       int oldDecimals, int newDecimals,
                                                       bool oldSeconds, bool newSeconds)
    : TSSFormatChangeUndoItem(form, sheetIndex, oldDecimals, newDecimals),
      FAziForm(form),
      FOldSeconds(oldSeconds),
      FNewSeconds(newSeconds)
{
}

void TSSAziFormatChangeUndoItem::Apply(bool newValues)
{
    // The form pointer of the base is guarded; this one is valid as long as it.
    if (Form())
        FAziForm->SetShowSeconds(newValues ? FNewSeconds : FOldSeconds);
    TSSFormatChangeUndoItem::Apply(newValues);
}
