#include "worksheets/gui/TSSChangeLayoutUndoItem.h"

TSSChangeLayoutUndoItem::TSSChangeLayoutUndoItem(TDataEditor* editor, TAzi2Dat& data, int col,
                                                 int row)
    : TSSBaseDataManip(editor, data, col, row)
{
    SetTexts(QStringLiteral("replace all"), QStringLiteral("replace all"));
}
