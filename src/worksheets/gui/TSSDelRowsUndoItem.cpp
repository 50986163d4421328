#include "worksheets/gui/TSSDelRowsUndoItem.h"

#include <algorithm>

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "worksheets/gui/TDataEditor.h"

TSSDelRowsUndoItem::TSSDelRowsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count)
    : TSSDataUndoItem(editor, data, editor ? editor->ActiveCol() : 1,
                      editor ? editor->ActiveRow() : TDataEditor::HeaderRows + 1),
      FFirst(first),
      FCount(count)
{
    SetTexts(QStringLiteral("deleting rows"), QStringLiteral("deleting"));
    FFirst = std::max(FFirst, 1);
    FCount = std::max(0, std::min(FCount, data.GetCaseCount() - FFirst + 1));
    FCopy = std::make_unique<TAzi2Dat>();
    data.CopyBlockTo(*FCopy, 1, data.GetVarCount(), FFirst, FFirst + FCount - 1);
}

TSSDelRowsUndoItem::~TSSDelRowsUndoItem() = default;

void TSSDelRowsUndoItem::Perform()
{
    if (FCount > 0)
        Data().DeleteRows(FFirst, FCount);
}

void TSSDelRowsUndoItem::Reverse()
{
    if (FCount > 0)
        Data().PasteBlockFrom(*FCopy, -1, FFirst);
}
