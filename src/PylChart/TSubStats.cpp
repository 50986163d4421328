#include "PylChart/TSubStats.h"

TSubStats::TSubStats(const QString& name, double vectorLength, double ci99, double ci95,
                     double meanAngle)
    : CI95(ci95), VectorLength(vectorLength), MeanAngle(meanAngle), CI99(ci99), Name(name)
{
}
