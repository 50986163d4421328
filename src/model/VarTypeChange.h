#pragma once

#include <memory>

#include "model/TAziVariable.h"

// True when converting from oldType to newType is one of the incompatible
// conversions that earn a warning.
bool IsIncompatibleConversion(int oldType, int newType);

// The variable-level steps of changing a variable's type: the incompatibility
// warning (when `warn` and the variable holds data; key "TypeConvCompat"),
// creation of a variable of the new type with the same name, conversion of
// every case, and for Angles, Axial and Time with groupWidth != -1 the
// grouping questions. Returns the replacement; the caller puts it in place
// of `variable`. Raises EAziUnknownVariableType for an unknown code.
std::unique_ptr<TAziVariable> ChangeVarType(const TAziVariable& variable, int newType,
                                            double groupWidth, bool grouped, bool warn);
