#include "PylChart/TSubStatsList.h"

namespace {
constexpr std::size_t growth = 10;
}

TSubStatsList::TSubStatsList()
{
    items_.reserve(growth);
}

int TSubStatsList::Add(std::unique_ptr<TSubStats> item)
{
    if (items_.size() == items_.capacity())
        items_.reserve(items_.size() + growth);
    items_.push_back(std::move(item));
    return Count();
}

int TSubStatsList::Add(const TSubStats& item)
{
    return Add(std::make_unique<TSubStats>(item));
}

void TSubStatsList::Clear()
{
    while (!items_.empty())
        items_.pop_back();
}
