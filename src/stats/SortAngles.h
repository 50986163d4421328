#pragma once

#include <vector>

// Sorts values ascending (-0 before +0 in large samples). Large samples are
// distributed into buckets by value and the buckets sorted in cache, which
// costs O(n) for samples spread over a range such as angles; a radix sort on
// the bit patterns takes the samples whose range defeats the buckets. Small
// samples use the standard sort. NaNs are not expected.
void SortAngles(std::vector<double>& values);
