/*
 * Reads and writes the chart records' fonts, arrays and fixed-size fields on a QDataStream. Counts
 * and variable-length data go through the AziStream helpers. ReadInto reads raw little-endian
 * bytes and leaves the field untouched when too few bytes remain, so a record shorter than
 * expected keeps its defaults. Reads must follow the exact order of the matching writes.
 */
#include "PylChart/ChartStream.h"

#include <QtEndian>
#include <cstring>

#include "model/ModelErrors.h"
#include "model/StreamIO.h"

namespace ChartStream {

namespace {

// A count read for an array: a negative one is as damaged as a missing one.
qint32 readCount(QDataStream& s)
{
    const qint32 n = AziStream::ReadInt32(s);
    // Turns a negative count into the same error as an end of file instead of letting it pass as
    // an empty array.
    if (n < 0)
        throw EErrorReadingAziFile(QStringLiteral("Unexpected end of file encountered"));
    return n;
}

template <typename T>
bool readRaw(QDataStream& s, T& value)
{
    // Read into a byte buffer and copied out only when complete, so a partly read value never
    // reaches the caller.
    char bytes[sizeof(T)];
    if (s.readRawData(bytes, sizeof(T)) != static_cast<int>(sizeof(T)))
        return false;
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

}  // namespace

void WriteFont(QDataStream& s, const QFont& font)
{
    AziStream::WriteString(s, font.family());
    // A font sized in pixels reports a point size of -1, which is written as 0; ReadFont ignores a
    // size of 0 or less and keeps its own.
    AziStream::WriteInt32(s, font.pointSize() > 0 ? font.pointSize() : 0);
    quint8 style = 0;
    if (font.bold())
        style |= 1;
    if (font.italic())
        style |= 2;
    if (font.underline())
        style |= 4;
    if (font.strikeOut())
        style |= 8;
    AziStream::WriteByte(s, style);
}

void ReadFont(QDataStream& s, QFont& font)
{
    font.setFamily(AziStream::ReadString(s));
    // Starts from the current size, so a record that ends here leaves the size unchanged.
    qint32 size = font.pointSize();
    ReadInto(s, size);
    if (size > 0)
        font.setPointSize(size);
    quint8 style = 0;
    // A record that ends before the style byte keeps the font's current style.
    if (!readRaw(s, style))
        return;
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
}

void WriteDoubleArray(QDataStream& s, const TPylDynArrayDouble& a)
{
    AziStream::WriteInt32(s, static_cast<qint32>(a.size()));
    for (double v : a)
        AziStream::WriteDouble(s, v);
}

TPylDynArrayDouble ReadDoubleArray(QDataStream& s)
{
    const qint32 n = readCount(s);
    TPylDynArrayDouble a;
    for (qint32 i = 0; i < n; ++i)
        a.push_back(AziStream::ReadDouble(s));
    return a;
}

void WriteIntArray(QDataStream& s, const TPylDynArrayInt& a)
{
    AziStream::WriteInt32(s, static_cast<qint32>(a.size()));
    for (qint32 v : a)
        AziStream::WriteInt32(s, v);
}

TPylDynArrayInt ReadIntArray(QDataStream& s)
{
    const qint32 n = readCount(s);
    TPylDynArrayInt a;
    for (qint32 i = 0; i < n; ++i)
        a.push_back(AziStream::ReadInt32(s));
    return a;
}

void Write2dArray(QDataStream& s, const TPyl2dDynArrayDouble& a)
{
    const qint32 rows = static_cast<qint32>(a.size());
    // The first row fixes the width, and an empty array writes 0 rows by 0 columns.
    const qint32 cols = rows > 0 ? static_cast<qint32>(a[0].size()) : 0;
    AziStream::WriteInt32(s, rows);
    AziStream::WriteInt32(s, cols);
    // Example: rows of 3 and 1 values give cols 3, and the second row is written as its value
    // followed by 0, 0.
    for (const TPylDynArrayDouble& row : a) {
        for (qint32 j = 0; j < cols; ++j)
            AziStream::WriteDouble(s, j < static_cast<qint32>(row.size()) ? row[j] : 0.0);
    }
}

TPyl2dDynArrayDouble Read2dArray(QDataStream& s)
{
    const qint32 rows = readCount(s);
    const qint32 cols = readCount(s);
    TPyl2dDynArrayDouble a;
    for (qint32 i = 0; i < rows; ++i) {
        TPylDynArrayDouble row;
        for (qint32 j = 0; j < cols; ++j)
            row.push_back(AziStream::ReadDouble(s));
        a.push_back(std::move(row));
    }
    return a;
}

void ReadInto(QDataStream& s, qint32& field)
{
    qint32 v;
    if (readRaw(s, v))
        field = qFromLittleEndian(v);
}

void ReadInto(QDataStream& s, double& field)
{
    // Read as a 64-bit integer so the byte order can be swapped before the bits become a double.
    quint64 bits;
    if (!readRaw(s, bits))
        return;
    bits = qFromLittleEndian(bits);
    std::memcpy(&field, &bits, 8);
}

void ReadInto(QDataStream& s, quint8& field)
{
    // A single byte needs no byte-order conversion.
    readRaw(s, field);
}

void ReadInto(QDataStream& s, bool& field)
{
    quint8 v;
    // Any nonzero byte reads as true.
    if (readRaw(s, v))
        field = v != 0;
}

}  // namespace ChartStream
