#pragma once

#include <QDataStream>
#include <QString>
#include <QStringList>
#include <climits>

enum class TCellKind : quint8 { Text = 0, Integer = 1, Number = 2, Date = 3, Time = 4, List = 5 };

// Why typed text was refused (the EditError of OnEditError).
enum TSpreadEditError {
    eeNone = 0,
    eeLocked = 1,        // the cell is locked
    eeTooLong = 2,       // longer than the text cell's maximum length
    eeIntegerRange = 3,  // a whole number outside the integer cell's range
    eeNumberRange = 4,   // a number outside the number cell's range
    eeInvalid = 5        // not readable as the cell's type
};

// The type of a grid cell: what may be typed into it and how its value shows.
struct TSpreadCellType {
    TCellKind Kind = TCellKind::Text;
    int MaxLength = 255;                        // text
    qint64 IntMin = INT_MIN, IntMax = INT_MAX;  // integer
    int Decimals = 2;                           // number
    double Min = -1e306, Max = 1e306;           // number
    bool Separators = false;                    // number: show digit grouping
    bool ShowSeconds = true;                    // time
    QStringList Items;                          // list
    int VisibleItems = 8;                       // list: rows shown when dropped down
    bool EditableList = false;                  // list: free text besides the items

    static TSpreadCellType TextType(int maxLength);
    static TSpreadCellType IntegerType(qint64 min, qint64 max);
    static TSpreadCellType NumberType(int decimals, double min = -1e306, double max = 1e306,
                                      bool separators = false);
    static TSpreadCellType DateType();
    static TSpreadCellType TimeType(bool showSeconds);
    // Items separated by tab characters; a leading tab gives an empty first item.
    static TSpreadCellType ListType(const QString& tabItems, int visibleItems,
                                    bool editable = false);

    bool operator==(const TSpreadCellType&) const = default;
};

QDataStream& operator<<(QDataStream& out, const TSpreadCellType& type);
QDataStream& operator>>(QDataStream& in, TSpreadCellType& type);
