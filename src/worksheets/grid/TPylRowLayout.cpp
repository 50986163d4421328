#include "worksheets/grid/TPylRowLayout.h"

void TPylRowLayout::Tidy(std::map<int, TEntry>::iterator it)
{
    if (it->second.Size < 0 && !it->second.Hidden)
        FEntries.erase(it);
}

void TPylRowLayout::SetSizes(const std::map<int, int>& sizes)
{
    for (auto it = FEntries.begin(); it != FEntries.end();) {
        auto next = std::next(it);
        it->second.Size = -1;
        Tidy(it);
        it = next;
    }
    for (const auto& [row, size] : sizes)
        if (row >= 0)
            FEntries[row].Size = qMax(0, size);
}

void TPylRowLayout::SetSize(int row, int pixels)
{
    if (row < 0)
        return;
    FEntries[row].Size = qMax(0, pixels);
}

void TPylRowLayout::SetHidden(int row, bool hidden)
{
    if (row < 0)
        return;
    if (hidden) {
        FEntries[row].Hidden = true;
    } else if (auto it = FEntries.find(row); it != FEntries.end()) {
        it->second.Hidden = false;
        Tidy(it);
    }
}

bool TPylRowLayout::IsHidden(int row) const
{
    const auto it = FEntries.find(row);
    return it != FEntries.end() && it->second.Hidden;
}

void TPylRowLayout::Truncate(int count)
{
    FEntries.erase(FEntries.lower_bound(qMax(0, count)), FEntries.end());
}

int TPylRowLayout::Size(int row) const
{
    const auto it = FEntries.find(row);
    if (it == FEntries.end())
        return FDefault;
    if (it->second.Hidden)
        return 0;
    return it->second.Size < 0 ? FDefault : it->second.Size;
}

qint64 TPylRowLayout::Position(int row) const
{
    qint64 position = qint64(row) * FDefault;
    for (auto it = FEntries.begin(); it != FEntries.end() && it->first < row; ++it)
        position += Size(it->first) - FDefault;
    return position;
}

int TPylRowLayout::RowAt(qint64 position, int count) const
{
    if (position < 0 || count <= 0)
        return -1;
    // Runs of default rows between the stored ones.
    int row = 0;
    qint64 top = 0;
    for (auto it = FEntries.begin(); it != FEntries.end() && it->first < count; ++it) {
        const qint64 run = qint64(it->first - row) * FDefault;
        if (position < top + run)
            return row + int((position - top) / FDefault);
        top += run;
        const int size = Size(it->first);
        if (position < top + size)
            return it->first;
        top += size;
        row = it->first + 1;
    }
    if (FDefault <= 0)
        return -1;
    const qint64 r = row + (position - top) / FDefault;
    return r < count ? int(r) : -1;
}

int TPylRowLayout::VisibleIndex(int row) const
{
    int hidden = 0;
    for (auto it = FEntries.begin(); it != FEntries.end() && it->first < row; ++it)
        hidden += it->second.Hidden ? 1 : 0;
    return row - hidden;
}

int TPylRowLayout::RowOfVisibleIndex(int index) const
{
    int row = qMax(0, index);
    for (const auto& [r, entry] : FEntries) {
        if (r > row)
            break;
        if (entry.Hidden)
            ++row;
    }
    return row;
}

int TPylRowLayout::HiddenCount(int count) const
{
    int hidden = 0;
    for (auto it = FEntries.begin(); it != FEntries.end() && it->first < count; ++it)
        hidden += it->second.Hidden ? 1 : 0;
    return hidden;
}
