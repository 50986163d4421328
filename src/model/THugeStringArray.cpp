#include "model/THugeStringArray.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "model/AziConstants.h"
#include "model/THugeBoolArray.h"
#include "model/TTextPool.h"

namespace {

// 0 for an ordinary text, 1 for the empty-cell marker, 2 for the missing marker.
int markerRank(const QString& t)
{
    return IsMissingLabel(t) ? 2 : IsEmptyLabel(t) ? 1 : 0;
}

QCollator& caseInsensitiveCollator()
{
    static thread_local QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (collator.locale() != QLocale()) {
        collator.setLocale(QLocale());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return collator;
}

int compareCaseInsensitive(const QString& a, const QString& b)
{
    return caseInsensitiveCollator().compare(a, b);
}

}  // namespace

bool THugeStringArray::Less(const QString& a, const QString& b, bool caseSensitive)
{
    const int ra = markerRank(a), rb = markerRank(b);
    if (ra || rb)
        return ra < rb;
    if (caseSensitive)
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    return compareCaseInsensitive(a, b) < 0;
}

void THugeStringArray::AssignSkipping(const THugeStringArray& source, const THugeBoolArray* skip)
{
    if (!skip) {
        Assign(source);
        return;
    }
    std::vector<QString> kept;
    kept.reserve(source.Data().size());
    for (int i = 1; i <= source.Count(); ++i)
        if (i > skip->Count() || !skip->GetBool(i))
            kept.push_back(source.Get(i));
    Data() = std::move(kept);
    count_ = static_cast<int>(Data().size());
}

void THugeStringArray::DoStableSort(THugeLongIntArray* perm, int from, bool initPerm,
                                    bool ascending, int to, bool caseSensitive)
{
    if (caseSensitive) {
        THugeVectorArray::DoStableSort(perm, from, initPerm, ascending, to, caseSensitive);
        return;
    }
    if (!PrepareStableSort(perm, from, initPerm, to))
        return;
    const size_t n = static_cast<size_t>(to - from + 1);
    // Rank every distinct text once: markers after all texts, texts by their
    // collation keys; texts equal but for letter case share a rank.
    QHash<QString, int> distinctIndex;
    std::vector<QString> distinct;
    std::vector<int> slot(n);
    for (size_t k = 0; k < n; ++k) {
        const QString& t = Get(from + static_cast<int>(k));
        auto it = distinctIndex.constFind(t);
        if (it == distinctIndex.constEnd()) {
            it = distinctIndex.insert(t, static_cast<int>(distinct.size()));
            distinct.push_back(t);
        }
        slot[k] = it.value();
    }
    QCollator& collator = caseInsensitiveCollator();
    std::vector<int> markers(distinct.size());
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (size_t d = 0; d < distinct.size(); ++d) {
        markers[d] = markerRank(distinct[d]);
        keys.push_back(collator.sortKey(markers[d] ? QString() : distinct[d]));
    }
    auto distinctLess = [&](size_t a, size_t b) {
        if (markers[a] != markers[b])
            return markers[a] < markers[b];
        return keys[a].compare(keys[b]) < 0;
    };
    std::vector<size_t> byKey(distinct.size());
    std::iota(byKey.begin(), byKey.end(), size_t{0});
    std::sort(byKey.begin(), byKey.end(), distinctLess);
    std::vector<int> rank(distinct.size());
    for (size_t r = 0; r < byKey.size(); ++r)
        rank[byKey[r]] = (r > 0 && !distinctLess(byKey[r - 1], byKey[r])) ? rank[byKey[r - 1]]
                                                                          : static_cast<int>(r);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    if (ascending)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return rank[slot[a]] < rank[slot[b]]; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return rank[slot[b]] < rank[slot[a]]; });
    std::vector<QString> moved(n);
    std::vector<qint32> movedPerm(perm ? n : 0);
    std::vector<qint32>* pd = perm ? &HugePermData(*perm) : nullptr;
    for (size_t k = 0; k < n; ++k) {
        const int src = from + static_cast<int>(order[k]);
        moved[k] = std::move((*this)[src]);
        if (pd)
            movedPerm[k] = (*pd)[static_cast<size_t>(src - 1)];
    }
    for (size_t k = 0; k < n; ++k) {
        (*this)[from + static_cast<int>(k)] = std::move(moved[k]);
        if (pd)
            (*pd)[static_cast<size_t>(from - 1) + k] = movedPerm[k];
    }
}

void THugeStringArray::ReadFromStream(QDataStream& stream)
{
    TTextPool pool;
    ReadElements(stream, [&]() -> QString { return pool.Intern(ReadElement(stream)); });
}
