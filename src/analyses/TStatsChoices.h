#pragma once

#include <QString>

#include "stats/TAziStatsOptions.h"

// The choices of the Statistics dialog: which results to show, the test distribution of
// Watson's U² and Kuiper's test, and the V test's expected mean. Defaults are the dialog's
// initial ticks; settings section "Stats".
struct TStatsChoices {
    bool MeanAng = true;
    bool LenVect = true;
    bool MedianAng = false;
    bool Conc = true;
    bool Variance = true;
    bool StdDev = true;
    bool StdErr = false;
    bool ConfInt = false;
    bool Rayl = true;
    bool VTest = false;
    bool RaoSpace = true;
    bool WatsonsU2 = false;
    bool Kuipers = false;
    bool ChiSq = false;
    // The expected-mean box: its text (shown in the V test's row label) and value in degrees.
    QString ExpMeanText = QStringLiteral("0");
    double ExpMean = 0;
    // 0 uniform, 1 von Mises.
    int WatsonDist = 0;
    // Options: show the p-values of the table-based tests (Rao's, Watson's U², Kuiper's and
    // the two-sample U²) besides their ranges.
    bool PValues = false;

    // The options each sample is computed with.
    TAziStatsOptions Options() const;

    // From the settings store (defaults: the values above); a stored "WatsonsU2T" above 1 is
    // ignored.
    static TStatsChoices Load();
    // Writes every key back; the chi-squared key only when the box was enabled.
    void Save(bool chiSqEnabled) const;
};
