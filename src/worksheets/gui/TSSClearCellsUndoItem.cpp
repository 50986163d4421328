#include "worksheets/gui/TSSClearCellsUndoItem.h"

#include <algorithm>

#include "model/TAzi2Dat.h"
#include "worksheets/gui/TDataEditor.h"

TSSClearCellsUndoItem::TSSClearCellsUndoItem(TDataEditor* editor, TAzi2Dat& data, int col1,
                                             int row1, int col2, int row2)
    : TSSDataUndoItem(editor, data, col1, row1),
      FCol1(std::max(col1, 1)),
      FRow1(std::max(row1, 1)),
      FCol2(std::min(col2, data.GetVarCount())),
      FRow2(row2),
      FFirstCase(std::max(FRow1 - TDataEditor::HeaderRows, 1)),
      FLastCase(std::min(FRow2 - TDataEditor::HeaderRows, data.GetCaseCount()))
{
    SetTexts(QStringLiteral("clearing cells"), QStringLiteral("clearing"));
    FCopy = std::make_unique<TAzi2Dat>();
    data.CopyBlockTo(*FCopy, FCol1, FCol2, FFirstCase, FLastCase);
    for (int c = FCol1; c <= FCol2; ++c)
        FNames << data.GetVarName(c);
}

TSSClearCellsUndoItem::~TSSClearCellsUndoItem() = default;

void TSSClearCellsUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    const bool names = FRow1 <= 2 && FRow2 >= 2;
    for (int c = FCol1; c <= FCol2; ++c) {
        TAziVariable* v = data.GetVariable(c);
        if (!v)
            continue;
        if (names)
            v->SetName(QString());
        for (int i = FFirstCase; i <= FLastCase && i <= v->Count(); ++i)
            v->SetMissing(i);
    }
}

void TSSClearCellsUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    if (FRow1 <= 2 && FRow2 >= 2)
        for (int k = 0; k < FNames.size(); ++k)
            if (TAziVariable* v = data.GetVariable(FCol1 + k))
                v->SetName(FNames[k]);
    if (FLastCase >= FFirstCase) {
        const int missing = FLastCase - data.GetCaseCount();
        if (missing > 0)
            data.SetSize(FLastCase, data.GetVarCount());
        data.PasteBlockFrom(*FCopy, FCol1, FFirstCase);
    }
}
