#pragma once

// Base of every multisample test and correlation result. A result owns its samples, is
// computed in its constructor and never changes afterwards. Conditions that prevent a test
// set Status() (see StatusMessage) or store the markers −999 (cannot calculate) and −998
// (grouped data) in place of values.

#include <string>
#include <vector>

#include "stats/TStatsList.h"

class TPairTestResult {
public:
    // Status codes.
    enum : int {
        kComputed = 0,
        kNoData = 1,                // a sample has no values
        kNoConcentration = 2,       // κ could not be estimated for a sample (F test)
        kDifferentClassWidths = 3,  // grouped samples with different class widths (chi-squared)
        kTooFewForMWW = 4,          // a sample below 10 values and fewer than 3 samples left
        kTooFewForU2 = 5,           // a sample below 5 values (two-sample U²)
        kUnequalLengths = 6,        // paired columns of different effective lengths
        kMixedAxial = 7,            // axial and non-axial samples together (F test)
    };

    // The text the results layout shows in place of the numbers; empty for kComputed.
    static std::string StatusMessage(int status);

    virtual ~TPairTestResult();
    TPairTestResult(const TPairTestResult&) = delete;
    TPairTestResult& operator=(const TPairTestResult&) = delete;

    const TStatsList& Samples() const { return fSamples; }
    // The first sample was selected by a subgroup label.
    bool SubgroupSamples() const { return fSubgroupSamples; }
    // More than two samples (as given at construction).
    bool Multisample() const { return fMultisample; }
    // Per-type option: 1 for the correlations, 0 otherwise.
    int Option() const { return fOption; }
    // A message attached to the result, e.g. that samples were removed.
    const std::string& Note() const { return fNote; }
    int Status() const { return fStatus; }
    int TotalN() const { return fTotalN; }
    int Df1() const { return fDf1; }
    int Df2() const { return fDf2; }
    // Probability; −999 cannot calculate, −998 grouped data, −1 when PText() holds the result.
    double P() const { return fP; }
    // p range for tests read from tables, and the significance of the correlations.
    const std::string& PText() const { return fPText; }

    // The statistic entered into the result matrix (F, χ², W, U², the coefficient).
    virtual double Statistic() const = 0;
    // The matrix entry is flagged (struck through) by the results layout.
    virtual bool Warning() const { return false; }

protected:
    explicit TPairTestResult(TStatsList samples);

    // The construction sequence, called at the end of each subclass constructor once its
    // options are stored: a sample without values sets kNoData and N = 0; otherwise Calculate.
    void Run();
    virtual void Calculate() = 0;

    // A sample's sorted angles in degrees; axial samples halved back from the doubled analysis
    // copy, so they enter as angles in [0, 180).
    static std::vector<double> PlainAngles(const TAziBasicStats& sample);

    TStatsList fSamples;
    bool fSubgroupSamples = false;
    bool fMultisample = false;
    int fOption = 0;
    std::string fNote;
    int fStatus = kComputed;
    int fTotalN = 0;
    int fDf1 = 0;
    int fDf2 = 0;
    double fP = -999;
    std::string fPText = "*****";
};
