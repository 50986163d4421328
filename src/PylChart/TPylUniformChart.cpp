/*
 * Builds the points of the uniform, von Mises and Q-Q probability plots and draws them as a
 * scatter chart. SetData first lets the base class store the arrays, then keeps yData as the
 * sample and `extra` as the sample size, and calls ComputePoints. ComputePoints turns the sample,
 * or XData and YData for a Q-Q plot, into sorted point pairs and hands them to SetPoints. That
 * call replaces XData and YData with the plotted points. DrawChart sets the point count, fixes
 * equal axes through SetAxes and adjusts the default title before the scatter drawing runs.
 */
#include "PylChart/TPylUniformChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PylChart/ChartScale.h"
#include "PylChart/ChartStream.h"
#include "model/AziText.h"
#include "model/StreamIO.h"
#include "stats/SpecialFunctions.h"

namespace {

const QString uniformTitle = QStringLiteral("Uniform Quantiles");
const QString vonMisesTitle = QStringLiteral("Von Mises Quantiles");

// "%g" labels of low, low + step, ... (count of them).
QStringList scaleLabels(double low, double step, int count)
{
    QStringList labels;
    for (int k = 0; k < count; ++k)
        labels << FormatG(low + k * step);
    return labels;
}

// The radian difference wrapped into -π .. π.
double wrapped(double d)
{
    constexpr double pi = std::numbers::pi;
    // For example, 350° minus a mean of 10° is 340°, or 5.93 rad. That is above π, so it wraps to
    // -0.35 rad (-20°).
    while (d > pi)
        d -= 2 * pi;
    while (d < -pi)
        d += 2 * pi;
    return d;
}

}  // namespace

void TPylUniformChart::SetData(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData,
                               const TPylDynArrayDouble& zData, const TPylDynArrayInt& seriesCodes,
                               const QStringList* seriesNames, int extra, int selectedGroup)
{
    // This must run before ComputePoints, which for a Q-Q plot reads the samples from XData and
    // YData.
    TPylScatterChart::SetData(xData, yData, zData, seriesCodes, seriesNames, extra, selectedGroup);
    sampleData_ = yData;
    sampleSize_ = extra;
    ComputePoints();
}

void TPylUniformChart::SetData(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData,
                               int extra)
{
    // This passes an empty third array and empty series codes, and keeps the current selected
    // group.
    SetData(xData, yData, {}, {}, nullptr, extra, SelectedGroup());
}

double TPylUniformChart::VonMisesPlotQuantile(double concentration, double p)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    // A concentration that could not be estimated (a negative marker) is
    // taken as none: the uniform distribution.
    const long double kappa = concentration > 0 ? concentration : 0;
    const long double q = VonMisesInvCDF(kappa, pi, p);
    // (q - π) / 2 lies in -π/2 .. π/2 for q in 0 .. 2π, so the value lies in -1 .. 1. That is the
    // same transform the sample gets in ComputePoints.
    return static_cast<double>(std::sin((q - pi) / 2));
}

void TPylUniformChart::ComputePoints()
{
    TPylDynArrayDouble x;
    TPylDynArrayDouble y;
    // A negative sample size is treated as 0.
    int n = std::max(0, static_cast<int>(sampleSize_));
    switch (plotKind_) {
        case UniformPlot:
        case VonMisesPlot: {
            // A sample size beyond the sample plots what there is.
            n = std::min(n, static_cast<int>(sampleData_.size()));
            y.reserve(n);
            x.reserve(n);
            const double meanRad = meanDirection_ * std::numbers::pi / 180;
            for (int i = 0; i < n; ++i) {
                const double theta = sampleData_[i];
                if (plotKind_ == UniformPlot)
                    y.push_back(theta / 360);
                else
                    y.push_back(std::sin(wrapped(theta * std::numbers::pi / 180 - meanRad) / 2));
            }
            // Sorting pairs the i-th smallest sample value with the i-th plotting position.
            std::sort(y.begin(), y.end());
            for (int i = 1; i <= n; ++i) {
                // The positions are i / (n + 1); for n = 4 they are 0.2, 0.4, 0.6 and 0.8. They
                // never reach 0 or 1, so every quantile stays finite.
                const double p = static_cast<double>(i) / (n + 1);
                x.push_back(plotKind_ == UniformPlot ? p : VonMisesPlotQuantile(concentration_, p));
            }
            break;
        }
        case QQPlot: {
            // These are copies of the two samples stored by the base SetData, sorted separately.
            TPylDynArrayDouble a = XData();
            TPylDynArrayDouble b = YData();
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            const int na = static_cast<int>(a.size());
            const int nb = static_cast<int>(b.size());
            n = std::min({n, na, nb});
            for (int k = 1; k <= n; ++k) {
                if (na == nb) {
                    x.push_back(a[k - 1]);
                    y.push_back(b[k - 1]);
                } else if (na < nb) {
                    x.push_back(a[k - 1]);
                    // trunc((k - 0.5) / na * nb) + 1 in whole numbers, so that
                    // exact quotients are not lost to rounding.
                    const int j = (2 * k - 1) * nb / (2 * na) + 1;
                    y.push_back(b[std::min(j, nb) - 1]);
                } else {
                    y.push_back(b[k - 1]);
                    // This mirrors the branch above when the first sample is the larger one.
                    const int j = na * (2 * k - 1) / (2 * nb) + 1;
                    x.push_back(a[std::min(j, na) - 1]);
                }
            }
            break;
        }
        default:
            // Any other kind plots the arrays as they stand.
            x = XData();
            y = YData();
            n = static_cast<int>(std::min(x.size(), y.size()));
            break;
    }
    if (extended_) {
        // The lowest points again one unit up, the highest one unit down.
        const int e = PylRound(0.2 * n);
        for (TPylDynArrayDouble* a : {&x, &y}) {
            a->resize(n + 2 * e);
            for (int i = 0; i < e; ++i) {
                (*a)[n + i] = (*a)[i] + 1;
                (*a)[n + e + i] = (*a)[n - 1 - i] - 1;
            }
        }
        extendedCount_ = n + 2 * e;
    }
    // From here on, XData and YData hold the plotted points and no longer the samples.
    SetPoints(x, y);
}

void TPylUniformChart::SetAxes()
{
    // An unextended uniform plot uses 0 .. 1 with six labels 0.2 apart.
    double low = 0;
    double high = 1;
    double step = 0.2;
    int count = 6;
    if (plotKind_ == UniformPlot && extended_) {
        // Only the points that will be drawn are checked; DrawChart sets PointCount just before
        // this call.
        const int points = std::min(static_cast<int>(std::min(XData().size(), YData().size())),
                                    std::max(0, PointCount()));
        bool inside = true;
        // These start values lie beyond any data, so the first point sets both extremes.
        double lo = 3.4e38;
        double hi = -3.4e38;
        for (int i = 0; i < points; ++i) {
            for (double v : {XData()[i], YData()[i]}) {
                inside = inside && v >= -0.2 && v <= 1.2;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        // When every coordinate fits in -0.2 .. 1.2, that fixed range is used with eight labels
        // 0.2 apart.
        if (inside) {
            low = -0.2;
            high = 1.2;
            count = 8;
        } else {
            const TNiceScale scale = NiceScale(4, 8, hi, lo);
            low = scale.low;
            high = scale.high;
            step = scale.step;
            // Whole steps; a hair of rounding below a whole number still counts.
            count = static_cast<int>(std::trunc((high - low) / step + 1e-9)) + 1;
        }
    } else if (plotKind_ != UniformPlot) {
        // The von Mises and Q-Q plots use -1 .. 1 with five labels 0.5 apart.
        low = -1;
        high = 1;
        step = 0.5;
        count = 5;
    }
    // Both axes get the same range, so the diagonal reference line is the line y = x.
    SetXMin(low);
    SetYMin(low);
    SetXMax(high);
    SetYMax(high);
    SetXLabelCount(count);
    SetYLabelCount(count);
    SetXLabels(scaleLabels(low, step, count));
    SetYLabels(scaleLabels(low, step, count));
}

void TPylUniformChart::DrawChart(QPainter& canvas)
{
    // This must come before SetAxes, which reads the count.
    SetPointCount(extended_ ? extendedCount_ : sampleSize_);
    SetAxes();
    // The title is replaced only while it is still the other kind's default; a custom title is
    // left alone.
    if (plotKind_ == UniformPlot && XAxisTitle() == vonMisesTitle)
        SetXAxisTitle(uniformTitle);
    else if (plotKind_ == VonMisesPlot && XAxisTitle() == uniformTitle)
        SetXAxisTitle(vonMisesTitle);
    TPylScatterChart::DrawChart(canvas);
}

void TPylUniformChart::SaveToStream(QDataStream& s, bool withData) const
{
    // The order must match LoadFromStream exactly; the sample array comes last.
    TPylScatterChart::SaveToStream(s, withData);
    using namespace AziStream;
    WriteBool(s, extended_);
    WriteInt32(s, sampleSize_);
    WriteInt32(s, extendedCount_);
    WriteDouble(s, concentration_);
    WriteDouble(s, meanDirection_);
    WriteByte(s, plotKind_);
    ChartStream::WriteDoubleArray(s, sampleData_);
}

void TPylUniformChart::LoadFromStream(QDataStream& s, bool withData)
{
    TPylScatterChart::LoadFromStream(s, withData);
    using ChartStream::ReadInto;
    ReadInto(s, extended_);
    ReadInto(s, sampleSize_);
    ReadInto(s, extendedCount_);
    ReadInto(s, concentration_);
    ReadInto(s, meanDirection_);
    ReadInto(s, plotKind_);
    sampleData_ = ChartStream::ReadDoubleArray(s);
}
