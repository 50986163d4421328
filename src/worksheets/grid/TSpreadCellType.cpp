#include "worksheets/grid/TSpreadCellType.h"

TSpreadCellType TSpreadCellType::TextType(int maxLength)
{
    TSpreadCellType t;
    t.Kind = TCellKind::Text;
    t.MaxLength = maxLength;
    return t;
}

TSpreadCellType TSpreadCellType::IntegerType(qint64 min, qint64 max)
{
    TSpreadCellType t;
    t.Kind = TCellKind::Integer;
    t.IntMin = min;
    t.IntMax = max;
    return t;
}

TSpreadCellType TSpreadCellType::NumberType(int decimals, double min, double max, bool separators)
{
    TSpreadCellType t;
    t.Kind = TCellKind::Number;
    t.Decimals = decimals;
    t.Min = min;
    t.Max = max;
    t.Separators = separators;
    return t;
}

TSpreadCellType TSpreadCellType::DateType()
{
    TSpreadCellType t;
    t.Kind = TCellKind::Date;
    return t;
}

TSpreadCellType TSpreadCellType::TimeType(bool showSeconds)
{
    TSpreadCellType t;
    t.Kind = TCellKind::Time;
    t.ShowSeconds = showSeconds;
    return t;
}

TSpreadCellType TSpreadCellType::ListType(const QString& tabItems, int visibleItems, bool editable)
{
    TSpreadCellType t;
    t.Kind = TCellKind::List;
    t.Items = tabItems.split(QLatin1Char('\t'));
    t.VisibleItems = visibleItems;
    t.EditableList = editable;
    return t;
}

QDataStream& operator<<(QDataStream& out, const TSpreadCellType& t)
{
    out << quint8(t.Kind) << qint32(t.MaxLength) << qint64(t.IntMin) << qint64(t.IntMax)
        << qint32(t.Decimals) << t.Min << t.Max << t.Separators << t.ShowSeconds << t.Items
        << qint32(t.VisibleItems) << t.EditableList;
    return out;
}

QDataStream& operator>>(QDataStream& in, TSpreadCellType& t)
{
    quint8 kind = 0;
    qint32 maxLength = 0, decimals = 0, visible = 0;
    qint64 intMin = 0, intMax = 0;
    in >> kind >> maxLength >> intMin >> intMax >> decimals >> t.Min >> t.Max >> t.Separators >>
        t.ShowSeconds >> t.Items >> visible >> t.EditableList;
    if (kind > quint8(TCellKind::List))
        in.setStatus(QDataStream::ReadCorruptData);
    t.Kind = static_cast<TCellKind>(kind);
    t.MaxLength = maxLength;
    t.IntMin = intMin;
    t.IntMax = intMax;
    t.Decimals = decimals;
    t.VisibleItems = visible;
    return in;
}
