#include "model/THugeStringArray.h"

#include <QCollator>
#include <QLocale>

#include "model/AziConstants.h"
#include "model/THugeBoolArray.h"

namespace {

// 0 for an ordinary text, 1 for the empty-cell marker, 2 for the missing marker.
int markerRank(const QString& t)
{
    return IsMissingLabel(t) ? 2 : IsEmptyLabel(t) ? 1 : 0;
}

int compareCaseInsensitive(const QString& a, const QString& b)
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
    return collator.compare(a, b);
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
