#include "analyses/PairTestForming.h"

#include <cmath>

#include "analyses/SampleForming.h"
#include "analyses/TCorrChoices.h"
#include "analyses/TPairTestChoices.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "stats/TAziBasicStats.h"
#include "stats/TPairTestList.h"

namespace {

// The ticked variables without the variable of the active subgrouping.
std::vector<int> AnalysedVariables(const TAzi2Dat& data, const std::vector<int>& variables)
{
    const TAziVariable* grouping = data.SubgroupingVar() ? data.SubgroupingSource() : nullptr;
    std::vector<int> list;
    for (int index : variables)
        if (data.GetVariable(index) != grouping)
            list.push_back(index);
    return list;
}

TStatsList ListOf(std::unique_ptr<TAziBasicStats> a, std::unique_ptr<TAziBasicStats> b = nullptr)
{
    TStatsList list;
    list.Add(std::move(a));
    if (b)
        list.Add(std::move(b));
    return list;
}

}  // namespace

std::unique_ptr<TPairTestList> BuildPairTests(const TAzi2Dat& data,
                                              const std::vector<int>& variables,
                                              const TPairTestChoices& choices, int decimals,
                                              TStatsProgress step)
{
    auto list = std::make_unique<TPairTestList>(choices.TestType);
    list->SetDropEmpty(choices.DropEmpty);
    list->SetClassWidth(choices.ClassWidth);
    list->SetDecimals(decimals);
    const std::vector<int> vars = AnalysedVariables(data, variables);
    const std::vector<QString> subsets = SubsetLabels(data);

    std::vector<std::unique_ptr<TAziBasicStats>> samples;
    for (int index : vars)
        for (const QString& subset : subsets)
            samples.push_back(MakeSample(data, index, subset, std::nullopt));

    const bool multisample = choices.Multisample && choices.TestType != TPairTestList::kWatsonU2;
    if (multisample) {
        TStatsList all;
        for (auto& s : samples)
            if (s->Count() > 0)
                all.Add(std::move(s));
        // A test needs two samples at least.
        if (all.Count() > 1)
            list->AddTest(std::move(all));
        if (step)
            step();
        return list;
    }
    const int n = static_cast<int>(samples.size());
    list->Matrix().SetSize(n);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j)
            list->AddTest(ListOf(std::make_unique<TAziBasicStats>(*samples[i]),
                                 std::make_unique<TAziBasicStats>(*samples[j])),
                          i, 0, j);
        if (step)
            step();
    }
    return list;
}

std::unique_ptr<TPairTestList> BuildCorrelations(const TAzi2Dat& data,
                                                 const std::vector<int>& variables,
                                                 const TCorrChoices& choices, int decimals,
                                                 TStatsProgress step, TStatsProgress keepAlive)
{
    auto list = std::make_unique<TPairTestList>(
        choices.CircLin ? TPairTestList::kCircLinCorrelation : TPairTestList::kCircCircCorrelation);
    list->SetCorrOption(choices.Jackknife);
    list->SetDecimals(decimals);
    list->SetProgress(keepAlive);
    const std::vector<QString> subsets = SubsetLabels(data);
    const int pages = static_cast<int>(subsets.size());

    std::vector<int> circular, linear;
    for (int index : AnalysedVariables(data, variables)) {
        const TAziVariable* v = data.GetVariable(index);
        if (v && v->IsCircular())
            circular.push_back(index);
        else if (v && choices.CircLin && v->VarType() == vtLinear)
            linear.push_back(index);
        else
            throw EAziError(QStringLiteral("Variable %1 cannot be analysed as %2")
                                .arg(VariableLabel(data, index),
                                     choices.CircLin ? QStringLiteral("circular or linear data")
                                                     : QStringLiteral("circular data")));
    }

    if (!choices.CircLin) {
        const int u = static_cast<int>(circular.size());
        list->Matrix().SetSize(u, u, pages);
        for (int i = 0; i < u; ++i) {
            for (int j = i + 1; j < u; ++j)
                for (int p = 0; p < pages; ++p) {
                    const QString& subset = subsets[static_cast<std::size_t>(p)];
                    list->AddCircCirc(ListOf(MakeSample(data, circular[i], subset, std::nullopt),
                                             MakeSample(data, circular[j], subset, std::nullopt)),
                                      RowValuesOf(data, circular[i], subset),
                                      RowValuesOf(data, circular[j], subset), i, p, j);
                }
            if (step)
                step();
        }
        return list;
    }

    const int c = static_cast<int>(circular.size());
    const int l = static_cast<int>(linear.size());
    if (c == 0 || l == 0)
        return list;
    const bool swapped = l > c;
    list->Matrix().SetSize(swapped ? l : c, swapped ? c : l, pages);
    for (int i = 0; i < c; ++i) {
        for (int j = 0; j < l; ++j)
            for (int p = 0; p < pages; ++p) {
                const QString& subset = subsets[static_cast<std::size_t>(p)];
                list->AddCircLin(ListOf(MakeSample(data, circular[i], subset, std::nullopt)),
                                 RowValuesOf(data, circular[i], subset),
                                 RowValuesOf(data, linear[j]),
                                 VariableLabel(data, linear[j]).toStdString(), swapped,
                                 swapped ? j : i, p, swapped ? i : j);
            }
        if (step)
            step();
    }
    return list;
}

int PresetClassWidth(const TAzi2Dat& data, int width)
{
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const auto* v = dynamic_cast<const TAziCircular*>(data.GetVariable(i));
        if (v && v->IsGrouped() &&
            (v->VarType() == vtAngles || v->VarType() == vtAxial || v->VarType() == vtTime))
            return static_cast<int>(std::lround(v->GetGroupWidth()));
    }
    return width;
}
