#include "worksheets/gui/TSSFreqDataEditUndoItem.h"

#include <algorithm>
#include <cmath>

#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"

TSSFreqDataEditUndoItem::TSSFreqDataEditUndoItem(TDataEditor* editor, TAzi2Dat& data, int col,
                                                 int row, int column, TFreqRows rows)
    : TSSDataUndoItem(editor, data, col, row),
      FColumn(column),
      FRows(std::move(rows)),
      FBefore(std::make_unique<TAzi2Dat>())
{
    SetTexts(QStringLiteral("frequency data editing"), QStringLiteral("freq. edit"));
    data.CopyBlockTo(*FBefore, column, column, 0, 0);
}

TSSFreqDataEditUndoItem::~TSSFreqDataEditUndoItem() = default;

double TSSFreqDataEditUndoItem::SuggestedGroupWidth(std::vector<double> angles)
{
    std::sort(angles.begin(), angles.end());
    double smallest = 360.1;
    double previous = -1;
    for (size_t k = 1; k < angles.size(); ++k) {
        const double d = angles[k] - angles[k - 1];
        if (d <= 0)
            continue;
        if (previous > 0 && d != previous && std::fmod(d, 10.0) != 0 && std::fmod(d, 15.0) != 0)
            return 0;
        smallest = std::min(smallest, d);
        previous = d;
    }
    return smallest > 10 && smallest < 360.1 ? smallest : 0;
}

void TSSFreqDataEditUndoItem::DetectGrouping(TAziVariable& v) const
{
    const int type = v.VarType();
    if (type != vtAngles && type != vtAxial && type != vtTime)
        return;
    auto& c = static_cast<TAziCircular&>(v);
    if (c.IsGrouped())
        return;
    std::vector<double> angles;
    for (int i = 1; i <= c.Count(); ++i)
        if (!c.IsMissing(i) && !c.IsEmpty(i))
            angles.push_back(c.GetAsFloat(i));
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    if (angles.size() >= 36)
        return;
    if (const double w = SuggestedGroupWidth(angles); w > 0)
        c.SetGroupWidth(w);
}

void TSSFreqDataEditUndoItem::Restore(const TAzi2Dat& copy)
{
    TAziVariable* v = Data().GetVariable(FColumn);
    const TAziVariable* source = copy.GetVariable(1);
    if (v && source)
        v->Assign(*source);
}

void TSSFreqDataEditUndoItem::Perform()
{
    TAzi2Dat& data = Data();
    if (!data.GetVariable(FColumn))
        return;
    int total = 0;
    for (const TFreqRow& r : FRows)
        total += std::max(r.Frequency, 0);
    const int cases = data.GetCaseCount();
    FAdded = 0;
    if (total > cases) {
        FAdded = total - cases;
        data.SetSize(total, data.GetVarCount());
    }
    TAziVariable& v = *data.GetVariable(FColumn);
    int i = 0;
    for (const TFreqRow& r : FRows)
        for (int k = 0; k < r.Frequency; ++k)
            v.SetText(++i, r.Value);
    for (int j = total + 1; j <= v.Count(); ++j)
        v.SetMissing(j);
    DetectGrouping(v);
    FAfter = std::make_unique<TAzi2Dat>();
    data.CopyBlockTo(*FAfter, FColumn, FColumn, 0, 0);
}

void TSSFreqDataEditUndoItem::Reverse()
{
    TAzi2Dat& data = Data();
    if (FAdded > 0)
        data.DeleteRows(data.GetCaseCount() - FAdded + 1, FAdded);
    Restore(*FBefore);
}

void TSSFreqDataEditUndoItem::Repeat()
{
    TAzi2Dat& data = Data();
    if (!FAfter)
        return;
    if (FAdded > 0)
        data.SetSize(data.GetCaseCount() + FAdded, data.GetVarCount());
    Restore(*FAfter);
}
