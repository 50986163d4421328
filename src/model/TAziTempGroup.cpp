#include "model/TAziTempGroup.h"

namespace {

TAziTempGroup::TVariableLookup& lookup()
{
    static TAziTempGroup::TVariableLookup l;
    return l;
}

}  // namespace

void TAziTempGroup::SetVariableLookup(TVariableLookup l)
{
    lookup() = std::move(l);
}

TAziTempGroup::TAziTempGroup(const QString& name, int capacity) : TAziGroup(name, capacity) {}

std::unique_ptr<TAziVariable> TAziTempGroup::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziTempGroup>(name, capacity);
}

void TAziTempGroup::SetSource(const TAziVariable* variable)
{
    sourceIndex_ = 0;
    const TVariableLookup& l = lookup();
    if (!variable || !l.count || !l.at)
        return;
    const int n = l.count();
    for (int k = 1; k <= n; ++k)
        if (l.at(k) == variable) {
            sourceIndex_ = k;
            return;
        }
}

TAziVariable* TAziTempGroup::GetSource() const
{
    const TVariableLookup& l = lookup();
    if (!l.count || !l.at || sourceIndex_ < 1 || sourceIndex_ > l.count())
        return nullptr;
    return l.at(sourceIndex_);
}

bool TAziTempGroup::CopySameKind(const TAziVariable& source)
{
    if (!TAziGroup::CopySameKind(source))
        return false;
    if (const auto* src = dynamic_cast<const TAziTempGroup*>(&source)) {
        dateGrouping_ = src->dateGrouping_;
        sourceIndex_ = src->sourceIndex_;
    }
    return true;
}
