/*
 * Writes a Lotus-family worksheet to a TSafeFile one record at a time. Open writes BOF, a
 * zero-filled RANGE placeholder and a width record per column, plus optional name labels on row 0.
 * WriteRecord writes one cell record per present value. finish appends EOF and seeks back to
 * overwrite the RANGE body with the extent actually used; it runs from Close or from the
 * destructor.
 */
#include "io/TLotusWriter.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "io/ExportCellText.h"
#include "io/ExportErrors.h"
#include "shell/core/TSafeFile.h"

namespace {

enum : quint16 { opBof = 0x00, opEof = 0x01, opRange = 0x06, opColW1 = 0x08 };
enum : quint16 { opInteger = 0x0D, opNumber = 0x0E, opLabel = 0x0F };

// Format bytes: bits 4-6 the format type, bits 0-3 the decimals or the
// special format; bit 7 (protection) stays clear.
constexpr quint8 FixedFormat = 0x00;
constexpr quint8 GeneralFormat = 0x71;
constexpr quint8 DateD1Format = 0x72;  // DD-MMM-YY
constexpr quint8 DateD4Format = 0x79;  // MM/DD/YY
constexpr quint8 TimeD8Format = 0x7B;  // HH:MM:SS
constexpr quint8 LabelFormat = 0x7F;

void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

}  // namespace

quint16 TLotusWriter::Version(TVariant variant)
{
    switch (variant) {
        case Lotus1A:
            return 0x0404;
        case Symphony:
            return 0x0405;
        case Quattro:
            return 0x5120;
    }
    // Reached only when the variant holds a value outside the enum; Lotus 1A is used then.
    return 0x0404;
}

TLotusWriter::~TLotusWriter()
{
    try {
        // A destructor must not throw, so any write failure here is swallowed.
        finish();
    } catch (...) {
        // The file stays as far as it was written.
    }
}

void TLotusWriter::record(quint16 opcode, const QByteArray& body)
{
    QByteArray r;
    put16(r, opcode);
    put16(r, static_cast<quint16>(body.size()));
    r.append(body);
    if (!out_->Write(r))
        throw EExportError(out_->ErrorText());
}

void TLotusWriter::Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow)
{
    if (columns.empty() || columns.size() > 256)
        throw EExportError(QStringLiteral("A worksheet holds 1 to 256 columns."));
    columns_ = columns;
    out_ = &out;
    QByteArray bof;
    put16(bof, Version(variant_));
    record(opBof, bof);
    // Skips the 4-byte opcode and length so finish can overwrite the placeholder body in place.
    rangeBody_ = out_->Device().pos() + 4;
    record(opRange, QByteArray(8, '\0'));
    for (size_t c = 0; c < columns_.size(); ++c) {
        QByteArray w;
        put16(w, static_cast<quint16>(c));
        // One byte per width, one more than the column width and kept within 1..240: width 9 gives
        // 10, width 0 gives 1.
        w.append(static_cast<char>(std::clamp(columns_[c].width + 1, 1, 240)));
        record(opColW1, w);
    }
    nextRow_ = 0;
    if (namesRow) {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (!columns_[c].name.isEmpty())
                label(static_cast<int>(c), 0, columns_[c].name);
        // Data starts on row 1 even when every name was empty.
        nextRow_ = 1;
    }
}

void TLotusWriter::label(int col, int row, const QString& text)
{
    QByteArray body;
    body.append(static_cast<char>(LabelFormat));
    put16(body, static_cast<quint16>(col));
    put16(body, static_cast<quint16>(row));
    body.append('\'');
    // Cut to MaxLabel characters; NUL bytes become spaces because the label body ends with a NUL.
    QByteArray bytes = codePage_.Encode(text.left(MaxLabel));
    bytes.replace('\0', ' ');
    if (variant_ == Quattro)
        body.append(static_cast<char>(bytes.size()));
    body.append(bytes);
    body.append('\0');
    record(opLabel, body);
}

void TLotusWriter::number(int col, int row, quint8 format, double x)
{
    QByteArray body;
    body.append(static_cast<char>(format));
    put16(body, static_cast<quint16>(col));
    put16(body, static_cast<quint16>(row));
    // Whole values in the 16-bit range become INTEGER records: 42 does, while 42.5 or 40000 become
    // 8-byte NUMBER.
    if (x == std::trunc(x) && x >= -32768.0 && x <= 32767.0) {
        put16(body, static_cast<quint16>(static_cast<qint16>(x)));
        record(opInteger, body);
        return;
    }
    char d[8];
    qToLittleEndian(x, d);
    body.append(d, 8);
    record(opNumber, body);
}

void TLotusWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    if (!out_)
        throw EExportError(QStringLiteral("The worksheet is not open."));
    // The names row counts, so at most 8191 data rows follow it.
    if (nextRow_ >= MaxRows)
        throw EExportError(
            QStringLiteral("A worksheet of this kind holds at most %1 rows.").arg(MaxRows));
    const int row = nextRow_++;
    // Extra cells are ignored; too few leave the remaining columns blank.
    for (size_t i = 0; i < columns_.size() && i < cells.size(); ++i) {
        const TExportCell& cell = cells[i];
        const int col = static_cast<int>(i);
        if (cell.state == TExportCell::Missing)
            continue;
        // Text cells are labels whatever the column's kind.
        if (cell.state == TExportCell::Text) {
            label(col, row, cell.text);
            continue;
        }
        switch (columns_[i].kind) {
            case TExportColumn::Date:
                number(col, row, variant_ == Lotus1A ? DateD1Format : DateD4Format, cell.number);
                break;
            case TExportColumn::Time:
                if (variant_ == Lotus1A)
                    label(col, row, ExportTimeText(cell.number));
                else
                    number(col, row, TimeD8Format, cell.number);
                break;
            default: {
                // Kept to 0..15 to fit the low four bits: 2 decimals gives format byte 0x02.
                const int decimals = std::clamp(columns_[i].decimals, 0, 15);
                number(col, row, static_cast<quint8>(FixedFormat | decimals), cell.number);
            }
        }
    }
}

void TLotusWriter::finish()
{
    // After a failure, EOF is not written and RANGE stays zeroed.
    if (!out_ || out_->Failed()) {
        out_ = nullptr;
        return;
    }
    record(opEof, QByteArray());
    QByteArray range;
    put16(range, 0);
    put16(range, 0);
    put16(range, static_cast<quint16>(columns_.size() - 1));
    // With 3 columns and 10 rows written, RANGE ends at column 2, row 9; with no rows, row 0.
    put16(range, static_cast<quint16>(std::max(nextRow_ - 1, 0)));
    TSafeFile& out = *out_;
    // Cleared before the final writes, so the destructor's later call to finish does nothing if
    // they throw.
    out_ = nullptr;
    if (!out.Device().seek(rangeBody_))
        out.Fail(out.Device().errorString());
    if (!out.Write(range))
        throw EExportError(out.ErrorText());
}

void TLotusWriter::Close()
{
    finish();
}
