#pragma once

#include <QtGlobal>

// Kinds of histogram chart and their options.

// The kind of graph a histogram chart draws, one byte in the saved records.
enum THistType : quint8 {
    htLin = 0,         // linear histogram
    htStackLin = 1,    // stacked linear histogram
    htRose = 2,        // rose diagram (wedges)
    htCirc = 3,        // circular histogram (bars standing on an inner circle)
    htRaw = 4,         // raw data (stacked dots)
    htArrow = 5,       // one arrow per class
    htStackCirc = 6,   // stacked circular histogram
    htStackRose = 7,   // stacked rose diagram
    htStepCirc = 8,    // stepped circular histogram
    htStackRaw = 9,    // stacked raw data
    htVectArrow = 10,  // vector arrows of two variables
    htVectBar = 11,    // vector bars of two variables
};

// How a wedge shows its frequency: by its radius, or by its area (radii are
// square roots of the frequencies).
enum TCircHistOpt : quint8 {
    choRadius = 0,
    choArea = 1,
};

// Width of the axis of a linear histogram: 0..360, 0..180 (the first half of
// the classes) or 0..720 (the circle shown twice).
enum TLinHistOpt : quint8 {
    lhoNorm = 0,
    lhoHalf = 1,
    lhoDouble = 2,
};

inline bool IsLinearHist(THistType t)
{
    return t == htLin || t == htStackLin;
}
inline bool IsCircularHist(THistType t)
{
    return !IsLinearHist(t);
}
// Types with one row per series whose classes add up.
inline bool IsStackedHist(THistType t)
{
    return t == htStackLin || t == htStackCirc || t == htStackRose || t == htStepCirc ||
           t == htStackRaw;
}
// Types whose bars stand on an inner circle.
inline bool IsInnerCircleHist(THistType t)
{
    return t == htCirc || t == htStackCirc || t == htStepCirc || t == htVectBar;
}
// Types that plot one vector per observation of two variables.
inline bool IsVectorHist(THistType t)
{
    return t == htVectArrow || t == htVectBar;
}
inline bool IsRawHist(THistType t)
{
    return t == htRaw || t == htStackRaw;
}
