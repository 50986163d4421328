#pragma once

#include <QString>
#include <memory>

#include "model/TAziVariable.h"

// Creates a variable of type code 1..12; raises EAziUnknownVariableType
// "An unknown variable type has been encountered." for any other code. An
// empty name gives the type name.
std::unique_ptr<TAziVariable> CreateVariable(int typeCode, const QString& name, int capacity = 20);
// Creates a variable by class name ("TAziFloat", "TAziAngles", ...,
// "TAziTempGroup"); nullptr for an unknown or abstract class.
std::unique_ptr<TAziVariable> CreateVariableByClassName(const QString& className,
                                                        const QString& name, int capacity = 20);
