#include "worksheets/gui/TSSDelColsUndoItem.h"

#include <algorithm>

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "worksheets/gui/TDataEditor.h"

TSSDelColsUndoItem::TSSDelColsUndoItem(TDataEditor* editor, TAzi2Dat& data, int first, int count)
    : TSSDataUndoItem(editor, data, editor ? editor->ActiveCol() : 1,
                      editor ? editor->ActiveRow() : TDataEditor::HeaderRows + 1),
      FFirst(first),
      FCount(count)
{
    SetTexts(QStringLiteral("deleting columns"), QStringLiteral("deleting"));
    FFirst = std::max(FFirst, 1);
    FCount = std::max(0, std::min(FCount, data.GetVarCount() - FFirst + 1));
    FCopy = std::make_unique<TAzi2Dat>();
    data.CopyBlockTo(*FCopy, FFirst, FFirst + FCount - 1, 0, 0);
}

TSSDelColsUndoItem::~TSSDelColsUndoItem() = default;

void TSSDelColsUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    FPlaceholder = false;
    if (FCount <= 0)
        return;
    data.DeleteVariables(FFirst, FCount);
    if (data.GetVarCount() == 0) {
        data.AddVariables(vtAngles, 1, 1);
        FPlaceholder = true;
    }
}

void TSSDelColsUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    if (FCount <= 0)
        return;
    if (FPlaceholder && data.GetVarCount() == 1 && data.GetVariable(1)->IsAllMissing())
        data.DeleteVariables(1, 1);
    data.PasteBlockFrom(*FCopy, FFirst, 0);
}
