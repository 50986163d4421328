#include "worksheets/gui/TSSInsColsUndoItem.h"

#include <algorithm>

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "worksheets/gui/TDataEditor.h"

TSSInsColsUndoItem::TSSInsColsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count)
    : TSSDataUndoItem(editor, data, editor ? editor->ActiveCol() : 1,
                      editor ? editor->ActiveRow() : TDataEditor::HeaderRows + 1),
      FFirst(first),
      FCount(count)
{
    SetTexts(QStringLiteral("inserting columns"), QStringLiteral("inserting"));
}

TSSInsColsUndoItem::~TSSInsColsUndoItem() = default;

void TSSInsColsUndoItem::Perform()
{
    Data().AddVariables(vtAngles, FFirst, FCount);
}

void TSSInsColsUndoItem::Reverse()
{
    Data().DeleteVariables(FFirst, FCount);
}
