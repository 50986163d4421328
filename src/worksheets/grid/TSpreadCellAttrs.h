#pragma once

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <Qt>

#include "worksheets/grid/TSpreadCellType.h"

// A border drawn round a cell: the edges (bit 1 left, 2 top, 4 right,
// 8 bottom), the pen style and colour.
struct TCellBorder {
    enum : quint8 { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    quint8 Edges = 0;
    quint8 Style = Qt::SolidLine;
    QColor Color = Qt::black;
    bool operator==(const TCellBorder&) const = default;
};

QDataStream& operator<<(QDataStream& out, const TCellBorder& border);
QDataStream& operator>>(QDataStream& in, TCellBorder& border);

// One attribute set on a cell, a row, a column or the whole sheet. Stamp 0
// means not set; where several levels set it, the latest stamp wins.
template <class T>
struct TStamped {
    quint64 Stamp = 0;
    T Value{};
    bool IsSet() const { return Stamp != 0; }
};

// Formats of one level (cell, row, column or sheet).
struct TSpreadCellAttrs {
    TStamped<TSpreadCellType> Type;
    TStamped<bool> Locked;
    TStamped<QColor> Back;
    TStamped<QColor> Fore;
    TStamped<QFont> Font;
    TStamped<TCellBorder> Border;
    TStamped<int> Align;  // Qt::Alignment flags

    bool IsEmpty() const
    {
        return !Type.IsSet() && !Locked.IsSet() && !Back.IsSet() && !Fore.IsSet() &&
               !Font.IsSet() && !Border.IsSet() && !Align.IsSet();
    }
};
