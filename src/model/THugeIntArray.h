#pragma once

#include "model/THugeVectorArray.h"

// 1-based array of int32; new elements are 0.
class THugeIntArray : public THugeVectorArray<qint32, THugeIntArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    static const char* Name() { return "THugeIntArray"; }
    static int Size() { return 4; }
    static qint32 EmptyElement() { return 0; }
    static bool Less(qint32 a, qint32 b, bool) { return a < b; }
    static void WriteElement(QDataStream& s, qint32 v) { AziStream::WriteInt32(s, v); }
    static qint32 ReadElement(QDataStream& s) { return AziStream::ReadInt32(s); }
    static QVariant ToVariant(qint32 v) { return QVariant(v); }
    static qint32 FromVariant(const QVariant& v) { return v.toInt(); }
};
