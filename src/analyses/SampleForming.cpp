#include "analyses/SampleForming.h"

#include "analyses/TSampleSelection.h"
#include "analyses/TStatsChoices.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziDOY.h"
#include "model/TAziTempGroup.h"
#include "model/TAziWOY.h"
#include "stats/TAziBasicStats.h"

namespace {

const TAziVariable& VariableAt(const TAzi2Dat& data, int index)
{
    const TAziVariable* v = data.GetVariable(index);
    if (!v)
        throw EAziError(QStringLiteral("There is no variable %1 in the data set").arg(index));
    return *v;
}

const TAziCircular& CircularAt(const TAzi2Dat& data, int index)
{
    const auto* c = dynamic_cast<const TAziCircular*>(&VariableAt(data, index));
    if (!c)
        throw EAziError(QStringLiteral("Variable %1 cannot be analysed as circular data")
                            .arg(VariableLabel(data, index)));
    return *c;
}

bool InSubset(const std::vector<bool>& rows, int r)
{
    return rows.empty() || (r <= static_cast<int>(rows.size()) && rows[r - 1]);
}

int PeriodCount(const TAziCircular& v)
{
    if (const auto* w = dynamic_cast<const TAziWOY*>(&v))
        return w->WeeksInData();
    if (const auto* d = dynamic_cast<const TAziDOY*>(&v))
        return d->DaysInData();
    return 0;
}

}  // namespace

QString VariableLabel(const TAzi2Dat& data, int index)
{
    const TAziVariable& v = VariableAt(data, index);
    if (!v.Name().isEmpty())
        return v.Name();
    return v.GetTypeName() + QString::number(index);
}

std::vector<int> ListedVariables(const TAzi2Dat& data, bool includeLinear)
{
    std::vector<int> list;
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const TAziVariable* v = data.GetVariable(i);
        if (v->IsCircular() || (includeLinear && v->VarType() == vtLinear))
            list.push_back(i);
    }
    return list;
}

std::vector<int> DefaultTicks(const TAzi2Dat& data, bool includeLinear)
{
    const TAziVariable* grouping = data.SubgroupingVar() ? data.SubgroupingSource() : nullptr;
    std::vector<int> ticks;
    for (int i : ListedVariables(data, includeLinear)) {
        const TAziVariable* v = data.GetVariable(i);
        if (v->Selected() && v != grouping)
            ticks.push_back(i);
    }
    return ticks;
}

void ApplySubgrouping(TAzi2Dat& data, const TSampleSelection& selection)
{
    TAziVariable* v = selection.Grouping ? data.GetVariable(selection.GroupVar) : nullptr;
    if (!v) {
        data.ClearSubgrouping();
        return;
    }
    const int summary = v->VarType() == vtDate ? selection.Summary : 0;
    const TAziTempGroup* current = data.SubgroupingVar();
    if (current && data.SubgroupingSource() == v && current->DateGrouping() == summary)
        return;
    data.ClearSubgrouping();
    data.SetSubgroupingVar(v, summary);
}

std::vector<QString> SubsetLabels(const TAzi2Dat& data)
{
    const TAziTempGroup* group = data.SubgroupingVar();
    if (!group)
        return {QString()};
    // Labels no row uses (the weekdays, months or days a date summary lacks) give no subset.
    std::vector<bool> used(static_cast<std::size_t>(group->LabelCount()), false);
    for (int r = 1; r <= group->Count(); ++r) {
        const int code = group->GetAsInteger(r);
        if (code >= 0 && code < group->LabelCount())
            used[code] = true;
    }
    std::vector<QString> labels;
    for (int c = 0; c < group->LabelCount(); ++c)
        if (used[c])
            labels.push_back(group->GetLabel(c));
    if (group->HasMissing())
        labels.push_back(kMissingGroupLabel);
    return labels;
}

std::vector<bool> SubsetRows(const TAzi2Dat& data, const QString& label)
{
    const TAziTempGroup* group = data.SubgroupingVar();
    if (!group || label.isEmpty())
        return {};
    const int rows = data.GetCaseCount();
    std::vector<bool> in(static_cast<std::size_t>(rows), false);
    if (label == kMissingGroupLabel) {
        for (int r = 1; r <= rows; ++r)
            in[r - 1] = group->GetAsInteger(r) == MissingInt;
        return in;
    }
    // The codes whose label text equals the subset's label exactly.
    std::vector<bool> codes(static_cast<std::size_t>(group->LabelCount()), false);
    for (int c = 0; c < group->LabelCount(); ++c)
        codes[c] = group->GetLabel(c) == label;
    for (int r = 1; r <= rows; ++r) {
        const int code = group->GetAsInteger(r);
        in[r - 1] = code >= 0 && code < group->LabelCount() && codes[code];
    }
    return in;
}

std::unique_ptr<TAziBasicStats> MakeSample(const TAzi2Dat& data, int varIndex,
                                           const QString& subset,
                                           const std::optional<TAziStatsOptions>& options,
                                           int testDistribution, double expectedMean,
                                           TStatsProgress progress, TStatsRun::TSource* source)
{
    const TAziCircular& var = CircularAt(data, varIndex);
    const std::vector<bool> rows = SubsetRows(data, subset);

    // The work copy: the sample's stored values in a variable of the same class, so that the
    // angles (weeks and days by the sample's own year length), the class width (a compass
    // width from the sample's points) and the fit check are the variable's own rules.
    std::unique_ptr<TAziVariable> copy = var.Create(var.Name(), 20);
    auto* work = static_cast<TAziCircular*>(copy.get());
    work->SetGroupWidth(var.GroupWidth());
    work->ReserveForCell(var.Count());
    int n = 0;
    for (int r = 1; r <= var.Count(); ++r)
        if (InSubset(rows, r) && !var.IsMissing(r) && !var.IsEmpty(r))
            work->SetAsFloat(++n, var.GetAsFloat(r));
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        angles.push_back(work->GetAngle(i));
    const double width = work->GetGroupWidth();

    if (source) {
        source->VarIndex = varIndex;
        source->PeriodCount = PeriodCount(*work);
        const int type = var.VarType();
        if (width != 0 && (type == vtAngles || type == vtAxial || type == vtTime)) {
            work->SortValues();
            source->MisfitWidth = !work->FitsGroupWidth(-1);
            source->SuggestedWidth = source->MisfitWidth ? work->DetectGroupWidth() : 0;
        }
    }
    return std::make_unique<TAziBasicStats>(
        std::move(angles), var.Axial(), width, options, testDistribution, expectedMean,
        VariableLabel(data, varIndex).toStdString(), subset.toStdString(), var.VarType(), false,
        std::move(progress));
}

TRowValues RowValuesOf(const TAzi2Dat& data, int varIndex, const QString& subset)
{
    const TAziVariable& var = VariableAt(data, varIndex);
    const auto* circular = dynamic_cast<const TAziCircular*>(&var);
    if (!circular && var.VarType() != vtLinear)
        throw EAziError(QStringLiteral("Variable %1 cannot be analysed as circular or linear data")
                            .arg(VariableLabel(data, varIndex)));
    std::vector<double> column(static_cast<std::size_t>(var.Count()));
    for (int r = 1; r <= var.Count(); ++r)
        column[r - 1] = var.IsMissing(r) || var.IsEmpty(r) ? MissingValue
                        : circular                         ? circular->GetAngle(r)
                                                           : var.GetAsFloat(r);
    return TRowValues::FromColumn(column, SubsetRows(data, subset));
}

TStatsRun BuildStatistics(const TAzi2Dat& data, const std::vector<int>& variables,
                          const TStatsChoices& choices, TStatsProgress step,
                          TStatsProgress keepAlive)
{
    const TAziVariable* grouping = data.SubgroupingVar() ? data.SubgroupingSource() : nullptr;
    const std::vector<QString> subsets = SubsetLabels(data);
    TStatsRun run;
    for (int index : variables) {
        if (data.GetVariable(index) == grouping)
            continue;
        for (const QString& subset : subsets) {
            TStatsRun::TSource source;
            auto sample = MakeSample(data, index, subset, choices.Options(), choices.WatsonDist,
                                     choices.ExpMean, keepAlive, &source);
            run.Add(std::move(sample), source);
        }
        if (step)
            step();
    }
    return run;
}
