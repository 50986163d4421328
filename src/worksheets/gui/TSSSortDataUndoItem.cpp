#include "worksheets/gui/TSSSortDataUndoItem.h"

#include "model/TAzi2Dat.h"

TSSSortDataUndoItem::TSSSortDataUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                                         int key, int secondKey, bool keyAscending,
                                         bool secondAscending, int firstVar, int lastVar)
    : TSSBaseDataManip(editor, data, col, row),
      FKey(key),
      FSecondKey(secondKey),
      FKeyAscending(keyAscending),
      FSecondAscending(secondAscending),
      FFirstVar(firstVar),
      FLastVar(lastVar)
{
    SetTexts(QStringLiteral("sorting data matrix"), QStringLiteral("sort data"));
}

void TSSSortDataUndoItem::Perform()
{
    Data().Sort(FKey, FSecondKey, FFirstVar, FLastVar, FKeyAscending, FSecondAscending);
}
