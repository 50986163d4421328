#pragma once

#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <functional>
#include <vector>

#include "PylChart/HistTypes.h"
#include "PylChart/TPylBaseHistChart.h"

// The histogram chart: rose diagrams, circular, stepped and stacked
// histograms, raw-data dots, arrows, linear histograms and the vectors or
// bars of two variables, with the mean direction, mean vector and confidence
// arcs laid over them.
//
// Polar convention of every circular drawing: an angle a in degrees and a
// distance d in pixels give the point (BaseX + round(d sin a),
// BaseY - round(d cos a)); zero is straight up and angles grow clockwise.
class TPylHistChart : public TPylBaseHistChart {
public:
    TPylHistChart();

    // Raw data are counted in one-degree classes whatever width was chosen.
    double ClassWidth() const override;

    THistType HistType() const { return histType_; }
    void SetHistType(THistType v);
    int RawSymbSize() const { return rawSymbSize_; }
    void SetRawSymbSize(int v);
    TCircHistOpt CircHistOpt() const { return circHistOpt_; }
    void SetCircHistOpt(TCircHistOpt v);
    bool UseFirstFourLabels() const { return useFirstFourLabels_; }
    void SetUseFirstFourLabels(bool v) { useFirstFourLabels_ = v; }
    bool CompassLinearPair() const { return compassLinearPair_; }
    void SetCompassLinearPair(bool v) { compassLinearPair_ = v; }
    double ZeroPercent() const { return zeroPercent_; }
    void SetZeroPercent(double v) { zeroPercent_ = v; }
    bool ExcludeZeros() const { return excludeZeros_; }
    void SetExcludeZeros(bool v) { excludeZeros_ = v; }
    bool DOYLabels() const { return doyLabels_; }
    void SetDOYLabels(bool v) { doyLabels_ = v; }
    TLinHistOpt LinHistOpt() const { return linHistOpt_; }
    void SetLinHistOpt(TLinHistOpt v) { linHistOpt_ = v; }
    // Manual maximum of the frequency scale in frequency units.
    double UserMaxY() const { return userMaxY_; }
    void SetUserMaxY(double v) { userMaxY_ = v; }

    // Series 0.
    TPylColor PlotColor() const { return SeriesColor(0); }
    void SetPlotColor(TPylColor c) { SetSeriesColor(0, c); }
    qint32 PlotPattern() const { return SeriesPattern(0); }
    void SetPlotPattern(qint32 p) { SetSeriesPattern(0, p); }

    // Sets YMin, YMax, YLabelCount and the ring labels from the largest and
    // smallest plotted radius values; `manual` keeps YMax = top.
    void ScaleFrequencies(bool manual, double top, double bottom);

    // Geometry of the last circular drawing, in pixels of its target.
    int OuterRadius() const { return R_; }
    double InnerRadius() const { return r0_; }
    int SymbolSize() const { return M_; }
    int ObservationsPerDot() const { return perDot_; }
    // Distance of the circle labels from the outer circle.
    int LabelDistance() const { return T_; }
    // Boxes of the ring labels the last circular drawing wrote; a label that
    // would have touched an outer one is left out and has no box.
    const std::vector<QRect>& RingLabelRects() const { return ringLabelRects_; }

    void SaveToStream(QDataStream& stream, bool withData) const override;
    void LoadFromStream(QDataStream& stream, bool withData) override;

protected:
    void DrawChart(QPainter& canvas) override;
    void DrawLegend(QPainter& canvas) override;

    // The point at angle a (degrees) and distance d from the centre.
    QPoint P(double a, double d) const;
    // The unrounded offset of distance d in direction a.
    static QPointF Offset(double a, double d);

    void DrawCircularFrame(QPainter& canvas, bool rings, double r0);
    void DrawWedge(QPainter& canvas, bool centred, double width, double radius, double start);
    void DrawBar(QPainter& canvas, bool centred, double base, double r0, double w, double width,
                 double length, double angle);
    void DrawArrow(QPainter& canvas, bool filled, int m, bool variableHead, double r0,
                   double length, double angle);
    void DrawDot(QPainter& canvas, QPoint at, bool round, int m, double angle);
    void DrawIntervalArc(QPainter& canvas, int j, double h, double mean);
    void DrawStatistics(QPainter& canvas);

private:
    void SetSeriesBrush(QPainter& canvas, int i, bool raw);
    // Fills a bar or wedge; patterns lie on the grid colour.
    void DrawShape(QPainter& canvas, const QPolygon& shape);
    void SetStatsPen(QPainter& canvas);
    // Statistics marks share the bars' colour (or lie over patterned bars): raster images
    // invert what lies below them.
    bool StatsMarksInvert() const;
    // Draws a statistics mark with the statistics pen. Where that pen would invert but the
    // device cannot (vector files, printers), the mark is a line of a contrasting colour (black
    // or white, whichever differs more from the pen's) inside an outline of the pen's colour:
    // the core shows over bars of that colour, the outline over the background.
    void DrawStatsMark(QPainter& canvas, const std::function<void()>& draw);
    void DrawLinearStatistics(QPainter& canvas);
    void DrawCircularStatistics(QPainter& canvas);
    void DrawMeanMark(QPainter& canvas, double mean, double r, const QString* name);

    THistType histType_ = htRose;
    int rawSymbSize_ = 2;
    TCircHistOpt circHistOpt_ = choRadius;
    bool useFirstFourLabels_ = false;
    bool compassLinearPair_ = false;
    double zeroPercent_ = 0;
    bool excludeZeros_ = false;
    bool doyLabels_ = false;
    TLinHistOpt linHistOpt_ = lhoNorm;
    double userMaxY_ = 0;

    // Layout of the drawing in progress.
    int R_ = 1;
    double r0_ = 0;
    int M_ = 1;
    int perDot_ = 1;
    int T_ = 0;
    std::vector<QRect> ringLabelRects_;
};
