#pragma once

#include <cstdint>
#include <vector>

// The program's dynamic array types. A frequency table is a
// TPyl2dDynArrayDouble with one row per series and one column per class.
using TPylDynArrayInt = std::vector<std::int32_t>;
using TPylDynArrayDouble = std::vector<double>;
using TPyl2dDynArrayDouble = std::vector<std::vector<double>>;
