#pragma once

#include "model/THugeVectorArray.h"

// 1-based array of int32 used for permutations: element i holds the 0-based
// index of the element that moved to position i.
class THugeLongIntArray : public THugeVectorArray<qint32, THugeLongIntArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    static const char* Name() { return "THugeLongIntArray"; }
    static int Size() { return 4; }
    static qint32 EmptyElement() { return 0; }
    static bool Less(qint32 a, qint32 b, bool) { return a < b; }
    static void WriteElement(QDataStream& s, qint32 v) { AziStream::WriteInt32(s, v); }
    static qint32 ReadElement(QDataStream& s) { return AziStream::ReadInt32(s); }
    static QVariant ToVariant(qint32 v) { return QVariant(v); }
    static qint32 FromVariant(const QVariant& v) { return v.toInt(); }
};
