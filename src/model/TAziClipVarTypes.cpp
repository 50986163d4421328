#include "model/TAziClipVarTypes.h"

#include <QtEndian>

void TAziClipVarTypes::Add(int column, int type)
{
    records_.push_back({static_cast<qint32>(column), static_cast<quint8>(type)});
}

QByteArray TAziClipVarTypes::ToBytes() const
{
    QByteArray bytes(4 + 8 * Count(), '\0');
    char* p = bytes.data();
    qToLittleEndian<qint32>(Count(), p);
    p += 4;
    for (const TRecord& r : records_) {
        qToLittleEndian<qint32>(r.column, p);
        p[4] = static_cast<char>(r.type);
        p += 8;
    }
    return bytes;
}

bool TAziClipVarTypes::FromBytes(const QByteArray& bytes)
{
    records_.clear();
    if (bytes.size() < 4) {
        return false;
    }
    const char* p = bytes.constData();
    const qint32 n = qFromLittleEndian<qint32>(p);
    if (n < 0 || (bytes.size() - 4) / 8 < n) {
        return false;
    }
    p += 4;
    for (qint32 k = 0; k < n; ++k, p += 8) {
        records_.push_back({qFromLittleEndian<qint32>(p), static_cast<quint8>(p[4])});
    }
    return true;
}
