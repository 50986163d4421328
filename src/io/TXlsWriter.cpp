/*
 * Builds an Excel workbook in memory as a sequence of records in book_ and writes it once, wrapped
 * as the stream "Workbook" of a compound file. Open writes the workbook globals and the head of
 * one sheet named "Data"; WriteRecord appends a LABEL or NUMBER record per cell in the row
 * nextRow_ counts; finish closes the sheet, fills in its DIMENSIONS and writes the file through
 * the TSafeFile. Two values are known only later and are patched in place: the sheet's offset in
 * BOUNDSHEET once the globals end, and the row and column range in DIMENSIONS at finish.
 */
#include "io/TXlsWriter.h"

#include <QtEndian>
#include <algorithm>

#include "io/ExportErrors.h"
#include "io/TCompoundFileWriter.h"
#include "shell/core/TSafeFile.h"

namespace {

enum : quint16 {
    recBof = 0x0809,
    recEof = 0x000A,
    recCodePage = 0x0042,
    recWindow1 = 0x003D,
    recDateMode = 0x0022,
    recFont = 0x0031,
    recFormat = 0x041E,
    recXf = 0x00E0,
    recStyle = 0x0293,
    recBoundSheet = 0x0085,
    recDimensions = 0x0200,
    recColInfo = 0x007D,
    recWindow2 = 0x023E,
    recNumber = 0x0203,
    recLabel = 0x0204,
};

// Cell formats after the 15 style formats.
constexpr quint16 XfGeneral = 15;
// Must match the order in which globals writes the four cell XF records: general, number, date,
// time at indices 15 to 18.
constexpr quint16 XfNumber = 16;
constexpr quint16 XfDate = 17;
constexpr quint16 XfTime = 18;
// The number format of the columns' decimals; 14 and 21 are the built-in
// "m/d/yy" and "h:mm:ss".
constexpr quint16 FmtNumber = 164;
constexpr quint16 FmtDate = 14;
constexpr quint16 FmtTime = 21;

void put8(QByteArray& b, quint8 v)
{
    b.append(static_cast<char>(v));
}

// Every multi-byte value is written little-endian, whatever the host's byte order.
void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void putDouble(QByteArray& b, double v)
{
    char c[8];
    qToLittleEndian(v, c);
    b.append(c, 8);
}

// Characters as UTF-16 after the flags byte 1 (not compressed).
void putChars(QByteArray& b, const QString& s)
{
    put8(b, 1);
    // One 16-bit unit per QChar, so lengths callers take from size() count UTF-16 units.
    for (QChar c : s)
        put16(b, c.unicode());
}

// Four header bytes, type and body length, precede the body, so an offset taken as size() + 4
// before a record points at its body.
void record(QByteArray& book, quint16 type, const QByteArray& body)
{
    put16(book, type);
    put16(book, static_cast<quint16>(body.size()));
    book.append(body);
}

// Only the kind differs between the globals BOF and the sheet BOF.
QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, 0x0600);
    put16(b, kind);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 0x00000006);
    return b;
}

// Twenty bytes; style and cell records differ only in the third field and the attribute byte.
QByteArray xf(quint16 format, bool style)
{
    QByteArray b;
    put16(b, 0);  // font
    put16(b, format);
    put16(b, style ? 0xFFF5 : 0x0001);  // locked; a style format has no parent
    put8(b, 0x20);                      // aligned to the bottom
    put8(b, 0);
    put8(b, 0);
    put8(b, style ? 0x00 : 0xFC);  // a cell format uses its own attributes
    put32(b, 0);
    put32(b, 0);
    put16(b, 0x20C0);  // default pattern colours
    return b;
}

}  // namespace

// A writer destroyed while still open writes its file here; a failure then is swallowed, since a
// destructor must not throw.
TXlsWriter::~TXlsWriter()
{
    try {
        finish();
    } catch (...) {
        // Nothing more can be done for the file.
    }
}

// decimals sets the single custom number format behind XfNumber, so every Number column shows the
// same decimals: 2 gives "0.00", 0 gives "0".
void TXlsWriter::globals(int decimals)
{
    record(book_, recBof, bof(0x0005));
    QByteArray cp;
    put16(cp, 1200);
    record(book_, recCodePage, cp);
    QByteArray w1;
    for (quint16 v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        put16(w1, v);
    record(book_, recWindow1, w1);
    QByteArray dm;
    put16(dm, 0);
    record(book_, recDateMode, dm);
    // Five fonts: Excel skips index 4, so the first four and one more.
    for (int i = 0; i < 5; ++i) {
        QByteArray f;
        put16(f, 200);
        put16(f, 0);
        put16(f, 0x7FFF);
        put16(f, 400);
        put16(f, 0);
        put8(f, 0);
        put8(f, 0);
        put8(f, 0);
        put8(f, 0);
        const QString name = QStringLiteral("Arial");
        put8(f, static_cast<quint8>(name.size()));
        putChars(f, name);
        record(book_, recFont, f);
    }
    QByteArray fmt;
    put16(fmt, FmtNumber);
    const QString code = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                      : QStringLiteral("0");
    put16(fmt, static_cast<quint16>(code.size()));
    putChars(fmt, code);
    record(book_, recFormat, fmt);
    // Fifteen style XFs at indices 0 to 14, then the four cell XFs at 15 to 18.
    for (int i = 0; i < 15; ++i)
        record(book_, recXf, xf(0, true));
    record(book_, recXf, xf(0, false));
    record(book_, recXf, xf(FmtNumber, false));
    record(book_, recXf, xf(FmtDate, false));
    record(book_, recXf, xf(FmtTime, false));
    QByteArray st;
    put16(st, 0x8000);
    put8(st, 0);
    put8(st, 0xFF);
    record(book_, recStyle, st);

    const QString sheet = QStringLiteral("Data");
    QByteArray bs;
    // Offset of BOUNDSHEET's first body field, past its 4-byte header; the zero written there is a
    // placeholder.
    const int sheetOffsetAt = book_.size() + 4;
    put32(bs, 0);
    put16(bs, 0);
    put8(bs, static_cast<quint8>(sheet.size()));
    putChars(bs, sheet);
    record(book_, recBoundSheet, bs);
    record(book_, recEof, QByteArray());
    // The globals end here and Open appends the sheet's BOF next, so the book's size now is the
    // sheet's offset.
    qToLittleEndian(static_cast<quint32>(book_.size()), book_.data() + sheetOffsetAt);
}

void TXlsWriter::Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow)
{
    // Zero columns or more than MaxColumns are refused before anything is written.
    if (columns.empty() || columns.size() > MaxColumns)
        throw EExportError(QStringLiteral("A worksheet holds 1 to %1 columns.").arg(MaxColumns));
    out_ = &out;
    columns_ = columns;
    book_.clear();
    // Only the first column's decimals are used, clamped to 0..30: 5 gives "0.00000", -1 gives
    // "0".
    globals(std::clamp(columns.front().decimals, 0, 30));

    record(book_, recBof, bof(0x0010));
    // Body offset of the DIMENSIONS record, whose 14 zero bytes finish fills in.
    dimensionsBody_ = book_.size() + 4;
    record(book_, recDimensions, QByteArray(14, '\0'));
    for (size_t c = 0; c < columns_.size(); ++c) {
        QByteArray ci;
        put16(ci, static_cast<quint16>(c));
        put16(ci, static_cast<quint16>(c));
        // Width in 1/256 of a character, one wider than the column: width 10 gives 2816; the clamp
        // makes width 0 give 256 and width 300 give 65280.
        put16(ci, static_cast<quint16>(std::clamp(columns_[c].width + 1, 1, 255) * 256));
        put16(ci, XfGeneral);
        put16(ci, 0);
        put16(ci, 0);
        record(book_, recColInfo, ci);
    }
    QByteArray w2;
    for (quint16 v : {0x06B6, 0, 0, 64, 0, 0, 0})
        put16(w2, v);
    put32(w2, 0);
    record(book_, recWindow2, w2);
    // From here WriteRecord accepts rows and finish has work to do.
    open_ = true;
    nextRow_ = 0;
    // Empty names leave their cells blank; data starts at row 1 whether or not any name was
    // written.
    if (namesRow) {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (!columns_[c].name.isEmpty())
                label(0, static_cast<int>(c), columns_[c].name);
        nextRow_ = 1;
    }
}

void TXlsWriter::label(int row, int col, const QString& text)
{
    // Cut to MaxLabel UTF-16 units, so the length written matches the characters that follow.
    const QString s = text.left(MaxLabel);
    QByteArray b;
    put16(b, static_cast<quint16>(row));
    put16(b, static_cast<quint16>(col));
    put16(b, XfGeneral);
    put16(b, static_cast<quint16>(s.size()));
    putChars(b, s);
    record(book_, recLabel, b);
}

void TXlsWriter::number(int row, int col, quint16 xf, double x)
{
    QByteArray b;
    put16(b, static_cast<quint16>(row));
    put16(b, static_cast<quint16>(col));
    put16(b, xf);
    putDouble(b, x);
    record(book_, recNumber, b);
}

void TXlsWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    if (!open_)
        throw EExportError(QStringLiteral("The workbook is not open."));
    // The names row counts toward MaxRows.
    if (nextRow_ >= MaxRows)
        throw EExportError(
            QStringLiteral("An Excel worksheet holds at most %1 rows.").arg(MaxRows));
    const int row = nextRow_++;
    // Cells past the last column are ignored, and columns past the last cell stay empty.
    for (size_t i = 0; i < columns_.size() && i < cells.size(); ++i) {
        const TExportCell& cell = cells[i];
        const int col = static_cast<int>(i);
        if (cell.state == TExportCell::Missing)
            continue;
        // Text goes out as a label whatever the column's kind.
        if (cell.state == TExportCell::Text) {
            label(row, col, cell.text);
            continue;
        }
        const int kind = columns_[i].kind;
        // The XF chosen by the column's kind gives the cell its number, date or time format.
        number(row, col,
               kind == TExportColumn::Date   ? XfDate
               : kind == TExportColumn::Time ? XfTime
                                             : XfNumber,
               cell.number);
    }
}

void TXlsWriter::finish()
{
    if (!open_)
        return;
    // Cleared before writing, so a failing write is not tried again by Close or the destructor.
    open_ = false;
    record(book_, recEof, QByteArray());
    char* d = book_.data() + dimensionsBody_;
    // First row 0, the row after the last, first column 0 and the column after the last: a names
    // row and three records over 5 columns give rows 0 to 4 and columns 0 to 5; the last two bytes
    // stay zero.
    qToLittleEndian(static_cast<quint32>(0), d);
    qToLittleEndian(static_cast<quint32>(nextRow_), d + 4);
    qToLittleEndian(static_cast<quint16>(0), d + 8);
    qToLittleEndian(static_cast<quint16>(columns_.size()), d + 10);
    // The whole workbook is written in one call; on failure the TSafeFile's own error text is
    // raised.
    if (!out_->Write(TCompoundFileWriter::Build(QStringLiteral("Workbook"), book_)))
        throw EExportError(out_->ErrorText());
}

void TXlsWriter::Close()
{
    finish();
}
