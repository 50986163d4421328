/*
 * Reads numeric cells from an old binary workbook held in memory. TCompoundFile parses the
 * compound-file container (allocation table, mini table and directory) and returns the named
 * workbook stream. ReadWorkbook then walks that stream's records twice. The first pass reads the
 * global records up to the first end record: the code page, the 1904 date flag, the workbook's own
 * number formats, the format of each cell style, and each worksheet's offset and name. The second
 * pass jumps to each worksheet and keeps numbers that have an own format, plus every formula
 * result, as row, column and typed cell in sheets_.
 */
#include "io/TBiffCellScan.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "io/TCodePage.h"
#include "io/TXlsxReader.h"

namespace {

// Chain walks stop at any entry at or above this value, and so does Open's extra allocation-table
// chain.
constexpr quint32 kLastSector = 0xFFFFFFFA;  // above: end of chain, free and special sectors

// These readers give 0 for any position that does not fully fit inside the array, so truncated
// records read as zeros instead of past the end.
quint8 U8(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at < b.size() ? static_cast<quint8>(b[at]) : 0;
}

quint16 U16(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

quint32 U32(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

double F64(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 8 <= b.size() ? qFromLittleEndian<double>(b.constData() + at) : 0.0;
}

// The streams of a compound file, read through its allocation tables.
class TCompoundFile {
public:
    bool Open(const QByteArray& file)
    {
        file_ = file;
        // Files shorter than one 512-byte header, or without the eight-byte signature, are
        // refused.
        if (file.size() < 512 || !file.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            return false;
        shift_ = U16(file, 0x1E);
        miniShift_ = U16(file, 0x20);
        // Only 512-byte or 4096-byte sectors (shift 9 or 12) with 64-byte mini sectors are
        // accepted.
        if ((shift_ != 9 && shift_ != 12) || miniShift_ != 6)
            return false;
        // Limits the extra-chain walk so a looping chain ends. For example, a 4608-byte file with
        // shift 9 allows 9 steps.
        const qsizetype sectors = file.size() >> shift_;
        // The sectors of the allocation table: 109 in the header, the rest in a chain.
        std::vector<quint32> fatSectors;
        const quint32 fatCount = U32(file, 0x2C);
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(file, 0x4C + 4 * i));
        quint32 next = U32(file, 0x44);
        for (qsizetype guard = 0;
             next < kLastSector && fatSectors.size() < fatCount && guard < sectors; ++guard) {
            const QByteArray s = Sector(next);
            if (s.isEmpty())
                return false;
            // The last four bytes of each extra sector hold the next sector's number; with
            // 512-byte sectors, 127 entries come before it.
            const int perSector = static_cast<int>(s.size() / 4) - 1;
            for (int i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(U32(s, 4 * i));
            next = U32(s, 4 * perSector);
        }
        // The allocation table is all listed sectors joined together, one 32-bit next-sector entry
        // per four bytes. A listed sector outside the file makes Open fail.
        for (quint32 f : fatSectors) {
            const QByteArray s = Sector(f);
            if (s.isEmpty())
                return false;
            for (qsizetype i = 0; i + 4 <= s.size(); i += 4)
                fat_.push_back(U32(s, i));
        }
        // The directory and mini table are read with size -1, so their whole chains are kept.
        const QByteArray dir = Chain(fat_, U32(file, 0x30), -1, false);
        miniCutoff_ = U32(file, 0x38);
        const QByteArray miniFat = Chain(fat_, U32(file, 0x3C), -1, false);
        for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
            miniFat_.push_back(U32(miniFat, i));
        // Each directory entry is 128 bytes. The name's byte count at 0x40 includes the
        // terminator, so 18 bytes give 8 characters, and the count is capped at 64 bytes, which is
        // 31 characters.
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const int nameBytes = std::min<int>(U16(dir, at + 0x40), 64);
            TEntry e;
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at),
                                        std::max(nameBytes / 2 - 1, 0));
            e.type = U8(dir, at + 0x42);
            e.start = U32(dir, at + 0x74);
            e.size = U32(dir, at + 0x78);
            entries_.push_back(e);
        }
        // The first entry must have type 5; its chain is loaded as the mini stream, which Stream
        // needs for small streams.
        if (entries_.empty() || entries_[0].type != 5)
            return false;
        miniStream_ = Chain(fat_, entries_[0].start, entries_[0].size, false);
        return true;
    }

    // The stream named one of the names; empty when there is none.
    QByteArray Stream(std::initializer_list<const char*> names) const
    {
        // Names are tried in the given order and only type 2 entries match. Streams below the
        // header's cutoff are read from the mini stream through the mini table; larger ones are
        // read from whole sectors.
        for (const char* name : names)
            for (const TEntry& e : entries_)
                if (e.type == 2 && e.name == QLatin1String(name))
                    return e.size < miniCutoff_ ? Chain(miniFat_, e.start, e.size, true)
                                                : Chain(fat_, e.start, e.size, false);
        return {};
    }

private:
    struct TEntry {
        QString name;
        quint8 type = 0;
        quint32 start = 0;
        quint32 size = 0;
    };

    QByteArray Sector(quint32 n) const
    {
        const qsizetype size = qsizetype(1) << shift_;
        // Sector n starts after a header one sector long: with 512-byte sectors, sector 0 is at
        // 512 and sector 3 at 2048. A sector running past the end of the file gives an empty
        // array.
        const qsizetype at = (static_cast<qsizetype>(n) + 1) * size;
        return at + size <= file_.size() ? file_.mid(at, size) : QByteArray();
    }

    // The bytes of a chain of sectors (mini sectors of the mini stream when mini), cut to size
    // when size ≥ 0; the chain ends early at a sector outside the file or a loop.
    QByteArray Chain(const std::vector<quint32>& table, quint32 start, qint64 size, bool mini) const
    {
        QByteArray out;
        quint32 s = start;
        // The guard allows at most as many steps as the table has entries, so a cyclic chain ends.
        // A number outside the table also ends the walk.
        for (std::size_t guard = 0; s < kLastSector && s < table.size() && guard < table.size();
             ++guard) {
            if (mini) {
                const qsizetype unit = qsizetype(1) << miniShift_;
                // Mini sector s starts at s * 64 in the mini stream.
                const qsizetype at = static_cast<qsizetype>(s) * unit;
                if (at + unit > miniStream_.size())
                    break;
                out += miniStream_.mid(at, unit);
            } else {
                const QByteArray sector = Sector(s);
                if (sector.isEmpty())
                    break;
                out += sector;
            }
            // Stops once enough bytes are gathered; left(size) then trims the tail of the last
            // sector.
            if (size >= 0 && out.size() >= size)
                break;
            s = table[s];
        }
        return size >= 0 ? out.left(size) : out;
    }

    QByteArray file_;
    int shift_ = 9;
    int miniShift_ = 6;
    // Replaced by the header's value during Open.
    quint32 miniCutoff_ = 4096;
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    QByteArray miniStream_;
    std::vector<TEntry> entries_;
};

// The code page of a CODEPAGE record's number.
QByteArray CodePageName(int cp)
{
    // 1250 to 1258 become windows-N and other numbers below 1000 become IBMN. Any number not
    // matched, including 0, falls back to windows-1252.
    if (cp == 367)
        return "US-ASCII";
    if (cp == 10000)
        return "macintosh";
    if (cp >= 1250 && cp <= 1258)
        return "windows-" + QByteArray::number(cp);
    if (cp > 0 && cp < 1000)
        return "IBM" + QByteArray::number(cp);
    return "windows-1252";
}

// The kind of a built-in number format (Excel's numbers 14-22 and 45-47).
TImportKind BuiltInKind(int format)
{
    if (format >= 14 && format <= 17)
        return ikDate;
    if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47))
        return ikTime;
    if (format == 22)
        return ikDateTime;
    return ikNumber;
}

}  // namespace

bool TBiffCellScan::Read(const QByteArray& file)
{
    // Earlier results are cleared first, so a failed read leaves no sheets.
    sheets_.clear();
    TCompoundFile cf;
    if (!cf.Open(file))
        return false;
    // "Workbook" is preferred over "Book"; an empty or missing stream fails the read.
    const QByteArray stream = cf.Stream({"Workbook", "Book"});
    return !stream.isEmpty() && ReadWorkbook(stream);
}

bool TBiffCellScan::ReadWorkbook(const QByteArray& stream)
{
    // The stream must begin with the start record; the version word at offset 4 decides whether
    // text is read the BIFF8 way.
    if (U16(stream, 0) != 0x0809)
        return false;
    const bool biff8 = U16(stream, 4) == 0x0600;
    std::optional<TCodePage> codePage;
    // BIFF5 text is decoded as windows-1252 until a code-page record says otherwise; BIFF8 text
    // never uses the code page.
    codePage.emplace("windows-1252");
    bool date1904 = false;
    std::map<int, QString> formats;  // the workbook's own FORMAT records
    std::vector<int> xfFormats;
    struct TBound {
        quint32 offset;
        QString name;
    };
    std::vector<TBound> bounds;

    // A string of the record body at `at`: BIFF8 with a 16-bit count and an option byte (or an
    // 8-bit count when shortCount), BIFF5 with the count alone.
    auto text = [&](const QByteArray& b, qsizetype at, bool shortCount) -> QString {
        // shortCount reads an 8-bit length, as used for sheet names and BIFF5 format strings. In
        // BIFF8, the option byte's 0x08 and 0x04 bits announce 2-byte and 4-byte fields that are
        // skipped. Bit 0x01 means two bytes per character; otherwise each character is one Latin-1
        // byte.
        const int count = shortCount ? U8(b, at) : U16(b, at);
        at += shortCount ? 1 : 2;
        if (!biff8)
            return codePage->Decode(b.mid(at, count));
        const quint8 flags = U8(b, at++);
        if (flags & 0x08)
            at += 2;
        if (flags & 0x04)
            at += 4;
        if (flags & 0x01) {
            const QByteArray units = b.mid(at, 2 * count);
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()),
                                      units.size() / 2);
        }
        return QString::fromLatin1(b.mid(at, count));
    };

    // Each record is a 16-bit type and a 16-bit length followed by its body. A body cut short by
    // the end of the stream is shortened by mid, and its missing fields read as zero.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 op = U16(stream, at);
        const quint16 len = U16(stream, at + 2);
        const QByteArray body = stream.mid(at + 4, len);
        at += 4 + len;
        if (op == 0x000A)
            break;  // the end of the workbook globals
        switch (op) {
            case 0x0042:
                if (!biff8)
                    codePage.emplace(CodePageName(U16(body, 0)).constData());
                break;
            case 0x0022:
                // A value of 1 selects the 1904 date system, which numberCell applies to date
                // serials.
                date1904 = U16(body, 0) == 1;
                break;
            case 0x041E:
                // The map is keyed by the format number in the first two bytes, so a later record
                // with the same number replaces the earlier one.
                formats[U16(body, 0)] = text(body, 2, !biff8);
                break;
            case 0x00E0:
                // Styles are numbered in order of appearance: the format number at offset 2 is
                // stored at the position that cells give as their xf index.
                xfFormats.push_back(U16(body, 2));
                break;
            case 0x0085:
                if (U8(body, 5) == 0)  // worksheets only
                    bounds.push_back({U32(body, 0), text(body, 6, true)});
                break;
            default:
                break;
        }
    }

    auto numberCell = [&](int xf, double value) {
        TImportCell c;
        c.kind = ikNumber;
        c.number = value;
        // An xf index outside the style list falls back to format 0.
        const int format = xf >= 0 && xf < static_cast<int>(xfFormats.size()) ? xfFormats[xf] : 0;
        const auto own = formats.find(format);
        const TImportKind kind =
            own != formats.end() ? TXlsxReader::KindOfFormat(own->second) : BuiltInKind(format);
        c.format = own != formats.end() ? own->second : QString();
        // Under the 1904 system, 1462 days are added to date serials, so serial 100 becomes 1562.
        if (kind == ikDate || kind == ikDateTime)
            c.number = date1904 ? value + 1462 : value;
        // Times keep only the fraction of the day: 45123.75 becomes 0.75.
        if (kind == ikTime)
            c.number = value - std::floor(value);
        c.kind = kind;
        // A date or time cell with no own format text gets a default pattern.
        if (c.format.isEmpty() && kind != ikNumber)
            c.format = kind == ikDate   ? QStringLiteral("yyyy-mm-dd")
                       : kind == ikTime ? QStringLiteral("hh:mm:ss")
                                        : QStringLiteral("yyyy-mm-dd hh:mm:ss");
        return c;
    };
    // Only numbers under one of the workbook's own formats are read again.
    auto ownFormat = [&](int xf) {
        // NUMBER, RK and MULRK cells are kept only when this is true. Formula results are not
        // filtered, so BuiltInKind is reached only through them.
        return xf >= 0 && xf < static_cast<int>(xfFormats.size()) &&
               formats.count(xfFormats[xf]) > 0;
    };
    // With bit 1 set, the upper 30 bits are a signed integer, taken by an arithmetic shift.
    // Otherwise they are the top 30 bits of a double whose low 34 bits are zero. Bit 0 divides by
    // 100: v = 14 gives 3, and v = 15 gives 0.03.
    auto rk = [](quint32 v) {
        double d = 0;
        if (v & 2) {
            d = static_cast<double>(static_cast<qint32>(v) >> 2);
        } else {
            const quint64 bits = static_cast<quint64>(v & 0xFFFFFFFCu) << 32;
            std::memcpy(&d, &bits, sizeof d);
        }
        return (v & 1) ? d / 100 : d;
    };

    for (const TBound& bound : bounds) {
        TSheet sheet;
        sheet.name = bound.name;
        const qsizetype start = static_cast<qsizetype>(bound.offset);
        // A sheet whose offset does not land on a start record is skipped, and its name is dropped
        // with it.
        if (U16(stream, start) != 0x0809)
            continue;
        bool pendingString = false;
        std::size_t pendingIndex = 0;
        // Reading starts after the sheet's own start record and stops at its end record or the end
        // of the stream.
        for (qsizetype at = start + 4 + U16(stream, start + 2); at + 4 <= stream.size();) {
            const quint16 op = U16(stream, at);
            const quint16 len = U16(stream, at + 2);
            const QByteArray body = stream.mid(at + 4, len);
            at += 4 + len;
            if (op == 0x000A)
                break;
            // Cell records hold row and column in their first four bytes; for other records these
            // values go unused.
            const int row = U16(body, 0);
            const int col = U16(body, 2);
            switch (op) {
                case 0x0203:  // NUMBER
                    if (ownFormat(U16(body, 4)))
                        sheet.cells.push_back({row, col, numberCell(U16(body, 4), F64(body, 6))});
                    break;
                case 0x027E:  // RK
                    if (ownFormat(U16(body, 4)))
                        sheet.cells.push_back(
                            {row, col, numberCell(U16(body, 4), rk(U32(body, 6)))});
                    break;
                case 0x00BD: {  // MULRK
                    // Row and first column take four bytes and the last column two more, leaving
                    // six bytes (xf and RK value) per cell. A length of 24 gives 3 cells, at col,
                    // col + 1 and col + 2.
                    const int count = (len - 6) / 6;
                    for (int i = 0; i < count; ++i) {
                        const int xf = U16(body, 4 + 6 * i);
                        if (ownFormat(xf))
                            sheet.cells.push_back(
                                {row, col + i, numberCell(xf, rk(U32(body, 6 + 6 * i)))});
                    }
                    break;
                }
                case 0x0006:
                case 0x0206: {  // FORMULA with its cached result
                    // Records too short to hold the result field and the bytes after it are
                    // skipped.
                    if (len < 14)
                        break;
                    // Any value other than 0xFFFF in bytes 12 and 13 means the eight bytes at 6
                    // are a number, read with the cell's xf.
                    if (U16(body, 12) != 0xFFFF) {
                        sheet.cells.push_back({row, col, numberCell(U16(body, 4), F64(body, 6))});
                        break;
                    }
                    TImportCell c;
                    const quint8 type = U8(body, 6);
                    // Type 1 becomes TRUE or FALSE text; types other than 0 and 1 push a default,
                    // empty cell.
                    if (type == 1) {
                        c.kind = ikText;
                        c.text = U8(body, 8) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    }
                    sheet.cells.push_back({row, col, c});
                    if (type == 0) {  // the text follows in a STRING record
                        // An index is kept, not a reference, because later push_back calls may
                        // move the vector's storage.
                        pendingIndex = sheet.cells.size() - 1;
                        pendingString = true;
                    }
                    break;
                }
                case 0x0207:  // STRING
                    // A STRING record with no formula waiting is ignored. An empty text leaves the
                    // cell's default kind.
                    if (pendingString) {
                        TImportCell& c = sheet.cells[pendingIndex].cell;
                        c.text = text(body, 0, false);
                        if (!c.text.isEmpty())
                            c.kind = ikText;
                    }
                    pendingString = false;
                    break;
                default:
                    break;
            }
        }
        // Sheets are appended in the order of their bound records, even when no cell was kept.
        sheets_.push_back(std::move(sheet));
    }
    return true;
}
