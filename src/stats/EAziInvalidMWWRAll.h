#pragma once

#include "stats/StatsErrors.h"

// The uniform scores of the Mardia-Watson-Wheeler test did not add up to a zero resultant,
// which only a fault in the calculation can cause. Ends the analysis with its message.
class EAziInvalidMWWRAll : public EAziStatsError {
public:
    explicit EAziInvalidMWWRAll(double resultant);
    double Resultant() const { return fResultant; }

private:
    double fResultant;
};
