#pragma once

#include "model/THugeVectorArray.h"

// 1-based array of IEEE doubles; new elements are 0.
class THugeDoubleArray : public THugeVectorArray<double, THugeDoubleArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    static const char* Name() { return "THugeDoubleArray"; }
    static int Size() { return 8; }
    static double EmptyElement() { return 0.0; }
    static bool Less(double a, double b, bool) { return a < b; }
    static void WriteElement(QDataStream& s, double v) { AziStream::WriteDouble(s, v); }
    static double ReadElement(QDataStream& s) { return AziStream::ReadDouble(s); }
    static QVariant ToVariant(double v) { return QVariant(v); }
    static double FromVariant(const QVariant& v) { return v.toDouble(); }
};
