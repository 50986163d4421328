#include "worksheets/gui/TSSChangeVarTypeUndoItem.h"

#include "model/TAzi2Dat.h"

TSSChangeVarTypeUndoItem::TSSChangeVarTypeUndoItem(TDataEditor* editor, TAzi2Dat& data, int col,
                                                   int row, int column, int newType, bool grouped,
                                                   double width, bool createNew)
    : TSSDataUndoItem(editor, data, col, row),
      FColumn(column),
      FNewType(newType),
      FGrouped(grouped),
      FWidth(width),
      FCreateNew(createNew),
      FBefore(std::make_unique<TAzi2Dat>())
{
    SetTexts(QStringLiteral("changing variable type"), QStringLiteral("change variable type"));
    data.CopyBlockTo(*FBefore, column, column, 0, 0);
}

TSSChangeVarTypeUndoItem::~TSSChangeVarTypeUndoItem() = default;

void TSSChangeVarTypeUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    if (!data.GetVariable(FColumn))
        return;
    if (FCreateNew)
        data.PasteBlockFrom(*FBefore, FColumn + 1, 0);
    data.ChangeVarType(Target(), FNewType, FWidth, FGrouped, true);
    FAfter = std::make_unique<TAzi2Dat>();
    data.CopyBlockTo(*FAfter, Target(), Target(), 0, 0);
}

void TSSChangeVarTypeUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    if (!FAfter)
        return;
    data.DeleteVariables(Target(), 1);
    if (!FCreateNew)
        data.PasteBlockFrom(*FBefore, FColumn, 0);
}

void TSSChangeVarTypeUndoItem::Repeat()
{
    TAzi2Dat& data = Data();
    if (!FAfter)
        return;
    if (!FCreateNew)
        data.DeleteVariables(FColumn, 1);
    data.PasteBlockFrom(*FAfter, Target(), 0);
}
