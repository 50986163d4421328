#pragma once

#include "PylChart/TPylBaseChart.h"

// A Cartesian point plot: every pair (XData[i], YData[i]) is drawn as a
// filled circle on the frame of DrawXYAxes, with an optional diagonal
// reference line. The base of the probability, Q-Q and two-variable plots.
class TPylScatterChart : public TPylBaseChart {
public:
    // ReferenceLine value that draws the diagonal from the axes' origin to the
    // top right corner of the plot; other values draw nothing.
    static constexpr quint8 DiagonalReferenceLine = 5;

    TPylScatterChart() = default;

    int SymbolSize() const { return symbolSize_; }
    void SetSymbolSize(int v);
    quint8 ReferenceLine() const { return referenceLine_; }
    void SetReferenceLine(quint8 v);
    // Number of points drawn; 0 means all of XData.
    int PointCount() const { return pointCount_; }
    void SetPointCount(int v) { pointCount_ = v; }

    // Exchanges the roles of the two axes: the data, the axis titles, the
    // label lists and counts, the scale ends, the labels-between-ticks and
    // auto-scale flags. Then re-renders when drawing is on.
    virtual void SwapAxes();

    void SaveToStream(QDataStream& stream, bool withData) const override;
    void LoadFromStream(QDataStream& stream, bool withData) override;

protected:
    void DrawChart(QPainter& canvas) override;
    // Scatter plots have no legend.
    void DrawLegend(QPainter& canvas) override;

    // Radius in pixels of the point symbols of the rendering in progress.
    int SymbolRadius() const;
    // Replaces the X and Y data (keeping the third array, the series codes
    // and the selected group) and recomputes the data extremes.
    void SetPoints(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData);

private:
    quint8 reserved1_[2] = {0, 0};
    qint32 symbolSize_ = 2;
    quint8 referenceLine_ = 0;
    quint8 reserved2_ = 0;
    qint32 pointCount_ = 0;
};
