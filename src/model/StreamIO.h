#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Little-endian primitives of the binary snapshots and desktop records.
// Every value is written as raw bytes, whatever byte order or floating-point
// precision the QDataStream is set to. A short read raises
// EErrorReadingAziFile "Unexpected end of file encountered".
namespace AziStream {

void WriteInt32(QDataStream& s, qint32 v);
void WriteByte(QDataStream& s, quint8 v);
void WriteDouble(QDataStream& s, double v);
void WriteBool(QDataStream& s, bool v);
// int32 byte length, then the bytes (no terminator).
void WriteBytes(QDataStream& s, const QByteArray& bytes);
// A text as UTF-8 bytes with its int32 byte length. The two label markers
// (five bytes FF FF FF FF FF and FF FF FF FF FE) keep their raw bytes.
void WriteString(QDataStream& s, const QString& text);
// int32 count, then each string as WriteString.
void WriteStringList(QDataStream& s, const QStringList& list);

qint32 ReadInt32(QDataStream& s);
quint8 ReadByte(QDataStream& s);
double ReadDouble(QDataStream& s);
bool ReadBool(QDataStream& s);
QByteArray ReadBytes(QDataStream& s);
QString ReadString(QDataStream& s);
QStringList ReadStringList(QDataStream& s);

// The byte form of a text used by WriteString, and back.
QByteArray StringToBytes(const QString& text);
QString BytesToString(const QByteArray& bytes);

}  // namespace AziStream
