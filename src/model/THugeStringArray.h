#pragma once

#include <QString>

#include "model/THugeVectorArray.h"

class THugeBoolArray;

// 1-based array of texts; new elements are empty texts. The two label
// markers (MissingLabel, EmptyLabel) sort after every other text.
class THugeStringArray : public THugeVectorArray<QString, THugeStringArray> {
public:
    using THugeVectorArray::THugeVectorArray;

    // Copies `source` leaving out the elements whose flag is set in `skip`
    // (the result is packed); without a flag array a plain copy.
    void AssignSkipping(const THugeStringArray& source, const THugeBoolArray* skip);

    static const char* Name() { return "THugeStringArray"; }
    static int Size() { return 4; }
    static QString EmptyElement() { return QString(); }
    static bool Less(const QString& a, const QString& b, bool caseSensitive);
    static void WriteElement(QDataStream& s, const QString& v) { AziStream::WriteString(s, v); }
    static QString ReadElement(QDataStream& s) { return AziStream::ReadString(s); }
    static QVariant ToVariant(const QString& v) { return QVariant(v); }
    static QString FromVariant(const QVariant& v) { return v.toString(); }

    // Equal texts read share one copy.
    void ReadFromStream(QDataStream& stream) override;
    using THugeVectorArray::ReadFromStream;

protected:
    // The case-insensitive sort compares collation keys made once per element
    // instead of collating every pair again.
    void DoStableSort(THugeLongIntArray* perm, int from, bool initPerm, bool ascending, int to,
                      bool caseSensitive) override;
};
