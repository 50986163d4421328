#include "worksheets/gui/TSSInsRowsUndoItem.h"

#include <algorithm>

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "worksheets/gui/TDataEditor.h"

TSSInsRowsUndoItem::TSSInsRowsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count)
    : TSSDataUndoItem(editor, data, editor ? editor->ActiveCol() : 1,
                      editor ? editor->ActiveRow() : TDataEditor::HeaderRows + 1),
      FFirst(first),
      FCount(count)
{
    SetTexts(QStringLiteral("inserting rows"), QStringLiteral("inserting"));
}

TSSInsRowsUndoItem::~TSSInsRowsUndoItem() = default;

void TSSInsRowsUndoItem::Perform()
{
    Data().InsertRows(FFirst, FCount);
}

void TSSInsRowsUndoItem::Reverse()
{
    Data().DeleteRows(FFirst, FCount);
}
