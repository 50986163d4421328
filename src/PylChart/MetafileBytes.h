/*
 * Little-endian writers that append 1, 2 or 4 bytes to a byte array, plus patchers that overwrite
 * bytes already in it. The wider writers are built from PutU8, low byte first.
 */
#pragma once

#include <QByteArray>
#include <cstdint>

// Little-endian appends and patches for metafile records.
inline void PutU8(QByteArray& out, unsigned v)
{
    out.append(static_cast<char>(v & 0xff));
}

inline void PutU16(QByteArray& out, unsigned v)
{
    PutU8(out, v);
    PutU8(out, v >> 8);
}

inline void PutU32(QByteArray& out, std::uint32_t v)
{
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

// Values outside the 16-bit range are clamped to it.
inline void PutI16(QByteArray& out, int v)
{
    // Example: 40000 becomes 32767 and -70000 becomes -32768 before the two's-complement bits are
    // written.
    v = v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
    PutU16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
}

inline void PutI32(QByteArray& out, int v)
{
    PutU32(out, static_cast<std::uint32_t>(v));
}

// The array must already hold at least at + 4 bytes; this overwrites bytes and never grows the
// array.
inline void PatchU32(QByteArray& out, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

inline void PatchU16(QByteArray& out, qsizetype at, unsigned v)
{
    out[at] = static_cast<char>(v & 0xff);
    out[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
