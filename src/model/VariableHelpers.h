#pragma once

#include <cmath>

#include "model/AziConstants.h"

class TAziVariable;
class TAziFloat;

// Small shared steps of the variable classes.
namespace VarHelpers {

// Round to nearest with halves to even ("rounded" without qualification).
inline int RoundEven(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// True for the text kinds (Label, Subgroup).
bool IsTextKind(const TAziVariable& v);
// The source as a float kind, or nullptr.
const TAziFloat* AsFloat(const TAziVariable& v);
// The raw value of cell i of a float-kind source.
double RawValue(const TAziVariable& v, int i);

}  // namespace VarHelpers
