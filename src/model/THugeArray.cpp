#include "model/THugeArray.h"

#include <functional>
#include <map>

#include "model/THugeBoolArray.h"
#include "model/THugeDoubleArray.h"
#include "model/THugeIntArray.h"
#include "model/THugeLongIntArray.h"
#include "model/THugePCharArray.h"
#include "model/THugePointerArray.h"
#include "model/THugeStringArray.h"

std::vector<qint32>& HugePermData(THugeLongIntArray& perm)
{
    return perm.Data();
}

const std::vector<qint32>& HugePermData(const THugeLongIntArray& perm)
{
    return perm.Data();
}

void HugePermInitIdentity(THugeLongIntArray& perm, int n)
{
    perm.SetCount(n);
    for (int i = 1; i <= n; ++i)
        perm.Set(i, i - 1);
}

std::unique_ptr<THugeArray> THugeArray::CreateByClassName(const QString& className, int count)
{
    using Factory = std::function<std::unique_ptr<THugeArray>(int)>;
    static const std::map<QString, Factory> registry = {
        {"THugeDoubleArray", [](int n) { return std::make_unique<THugeDoubleArray>(n); }},
        {"THugeIntArray", [](int n) { return std::make_unique<THugeIntArray>(n); }},
        {"THugeLongIntArray", [](int n) { return std::make_unique<THugeLongIntArray>(n); }},
        {"THugeBoolArray", [](int n) { return std::make_unique<THugeBoolArray>(n); }},
        {"THugePCharArray", [](int n) { return std::make_unique<THugePCharArray>(n); }},
        {"THugePointerArray", [](int n) { return std::make_unique<THugePointerArray>(n); }},
        {"THugeStringArray", [](int n) { return std::make_unique<THugeStringArray>(n); }},
    };
    const auto it = registry.find(className);
    if (it == registry.end())
        return nullptr;
    return it->second(count);
}

void THugeArray::WriteToStream(QIODevice& device) const
{
    QDataStream s(&device);
    WriteToStream(s);
}

void THugeArray::ReadFromStream(QIODevice& device)
{
    QDataStream s(&device);
    ReadFromStream(s);
}

void THugeArray::SortAll(THugeLongIntArray* perm, bool initPerm)
{
    if (perm && initPerm)
        HugePermInitIdentity(*perm, count_);
    SortRange(1, count_, perm);
}
