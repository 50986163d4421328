#pragma once

#include <vector>

// Sorts values ascending: a radix sort on the bit patterns for large samples
// (O(n)), the standard sort for small ones. NaNs are not expected.
void SortAngles(std::vector<double>& values);
