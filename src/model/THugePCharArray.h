#pragma once

#include <QByteArray>

#include "model/THugeVectorArray.h"

// 1-based array of zero-terminated character strings owned by the array;
// new elements are empty strings.
class THugePCharArray : public THugeVectorArray<QByteArray, THugePCharArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    static const char* Name() { return "THugePCharArray"; }
    static int Size() { return 4; }
    static QByteArray EmptyElement() { return QByteArray(); }
    static bool Less(const QByteArray& a, const QByteArray& b, bool caseSensitive)
    {
        return caseSensitive ? a < b : a.compare(b, Qt::CaseInsensitive) < 0;
    }
    static void WriteElement(QDataStream& s, const QByteArray& v) { AziStream::WriteBytes(s, v); }
    static QByteArray ReadElement(QDataStream& s) { return AziStream::ReadBytes(s); }
    static QVariant ToVariant(const QByteArray& v) { return QVariant(QString::fromUtf8(v)); }
    static QByteArray FromVariant(const QVariant& v) { return v.toString().toUtf8(); }
};
