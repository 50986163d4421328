#include "worksheets/gui/TSSChangeCellUndoItem.h"

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"

TSSChangeCellUndoItem::TSSChangeCellUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                                             const QString& text)
    : TSSDataUndoItem(editor, data, col, row), FNewText(text)
{
    SetTexts(QStringLiteral("changing cell"), QStringLiteral("editing"));
    if (row <= 1)
        FKind = rkType;
    else if (row == 2)
        FKind = rkName;
    else
        FKind = rkData;
    if (FKind == rkType)
        FNewType = AziTypeFromName(text);
}

TSSChangeCellUndoItem::~TSSChangeCellUndoItem() = default;

void TSSChangeCellUndoItem::ReplaceColumn(const TAzi2Dat& copy)
{
    Data().DeleteVariables(Column(), 1);
    Data().PasteBlockFrom(copy, Column(), 0);
}

void TSSChangeCellUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    TAziVariable* v = data.GetVariable(Column());
    if (!v)
        return;
    switch (FKind) {
        case rkName:
            FOldName = v->Name();
            data.SetVarName(Column(), FNewText);
            return;
        case rkType:
            if (FNewType < vtAngles || FNewType > vtSubgroup || FNewType == v->VarType())
                return;
            FOldColumn = std::make_unique<TAzi2Dat>();
            data.CopyBlockTo(*FOldColumn, Column(), Column(), 0, 0);
            data.ChangeVarType(Column(), FNewType, -1, false, true);
            FNewColumn = std::make_unique<TAzi2Dat>();
            data.CopyBlockTo(*FNewColumn, Column(), Column(), 0, 0);
            return;
        case rkData: {
            const int i = CaseIndex();
            const int cases = data.GetCaseCount();
            FAppended = 0;
            if (i > cases) {
                FAppended = i - cases;
                data.SetSize(i, data.GetVarCount());
                v = data.GetVariable(Column());
            }
            FOldMissing = v->IsMissing(i) || v->IsEmpty(i);
            FOldValue = FOldMissing ? QVariant() : v->GetAsVariant(i);
            if (FNewText.isEmpty())
                v->SetMissing(i);
            else
                v->SetText(i, FNewText);
            return;
        }
    }
}

void TSSChangeCellUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    TAziVariable* v = data.GetVariable(Column());
    if (!v)
        return;
    switch (FKind) {
        case rkName:
            data.SetVarName(Column(), FOldName);
            return;
        case rkType:
            if (FOldColumn)
                ReplaceColumn(*FOldColumn);
            return;
        case rkData:
            if (FAppended > 0) {
                data.DeleteRows(data.GetCaseCount() - FAppended + 1, FAppended);
                return;
            }
            if (FOldMissing)
                v->SetMissing(CaseIndex());
            else
                v->SetAsVariant(CaseIndex(), FOldValue);
            return;
    }
}

void TSSChangeCellUndoItem::Repeat()
{
    if (FKind == rkType) {
        if (FNewColumn)
            ReplaceColumn(*FNewColumn);
        return;
    }
    Perform();
}
