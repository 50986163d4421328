#pragma once

#include "model/THugeVectorArray.h"

// 1-based array of booleans (one byte each); new elements are false.
class THugeBoolArray : public THugeVectorArray<quint8, THugeBoolArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    bool GetBool(int i) const { return Get(i) != 0; }
    void SetBool(int i, bool v) { Set(i, v ? 1 : 0); }

    static const char* Name() { return "THugeBoolArray"; }
    static int Size() { return 1; }
    static quint8 EmptyElement() { return 0; }
    static bool Less(quint8 a, quint8 b, bool) { return (a != 0) < (b != 0); }
    static void WriteElement(QDataStream& s, quint8 v) { AziStream::WriteByte(s, v ? 1 : 0); }
    static quint8 ReadElement(QDataStream& s) { return AziStream::ReadByte(s) ? 1 : 0; }
    static QVariant ToVariant(quint8 v) { return QVariant(v != 0); }
    static quint8 FromVariant(const QVariant& v) { return v.toBool() ? 1 : 0; }
};
