#include "shell/gui/CommandRules.h"

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"

namespace {
bool nonEmpty(const TAziVariable& v)
{
    const int n = v.GetCount();
    for (int i = 1; i <= n; ++i)
        if (!v.IsMissing(i) && !v.IsEmpty(i))
            return true;
    return false;
}
}  // namespace

TDataCounts CountData(const TAzi2Dat* data)
{
    TDataCounts c;
    if (!data)
        return c;
    c.Variables = data->GetVarCount();
    c.Subgrouped = data->SubgroupingVar() != nullptr;
    for (int i = 1; i <= c.Variables; ++i) {
        const TAziVariable* v = data->GetVariable(i);
        if (!v)
            continue;
        const bool circular = v->IsCircular();
        const bool linear = v->VarType() == vtLinear;
        if (!circular && !linear)
            continue;
        if (!nonEmpty(*v))
            continue;
        if (circular)
            ++c.NonEmptyCircular;
        else
            ++c.NonEmptyLinear;
        ++c.NonEmptyNumeric;
    }
    return c;
}

bool MultisampleAllowed(const TDataCounts& c)
{
    return c.NonEmptyCircular >= 2 || (c.NonEmptyCircular >= 1 && c.Subgrouped);
}

bool CorrelationAllowed(const TDataCounts& c)
{
    return MultisampleAllowed(c) || (c.NonEmptyCircular >= 1 && c.NonEmptyLinear >= 1);
}

bool TwoVariableGraphAllowed(const TDataCounts& c)
{
    return c.NonEmptyCircular >= 1 && c.NonEmptyNumeric >= 2;
}
