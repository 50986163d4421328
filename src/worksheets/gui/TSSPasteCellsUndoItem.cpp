#include "worksheets/gui/TSSPasteCellsUndoItem.h"

#include <algorithm>

#include "model/TAzi2Dat.h"
#include "model/TAziClipVarTypes.h"
#include "worksheets/gui/TDataEditor.h"

TSSPasteCellsUndoItem::TSSPasteCellsUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                                             const QStringList& lines,
                                             const TAziClipboard* clipboard)
    : TSSDataUndoItem(editor, data, col, row),
      FLines(lines),
      FFirstCase(std::max(row - TDataEditor::HeaderRows, 0))
{
    SetTexts(QStringLiteral("pasting cells"), QStringLiteral("pasting"));
    int width = 1;
    for (const QString& line : lines)
        width = std::max(width, static_cast<int>(line.count(QLatin1Char('\t'))) + 1);
    FLastCol = col + width - 1;
    FLastCase = FFirstCase + static_cast<int>(lines.size()) - 1;
    const QString format = TAziClipVarTypes::FormatName();
    if (clipboard && clipboard->HasFormat(format)) {
        FClipTypes.SetData(format, clipboard->Data(format));
        FHasClipTypes = true;
    }
}

TSSPasteCellsUndoItem::~TSSPasteCellsUndoItem() = default;

void TSSPasteCellsUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    FOldVars = data.GetVarCount();
    FOldCases = data.GetCaseCount();
    const int lastOld = std::min(FLastCol, FOldVars);
    FOldTypes.clear();
    FOldNames.clear();
    for (int c = Column(); c <= lastOld; ++c) {
        FOldTypes.push_back(data.GetVariable(c)->VarType());
        FOldNames << data.GetVarName(c);
    }
    FBefore = std::make_unique<TAzi2Dat>();
    if (lastOld >= Column())
        data.CopyBlockTo(*FBefore, Column(), lastOld, std::max(FFirstCase, 1),
                         std::min(FLastCase, FOldCases));

    data.SetSize(std::max(FOldCases, FLastCase), std::max(FOldVars, FLastCol));
    data.PasteText(FLines, Column(), FLastCol, FFirstCase, FHasClipTypes ? &FClipTypes : nullptr);
    FAddedVars = data.GetVarCount() - FOldVars;
    FAddedCases = data.GetCaseCount() - FOldCases;
}

void TSSPasteCellsUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    if (FAddedVars > 0)
        data.DeleteVariables(FOldVars + 1, FAddedVars);
    if (FAddedCases > 0)
        data.DeleteRows(FOldCases + 1, FAddedCases);
    for (size_t k = 0; k < FOldTypes.size(); ++k) {
        const int c = Column() + static_cast<int>(k);
        TAziVariable* v = data.GetVariable(c);
        if (v && v->VarType() != FOldTypes[k])
            data.ChangeVarType(c, FOldTypes[k], -1, false, false);
        data.SetVarName(c, FOldNames[static_cast<int>(k)]);
    }
    if (FBefore->GetVarCount() > 0 && std::min(FLastCase, FOldCases) >= std::max(FFirstCase, 1))
        data.PasteBlockFrom(*FBefore, Column(), std::max(FFirstCase, 1));
}
