#include "model/StreamIO.h"

#include <QtEndian>
#include <cstring>

#include "model/AziConstants.h"
#include "model/ModelErrors.h"

namespace AziStream {

namespace {

void writeRaw(QDataStream& s, const void* data, int len)
{
    if (s.writeRawData(static_cast<const char*>(data), len) != len)
        throw EAziError(QStringLiteral("Error writing to stream"));
}

void readRaw(QDataStream& s, void* data, int len)
{
    if (len == 0)
        return;
    if (s.readRawData(static_cast<char*>(data), len) != len)
        throw EErrorReadingAziFile(QStringLiteral("Unexpected end of file encountered"));
}

}  // namespace

void WriteInt32(QDataStream& s, qint32 v)
{
    const qint32 le = qToLittleEndian(v);
    writeRaw(s, &le, 4);
}

void WriteByte(QDataStream& s, quint8 v)
{
    writeRaw(s, &v, 1);
}

void WriteDouble(QDataStream& s, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    writeRaw(s, &bits, 8);
}

void WriteBool(QDataStream& s, bool v)
{
    WriteByte(s, v ? 1 : 0);
}

void WriteBytes(QDataStream& s, const QByteArray& bytes)
{
    WriteInt32(s, static_cast<qint32>(bytes.size()));
    if (!bytes.isEmpty())
        writeRaw(s, bytes.constData(), static_cast<int>(bytes.size()));
}

QByteArray StringToBytes(const QString& text)
{
    return LabelToBytes(text);
}

QString BytesToString(const QByteArray& bytes)
{
    return LabelFromBytes(bytes);
}

void WriteString(QDataStream& s, const QString& text)
{
    WriteBytes(s, StringToBytes(text));
}

void WriteStringList(QDataStream& s, const QStringList& list)
{
    WriteInt32(s, static_cast<qint32>(list.size()));
    for (const QString& t : list)
        WriteString(s, t);
}

qint32 ReadInt32(QDataStream& s)
{
    qint32 v;
    readRaw(s, &v, 4);
    return qFromLittleEndian(v);
}

quint8 ReadByte(QDataStream& s)
{
    quint8 v;
    readRaw(s, &v, 1);
    return v;
}

double ReadDouble(QDataStream& s)
{
    quint64 bits;
    readRaw(s, &bits, 8);
    bits = qFromLittleEndian(bits);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

bool ReadBool(QDataStream& s)
{
    return ReadByte(s) != 0;
}

QByteArray ReadBytes(QDataStream& s)
{
    const qint32 len = ReadInt32(s);
    if (len < 0)
        throw EErrorReadingAziFile(QStringLiteral("Unexpected end of file encountered"));
    QByteArray b;
    // Read in pieces so that a corrupt length cannot allocate a huge block up front.
    constexpr qint32 chunk = 1 << 20;
    qint32 left = len;
    while (left > 0) {
        const qint32 n = std::min(left, chunk);
        const qsizetype old = b.size();
        b.resize(old + n);
        readRaw(s, b.data() + old, n);
        left -= n;
    }
    return b;
}

QString ReadString(QDataStream& s)
{
    return BytesToString(ReadBytes(s));
}

QStringList ReadStringList(QDataStream& s)
{
    const qint32 n = ReadInt32(s);
    if (n < 0)
        throw EErrorReadingAziFile(QStringLiteral("Unexpected end of file encountered"));
    QStringList list;
    for (qint32 k = 0; k < n; ++k)
        list << ReadString(s);
    return list;
}

}  // namespace AziStream
