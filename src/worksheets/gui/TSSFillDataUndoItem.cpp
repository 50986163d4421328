#include "worksheets/gui/TSSFillDataUndoItem.h"

#include "model/TAzi2Dat.h"

TSSFillDataUndoItem::TSSFillDataUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                                         const TFillDataParams& params)
    : TSSDataUndoItem(editor, data, col, row),
      FParams(params),
      FBefore(std::make_unique<TAzi2Dat>())
{
    SetTexts(QStringLiteral("filling data matrix"), QStringLiteral("fill data"));
    data.CopyBlockTo(*FBefore, params.Variable, params.Variable, 0, 0);
}

TSSFillDataUndoItem::~TSSFillDataUndoItem() = default;

void TSSFillDataUndoItem::Restore(const TAzi2Dat& copy)
{
    TAziVariable* v = Data().GetVariable(FParams.Variable);
    const TAziVariable* source = copy.GetVariable(1);
    if (v && source)
        v->Assign(*source);
}

void TSSFillDataUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    if (!data.GetVariable(FParams.Variable))
        return;
    const int cases = data.GetCaseCount();
    FAdded = 0;
    if (FParams.EndRow > cases) {
        FAdded = FParams.EndRow - cases;
        data.SetSize(FParams.EndRow, data.GetVarCount());
    }
    try {
        data.Fill(FParams);
    } catch (...) {
        FAfter = std::make_unique<TAzi2Dat>();
        data.CopyBlockTo(*FAfter, FParams.Variable, FParams.Variable, 0, 0);
        throw;
    }
    FAfter = std::make_unique<TAzi2Dat>();
    data.CopyBlockTo(*FAfter, FParams.Variable, FParams.Variable, 0, 0);
}

void TSSFillDataUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    if (FAdded > 0)
        data.DeleteRows(data.GetCaseCount() - FAdded + 1, FAdded);
    Restore(*FBefore);
    data.NotifyDataChanged();
}

void TSSFillDataUndoItem::Repeat()
{
    TAzi2Dat& data = Data();
    if (!FAfter)
        return;
    if (FAdded > 0)
        data.SetSize(data.GetCaseCount() + FAdded, data.GetVarCount());
    Restore(*FAfter);
    data.NotifyDataChanged();
}
