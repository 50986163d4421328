#pragma once

#include <QDataStream>
#include <QFont>

#include "PylChart/PylGConst.h"

// Encodings of the chart records. Integers are little-endian; strings and
// string lists are those of the other desktop records. Reading a string,
// list, array or font name past the end raises the stream's read error;
// the fixed-size fields read with ReadInto keep their value when the record
// ends early.
namespace ChartStream {

// Face name, int32 point size, one byte of style bits (bit 0 bold, 1 italic,
// 2 underline, 3 strike-out).
void WriteFont(QDataStream& s, const QFont& font);
void ReadFont(QDataStream& s, QFont& font);

// int32 count, then the values.
void WriteDoubleArray(QDataStream& s, const TPylDynArrayDouble& a);
TPylDynArrayDouble ReadDoubleArray(QDataStream& s);
void WriteIntArray(QDataStream& s, const TPylDynArrayInt& a);
TPylDynArrayInt ReadIntArray(QDataStream& s);

// int32 number of rows, int32 length of the first row, then every row with
// that many values (a shorter row is padded with zeros, a longer one cut).
void Write2dArray(QDataStream& s, const TPyl2dDynArrayDouble& a);
TPyl2dDynArrayDouble Read2dArray(QDataStream& s);

// Fixed-size fields that keep their value when the record ends early.
void ReadInto(QDataStream& s, qint32& field);
void ReadInto(QDataStream& s, double& field);
void ReadInto(QDataStream& s, quint8& field);
void ReadInto(QDataStream& s, bool& field);

}  // namespace ChartStream
