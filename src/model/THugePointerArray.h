#pragma once

#include "model/THugeVectorArray.h"

// 1-based array of object references that the array does not own. Used in
// memory only: it has no stream form (streaming raises EAziError).
class THugePointerArray : public THugeVectorArray<void*, THugePointerArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    static const char* Name() { return "THugePointerArray"; }
    static int Size() { return 4; }
    static void* EmptyElement() { return nullptr; }
    static bool Less(void* a, void* b, bool) { return std::less<void*>()(a, b); }
    static void WriteElement(QDataStream&, void*)
    {
        throw EAziError(QStringLiteral("A pointer array cannot be written to a stream"));
    }
    static void* ReadElement(QDataStream&)
    {
        throw EAziError(QStringLiteral("A pointer array cannot be read from a stream"));
    }
    static QVariant ToVariant(void* v)
    {
        return QVariant::fromValue(reinterpret_cast<quintptr>(v));
    }
    static void* FromVariant(const QVariant& v)
    {
        return reinterpret_cast<void*>(v.value<quintptr>());
    }
};
