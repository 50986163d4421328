#pragma once

// Which optional results a TAziBasicStats computes; the Statistics dialog
// fills one from its check boxes.
struct TAziStatsOptions {
    bool MedianAng = false;  // median direction
    bool Rayl = false;       // Rayleigh test
    bool VTest = false;      // V test against the expected mean
    bool RaoSpace = false;   // Rao's spacing test
    bool WatsonsU2 = false;  // Watson's U² goodness of fit
    bool Kuipers = false;    // Kuiper's goodness of fit
    bool ChiSq = false;      // chi-squared uniformity test (grouped data)
    // p-values of Rao's, Watson's U² and Kuiper's tests besides their table ranges.
    bool PValues = false;

    static TAziStatsOptions All()
    {
        return TAziStatsOptions{true, true, true, true, true, true, true};
    }
};
