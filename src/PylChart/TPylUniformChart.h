#pragma once

#include "PylChart/TPylScatterChart.h"

// Probability plots of one sample against the uniform or the von Mises
// distribution, and the Q-Q plot of two samples. The chart computes its
// points from the sample(s) handed to SetData; the diagonal reference line
// marks perfect agreement.
class TPylUniformChart : public TPylScatterChart {
public:
    enum TPlotKind : quint8 {
        UniformPlot = 0,
        VonMisesPlot = 1,
        QQPlot = 2,
    };

    TPylUniformChart() = default;

    // Show the wrapped extension of the plot (axes -0.2 .. 1.2).
    bool Extended() const { return extended_; }
    void SetExtended(bool v) { extended_ = v; }
    // n, the number of plotted points without the extension.
    int SampleSize() const { return sampleSize_; }
    void SetSampleSize(int v) { sampleSize_ = v; }
    // Number of points with the extension.
    int ExtendedCount() const { return extendedCount_; }
    void SetExtendedCount(int v) { extendedCount_ = v; }
    // Concentration and mean direction (degrees) of the von Mises distribution
    // the sample is compared with.
    double Concentration() const { return concentration_; }
    void SetConcentration(double v) { concentration_ = v; }
    double MeanDirection() const { return meanDirection_; }
    void SetMeanDirection(double v) { meanDirection_ = v; }
    quint8 PlotKind() const { return plotKind_; }
    void SetPlotKind(quint8 v) { plotKind_ = v; }
    // The sample's angles in degrees as given to SetData.
    const TPylDynArrayDouble& SampleData() const { return sampleData_; }

    // After the base operation keeps a copy of yData as the sample, takes
    // `extra` as the sample size and computes the points. For a Q-Q plot
    // xData is the first sample and yData the second, each transformed to
    // -1 .. 1, and `extra` is the smaller sample size.
    void SetData(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData,
                 const TPylDynArrayDouble& zData, const TPylDynArrayInt& seriesCodes,
                 const QStringList* seriesNames, int extra, int selectedGroup) override;
    // Short form for the plots: no third array, no series.
    void SetData(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData, int extra);

    // Turns the sample (or the two samples) into the plotted points by the
    // plot kind, adds the extension when asked, and recomputes the data
    // extremes.
    void ComputePoints();

    void SaveToStream(QDataStream& stream, bool withData) const override;
    void LoadFromStream(QDataStream& stream, bool withData) override;

    // Quantile of the von Mises distribution of mean π and the chart's
    // concentration at probability p, as the X value of the von Mises plot:
    // sin((q - π) / 2).
    static double VonMisesPlotQuantile(double concentration, double p);

protected:
    void DrawChart(QPainter& canvas) override;

private:
    // Sets the scale ends, label counts and labels of both axes by the kind.
    void SetAxes();

    bool extended_ = false;
    qint32 sampleSize_ = 0;
    qint32 extendedCount_ = 0;
    double concentration_ = 0;
    double meanDirection_ = 0;
    quint8 plotKind_ = UniformPlot;
    TPylDynArrayDouble sampleData_;
};
