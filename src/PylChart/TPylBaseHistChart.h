#pragma once

#include <stdexcept>

#include "PylChart/TPylBaseChart.h"
#include "PylChart/TSubStatsList.h"

// Raised when a histogram is given a statistic it cannot show.
class EPylHistValue : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The data of every histogram chart: the class width, the frequency table,
// the statistics to overlay (for the whole sample and per subgroup).
class TPylBaseHistChart : public TPylBaseChart {
public:
    TPylBaseHistChart();

    // Degrees per class; always a divisor of 360.
    virtual double ClassWidth() const { return classWidth_; }
    // Keeps x when 360 / x is a whole number (within 1e-12), else takes the
    // nearest divisor of 360 below: 7 gives 360/51. Widths above 360 become
    // 360; widths that are not positive are ignored.
    void SetClassWidth(double x);
    double StoredClassWidth() const { return classWidth_; }

    bool Axial() const { return axial_; }
    void SetAxial(bool v) { axial_ = v; }
    bool CIWarning() const { return ciWarning_; }
    void SetCIWarning(bool v) { ciWarning_ = v; }
    // Mean direction in degrees, -999 for none. Raises EPylHistValue for a
    // value outside 0..360.
    double MeanAngle() const { return meanAngle_; }
    void SetMeanAngle(double x);
    // Half-widths of the confidence intervals; negative when not available.
    double CI95() const { return ci95_; }
    void SetCI95(double v) { ci95_ = v; }
    double CI99() const { return ci99_; }
    void SetCI99(double v) { ci99_ = v; }
    // 0 none, 1 mean line, 2 with 95% interval, 3 with 99% interval, 4 mean vector.
    quint8 StatsMode() const { return statsMode_; }
    void SetStatsMode(quint8 v);
    // Mean vector length 0..1; raises EPylHistValue outside.
    double VectorLength() const { return vectorLength_; }
    void SetVectorLength(double x);
    bool CenterBars() const { return centerBars_; }
    void SetCenterBars(bool v) { centerBars_ = v; }
    bool TwoVariable() const { return twoVariable_; }
    void SetTwoVariable(bool v) { twoVariable_ = v; }
    double RequestedClassWidth() const { return requestedClassWidth_; }
    void SetRequestedClassWidth(double v) { requestedClassWidth_ = v; }
    bool VarArrowhead() const { return varArrowhead_; }
    void SetVarArrowhead(bool v) { varArrowhead_ = v; }
    bool SubgroupMeans() const { return subgroupMeans_; }
    void SetSubgroupMeans(bool v) { subgroupMeans_ = v; }

    // One row per series, one column per class (vector types: row 0 the
    // angles, row 1 the lengths, one column per observation).
    const TPyl2dDynArrayDouble& Frequencies() const { return frequencies_; }
    void SetFrequencies(TPyl2dDynArrayDouble v) { frequencies_ = std::move(v); }
    TSubStatsList& SubStats() { return subStats_; }
    const TSubStatsList& SubStats() const { return subStats_; }

    void SaveToStream(QDataStream& stream, bool withData) const override;
    void LoadFromStream(QDataStream& stream, bool withData) override;

private:
    bool axial_ = false;
    bool ciWarning_ = false;
    double meanAngle_ = 0;
    double ci95_ = 0;
    double ci99_ = 0;
    quint8 statsMode_ = 0;
    double classWidth_ = 10;
    double vectorLength_ = 0;
    bool centerBars_ = false;
    bool twoVariable_ = false;
    double requestedClassWidth_ = 0;
    bool varArrowhead_ = false;
    bool subgroupMeans_ = false;
    TPyl2dDynArrayDouble frequencies_;
    TSubStatsList subStats_;
};
