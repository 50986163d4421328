#include "stats/TStatsList.h"

#include "stats/TAziBasicStats.h"

#include <stdexcept>

TStatsList::TStatsList()
{
    fItems.reserve(10);
}

TStatsList::~TStatsList() = default;
TStatsList::TStatsList(TStatsList&&) noexcept = default;
TStatsList& TStatsList::operator=(TStatsList&&) noexcept = default;

void TStatsList::Add(std::unique_ptr<TAziBasicStats> sample)
{
    if (!sample)
        throw std::invalid_argument("TStatsList::Add: no sample");
    fItems.push_back(std::move(sample));
}

TAziBasicStats& TStatsList::Items(int i) const
{
    if (i < 1 || i > Count())
        throw std::out_of_range("TStatsList::Items: index outside the list");
    return *fItems[static_cast<std::size_t>(i - 1)];
}

void TStatsList::Delete(int i)
{
    if (i < 1 || i > Count())
        return;
    fItems.erase(fItems.begin() + (i - 1));
}
