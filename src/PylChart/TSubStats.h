#pragma once

#include <QString>

// The statistics of one subgroup that a histogram overlays: mean direction
// (-999 when there is none), mean vector length and the half-widths of the
// 95% and 99% confidence intervals (negative when not available).
class TSubStats {
public:
    TSubStats(const QString& name, double vectorLength, double ci99, double ci95, double meanAngle);

    double CI95 = -1;
    double VectorLength = 0;
    double MeanAngle = -999;
    double CI99 = -1;
    QString Name;
};
