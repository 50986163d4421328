/*
 * Draws a Cartesian point plot and stores its settings. The setters and SwapAxes call Changed
 * after each change. SetPoints replaces only the X and Y arrays and carries over the third array,
 * the series codes and the selected group. DrawChart maps each point linearly from the scale range
 * onto the plot area, with the origin at the bottom left, and draws a filled circle there.
 * SaveToStream and LoadFromStream append this class's fields after the base fields, in one fixed
 * order.
 */
#include "PylChart/TPylScatterChart.h"

#include <algorithm>
#include <utility>

#include "PylChart/ChartStream.h"
#include "model/StreamIO.h"

void TPylScatterChart::SetSymbolSize(int v)
{
    symbolSize_ = v;
    Changed();
}

void TPylScatterChart::SetReferenceLine(quint8 v)
{
    referenceLine_ = v;
    Changed();
}

void TPylScatterChart::SetPoints(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData)
{
    // Copies first: the arguments may be the chart's own arrays.
    const TPylDynArrayDouble z = ZData();
    const TPylDynArrayInt codes = SeriesCodes();
    TPylBaseChart::SetData(TPylDynArrayDouble(xData), TPylDynArrayDouble(yData), z, codes, nullptr,
                           0, SelectedGroup());
}

void TPylScatterChart::SwapAxes()
{
    // Each property pair is exchanged through a temporary, because setting one side first would
    // overwrite the value the other side needs.
    BeginUpdate();
    SetPoints(TPylDynArrayDouble(YData()), TPylDynArrayDouble(XData()));
    const QString xTitle = XAxisTitle();
    SetXAxisTitle(YAxisTitle());
    SetYAxisTitle(xTitle);
    const QStringList xLabels = XLabels();
    SetXLabels(YLabels());
    SetYLabels(xLabels);
    const int xCount = XLabelCount();
    SetXLabelCount(YLabelCount());
    SetYLabelCount(xCount);
    const double xMax = XMax();
    SetXMax(YMax());
    SetYMax(xMax);
    const double xMin = XMin();
    SetXMin(YMin());
    SetYMin(xMin);
    const bool xBetween = XLabelsBetweenTicks();
    SetXLabelsBetweenTicks(YLabelsBetweenTicks());
    SetYLabelsBetweenTicks(xBetween);
    const bool xAuto = XAutoScale();
    SetXAutoScale(YAutoScale());
    SetYAutoScale(xAuto);
    EndUpdate();
    Changed();
}

void TPylScatterChart::DrawLegend(QPainter& /*canvas*/)
{
    legendRect_ = QRect();
}

int TPylScatterChart::SymbolRadius() const
{
    // The radius grows with the chart size. A 600 by 600 chart gives round(1200 / 600) = 2, and
    // with symbol size 2 the radius is 4. A 100 by 100 chart gives round(0.33) = 0, so the radius
    // is held at 1.
    return std::max(1, PylRound((chartHeight_ + chartWidth_) / 600.0) * symbolSize_);
}

void TPylScatterChart::DrawChart(QPainter& canvas)
{
    const TPylDynArrayDouble& x = XData();
    const TPylDynArrayDouble& y = YData();
    // A count of 0 is replaced by the current X size and stored. Later drawings keep that count
    // even if the data grow.
    if (pointCount_ == 0)
        pointCount_ = static_cast<int>(x.size());
    // The origin is the bottom left corner of the chart area.
    baseX_ = 0;
    baseY_ = chartHeight_;
    legendRect_ = QRect();
    // Empty titles get the defaults through the setters, so the defaults are kept afterwards.
    if (XAxisTitle().isEmpty())
        SetXAxisTitle(QStringLiteral("X"));
    if (YAxisTitle().isEmpty())
        SetYAxisTitle(QStringLiteral("Y"));

    DrawTitle(canvas);
    DrawXYAxes(canvas);

    const int radius = SymbolRadius();
    // Patterned charts draw black symbols. Otherwise symbols are filled with the colour of series
    // 0 and outlined in black only when OutlineSymbols is set.
    if (PatternedBars()) {
        SetPen(canvas, PylColors::Black, pylpsSolid, 1);
        canvas.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    } else {
        const TPylColor plotColor = SeriesColor(0);
        SetPen(canvas, OutlineSymbols() ? PylColors::Black : plotColor, pylpsSolid, 1);
        canvas.setBrush(QBrush(PylToQColor(plotColor), Qt::SolidPattern));
    }
    // A point count beyond the data draws what there is.
    const int count =
        std::min({pointCount_, static_cast<int>(x.size()), static_cast<int>(y.size())});
    const double xSpan = XMax() - XMin();
    const double ySpan = YMax() - YMin();
    for (int i = 0; i < count; ++i) {
        // An empty scale range puts every point on its axis.
        const int px = (xSpan != 0 ? PylRound(plotWidth_ * (x[i] - XMin()) / xSpan) : 0) + baseX_;
        const int py = baseY_ - (ySpan != 0 ? PylRound(plotHeight_ * (y[i] - YMin()) / ySpan) : 0);
        canvas.drawEllipse(QPoint(px, py), radius, radius);
    }

    // The line runs from the origin to the top right corner of the plot. It only marks y = x when
    // both axes share one range.
    if (referenceLine_ == DiagonalReferenceLine) {
        SetPen(canvas, PatternedBars() ? PylColors::Black : StatsLinesColor(), pylpsSolid, 2);
        Line(canvas, baseX_, baseY_, plotRight_, plotTop_);
    }
    ResetCanvas(canvas);
}

void TPylScatterChart::SaveToStream(QDataStream& s, bool withData) const
{
    // The field order, including the reserved bytes, must match LoadFromStream exactly.
    TPylBaseChart::SaveToStream(s, withData);
    using namespace AziStream;
    WriteByte(s, reserved1_[0]);
    WriteByte(s, reserved1_[1]);
    WriteInt32(s, symbolSize_);
    WriteByte(s, referenceLine_);
    WriteByte(s, reserved2_);
    WriteInt32(s, pointCount_);
}

void TPylScatterChart::LoadFromStream(QDataStream& s, bool withData)
{
    // The fields are read back in the order SaveToStream wrote them.
    TPylBaseChart::LoadFromStream(s, withData);
    using ChartStream::ReadInto;
    ReadInto(s, reserved1_[0]);
    ReadInto(s, reserved1_[1]);
    ReadInto(s, symbolSize_);
    ReadInto(s, referenceLine_);
    ReadInto(s, reserved2_);
    ReadInto(s, pointCount_);
}
