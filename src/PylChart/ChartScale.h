#pragma once

#include <QString>

// The automatic axis scale and the text of its tick labels.

struct TNiceScale {
    double low = 0;
    double step = 1;
    double high = 0;
};

// A scale from low to high in whole steps of 1, 2 or 5 times a power of ten
// (or halvings and doublings of it) that covers a..b in minIntervals to
// maxIntervals intervals. Equal ends are widened by 1 on each side.
TNiceScale NiceScale(int minIntervals, int maxIntervals, double a, double b);

// Tick-label text: the shortest decimal form of the value rounded to three
// decimals when it is 0 or its size lies in 0.001..1000000, else exponent
// notation with three significant digits ("1.5E-5").
QString ScaleLabel(double value);
