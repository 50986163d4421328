#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Value markers, variable type codes and their names, shared by every part of
// the program that reads or writes cells.

// ---- Markers of numeric cells ------------------------------------------------

// Value absent (left blank, failed conversion, "." in a data file).
inline constexpr double MissingValue = 3.4E38;
// Cell allocated but never written (beyond the last case).
inline constexpr double EmptyValue = 1.7E38;
// GetAsFloat of a label or subgroup whose text is not a number.
inline constexpr double NotNumberValue = 1.1333333333333334E38;

// Markers of integer (subgroup code) cells.
inline constexpr std::int32_t MissingInt = 2147483646;  // 0x7FFFFFFE
inline constexpr std::int32_t EmptyInt = 2147483645;    // 0x7FFFFFFD

// A double cell is missing when it holds MissingValue or MissingInt read into a double.
inline constexpr bool IsMissingDouble(double x)
{
    return x == MissingValue || x == static_cast<double>(MissingInt);
}

inline constexpr bool IsEmptyDouble(double x)
{
    return x == EmptyValue;
}

// The four special numbers that range checks let through unchanged.
inline constexpr bool IsSpecialNumber(double x)
{
    return x == MissingValue || x == EmptyValue || x == static_cast<double>(MissingInt) ||
           x == static_cast<double>(EmptyInt);
}

// ---- Markers of label cells ----------------------------------------------------
//
// A label marker is five bytes: FF FF FF FF FF (missing) and FF FF FF FF FE (empty).
// In memory labels are QStrings; the markers are the five characters U+00FF... (and
// U+00FE last for empty), i.e. exactly the Latin-1 reading of those bytes.
// Whenever a label is written to or read from a byte stream, go through
// LabelToBytes/LabelFromBytes: they map the markers to and from their exact bytes
// and every other text to and from UTF-8 (the marker bytes are never valid UTF-8, so
// no real text can be confused with a marker).
inline const QString MissingLabel = QString(5, QChar(0xFF));
inline const QString EmptyLabel = QString(4, QChar(0xFF)) + QChar(0xFE);
inline const QByteArray MissingLabelBytes = QByteArray(5, '\xFF');
inline const QByteArray EmptyLabelBytes = QByteArray(4, '\xFF') + '\xFE';

inline bool IsMissingLabel(const QString& s)
{
    return s == MissingLabel;
}
inline bool IsEmptyLabel(const QString& s)
{
    return s == EmptyLabel;
}

inline QByteArray LabelToBytes(const QString& s)
{
    if (s == MissingLabel) {
        return MissingLabelBytes;
    }
    if (s == EmptyLabel) {
        return EmptyLabelBytes;
    }
    return s.toUtf8();
}

inline QString LabelFromBytes(const QByteArray& b)
{
    if (b == MissingLabelBytes) {
        return MissingLabel;
    }
    if (b == EmptyLabelBytes) {
        return EmptyLabel;
    }
    return QString::fromUtf8(b);
}

// ---- Variable types ------------------------------------------------------------

// One byte in files, streams, clipboard records and dialogs. Types 1..8 are circular.
enum TAziVarType : std::uint8_t {
    vtUnknown = 0,
    vtAngles = 1,
    vtAxial = 2,
    vtTime = 3,
    vtDayOfWeek = 4,
    vtMonthOfYear = 5,
    vtWeekOfYear = 6,
    vtDayOfYear = 7,
    vtCompass = 8,
    vtDate = 9,
    vtLinear = 10,
    vtLabel = 11,
    vtSubgroup = 12,
};

inline constexpr int AziTypeCount = 13;

inline constexpr const char* AziTypeNames[AziTypeCount] = {
    "Unknown",           "Angles",        "Axial",        "Time",
    "Day of week",       "Month of year", "Week of year", "Day of year",
    "Compass Direction", "Date",          "Linear",       "Label",
    "Subgroup"};

// Captions of the type menus (with accelerators), same order.
inline constexpr const char* AziTypeMenuCaptions[AziTypeCount] = {
    "&Unknown",           "&Angles",        "A&xial",        "&Time",
    "Da&y of week",       "&Month of year", "&Week of year", "Day o&f year",
    "&Compass Direction", "&Date",          "&Linear",       "La&bel",
    "Sub&Group"};

inline constexpr bool IsCircularType(int code)
{
    return code >= vtAngles && code <= vtCompass;
}

// Type name of a code; the empty text for a code outside 0..12.
inline QString AziTypeName(int code)
{
    return (code >= 0 && code < AziTypeCount) ? QString::fromLatin1(AziTypeNames[code]) : QString();
}

inline QString AziTypeMenuCaption(int code)
{
    return (code >= 0 && code < AziTypeCount) ? QString::fromLatin1(AziTypeMenuCaptions[code])
                                              : QString();
}

// Type code of a type name (letter case ignored); -1 when no type has that name.
inline int AziTypeFromName(const QString& name)
{
    for (int i = 0; i < AziTypeCount; ++i) {
        if (name.compare(QLatin1String(AziTypeNames[i]), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// More distinct values than this mean a variable is not grouped.
inline constexpr int MaxDistinctValues = 36;
