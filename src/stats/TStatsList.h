#pragma once

// An owning, 1-based list of the samples of one test.

#include <memory>
#include <vector>

class TAziBasicStats;

class TStatsList {
public:
    TStatsList();
    ~TStatsList();
    TStatsList(TStatsList&&) noexcept;
    TStatsList& operator=(TStatsList&&) noexcept;
    TStatsList(const TStatsList&) = delete;
    TStatsList& operator=(const TStatsList&) = delete;

    // Appends a sample; the list owns it from now on.
    void Add(std::unique_ptr<TAziBasicStats> sample);

    // Sample i, 1 <= i <= Count(); throws std::out_of_range otherwise.
    TAziBasicStats& Items(int i) const;

    // Frees sample i and closes the gap; an index outside 1..Count() is ignored.
    void Delete(int i);

    int Count() const { return static_cast<int>(fItems.size()); }

private:
    std::vector<std::unique_ptr<TAziBasicStats>> fItems;
};
