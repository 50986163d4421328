/*
 * Implements the sparse grid model: contents and formats sit in nested maps keyed by grid row and
 * column, and the four format levels (cell, column, row, sheet) are resolved by picking the newest
 * stamp. Dimension setters wrap every change in Qt's begin/end insert or remove calls and trim
 * stored cells that fall outside the new size. Each edit funnels through Changed, which turns grid
 * coordinates into dataChanged and headerDataChanged signals, or collects header ranges while the
 * model is quiet. Save writes a magic block, a version and tagged, length-prefixed records. Load
 * parses them into locals and commits only when every record has been read.
 */
#include "worksheets/grid/TPylSpreadModel.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <cstring>
#include <stdexcept>

#include "worksheets/grid/SpreadCellText.h"

// Field order must match operator>> below, since the stream holds no field names.
QDataStream& operator<<(QDataStream& out, const TCellBorder& b)
{
    return out << b.Edges << b.Style << b.Color;
}

QDataStream& operator>>(QDataStream& in, TCellBorder& b)
{
    return in >> b.Edges >> b.Style >> b.Color;
}

namespace {

// Save writes these eight bytes first and Load compares them byte for byte before reading anything
// else.
const char kMagic[8] = {'A', 'Z', 'I', 'G', 'R', 'I', 'D', '\x1a'};
// Load throws for any version other than this one.
constexpr quint32 kVersion = 1;

// Record tags written before each payload's length; recEnd closes the stream and is written with a
// zero length.
enum TRecord : quint16 {
    recDimensions = 1,
    recSizes = 2,
    recFont = 3,
    recLevelAttrs = 4,
    recRow = 5,
    recOptions = 6,
    recEnd = 0xFFFF
};

// One bit per attribute in the mask byte that leads each attribute block; fields follow in bit
// order, and GetAttrs must read them in the same order.
enum TAttrBit : quint8 {
    abType = 1,
    abLocked = 2,
    abBack = 4,
    abFore = 8,
    abFont = 16,
    abBorder = 32,
    abAlign = 64
};

template <class T>
void PutStamped(QDataStream& out, const TStamped<T>& s)
{
    out << quint64(s.Stamp) << s.Value;
}

template <class T>
void GetStamped(QDataStream& in, TStamped<T>& s)
{
    quint64 stamp = 0;
    in >> stamp >> s.Value;
    s.Stamp = stamp;
}

// Only attributes that are set are written. For example, with Type and Back set the mask is 1|4 =
// 5, followed by the stamped Type and then the stamped Back.
void PutAttrs(QDataStream& out, const TSpreadCellAttrs& a)
{
    quint8 mask = (a.Type.IsSet() ? abType : 0) | (a.Locked.IsSet() ? abLocked : 0) |
                  (a.Back.IsSet() ? abBack : 0) | (a.Fore.IsSet() ? abFore : 0) |
                  (a.Font.IsSet() ? abFont : 0) | (a.Border.IsSet() ? abBorder : 0) |
                  (a.Align.IsSet() ? abAlign : 0);
    out << mask;
    if (mask & abType)
        PutStamped(out, a.Type);
    if (mask & abLocked)
        PutStamped(out, a.Locked);
    if (mask & abBack)
        PutStamped(out, a.Back);
    if (mask & abFore)
        PutStamped(out, a.Fore);
    // The font goes out as its string description, which GetAttrs turns back into a font with
    // fromString.
    if (mask & abFont)
        out << quint64(a.Font.Stamp) << a.Font.Value.toString();
    if (mask & abBorder)
        PutStamped(out, a.Border);
    // Alignment travels as a plain qint32 next to its stamp.
    if (mask & abAlign)
        out << quint64(a.Align.Stamp) << qint32(a.Align.Value);
}

// Fields whose bit is clear are left as they are in a, so the caller should pass attributes that
// are still empty; a second record for the same level overwrites only the fields it carries.
void GetAttrs(QDataStream& in, TSpreadCellAttrs& a)
{
    quint8 mask = 0;
    in >> mask;
    if (mask & abType)
        GetStamped(in, a.Type);
    if (mask & abLocked)
        GetStamped(in, a.Locked);
    if (mask & abBack)
        GetStamped(in, a.Back);
    if (mask & abFore)
        GetStamped(in, a.Fore);
    if (mask & abFont) {
        quint64 stamp = 0;
        QString desc;
        in >> stamp >> desc;
        a.Font.Stamp = stamp;
        a.Font.Value.fromString(desc);
    }
    if (mask & abBorder)
        GetStamped(in, a.Border);
    if (mask & abAlign) {
        quint64 stamp = 0;
        qint32 align = 0;
        in >> stamp >> align;
        a.Align = {stamp, align};
    }
}

// Load uses this to find the highest stamp in the file, so that stamps handed out by later SetAttr
// calls come after every loaded one.
quint64 MaxStamp(const TSpreadCellAttrs& a)
{
    return std::max({a.Type.Stamp, a.Locked.Stamp, a.Back.Stamp, a.Fore.Stamp, a.Font.Stamp,
                     a.Border.Stamp, a.Align.Stamp});
}

// The payload is first built in its own buffer so its byte length is known before the tag and
// length are written. The little-endian order and Qt_6_0 version must match the ones Load sets on
// each record stream. The tag and length use the outer stream's own settings.
void PutRecord(QDataStream& out, quint16 tag, const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    {
        QDataStream payload(&bytes, QIODevice::WriteOnly);
        payload.setByteOrder(QDataStream::LittleEndian);
        payload.setVersion(QDataStream::Qt_6_0);
        write(payload);
    }
    out << tag << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

template <class T>
void ClearStamped(TStamped<T>& s)
{
    s = TStamped<T>{};
}

}  // namespace

TPylSpreadModel::TPylSpreadModel(QObject* parent) : QAbstractTableModel(parent) {}

// A flat table: only the invalid root index has rows.
int TPylSpreadModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : GridRows();
}

int TPylSpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FMaxCols;
}

// Virtual mode uses FVirtualMaxRows only when it is not negative; otherwise the row count is
// FMaxRows.
int TPylSpreadModel::GridRows() const
{
    return FVirtualMode && FVirtualMaxRows >= 0 ? FVirtualMaxRows : FMaxRows;
}

QVariant TPylSpreadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model indices start at 0 and grid coordinates at 1, so model index (row 0, column 0) is grid
    // cell column 1, row 1.
    const int col = index.column() + 1, row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const TCell* cell = Cell(col, row);
            // A missing or empty cell shows nothing, whatever its type.
            if (!cell || cell->Stored.isEmpty())
                return QString();
            return StoredToText(TypeAt(col, row), cell->Stored, FLocale);
        }
        case Qt::FontRole:
            return FontAt(col, row);
        case Qt::BackgroundRole: {
            const QColor c = BackAt(col, row);
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::ForegroundRole: {
            const QColor c = ForeAt(col, row);
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::TextAlignmentRole:
            // Alignment with the defaults filled in, so unset cells still line up numbers to the
            // right.
            return int(DefaultAlignment(AlignAt(col, row), TypeAt(col, row).Kind));
    }
    return {};
}

QVariant TPylSpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Header captions live in row 0 (column headers) and column 0 (row headers). Section 0 of the
    // horizontal header is the cell at column 1, row 0.
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    const int row = orientation == Qt::Vertical ? section + 1 : 0;
    switch (role) {
        case Qt::DisplayRole: {
            const TCell* cell = Cell(col, row);
            // A stored caption is shown as stored, without StoredToText, and replaces the default
            // caption.
            if (cell && !cell->Stored.isEmpty())
                return cell->Stored;
            return DefaultHeaderText(orientation, section + 1);
        }
        case Qt::FontRole:
            return FontAt(col, row);
        case Qt::BackgroundRole: {
            const QColor c = BackAt(col, row);
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::ForegroundRole: {
            const QColor c = ForeAt(col, row);
            return c.isValid() ? QVariant(c) : QVariant();
        }
    }
    return {};
}

Qt::ItemFlags TPylSpreadModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// index is a grid index from 1. Letters count in base 26 with no zero digit: for 28, the first
// pass gives (27 % 26) = 1, 'B', and n becomes 1; the second gives 'A', so the caption is "AB". 26
// gives "Z".
QString TPylSpreadModel::DefaultHeaderText(Qt::Orientation orientation, int index) const
{
    switch (orientation == Qt::Horizontal ? FColHeaderDisplay : FRowHeaderDisplay) {
        case hdBlank:
            return QString();
        case hdNumbers:
            return QString::number(index);
        case hdLetters: {
            QString s;
            for (int n = index; n > 0; n = (n - 1) / 26)
                s.prepend(QChar('A' + (n - 1) % 26));
            return s;
        }
    }
    return QString();
}

void TPylSpreadModel::SetHeaderDisplay(Qt::Orientation orientation, THeaderDisplay display)
{
    (orientation == Qt::Horizontal ? FColHeaderDisplay : FRowHeaderDisplay) = display;
    // Outside quiet time, every section of that header is announced.
    if (!FQuiet)
        emit headerDataChanged(orientation, 0,
                               (orientation == Qt::Horizontal ? FMaxCols : GridRows()) - 1);
}

TPylSpreadModel::THeaderDisplay TPylSpreadModel::HeaderDisplay(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? FColHeaderDisplay : FRowHeaderDisplay;
}

// Called once the new dimensions are in place and before the matching end call. upper_bound keeps
// the keys up to the new limit, so row 0 and column 0 (header captions) always stay.
void TPylSpreadModel::ResizeGrid(int oldRows, int oldCols)
{
    // Contents beyond the new limits are dropped.
    const int rows = GridRows();
    if (rows < oldRows)
        FRows.erase(FRows.upper_bound(rows), FRows.end());
    if (FMaxCols < oldCols)
        for (auto& [r, row] : FRows)
            row.erase(row.upper_bound(FMaxCols), row.end());
}

// Negative counts become 0. FMaxCols must change between the begin and end calls so views see the
// count Qt expects at each step.
void TPylSpreadModel::SetMaxCols(int n)
{
    n = qMax(0, n);
    if (n == FMaxCols)
        return;
    const int old = FMaxCols;
    if (n > old) {
        beginInsertColumns({}, old, n - 1);
        FMaxCols = n;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, old - 1);
        FMaxCols = n;
        // Passing GridRows() as the old row count makes ResizeGrid trim only columns.
        ResizeGrid(GridRows(), old);
        endRemoveColumns();
    }
}

// The caller works out the visible row count the change will produce; apply makes the change
// between begin and end. For example, 500 rows shrinking to 100 removes model rows 100 to 499 and
// then drops stored rows above 100.
void TPylSpreadModel::ChangeRowCount(int newRows, const std::function<void()>& apply)
{
    const int oldRows = GridRows();
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        apply();
        endInsertRows();
    } else if (newRows < oldRows) {
        beginRemoveRows({}, newRows, oldRows - 1);
        apply();
        ResizeGrid(oldRows, FMaxCols);
        endRemoveRows();
    } else {
        apply();
    }
}

void TPylSpreadModel::SetMaxRows(int n)
{
    n = qMax(0, n);
    // In virtual mode with a virtual limit set, the visible count stays the same, so only FMaxRows
    // is stored.
    const int newRows = FVirtualMode && FVirtualMaxRows >= 0 ? FVirtualMaxRows : n;
    ChangeRowCount(newRows, [&] { FMaxRows = n; });
}

void TPylSpreadModel::SetVirtualMaxRows(int n)
{
    // Outside virtual mode the visible count does not change; a negative limit falls back to
    // FMaxRows.
    const int newRows = !FVirtualMode ? GridRows() : n >= 0 ? n : FMaxRows;
    ChangeRowCount(newRows, [&] { FVirtualMaxRows = n; });
}

void TPylSpreadModel::SetVirtualMode(bool on)
{
    const int newRows = on && FVirtualMaxRows >= 0 ? FVirtualMaxRows : FMaxRows;
    ChangeRowCount(newRows, [&] { FVirtualMode = on; });
}

// Looks up without creating entries, so reads never grow the maps.
const TPylSpreadModel::TCell* TPylSpreadModel::Cell(int col, int row) const
{
    const auto r = FRows.find(row);
    if (r == FRows.end())
        return nullptr;
    const auto c = r->second.find(col);
    return c == r->second.end() ? nullptr : &c->second;
}

QString TPylSpreadModel::Stored(int col, int row) const
{
    const TCell* cell = Cell(col, row);
    return cell ? cell->Stored : QString();
}

// Empty text clears an existing cell in place and keeps its entry with its formats. Empty text
// never creates an entry; non-empty text creates one when needed.
void TPylSpreadModel::SetStored(int col, int row, const QString& stored)
{
    if (stored.isEmpty()) {
        auto r = FRows.find(row);
        if (r == FRows.end())
            return;
        auto c = r->second.find(col);
        if (c == r->second.end())
            return;
        c->second.Stored.clear();
    } else {
        FRows[row][col].Stored = stored;
    }
    Changed(col, row, col, row);
}

// A negative r1 or c1 widens the range to every row or column, starting at 0.
void TPylSpreadModel::ClearRange(int c1, int r1, int c2, int r2, bool formats)
{
    const bool allRows = r1 < 0, allCols = c1 < 0;
    if (allRows) {
        r1 = 0;
        r2 = INT_MAX;
    }
    if (allCols) {
        c1 = 0;
        c2 = INT_MAX;
    }
    for (auto r = FRows.lower_bound(r1); r != FRows.end() && r->first <= r2;) {
        TRow& row = r->second;
        for (auto c = row.lower_bound(c1); c != row.end() && c->first <= c2;) {
            // Header captions are cleared only when the range names them.
            const bool header = (r->first == 0 && !(r1 == 0 && !allRows)) ||
                                (c->first == 0 && !(c1 == 0 && !allCols));
            if (header) {
                ++c;
                continue;
            }
            c->second.Stored.clear();
            if (formats)
                c->second.Attrs = TSpreadCellAttrs{};
            // Entries are dropped only when neither text nor formats remain, and empty rows are
            // dropped below, so the maps stay sparse.
            if (c->second.Stored.isEmpty() && c->second.Attrs.IsEmpty())
                c = row.erase(c);
            else
                ++c;
        }
        r = row.empty() ? FRows.erase(r) : std::next(r);
    }
    if (formats) {
        // For the whole sheet, the row and column formats at index 0 (the header formats) are
        // kept.
        if (allRows && allCols) {
            FSheetAttrs = TSpreadCellAttrs{};
            std::erase_if(FRowAttrs, [](const auto& e) { return e.first != 0; });
            std::erase_if(FColAttrs, [](const auto& e) { return e.first != 0; });
        } else if (allRows) {
            // Whole columns lose their column formats and whole rows their row formats; a plain
            // cell range keeps every row, column and sheet format.
            FColAttrs.erase(FColAttrs.lower_bound(c1), FColAttrs.upper_bound(c2));
        } else if (allCols) {
            FRowAttrs.erase(FRowAttrs.lower_bound(r1), FRowAttrs.upper_bound(r2));
        }
    }
    // -1 is passed through so Changed refreshes full rows or columns.
    Changed(allCols ? -1 : c1, allRows ? -1 : r1, allCols ? -1 : c2, allRows ? -1 : r2);
}

// Collects the format levels for one cell so Resolve can weigh them.
TPylSpreadModel::TLevels TPylSpreadModel::Levels(int col, int row) const
{
    TLevels levels;
    if (const TCell* cell = Cell(col, row))
        levels.Cell = &cell->Attrs;
    auto find = [](const std::map<int, TSpreadCellAttrs>& map, int key) {
        const auto it = map.find(key);
        return it != map.end() ? &it->second : nullptr;
    };
    // Row 0 takes the row format at index 0 and column 0 takes the column format at index 0. The
    // corner cell (0, 0) counts as row 0.
    if (row == 0 || col == 0) {
        // Header cells take only their own row's or column's formats.
        levels.Line = find(row == 0 ? FRowAttrs : FColAttrs, 0);
    } else {
        levels.Col = find(FColAttrs, col);
        levels.Line = find(FRowAttrs, row);
        levels.Sheet = &FSheetAttrs;
    }
    return levels;
}

// The newest stamp wins whatever the level, so a sheet colour set after a cell colour covers it.
// For example, cell Back stamp 3 and sheet Back stamp 7 gives the sheet colour. On equal stamps
// the strict comparison keeps the first in the order cell, column, row, sheet.
template <class T>
const T* TPylSpreadModel::Resolve(const TLevels& levels, TStamped<T> TSpreadCellAttrs::*field)
{
    const TStamped<T>* best = nullptr;
    for (const TSpreadCellAttrs* a : {levels.Cell, levels.Col, levels.Line, levels.Sheet}) {
        if (!a)
            continue;
        const TStamped<T>& s = a->*field;
        if (s.IsSet() && (!best || s.Stamp > best->Stamp))
            best = &s;
    }
    return best ? &best->Value : nullptr;
}

template <class T>
const T* TPylSpreadModel::Effective(int col, int row, TStamped<T> TSpreadCellAttrs::*field) const
{
    return Resolve(Levels(col, row), field);
}

// Builds the levels once and resolves each attribute from them, instead of one Levels lookup per
// attribute. look.Font points into the stored formats or at FGridFont, so it is only valid until
// the formats or the grid font change.
void TPylSpreadModel::Look(int col, int row, TCellLook& look) const
{
    const TCell* cell = Cell(col, row);
    const TLevels levels = Levels(col, row);
    const TSpreadCellType* type = Resolve(levels, &TSpreadCellAttrs::Type);
    // Cells with no type set are shown with a default-constructed type.
    static const TSpreadCellType textType;
    if (!type)
        type = &textType;
    look.Text.clear();
    if (cell && !cell->Stored.isEmpty())
        look.Text = StoredToText(*type, cell->Stored, FLocale);
    const QFont* font = Resolve(levels, &TSpreadCellAttrs::Font);
    look.Font = font ? font : &FGridFont;
    const QColor* back = Resolve(levels, &TSpreadCellAttrs::Back);
    look.Back = back ? *back : QColor();
    const QColor* fore = Resolve(levels, &TSpreadCellAttrs::Fore);
    look.Fore = fore ? *fore : QColor();
    const int* align = Resolve(levels, &TSpreadCellAttrs::Align);
    look.Align = DefaultAlignment(align ? Qt::Alignment(*align) : Qt::Alignment(), type->Kind);
    const TCellBorder* border = Resolve(levels, &TSpreadCellAttrs::Border);
    look.Border = border ? *border : TCellBorder{};
}

// Only the parts left unset are filled in. For example, AlignTop for a Number gives AlignTop |
// AlignRight, while 0 for text gives AlignLeft | AlignVCenter.
Qt::Alignment TPylSpreadModel::DefaultAlignment(Qt::Alignment align, TCellKind kind)
{
    if (!(align & Qt::AlignHorizontal_Mask))
        align |= (kind == TCellKind::Number || kind == TCellKind::Integer) ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    return align;
}

// Searches strictly after col; cells holding only formats are skipped. A missing row gives 0.
int TPylSpreadModel::NextFilledCol(int row, int col) const
{
    const auto r = FRows.find(row);
    if (r == FRows.end())
        return 0;
    for (auto c = r->second.upper_bound(col); c != r->second.end(); ++c)
        if (!c->second.Stored.isEmpty())
            return c->first;
    return 0;
}

int TPylSpreadModel::PrevFilledCol(int row, int col) const
{
    const auto r = FRows.find(row);
    if (r == FRows.end())
        return 0;
    // Walks leftwards from the first key at or after col, so col itself is excluded; column 0 (the
    // row caption) never counts.
    for (auto c = std::make_reverse_iterator(r->second.lower_bound(col)); c != r->second.rend();
         ++c)
        if (c->first > 0 && !c->second.Stored.isEmpty())
            return c->first;
    return 0;
}

// These lookups resolve one attribute through Effective and fall back to a default value when no
// level sets it.
TSpreadCellType TPylSpreadModel::TypeAt(int col, int row) const
{
    const TSpreadCellType* t = Effective(col, row, &TSpreadCellAttrs::Type);
    return t ? *t : TSpreadCellType{};
}

bool TPylSpreadModel::LockedAt(int col, int row) const
{
    const bool* b = Effective(col, row, &TSpreadCellAttrs::Locked);
    return b && *b;
}

QColor TPylSpreadModel::BackAt(int col, int row) const
{
    const QColor* c = Effective(col, row, &TSpreadCellAttrs::Back);
    return c ? *c : QColor();
}

QColor TPylSpreadModel::ForeAt(int col, int row) const
{
    const QColor* c = Effective(col, row, &TSpreadCellAttrs::Fore);
    return c ? *c : QColor();
}

QFont TPylSpreadModel::FontAt(int col, int row) const
{
    const QFont* f = Effective(col, row, &TSpreadCellAttrs::Font);
    return f ? *f : FGridFont;
}

TCellBorder TPylSpreadModel::BorderAt(int col, int row) const
{
    const TCellBorder* b = Effective(col, row, &TSpreadCellAttrs::Border);
    return b ? *b : TCellBorder{};
}

Qt::Alignment TPylSpreadModel::AlignAt(int col, int row) const
{
    const int* a = Effective(col, row, &TSpreadCellAttrs::Align);
    return a ? Qt::Alignment(*a) : Qt::Alignment();
}

void TPylSpreadModel::SetGridFont(const QFont& font)
{
    FGridFont = font;
    // Every cell and every column header may change size or font, so all of them are announced.
    Changed(-1, -1, -1, -1);
    HeaderChanged(Qt::Horizontal, -1, -1);
}

void TPylSpreadModel::SetLocale(const QLocale& locale)
{
    FLocale = locale;
    Changed(-1, -1, -1, -1);
}

double TPylSpreadModel::ColWidth(int col) const
{
    const auto it = FColWidths.find(col);
    if (it != FColWidths.end())
        return it->second;
    // The header column has a default of 5 characters unless a width is set for it.
    return col == 0 ? 5 : FDefaultColWidth;
}

double TPylSpreadModel::RowHeight(int row) const
{
    const auto it = FRowHeights.find(row);
    return it != FRowHeights.end() ? it->second : FDefaultRowHeight;
}

void TPylSpreadModel::SetColWidth(int col, double width)
{
    width = qMax(0.0, width);
    // A negative column sets a new default and drops every stored width except the header
    // column's.
    if (col < 0) {
        FDefaultColWidth = width;
        std::erase_if(FColWidths, [](const auto& e) { return e.first != 0; });
    } else {
        FColWidths[col] = width;
    }
    emit SizesChanged();
}

void TPylSpreadModel::SetRowHeight(int row, double height)
{
    height = qMax(0.0, height);
    // A negative row sets a new default and drops every stored height except the header row's.
    if (row < 0) {
        FDefaultRowHeight = height;
        std::erase_if(FRowHeights, [](const auto& e) { return e.first != 0; });
    } else {
        FRowHeights[row] = height;
    }
    emit SizesChanged();
}

int TPylSpreadModel::LastUsedRow() const
{
    // Walks rows from the highest down and stops before row 0; captions in column 0 and cells
    // holding only formats do not count.
    for (auto r = FRows.rbegin(); r != FRows.rend() && r->first > 0; ++r)
        for (const auto& [c, cell] : r->second)
            if (c > 0 && !cell.Stored.isEmpty())
                return r->first;
    return 0;
}

int TPylSpreadModel::LastUsedCol() const
{
    // Each row is scanned from its rightmost column and left as soon as the columns are no further
    // right than the best found so far.
    int last = 0;
    for (const auto& [r, row] : FRows) {
        if (r == 0)
            continue;
        for (auto c = row.rbegin(); c != row.rend() && c->first > last; ++c)
            if (!c->second.Stored.isEmpty()) {
                last = c->first;
                break;
            }
    }
    return last;
}

// Takes grid indices from 1 (first < 0 means all) and clamps them to the current count. For
// example, first 600 with 500 columns gives last 500, so first > last and nothing is sent.
void TPylSpreadModel::HeaderChanged(Qt::Orientation orientation, int first, int last)
{
    const int count = orientation == Qt::Horizontal ? FMaxCols : GridRows();
    if (first < 0) {
        first = 1;
        last = count;
    }
    last = qMin(qMax(first, last), count);
    if (first > last)
        return;
    if (FQuiet) {
        // Remembered and announced in one go when the quiet time ends.
        auto& dirty = orientation == Qt::Horizontal ? FDirtyHeaderCols : FDirtyHeaderRows;
        // The dirty range grows to cover every range named while quiet; a first of 0 marks it
        // empty.
        dirty.first = dirty.first == 0 ? first : qMin(dirty.first, first);
        dirty.second = qMax(dirty.second, last);
        return;
    }
    // Only the sections named: the header views walk the whole range.
    emit headerDataChanged(orientation, first - 1, last - 1);
}

// Takes grid coordinates, with -1 for whole rows or columns. A range starting at row 0 or column 0
// also updates that header.
void TPylSpreadModel::Changed(int c1, int r1, int c2, int r2)
{
    if (r1 == 0)
        HeaderChanged(Qt::Horizontal, c1, c2);
    if (c1 == 0)
        HeaderChanged(Qt::Vertical, r1, r2);
    if (FQuiet)
        return;
    const int rows = GridRows();
    if (rows == 0 || FMaxCols == 0)
        return;
    // A range that covers only header cells has no model cells to report. For example, Changed(2,
    // 0, 4, 0) updates column headers 2 to 4 and stops here.
    if ((r1 == 0 && r2 <= 0) || (c1 == 0 && c2 <= 0))
        return;
    // Converts to model indices and clamps to the grid. For example, Changed(-1, 3, -1, 5) gives
    // model rows 2 to 4 across all columns.
    const int top = r1 < 1 ? 0 : qMin(r1, rows) - 1;
    const int bottom = r1 < 0 ? rows - 1 : qMin(qMax(r1, r2), rows) - 1;
    const int left = c1 < 1 ? 0 : qMin(c1, FMaxCols) - 1;
    const int right = c1 < 0 ? FMaxCols - 1 : qMin(qMax(c1, c2), FMaxCols) - 1;
    if (bottom >= top && right >= left)
        emit dataChanged(index(top, left), index(bottom, right));
}

// Leaving quiet time announces every data cell and the collected header ranges.
void TPylSpreadModel::SetQuiet(bool quiet)
{
    if (quiet == FQuiet)
        return;
    FQuiet = quiet;
    if (!quiet) {
        Changed(1, 1, FMaxCols, GridRows());
        // The ranges are reset before the calls, so the signals see a clean state.
        const auto cols = std::exchange(FDirtyHeaderCols, {0, 0});
        const auto rows = std::exchange(FDirtyHeaderRows, {0, 0});
        if (cols.first > 0)
            HeaderChanged(Qt::Horizontal, cols.first, cols.second);
        if (rows.first > 0)
            HeaderChanged(Qt::Vertical, rows.first, rows.second);
    }
}

// Row 0 (the column captions) always stays. No signals are sent, so the caller must refresh views
// itself.
void TPylSpreadModel::DropRows(const std::function<bool(int row)>& keep)
{
    std::erase_if(FRows, [&](const auto& e) { return e.first > 0 && !keep(e.first); });
}

// Records follow in a fixed order: dimensions, sizes, font, non-empty level formats (kind 0 sheet,
// 1 row, 2 column), one record per stored row including row 0, then options. The outer stream's
// byte order and version are left to the caller, and Load must use the same ones.
void TPylSpreadModel::Save(QDataStream& out, const QByteArray& options) const
{
    out.writeRawData(kMagic, sizeof kMagic);
    out << kVersion;
    PutRecord(out, recDimensions, [&](QDataStream& s) {
        s << qint32(FMaxCols) << qint32(FMaxRows) << qint32(FVirtualMaxRows) << FVirtualMode
          << qint32(FColHeaderDisplay) << qint32(FRowHeaderDisplay) << quint64(FStamp);
    });
    PutRecord(out, recSizes, [&](QDataStream& s) {
        s << FDefaultColWidth << FDefaultRowHeight << quint32(FColWidths.size());
        for (const auto& [i, w] : FColWidths)
            s << qint32(i) << w;
        s << quint32(FRowHeights.size());
        for (const auto& [i, h] : FRowHeights)
            s << qint32(i) << h;
    });
    PutRecord(out, recFont, [&](QDataStream& s) { s << FGridFont.toString(); });
    auto level = [&](quint8 kind, qint32 index, const TSpreadCellAttrs& a) {
        if (!a.IsEmpty())
            PutRecord(out, recLevelAttrs, [&](QDataStream& s) {
                s << kind << index;
                PutAttrs(s, a);
            });
    };
    level(0, 0, FSheetAttrs);
    for (const auto& [r, a] : FRowAttrs)
        level(1, r, a);
    for (const auto& [c, a] : FColAttrs)
        level(2, c, a);
    for (const auto& [r, row] : FRows) {
        PutRecord(out, recRow, [&](QDataStream& s) {
            // Rows are written with every entry, including cells that hold only formats.
            s << qint32(r) << quint32(row.size());
            for (const auto& [c, cell] : row) {
                s << qint32(c) << cell.Stored;
                PutAttrs(s, cell.Attrs);
            }
        });
    }
    PutRecord(out, recOptions, [&](QDataStream& s) { s << options; });
    // The end marker carries a zero length so Load can read it with the same tag-and-length step
    // as any other record.
    out << quint16(recEnd) << quint32(0);
}

// Everything is read into locals and committed only after the end marker, so a throw leaves the
// model as it was. Records that are absent keep the current values, except the header displays
// (letters for columns, numbers for rows) and the stamp (0).
QByteArray TPylSpreadModel::Load(QDataStream& in)
{
    char magic[sizeof kMagic];
    quint32 version = 0;
    if (in.readRawData(magic, sizeof magic) != sizeof magic ||
        memcmp(magic, kMagic, sizeof magic) != 0)
        throw std::runtime_error("not a saved grid");
    in >> version;
    if (version != kVersion)
        throw std::runtime_error("unknown saved grid version");

    std::map<int, TRow> rows;
    std::map<int, TSpreadCellAttrs> rowAttrs, colAttrs;
    TSpreadCellAttrs sheet;
    std::map<int, double> widths, heights;
    double defWidth = FDefaultColWidth, defHeight = FDefaultRowHeight;
    qint32 maxCols = FMaxCols, maxRows = FMaxRows, vmax = FVirtualMaxRows, colHd = 2, rowHd = 1;
    bool virtualMode = FVirtualMode;
    quint64 stamp = 0;
    QFont font = FGridFont;
    QByteArray options;
    for (;;) {
        quint16 tag = 0;
        quint32 length = 0;
        in >> tag >> length;
        if (in.status() != QDataStream::Ok)
            throw std::runtime_error("saved grid is truncated");
        if (tag == recEnd)
            break;
        // Each payload is copied into its own buffer, so a reader cannot run into the next record
        // and unknown tags are skipped whole.
        QByteArray bytes(qsizetype(length), Qt::Uninitialized);
        if (in.readRawData(bytes.data(), int(length)) != int(length))
            throw std::runtime_error("saved grid is truncated");
        QDataStream s(bytes);
        s.setByteOrder(QDataStream::LittleEndian);
        s.setVersion(QDataStream::Qt_6_0);
        switch (tag) {
            case recDimensions:
                s >> maxCols >> maxRows >> vmax >> virtualMode >> colHd >> rowHd >> stamp;
                break;
            case recSizes: {
                quint32 n = 0;
                s >> defWidth >> defHeight >> n;
                for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
                    qint32 index = 0;
                    double w = 0;
                    s >> index >> w;
                    widths[index] = w;
                }
                s >> n;
                for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
                    qint32 index = 0;
                    double h = 0;
                    s >> index >> h;
                    heights[index] = h;
                }
                break;
            }
            case recFont: {
                QString desc;
                s >> desc;
                font.fromString(desc);
                break;
            }
            case recLevelAttrs: {
                quint8 kind = 0;
                qint32 index = 0;
                s >> kind >> index;
                // Any kind other than 0 or 1 is stored as a column format.
                TSpreadCellAttrs& a = kind == 0   ? sheet
                                      : kind == 1 ? rowAttrs[index]
                                                  : colAttrs[index];
                GetAttrs(s, a);
                // The stamp tracks the highest stamp seen so far. Save writes the dimension record
                // first, so the stamp it holds is raised here and not overwritten.
                stamp = std::max(stamp, MaxStamp(a));
                break;
            }
            case recRow: {
                qint32 r = 0;
                quint32 n = 0;
                s >> r >> n;
                TRow& row = rows[r];
                for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
                    qint32 c = 0;
                    TCell cell;
                    s >> c >> cell.Stored;
                    GetAttrs(s, cell.Attrs);
                    stamp = std::max(stamp, MaxStamp(cell.Attrs));
                    row[c] = std::move(cell);
                }
                break;
            }
            case recOptions:
                s >> options;
                break;
            default:
                break;  // a record of a later version
        }
        // A reader that ran past its payload leaves the stream in an error state; this turns that
        // into a corrupt-record error.
        if (s.status() != QDataStream::Ok)
            throw std::runtime_error("saved grid record is corrupt");
    }
    // A model reset, since every row and column may differ. Counts are clamped to at least 0 and
    // header displays to the valid range.
    beginResetModel();
    FRows = std::move(rows);
    FRowAttrs = std::move(rowAttrs);
    FColAttrs = std::move(colAttrs);
    FSheetAttrs = sheet;
    FColWidths = std::move(widths);
    FRowHeights = std::move(heights);
    FDefaultColWidth = defWidth;
    FDefaultRowHeight = defHeight;
    FMaxCols = qMax(0, maxCols);
    FMaxRows = qMax(0, maxRows);
    FVirtualMaxRows = vmax;
    FVirtualMode = virtualMode;
    FColHeaderDisplay = THeaderDisplay(std::clamp(colHd, 0, 2));
    FRowHeaderDisplay = THeaderDisplay(std::clamp(rowHd, 0, 2));
    FStamp = stamp;
    FGridFont = font;
    endResetModel();
    // Widths and heights are not part of the model signals, so they are announced separately.
    emit SizesChanged();
    return options;
}
