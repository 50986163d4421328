/*
 * Builds a compound file in one pass: the stream comes first from sector 0, then one directory
 * sector, then the FAT sectors, then any DIFAT sectors, all after a 512-byte header. Build first
 * pads the stream and sizes the FAT and DIFAT to a fixed point, then fills the FAT chains, the
 * header, the directory entries, the FAT bytes and the DIFAT sectors. Each sector number it writes
 * follows from that fixed layout.
 */
#include "io/TCompoundFileWriter.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <vector>

namespace {

constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int HeaderDifat = 109;
constexpr int EntriesPerSector = TCompoundFileWriter::SectorSize / 4;

void set16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void set32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// Fills one 128-byte entry: the name as UTF-16 code units cut to 31, its byte length counting the
// terminating zero ("Root Entry" gives 22, an empty name 0), the entry type, no siblings, the
// given child, first sector and size.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray e(128, '\0');
    const QString n = name.left(31);
    for (int i = 0; i < n.size(); ++i)
        set16(e, 2 * i, n.at(i).unicode());
    set16(e, 64, name.isEmpty() ? 0 : static_cast<quint16>(2 * (n.size() + 1)));
    e[66] = static_cast<char>(type);
    e[67] = 1;  // black
    set32(e, 68, NoStream);
    set32(e, 72, NoStream);
    set32(e, 76, child);
    set32(e, 116, start);
    set32(e, 120, size);
    return e;
}

}  // namespace

QByteArray TCompoundFileWriter::Build(const QString& streamName, const QByteArray& stream)
{
    QByteArray data = stream;
    // Short streams are padded to the cutoff, and then every stream is rounded up to whole
    // sectors: 5000 bytes become 10 sectors, 5120 bytes.
    if (data.size() < MiniStreamCutoff)
        data.append(QByteArray(MiniStreamCutoff - data.size(), '\0'));
    const quint32 streamSectors = static_cast<quint32>((data.size() + SectorSize - 1) / SectorSize);
    data.append(QByteArray(static_cast<int>(streamSectors) * SectorSize - data.size(), '\0'));

    // Sectors: the stream, one directory sector, the FAT sectors, the DIFAT sectors.
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;
    // The FAT must also map its own sectors and the DIFAT's, so the counts are recomputed until
    // they stop changing. With 8 stream sectors, total 9 needs 1 FAT sector; the next round's
    // total of 10 still needs 1, so the loop ends.
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        // Each DIFAT sector holds 127 FAT sector numbers plus a link to the next one, so this is
        // the ceiling of the FAT sectors beyond the header's 109, divided by 127. For example, 110
        // FAT sectors need one.
        const quint32 needDifat =
            needFat > HeaderDifat
                ? (needFat - HeaderDifat + EntriesPerSector - 2) / (EntriesPerSector - 1)
                : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 dirSector = streamSectors;
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    // The FAT has whole sectors of 128 entries each, and entries past the last used sector stay
    // free.
    std::vector<quint32> fat(static_cast<size_t>(fatSectors) * EntriesPerSector, FreeSect);
    for (quint32 s = 0; s < streamSectors; ++s)
        fat[s] = s + 1 < streamSectors ? s + 1 : EndOfChain;
    fat[dirSector] = EndOfChain;
    for (quint32 s = 0; s < fatSectors; ++s)
        fat[firstFat + s] = FatSect;
    for (quint32 s = 0; s < difatSectors; ++s)
        fat[firstDifat + s] = DifSect;

    QByteArray header(SectorSize, '\0');
    const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[i] = static_cast<char>(magic[i]);
    set16(header, 24, 0x003E);
    set16(header, 26, 0x0003);
    set16(header, 28, 0xFFFE);
    set16(header, 30, 9);
    set16(header, 32, 6);
    set32(header, 44, fatSectors);
    set32(header, 48, dirSector);
    set32(header, 56, MiniStreamCutoff);
    set32(header, 60, EndOfChain);
    // The DIFAT chain starts at its first sector, or is marked empty when the header's 109 slots
    // are enough.
    set32(header, 68, difatSectors ? firstDifat : EndOfChain);
    set32(header, 72, difatSectors);
    for (int i = 0; i < HeaderDifat; ++i)
        set32(header, 76 + 4 * i,
              static_cast<quint32>(i) < fatSectors ? firstFat + static_cast<quint32>(i) : FreeSect);

    QByteArray out = header;
    out.append(data);
    // The root entry has no mini stream, so it has no start and a zero size. Its child is entry 1,
    // the one stream.
    QByteArray dir = directoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    // A short stream counts with its padding, so that readers look for it in
    // the regular sectors rather than in a mini stream.
    const qsizetype recorded = std::max<qsizetype>(stream.size(), MiniStreamCutoff);
    dir.append(directoryEntry(streamName, 2, NoStream, 0, static_cast<quint32>(recorded)));
    // Two empty entries fill the directory sector, since four entries of 128 bytes make 512.
    for (int i = 2; i < 4; ++i)
        dir.append(directoryEntry(QString(), 0, NoStream, 0, 0));
    out.append(dir);
    QByteArray fatBytes(static_cast<int>(fat.size()) * 4, '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        set32(fatBytes, static_cast<int>(4 * i), fat[i]);
    out.append(fatBytes);
    for (quint32 d = 0; d < difatSectors; ++d) {
        QByteArray sector(SectorSize, '\0');
        for (int i = 0; i < EntriesPerSector - 1; ++i) {
            // DIFAT sector d carries FAT indices from 109 + 127·d onward. Slots past the last FAT
            // sector are free.
            const quint32 index =
                HeaderDifat + d * (EntriesPerSector - 1) + static_cast<quint32>(i);
            set32(sector, 4 * i, index < fatSectors ? firstFat + index : FreeSect);
        }
        set32(sector, SectorSize - 4, d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain);
        out.append(sector);
    }
    return out;
}
