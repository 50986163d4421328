#pragma once

#include <memory>
#include <vector>

#include "PylChart/TSubStats.h"

// The statistics of every subgroup of a histogram, numbered from 1.
class TSubStatsList {
public:
    TSubStatsList();

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // Entry i, 1 <= i <= Count.
    TSubStats& Item(int i) { return *items_.at(static_cast<std::size_t>(i - 1)); }
    const TSubStats& Item(int i) const { return *items_.at(static_cast<std::size_t>(i - 1)); }
    // Appends the entry and returns its number.
    int Add(std::unique_ptr<TSubStats> item);
    int Add(const TSubStats& item);
    // Removes every entry, the last first.
    void Clear();

private:
    std::vector<std::unique_ptr<TSubStats>> items_;
};
