#include "model/VariableHelpers.h"

#include "model/TAziFloat.h"

namespace VarHelpers {

bool IsTextKind(const TAziVariable& v)
{
    return v.VarType() == vtLabel || v.VarType() == vtSubgroup;
}

const TAziFloat* AsFloat(const TAziVariable& v)
{
    return dynamic_cast<const TAziFloat*>(&v);
}

double RawValue(const TAziVariable& v, int i)
{
    const TAziFloat* f = AsFloat(v);
    return f ? f->GetDat(i) : v.GetAsFloat(i);
}

}  // namespace VarHelpers
