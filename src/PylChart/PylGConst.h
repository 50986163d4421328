#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>
#include <QtGlobal>
#include <vector>

#include "stats/PylDynArrays.h"

// Constants and array types shared by the chart components.

// TPylDynArrayInt, TPylDynArrayDouble and TPyl2dDynArrayDouble (one row per
// series, one column per class) are the program's array types.

// A colour as the saved records keep it: a 32-bit value in blue-green-red
// order (0x00BBGGRR). Values with the top bit set are system colours.
using TPylColor = qint32;

namespace PylColors {
inline constexpr TPylColor Black = 0x000000;
inline constexpr TPylColor Maroon = 0x000080;
inline constexpr TPylColor Green = 0x008000;
inline constexpr TPylColor Olive = 0x008080;
inline constexpr TPylColor Navy = 0x800000;
inline constexpr TPylColor Purple = 0x800080;
inline constexpr TPylColor Teal = 0x808000;
inline constexpr TPylColor Gray = 0x808080;
inline constexpr TPylColor Silver = 0xC0C0C0;
inline constexpr TPylColor Red = 0x0000FF;
inline constexpr TPylColor Lime = 0x00FF00;
inline constexpr TPylColor Yellow = 0x00FFFF;
inline constexpr TPylColor Blue = 0xFF0000;
inline constexpr TPylColor Fuchsia = 0xFF00FF;
inline constexpr TPylColor Aqua = 0xFFFF00;
inline constexpr TPylColor White = 0xFFFFFF;
}  // namespace PylColors

QColor PylToQColor(TPylColor color);
TPylColor QColorToPyl(const QColor& color);
// The colour's name without the two-letter prefix ("Blue", "Fuchsia"); a colour
// without a name is written as "$00BBGGRR".
QString PylColorName(TPylColor color);

// Frame of the title and legend boxes. Styles 4 to 6 are the rounded ones.
enum TPylBoxStyle : quint8 {
    pylboxNone = 0,
    pylboxSingle = 1,
    pylboxDouble = 2,
    pylboxDropShadow = 3,
    pylboxRSingle = 4,
    pylboxRDouble = 5,
    pylboxRDropShadow = 6,
};
inline constexpr int PylBoxStyleCount = 7;
QStringList PylBoxStyleNames();

// Legend positions 0..6.
enum TPylLegendPos : quint8 {
    pylLegendNone = 0,
    pylLegendTopRight = 1,
    pylLegendRight = 2,
    pylLegendBottomRight = 3,
    pylLegendBottomLeft = 4,
    pylLegendLeft = 5,
    pylLegendTopLeft = 6,
};
QStringList PylLegendPosNames();

// Pen style bytes of the saved records: solid, dash, dot, dash-dot,
// dash-dot-dot, clear, inside frame.
enum TPylPenStyle : quint8 {
    pylpsSolid = 0,
    pylpsDash = 1,
    pylpsDot = 2,
    pylpsDashDot = 3,
    pylpsDashDotDot = 4,
    pylpsClear = 5,
    pylpsInsideFrame = 6,
};
Qt::PenStyle PylToQtPenStyle(quint8 style);

// Brush pattern numbers 0..7: solid, clear, horizontal, vertical, forward
// diagonal, backward diagonal, cross, diagonal cross.
Qt::BrushStyle PylToQtBrushStyle(qint32 pattern);

// Export file kinds by index, and the kind of a file name by its lower-cased
// extension (-1 when it has none of them). Kinds 6 and 7 are the SVG and PDF
// files that this system writes besides.
QStringList PylExportExtensions();
int PylExportKindOfFile(const QString& fileName);
inline constexpr int PylExportEmf = 0;
inline constexpr int PylExportWmf = 1;
inline constexpr int PylExportBmp = 2;
inline constexpr int PylExportPng = 3;
inline constexpr int PylExportJpeg = 4;
inline constexpr int PylExportGif = 5;
inline constexpr int PylExportSvg = 6;
inline constexpr int PylExportPdf = 7;

// Point size from which the chart fonts are derived (the default size of a
// control's font).
inline constexpr int PylDefaultFontSize = 8;
// Face name of every chart font.
inline const QString PylDefaultFontName = QStringLiteral("Arial");

// Rounding of every graph computation: to the nearest integer, halves to
// the even neighbour.
int PylRound(double x);
