/*
 * Converts between the saved records' encodings and Qt. It covers colours in 0x00BBGGRR form with
 * the top bit marking system colours, pen and brush style numbers, box-style and legend-position
 * names, export file kinds chosen by extension, and the rounding used by the graph code. Each name
 * or extension list follows the order of its numeric codes, so index i of a list names code i.
 */
#include "PylChart/PylGConst.h"

#include <QFileInfo>
#include <cmath>

namespace {

struct NamedColor {
    TPylColor color;
    const char* name;
};

// PylColorName searches this table in order; the 16 values are distinct, so at most one entry
// matches.
constexpr NamedColor namedColors[] = {
    {PylColors::Black, "Black"}, {PylColors::Maroon, "Maroon"},   {PylColors::Green, "Green"},
    {PylColors::Olive, "Olive"}, {PylColors::Navy, "Navy"},       {PylColors::Purple, "Purple"},
    {PylColors::Teal, "Teal"},   {PylColors::Gray, "Gray"},       {PylColors::Silver, "Silver"},
    {PylColors::Red, "Red"},     {PylColors::Lime, "Lime"},       {PylColors::Yellow, "Yellow"},
    {PylColors::Blue, "Blue"},   {PylColors::Fuchsia, "Fuchsia"}, {PylColors::Aqua, "Aqua"},
    {PylColors::White, "White"},
};

// System colours (top bit set, low byte the index) as a light desktop shows them.
QColor systemColor(int index)
{
    // Indices not listed here, including the text colours, fall through to black.
    switch (index) {
        case 5:  // window
            return QColor(255, 255, 255);
        case 0:   // scroll bar
        case 4:   // menu
        case 15:  // button face
            return QColor(240, 240, 240);
        case 13:  // highlight
            return QColor(0, 120, 215);
        case 14:  // highlight text
            return QColor(255, 255, 255);
        case 16:  // button shadow
            return QColor(160, 160, 160);
        default:  // window text and the other text colours
            return QColor(0, 0, 0);
    }
}

}  // namespace

QColor PylToQColor(TPylColor color)
{
    const quint32 v = static_cast<quint32>(color);
    // With the top bit set, only the low byte picks the system colour and the middle bytes are
    // ignored.
    if (v & 0x80000000u)
        return systemColor(static_cast<int>(v & 0xFF));
    // Example: 0x0000FF (Red) gives red 255, green 0, blue 0.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

TPylColor QColorToPyl(const QColor& color)
{
    // Converted to RGB first so that a colour given in another specification yields RGB
    // components; alpha is dropped.
    const QColor c = color.toRgb();
    return static_cast<TPylColor>(static_cast<quint32>(c.red()) |
                                  (static_cast<quint32>(c.green()) << 8) |
                                  (static_cast<quint32>(c.blue()) << 16));
}

QString PylColorName(TPylColor color)
{
    for (const NamedColor& n : namedColors) {
        if (n.color == color)
            return QString::fromLatin1(n.name);
    }
    // Example: 0x123456 gives "$00123456", and a system colour such as 0x80000005 gives
    // "$80000005" because the value is cast to unsigned first.
    return QStringLiteral("$%1")
        .arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0'))
        .toUpper();
}

QStringList PylBoxStyleNames()
{
    return {QStringLiteral("None"),
            QStringLiteral("Single"),
            QStringLiteral("Double"),
            QStringLiteral("Drop Shadow"),
            QStringLiteral("Rounded Single"),
            QStringLiteral("Rounded Double"),
            QStringLiteral("Rounded Drop Shadow")};
}

QStringList PylLegendPosNames()
{
    return {QStringLiteral("None"),         QStringLiteral("Top Right"),   QStringLiteral("Right"),
            QStringLiteral("Bottom Right"), QStringLiteral("Bottom Left"), QStringLiteral("Left"),
            QStringLiteral("Top Left")};
}

Qt::PenStyle PylToQtPenStyle(quint8 style)
{
    // Inside frame (6) and any unknown byte draw a solid line.
    switch (style) {
        case pylpsDash:
            return Qt::DashLine;
        case pylpsDot:
            return Qt::DotLine;
        case pylpsDashDot:
            return Qt::DashDotLine;
        case pylpsDashDotDot:
            return Qt::DashDotDotLine;
        case pylpsClear:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle PylToQtBrushStyle(qint32 pattern)
{
    // Pattern 0 and any number outside 1..7 give a solid brush.
    switch (pattern) {
        case 1:
            return Qt::NoBrush;
        case 2:
            return Qt::HorPattern;
        case 3:
            return Qt::VerPattern;
        case 4:
            return Qt::FDiagPattern;
        case 5:
            return Qt::BDiagPattern;
        case 6:
            return Qt::CrossPattern;
        case 7:
            return Qt::DiagCrossPattern;
        default:
            return Qt::SolidPattern;
    }
}

QStringList PylExportExtensions()
{
    return {QStringLiteral(".emf"), QStringLiteral(".wmf"), QStringLiteral(".bmp"),
            QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".gif"),
            QStringLiteral(".svg"), QStringLiteral(".pdf")};
}

int PylExportKindOfFile(const QString& fileName)
{
    // The suffix is the text after the last dot of the file name, so "a.tar.GIF" gives "gif",
    // which is kind 5.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return -1;
    // indexOf gives -1 for an extension that is not in the list.
    return static_cast<int>(PylExportExtensions().indexOf(QLatin1Char('.') + suffix));
}

int PylRound(double x)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(x));
}
