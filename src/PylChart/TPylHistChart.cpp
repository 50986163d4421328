/*
 * Draws a histogram chart, either linear or circular (bars, rose wedges, raw dots, arrows or
 * vectors), onto a QPainter. DrawChart drives the whole drawing: it finds the extreme radius
 * values in Frequencies(), sets the frequency scale through ScaleFrequencies, lays out the centre
 * and radius, draws the frame, draws every class by chart type, and then draws the statistics
 * overlay. The geometry members baseX_, baseY_, R_, r0_, M_ and perDot_ are set by DrawChart, and
 * T_ is set by DrawCircularFrame. The drawing helpers read these members, so they are only
 * meaningful during or after that sequence. Angles are in degrees, measured clockwise from
 * straight up.
 */
#include "PylChart/TPylHistChart.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "PylChart/ChartScale.h"
#include "PylChart/ChartStream.h"
#include "model/StreamIO.h"

namespace {

constexpr double degToRad = std::numbers::pi / 180.0;

// Rounding to two decimals, halves away from zero.
double round2(double x)
{
    // Example: 0.125 becomes 12.5, then 13, then 0.13.
    return std::round(x * 100) / 100;
}

// The shortest plain decimal text of a value with at most two decimals,
// with the regional decimal sign.
QString plainNumber(double value)
{
    // The 'f', 2 format always gives two decimals, so the loop below only strips zeros after the
    // point. For example, 2.50 gives "2.5" and 10.00 gives "10". A rounded -0.001 gives "-0",
    // which is turned into "0".
    QString text = QString::number(round2(value), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // The local decimal sign is swapped in only after stripping, because the stripping tests for
    // '.'.
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

// The "%g" text of a value with the regional decimal sign.
QString gNumber(double value)
{
    QString text = QString::asprintf("%g", value);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

QString zeroValuesText(double percent)
{
    // QLocale::toString already uses the local decimal sign and always shows two decimals.
    return QStringLiteral("Zero values - %1%").arg(QLocale().toString(percent, 'f', 2));
}

}  // namespace

TPylHistChart::TPylHistChart() = default;

double TPylHistChart::ClassWidth() const
{
    // Raw types use one class per degree, whatever width is stored. DrawChart then uses the class
    // index directly as the angle.
    return IsRawHist(histType_) ? 1.0 : TPylBaseHistChart::ClassWidth();
}

void TPylHistChart::SetHistType(THistType v)
{
    histType_ = v;
    Changed();
}

void TPylHistChart::SetRawSymbSize(int v)
{
    rawSymbSize_ = v;
    Changed();
}

void TPylHistChart::SetCircHistOpt(TCircHistOpt v)
{
    circHistOpt_ = v;
    Changed();
}

// ---- Geometry helpers ------------------------------------------------------------

QPointF TPylHistChart::Offset(double a, double d)
{
    // Screen y grows downward, so 0° points up and 90° points right. For example, a = 90 and d =
    // 10 give (10, 0), and a = 0 gives (0, -10).
    return QPointF(d * std::sin(a * degToRad), -d * std::cos(a * degToRad));
}

QPoint TPylHistChart::P(double a, double d) const
{
    // P is the same offset taken from the chart centre and rounded to whole pixels.
    return QPoint(BaseX() + PylRound(d * std::sin(a * degToRad)),
                  BaseY() - PylRound(d * std::cos(a * degToRad)));
}

// ---- Frequency scale ---------------------------------------------------------------

void TPylHistChart::ScaleFrequencies(bool manual, double top, double bottom)
{
    double step;
    if (manual) {
        SetYMax(top);
        if (bottom < 0) {
            // A negative bottom is rounded down to a multiple of 1, 5 or 50. For example, -7.5
            // becomes -8 and -20 stays -20. A bottom of zero or more leaves YMin alone.
            const double e = bottom < -100 ? 50 : (bottom < -15 ? 5 : 1);
            SetYMin(e * std::trunc(bottom / e - 0.999));
        }
        // A manual scale has at least the outer ring and the centre.
        if (YLabelCount() < 2)
            SetYLabelCount(2);
        // For example, YMin 0, YMax 20 and 5 labels give a step of 5.
        step = (YMax() - YMin()) / (YLabelCount() - 1);
    } else {
        // A positive bottom is replaced by 0, so the scale starts at zero. The label count follows
        // from range / step + 1: for example, 0..30 with step 10 gives 4 labels.
        const TNiceScale s = NiceScale(3, 6, top, bottom > 0 ? 0 : bottom);
        SetYMin(round2(s.low));
        SetYMax(round2(s.high));
        step = s.step;
        SetYLabelCount(PylRound((YMax() - YMin()) / step) + 1);
    }
    QStringList labels;
    for (int i = 0; i < YLabelCount(); ++i) {
        double v = YMin() + i * step;
        // With the area option the scale is in radius units (square roots of frequencies). Each
        // label is therefore squared to read as a frequency: a ring at 3 is labelled 9.
        if (circHistOpt_ == choArea)
            v *= v;
        labels.append(plainNumber(v));
    }
    SetYLabels(labels);
}

// ---- Drawing -----------------------------------------------------------------------

void TPylHistChart::DrawChart(QPainter& canvas)
{
    const TPyl2dDynArrayDouble& f = Frequencies();
    const THistType type = histType_;
    const bool linear = IsLinearHist(type);
    const bool vector = IsVectorHist(type);
    const bool raw = IsRawHist(type);
    // The ring-label overlap test in DrawCircularFrame starts empty on every drawing.
    ringLabelRects_.clear();

    // 1. Classes and series.
    int classes = f.empty() ? 0 : static_cast<int>(f[0].size());
    if (linear && linHistOpt_ == lhoHalf)
        classes /= 2;
    const int rows = static_cast<int>(f.size());
    seriesCount_ = rows;
    // Rows or columns that are missing or short read as 0, so a ragged table is never indexed out
    // of range.
    auto at = [&](int i, int k) {
        return i < rows && k < static_cast<int>(f[i].size()) ? f[i][k] : 0.0;
    };

    // 2. Extremes of the radius values.
    double top = 0;
    double bottom = 0;
    bool first = true;
    // The first value seeds both extremes. With no values, top and bottom stay 0.
    auto take = [&](double v) {
        if (first || v > top)
            top = v;
        if (first || v < bottom)
            bottom = v;
        first = false;
    };
    // For vector types, only row 1 (the lengths) sets the radius scale. With fewer than two rows,
    // top and bottom stay 0.
    if (vector) {
        if (rows > 1)
            for (double v : f[1])
                take(v);
    } else {
        // Stacked types are scaled by the per-class total. With the area option that total is the
        // square root of the summed squares: rows 3 and 4 give a radius of 5.
        const bool sums = type == htStackLin || type == htStackCirc || type == htStackRose ||
                          type == htStepCirc || type == htStackRaw;
        for (int k = 0; k < classes; ++k) {
            if (sums) {
                double sum = 0;
                for (int i = 0; i < rows; ++i)
                    sum += circHistOpt_ == choArea ? at(i, k) * at(i, k) : at(i, k);
                take(circHistOpt_ == choArea ? std::sqrt(sum) : sum);
            } else {
                for (int i = 0; i < rows; ++i)
                    take(at(i, k));
            }
        }
    }

    // 3. Scale.
    if (YAutoScale())
        ScaleFrequencies(false, top, bottom);
    else if (circHistOpt_ == choArea)
        ScaleFrequencies(true, std::sqrt(userMaxY_), bottom);
    else
        ScaleFrequencies(true, YMax(), bottom);

    // 4. Title and legend.
    DrawTitle(canvas);
    // A legend is drawn only for stacked types with more than one series. Otherwise its rectangle
    // is emptied.
    if (LegendPos() != 0 && IsStackedHist(type) && SeriesTotal() > 1)
        DrawLegend(canvas);
    else
        legendRect_ = QRect(0, 0, 0, 0);

    // 5. Layout.
    double circumference = 0;
    perDot_ = 1;
    if (!linear) {
        baseX_ = ChartWidth() / 2;
        baseY_ = (ChartHeight() + TitleBottom()) / 2;
        // The radius is 80% of the smaller half-extent, less the title height. It is kept at least
        // 1 because later code divides by R_.
        R_ = std::min(static_cast<int>(std::trunc(0.8 * baseX_)),
                      static_cast<int>(std::trunc(0.8 * baseY_)) - TitleBottom());
        if (R_ <= 0)
            R_ = 1;
        // Inner-circle types leave a hole one fifth of the radius wide. The hole's circumference
        // sets the circular bar width S below.
        r0_ = IsInnerCircleHist(type) ? R_ / 5.0 : 0;
        circumference = 2 * std::numbers::pi * r0_;
        // R_π/360 is half the arc length of one degree at the outer circle, scaled by the symbol
        // size. For example, R_ = 200 and size 1 give 2.
        M_ = std::max(1, PylRound(R_ * std::numbers::pi / 360) * rawSymbSize_);
        if (raw) {
            // capacity is how many dots fit along a ray. When the tallest class exceeds it, each
            // dot stands for several observations. For example, R_ = 200 and M_ = 2 give capacity
            // 40; then top = 100 gives 100/40 + 0.999, which truncates to 3 per dot.
            const int capacity = std::max(1, PylRound(R_ / 2.5) / M_);
            perDot_ = capacity >= top ? 1 : static_cast<int>(std::trunc(top / capacity + 0.999));
        }
        // Circles and slanted edges are drawn smooth; the half-pixel shift puts
        // one-pixel lines on whole pixels.
        canvas.setRenderHint(QPainter::Antialiasing, true);
        canvas.translate(0.5, 0.5);
    } else {
        baseX_ = 0;
        baseY_ = ChartHeight();
        r0_ = 0;
        // Axis titles are filled in only when empty, so user titles are kept.
        if (XAxisTitle().isEmpty())
            SetXAxisTitle(QStringLiteral("Classes"));
        if (YAxisTitle().isEmpty())
            SetYAxisTitle(QStringLiteral("Frequency"));
    }

    // 6. Frame.
    if (linear)
        DrawXYAxes(canvas);
    else if (IsInnerCircleHist(type))
        DrawCircularFrame(canvas, DrawGrid(), r0_);
    else if (raw)
        DrawCircularFrame(canvas, false, 0);
    else
        DrawCircularFrame(canvas, DrawGrid(), 0);

    // 7. Bar width.
    const double w = ClassWidth();
    // G is the number of degrees spanned by the linear axis. S is the pixel width of one class.
    // For example, w = 10, G = 360 and PlotWidth 720 give 20 px. Circular S uses the inner
    // circle's circumference, so it is 0 without a hole.
    const double G = linHistOpt_ == lhoHalf ? 180 : (linHistOpt_ == lhoDouble ? 720 : 360);
    const double S = linear ? w / G * PlotWidth() : w / 360 * circumference;

    // 8. Pen and brush.
    canvas.setBackgroundMode(Qt::TransparentMode);
    // Patterned bars use a black pen and brush. Otherwise the outline options decide between a
    // black pen and the plot colour.
    if (PatternedBars()) {
        SetPen(canvas, PylColors::Black, pylpsSolid, 1);
        canvas.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    } else {
        const bool outline = (!raw && OutlineShapes()) || (raw && OutlineSymbols());
        SetPen(canvas, outline ? PylColors::Black : PlotColor(), pylpsSolid, 1);
        canvas.setBrush(QBrush(PylToQColor(PlotColor()), Qt::SolidPattern));
    }

    // 9. The classes.
    const int series = SeriesTotal();
    const double yRange = YMax() - YMin();
    for (int k = 0; k < classes; ++k) {
        switch (type) {
            case htLin:
            case htStackLin: {
                // A zero maximum would divide by zero, so nothing is drawn.
                if (YMax() == 0)
                    break;
                // base carries the pixel height of the rows already drawn in this class. Each
                // row's bar starts at that height.
                double base = 0;
                for (int i = 0; i < rows; ++i) {
                    SetSeriesBrush(canvas, i, false);
                    const double h = PlotHeight() / YMax() * at(i, k);
                    if (h != 0) {
                        const int left = static_cast<int>(std::trunc(k * S + BaseX()));
                        // The last class reaches PlotRight, so truncation leaves no gap at the
                        // end. Other bars extend one pixel into the next class.
                        const int right =
                            k == classes - 1
                                ? PlotRight()
                                : static_cast<int>(std::trunc((k + 1) * S + BaseX())) + 1;
                        const int bottomEdge =
                            static_cast<int>(std::trunc(BaseY() - base)) + (base != 0 ? 1 : 0);
                        const int topEdge = static_cast<int>(std::trunc(BaseY() - h - base));
                        // Without API hatching, the background is filled first so that the hatch
                        // pattern sits on the grid background colour.
                        if (PatternedBars() && !UseAPIHatching())
                            FillRect(canvas,
                                     QRect(left, topEdge, right - left, bottomEdge - topEdge),
                                     PylToQColor(GridBackgroundColor()));
                        Rectangle(canvas, left, topEdge, right, bottomEdge);
                    }
                    base += h;
                }
                break;
            }
            case htRose:
            case htStackRose: {
                if (YMax() == 0)
                    break;
                // Series are drawn from last to first. Each wedge's radius is the running total of
                // rows 0..i, so the longest wedge is drawn first and the shorter ones stay visible
                // on top.
                for (int i = std::min(series, rows) - 1; i >= 0; --i) {
                    SetSeriesBrush(canvas, i, false);
                    double sum = 0;
                    for (int j = 0; j <= i; ++j)
                        sum += circHistOpt_ == choArea ? at(j, k) * at(j, k) : at(j, k);
                    const double radius =
                        circHistOpt_ == choArea ? std::sqrt(sum) * R_ / YMax() : R_ / YMax() * sum;
                    DrawWedge(canvas, CenterBars(), w, radius, k * w);
                }
                break;
            }
            case htRaw:
            case htStackRaw: {
                // Dots start one symbol in from the edge and move 2·M_ inward for each dot drawn.
                // ring carries over between rows, so series queue along the same ray. Only every
                // perDot_-th observation draws a dot: a count of 7 with perDot_ 3 draws at c = 0,
                // 3 and 6.
                double ring = R_ - M_;
                for (int i = 0; i < rows; ++i) {
                    SetSeriesBrush(canvas, i, true);
                    // The angle is the class index, which is valid because ClassWidth() is 1 for
                    // raw types.
                    QPoint pos = P(k, ring);
                    const int count = static_cast<int>(std::trunc(at(i, k)));
                    for (int c = 0; c < count; ++c) {
                        if (c % perDot_ == 0) {
                            DrawDot(canvas, pos, Axial(), M_, k);
                            ring -= 2 * M_;
                            pos = P(k, ring);
                        }
                    }
                }
                break;
            }
            case htArrow: {
                if (YMax() == 0)
                    break;
                // Only row 0 is drawn. Its arrow points to the class start when bars are centred,
                // or to the middle of the class otherwise.
                const double length = R_ / YMax() * at(0, k);
                const double angle = CenterBars() ? k * w : k * w + w / 2;
                DrawArrow(canvas, true, M_, VarArrowhead(), 0, length, angle);
                break;
            }
            case htVectArrow:
            case htVectBar: {
                if (yRange == 0)
                    break;
                // Each column is one observation. Row 1 maps YMin..YMax onto 0..R_, and row 0
                // gives the direction in degrees.
                const double length = (at(1, k) - YMin()) * R_ / yRange;
                if (type == htVectArrow)
                    DrawArrow(canvas, true, M_, VarArrowhead(), 0, length, at(0, k));
                else
                    DrawBar(canvas, false, 0, r0_, w, w, length, at(0, k));
                break;
            }
            case htCirc:
            case htStackCirc:
            case htStepCirc: {
                if (YMax() == 0)
                    break;
                double base = 0;
                for (int i = 0; i < rows; ++i) {
                    SetSeriesBrush(canvas, i, false);
                    const double length = R_ / YMax() * at(i, k);
                    // Stepped bars widen with the series index. With 3 series, row 0 is 0.5·S wide
                    // and row 2 is 1.5·S wide.
                    const double width =
                        type == htStepCirc && series > 1 ? (i + 1.0) / series * S * 1.5 : S;
                    // base accumulates pixel lengths, so the rows stack outward along the middle
                    // of the class.
                    DrawBar(canvas, CenterBars(), base, r0_, w, width, length, k * w + w / 2);
                    base += length;
                }
                break;
            }
        }
    }

    // 10. Statistics.
    ResetCanvas(canvas);
    // StatsMode 0 means no overlay.
    if (StatsMode() != 0)
        DrawStatistics(canvas);
}

void TPylHistChart::SetSeriesBrush(QPainter& canvas, int i, bool raw)
{
    if (PatternedBars()) {
        const qint32 pattern = SeriesPattern(i);
        // Pattern 1 with API hatching is drawn as a plain background fill. Every other pattern
        // becomes a black hatch brush.
        if (UseAPIHatching() && pattern == 1)
            canvas.setBrush(QBrush(PylToQColor(GridBackgroundColor()), Qt::SolidPattern));
        else
            canvas.setBrush(QBrush(Qt::black, PylToQtBrushStyle(pattern)));
        return;
    }
    const TPylColor color = SeriesColor(i);
    canvas.setBrush(QBrush(PylToQColor(color), Qt::SolidPattern));
    // When outlining, the pen set earlier in DrawChart is left unchanged.
    const bool outline = raw ? OutlineSymbols() : OutlineShapes();
    if (!outline)
        SetPen(canvas, color, pylpsSolid, 1);
}

void TPylHistChart::DrawShape(QPainter& canvas, const QPolygon& shape)
{
    // The background is filled first with no pen, then the pen is restored. The hatched brush is
    // then drawn on top.
    if (PatternedBars() && !UseAPIHatching()) {
        const QPen pen = canvas.pen();
        canvas.setPen(Qt::NoPen);
        DiffBrushDraw(canvas, GridBackgroundColor(), shape, 0);
        canvas.setPen(pen);
    }
    canvas.drawPolygon(shape);
}

void TPylHistChart::DrawWedge(QPainter& canvas, bool centred, double width, double radius,
                              double start)
{
    // Centred wedges straddle their start angle. For example, width 10 at 30° spans 25° to 35°.
    const double o = centred ? width / 2 : 0;
    QPolygon wedge;
    wedge << QPoint(BaseX(), BaseY()) << P(start - o, radius) << P(start - o + width, radius);
    DrawShape(canvas, wedge);
}

void TPylHistChart::DrawBar(QPainter& canvas, bool centred, double base, double r0, double w,
                            double width, double length, double angle)
{
    const double a = centred ? angle - w / 2 : angle;
    // g scales lengths into the band between r0 and R_. For example, r0 = 40 and R_ = 200 give g =
    // 0.8, and base is scaled the same way.
    const double g = (R_ - r0) / R_;
    const double q = g * length;
    const QPointF centre(BaseX(), BaseY());
    // c0 is the inner corner, half a width to the left of the ray (a + 270 is a - 90). The corners
    // then go out by q, across by width and back, which gives a rectangle with parallel sides
    // rather than a wedge.
    const QPointF c0 = centre + Offset(a, r0 + g * base) + Offset(a + 270, width / 2);
    const QPointF c1 = c0 + Offset(a, q);
    const QPointF c2 = c1 + Offset(a + 90, width);
    const QPointF c3 = c2 + Offset(a + 180, q);
    QPolygon bar;
    for (const QPointF& c : {c0, c1, c2, c3})
        bar << QPoint(PylRound(c.x()), PylRound(c.y()));
    DrawShape(canvas, bar);
}

void TPylHistChart::DrawArrow(QPainter& canvas, bool filled, int m, bool variableHead, double r0,
                              double length, double angle)
{
    int head = 2 * m;
    if (variableHead)
        head = PylRound((length / R_ * 0.75 + 0.25) * head);
    // With no inner circle, g is 1 and the length is used as given.
    const double g = r0 > 0 ? (R_ - r0) / R_ : 1;
    const QPointF centre(BaseX(), BaseY());
    const QPointF tip = centre + Offset(angle, r0 + length * g);
    auto rounded = [](QPointF p) { return QPoint(PylRound(p.x()), PylRound(p.y())); };
    // The shaft stops one head length short of the tip, so the line does not run through the head.
    Line(canvas, P(angle, r0).x(), P(angle, r0).y(), rounded(tip + Offset(angle + 180, head)).x(),
         rounded(tip + Offset(angle + 180, head)).y());
    QPolygon triangle;
    // The head's barbs lie 160° either side of the arrow's direction.
    triangle << rounded(tip) << rounded(tip + Offset(angle + 160, head))
             << rounded(tip + Offset(angle - 160, head));
    if (filled) {
        canvas.drawPolygon(triangle);
    } else {
        // An outline repeats the first point to close the triangle.
        canvas.drawPolyline(QPolygon(triangle) << triangle.first());
    }
}

void TPylHistChart::DrawDot(QPainter& canvas, QPoint at, bool round, int m, double angle)
{
    if (round) {
        canvas.drawEllipse(QPointF(at), m, m);
        return;
    }
    // Non-round dots are triangles pointing outward along the angle, with the apex m beyond the
    // point.
    const QPointF apex = QPointF(at) + Offset(angle, m);
    auto rounded = [](QPointF p) { return QPoint(PylRound(p.x()), PylRound(p.y())); };
    QPolygon triangle;
    triangle << rounded(apex) << rounded(apex + Offset(angle + 160, 2 * m))
             << rounded(apex + Offset(angle - 160, 2 * m));
    canvas.drawPolygon(triangle);
}

// ---- Circular frame ------------------------------------------------------------------

void TPylHistChart::DrawCircularFrame(QPainter& canvas, bool rings, double r0)
{
    const int R = R_;
    int n = 1;
    double step = 0;
    if (rings) {
        // The rings split the band from r0 to R into label count − 1 steps. For example, R = 200,
        // r0 = 40 and 5 labels give n = 4 and step 0.2, so the rings are at 200, 160, 120 and 80.
        n = std::max(1, YLabelCount() - 1);
        step = (R - r0) / R / n;
    }
    const TPylColor framePen = PatternedBars() ? PylColors::Black : AxesColor();
    canvas.setBrush(QBrush(PatternedBars() ? QColor(Qt::white) : PylToQColor(GridBackgroundColor()),
                           Qt::SolidPattern));
    SetPen(canvas, framePen, AxesStyle(), AxesWidth());
    const QPointF centre(BaseX(), BaseY());
    double f = 1;
    for (int i = 1; i <= n; ++i) {
        canvas.drawEllipse(centre, f * R, f * R);
        if (rings) {
            f -= step;
            // Only the outer circle uses the axes pen. The inner rings use the grid pen.
            SetPen(canvas, PatternedBars() ? PylColors::Black : GridColor(), GridStyle(),
                   GridWidth());
        }
    }
    // The hole edge is drawn separately because the ring loop stops one step outside r0.
    if (r0 != 0) {
        SetPen(canvas, framePen, pylpsSolid, AxesWidth());
        canvas.drawEllipse(centre, r0, r0);
    }

    // The axis lines overshoot the circle by 10% of R on each side.
    int T = static_cast<int>(std::trunc(0.1 * R));
    SetPen(canvas, framePen, AxesStyle(), AxesWidth());
    Line(canvas, BaseX(), BaseY() - R - T, BaseX(), BaseY() + R + T);
    Line(canvas, BaseX() - R - T, BaseY(), BaseX() + R + T, BaseY());

    // Ring labels.
    ResetCanvas(canvas);
    canvas.setBrush(QBrush(PylToQColor(GridBackgroundColor()), Qt::SolidPattern));
    if (rings) {
        SelectFont(canvas, AxisSmallFont());
        // The number of rings does not depend on the chart size, so on a small
        // chart (or between the narrow rings of a bar chart's outer band) a
        // label can run into its outer neighbour. Labels are placed from the
        // outer ring inward, and one that would touch a label already placed
        // is left out: the outer value always shows, and the scale stays
        // readable with every second or third ring labelled.
        auto place = [&](int x, int y, int tw, int th, const QString& label) {
            const QRect box(x, y, tw, th);
            const QRect clearance = box.adjusted(-1, -1, 1, 1);
            for (const QRect& other : ringLabelRects_)
                if (clearance.intersects(other))
                    return;
            ringLabelRects_.push_back(box);
            TextOut(canvas, x, y, label);
        };
        for (int j = n; j >= 1; --j) {
            // For ring j, radius = (1 − (n − j)·step)·R, so ring j = n is the outer circle.
            // QStringList::value returns an empty string for a missing label.
            const double radius = (1 - (n - j) * step) * R;
            const QString label = YLabels().value(j);
            const int tw = TextWidth(canvas, label);
            const int th = TextHeight(canvas, label);
            // Outer labels sit just inside the circle at left, right, top and bottom. Inner labels
            // are centred where their ring crosses the axes.
            if (j == n) {
                const int aw = AxesWidth();
                place(BaseX() - R + 2 * aw, BaseY() - th / 2, tw, th, label);
                place(BaseX() + R - tw - 2 * aw, BaseY() - th / 2, tw, th, label);
                place(BaseX() - tw / 2, BaseY() - R + aw, tw, th, label);
                place(BaseX() - tw / 2, BaseY() + R - th - aw, tw, th, label);
            } else {
                const int d = PylRound(radius);
                place(BaseX() - d - tw / 2, BaseY() - th / 2, tw, th, label);
                place(BaseX() + d - tw / 2, BaseY() - th / 2, tw, th, label);
                place(BaseX() - tw / 2, BaseY() - d - th / 2, tw, th, label);
                place(BaseX() - tw / 2, BaseY() + d - th / 2, tw, th, label);
            }
        }
    }

    // Labels round the circle.
    ResetCanvas(canvas);
    SelectFont(canvas, AxisLargeFont());
    canvas.setBrush(Qt::NoBrush);
    // With fewer than four labels, quarter marks are used: for XMax 360 these are 0, 90, 180 and
    // 270.
    if (XLabels().size() < 4)
        SetXLabels({QStringLiteral("0"), gNumber(XMax() / 4), gNumber(XMax() / 2),
                    gNumber(XMax() / 4 * 3)});
    T = static_cast<int>(std::trunc(1.2 * T));
    // T_ keeps the label distance. The statistics overlay places its marks and arcs relative to R_
    // + T_.
    T_ = T;
    const QStringList& labels = XLabels();
    const int th = TextHeight(canvas, labels.value(1));
    if (!doyLabels_ && (labels.size() == 4 || useFirstFourLabels_)) {
        const QString& l0 = labels[0];
        const QString& l1 = labels[1];
        const QString& l2 = labels[2];
        const QString& l3 = labels[3];
        TextOut(canvas, BaseX() - TextWidth(canvas, l0) / 2, BaseY() - R - T - th, l0);
        TextOut(canvas, BaseX() + R + T, BaseY() - TextHeight(canvas, l1) / 2, l1);
        TextOut(canvas, BaseX() - TextWidth(canvas, l2) / 2, BaseY() + R + T, l2);
        TextOut(canvas, BaseX() - R - T - TextWidth(canvas, l3),
                BaseY() - TextHeight(canvas, l3) / 2, l3);
    } else {
        const int count = static_cast<int>(labels.size());
        for (int i = 0; i < count; ++i) {
            // Each label sits in the middle of its sector. With 12 labels, they sit at 15°, 45°
            // and so on. The text extends right of the point on the right half, left of it on the
            // left half, and is centred on the vertical axis.
            const QPoint p = P(static_cast<double>(i) / count * 360 + 180.0 / count, R + T);
            const int tw = TextWidth(canvas, labels[i]);
            int x = p.x() - tw / 2;
            if (p.x() > BaseX())
                x = p.x();
            else if (p.x() < BaseX())
                x = p.x() - tw;
            TextOut(canvas, x, p.y(), labels[i]);
        }
    }

    // Key of raw data that stand for several observations per dot.
    if (IsRawHist(histType_) && perDot_ > 1) {
        const TPylColor c = PatternedBars() ? PylColors::Black : PlotColor();
        const QPen pen = canvas.pen();
        canvas.setPen(QPen(PylToQColor(c), 1));
        canvas.setBrush(QBrush(PylToQColor(c), Qt::SolidPattern));
        DrawDot(canvas, QPoint(8 * M_, BaseY() + R), Axial(), M_, 0);
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        TextOut(canvas, 10 * M_, BaseY() + R - th / 2,
                QStringLiteral("%1 observations").arg(perDot_));
    }
    ResetCanvas(canvas);
}

// ---- Statistics overlay --------------------------------------------------------------

bool TPylHistChart::StatsMarksInvert() const
{
    // Marks are inverted when they would not show against the bars, either because bars are
    // patterned or because the stats colour equals series 0's colour.
    return PatternedBars() || SeriesColor(0) == StatsLinesColor();
}

void TPylHistChart::SetStatsPen(QPainter& canvas)
{
    const TPylColor color = PatternedBars() ? PylColors::Black : StatsLinesColor();
    SetPen(canvas, color, pylpsSolid, 2);
    canvas.setBrush(QBrush(PylToQColor(color), Qt::SolidPattern));
    // Raster output inverts whatever lies beneath. Vector output cannot do this, so it keeps
    // normal composition, and DrawStatsMark draws a contrasting double stroke instead.
    canvas.setCompositionMode(StatsMarksInvert() && !VectorRendering()
                                  ? QPainter::RasterOp_NotDestination
                                  : QPainter::CompositionMode_SourceOver);
}

void TPylHistChart::DrawStatsMark(QPainter& canvas, const std::function<void()>& draw)
{
    SetStatsPen(canvas);
    if (!StatsMarksInvert() || !VectorRendering()) {
        draw();
        return;
    }
    QPen pen = canvas.pen();
    const QColor color = pen.color();
    // In the vector case, a pen 6 wider (8 for the width-2 stats pen) is drawn in the stats
    // colour. The mark is then drawn again in black or white, picked by the grey level of that
    // colour.
    const QColor contrast = qGray(color.rgb()) > 127 ? QColor(Qt::black) : QColor(Qt::white);
    QPen outline = pen;
    outline.setWidthF(pen.widthF() + 6);
    canvas.setPen(outline);
    draw();
    pen.setColor(contrast);
    canvas.setPen(pen);
    canvas.setBrush(QBrush(contrast, Qt::SolidPattern));
    draw();
}

void TPylHistChart::DrawStatistics(QPainter& canvas)
{
    if (IsLinearHist(histType_))
        DrawLinearStatistics(canvas);
    else
        DrawCircularStatistics(canvas);
    // Composition is restored so later drawing is not inverted.
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ResetCanvas(canvas);
}

void TPylHistChart::DrawLinearStatistics(QPainter& canvas)
{
    const double G = linHistOpt_ == lhoHalf ? 180 : (linHistOpt_ == lhoDouble ? 720 : 360);
    const bool perGroup = SubgroupMeans() && !SubStats().IsEmpty();
    // Subgroup lines stop lower down, leaving room above for their rotated names.
    const int lineTop = perGroup ? PylRound(1.75 * PlotTop()) : PlotTop();
    // Intervals need mode 2 or 3 and both overall half-widths set, even when subgroup intervals
    // are drawn.
    const bool intervals = (StatsMode() == 2 || StatsMode() == 3) && CI95() >= 0 && CI99() >= 0;

    struct Mark {
        double mean;
        double h;
        const QString* name;
    };
    std::vector<Mark> marks;
    if (perGroup) {
        for (int j = 1; j <= SubStats().Count(); ++j) {
            const TSubStats& s = SubStats().Item(j);
            // Mode 2 takes the 95% half-width. Any other mode takes the 99% one.
            marks.push_back({s.MeanAngle, StatsMode() == 2 ? s.CI95 : s.CI99, &s.Name});
        }
    } else {
        marks.push_back({MeanAngle(), StatsMode() == 2 ? CI95() : CI99(), nullptr});
    }
    for (const Mark& m : marks) {
        if (m.mean == -999)
            continue;
        // For example, mean 90, G 360 and PlotWidth 720 give x = 180.
        const int x = static_cast<int>(std::trunc(m.mean / G * PlotWidth()));
        DrawStatsMark(canvas, [&] { Line(canvas, BaseX() + x, BaseY(), BaseX() + x, lineTop); });
        // A half-width of 180 or more spans the whole axis, so it is skipped. Negative values mean
        // not available. The dashed interval lines are red when CIWarning is set.
        if (intervals && m.h >= 0 && m.h < 180) {
            canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const TPylColor c = CIWarning() ? PylColors::Red : StatsLinesColor();
            SetPen(canvas, PatternedBars() ? PylColors::Black : c, pylpsDash, 1);
            canvas.setBrush(Qt::NoBrush);
            const int dx = static_cast<int>(std::trunc(m.h / G * PlotWidth()));
            Line(canvas, BaseX() + x + dx, BaseY(), BaseX() + x + dx, lineTop);
            Line(canvas, BaseX() + x - dx, BaseY(), BaseX() + x - dx, lineTop);
            ResetCanvas(canvas);
        }
        if (m.name) {
            canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
            ResetCanvas(canvas);
            SelectFont(canvas, AxisSmallFont());
            canvas.setBrush(QBrush(PylToQColor(GridBackgroundColor()), Qt::SolidPattern));
            // Turned by 45 degrees with the bottom of the text on the point.
            canvas.save();
            canvas.translate(BaseX() + x, lineTop);
            canvas.rotate(-45);
            TextOut(canvas, 0, -TextHeight(canvas, *m.name), *m.name);
            canvas.restore();
            ResetCanvas(canvas);
        }
    }
}

void TPylHistChart::DrawMeanMark(QPainter& canvas, double mean, double r, const QString* name)
{
    // The mean line reaches a third of T_ beyond the circle.
    const double L = R_ + T_ / 3;
    // A mean vector arrow needs mode 4 and a positive length. Otherwise a line is drawn.
    const bool arrow = StatsMode() == 4 && r > 0;
    DrawStatsMark(canvas, [&] {
        // Axial data are drawn in both directions, at mean and at mean + 180.
        for (double a :
             Axial() ? std::vector<double>{mean, mean + 180} : std::vector<double>{mean}) {
            if (arrow) {
                DrawArrow(canvas, true, M_, false, r0_, r * R_, a);
            } else {
                const QPoint end = P(a, L);
                Line(canvas, BaseX(), BaseY(), end.x(), end.y());
            }
        }
    });
    if (!name)
        return;
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ResetCanvas(canvas);
    SelectFont(canvas, AxisSmallFont());
    canvas.setBrush(QBrush(PylToQColor(GridBackgroundColor()), Qt::SolidPattern));
    // The label is anchored at the arrow tip, using the same formula as in DrawArrow, or at the
    // line end.
    const QPoint p = arrow ? P(mean, r0_ + r * R_ * (R_ - r0_) / R_) : P(mean, L);
    const int tw = TextWidth(canvas, *name);
    const int th = TextHeight(canvas, *name);
    // The corner of the text that touches the point depends on the quadrant.
    int x = p.x();
    int y = p.y() - th;  // bottom-left
    // For example, a mean of 45 places the text up and to the right of the point, and a mean of
    // 315 places it up and to the left.
    if (mean > 270) {
        x = p.x() - tw;  // bottom-right
    } else if (mean > 180) {
        x = p.x() - tw;  // top-right
        y = p.y();
    } else if (mean > 90) {
        y = p.y();  // top-left
    }
    TextOut(canvas, x, y, *name);
    ResetCanvas(canvas);
}

void TPylHistChart::DrawCircularStatistics(QPainter& canvas)
{
    const bool perGroup = SubgroupMeans() && !SubStats().IsEmpty();
    if (perGroup) {
        for (int j = 1; j <= SubStats().Count(); ++j) {
            const TSubStats& s = SubStats().Item(j);
            if (s.MeanAngle != -999)
                DrawMeanMark(canvas, s.MeanAngle, s.VectorLength, &s.Name);
        }
    } else if (MeanAngle() != -999) {
        DrawMeanMark(canvas, MeanAngle(), VectorLength(), nullptr);
    }

    if (!((StatsMode() == 2 || StatsMode() == 3) && CI95() >= 0 && CI99() >= 0))
        return;
    auto arc = [&](int j, double h, double mean) {
        // Means of -999, negative half-widths, and half-widths of 180 or more draw no arc.
        if (mean == -999 || h < 0 || h >= 180)
            return;
        SetStatsPen(canvas);
        canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (CIWarning())
            SetPen(canvas, PylColors::Red, pylpsSolid, 2);
        canvas.setBrush(Qt::NoBrush);
        DrawIntervalArc(canvas, j, h, mean);
    };
    if (perGroup) {
        for (int j = 1; j <= SubStats().Count(); ++j) {
            const TSubStats& s = SubStats().Item(j);
            // Subgroup index j − 1 is passed so that odd subgroups' arcs sit 3 px inside their
            // neighbours'.
            arc(j - 1, StatsMode() == 2 ? s.CI95 : s.CI99, s.MeanAngle);
        }
    } else {
        arc(0, StatsMode() == 2 ? CI95() : CI99(), MeanAngle());
    }
}

void TPylHistChart::DrawIntervalArc(QPainter& canvas, int j, double h, double mean)
{
    const int a = j % 2 != 0 ? -3 : 0;
    // With T_ = 24, the arc lies at R_ + 8 and its end ticks run from R_ + 4 to R_ + 12, since the
    // divisions are integer.
    const int radius = T_ / 3 + R_ + a;
    const int tickIn = T_ / 6 + R_ + a;
    const int tickOut = 3 * (T_ / 6) + R_ + a;
    for (double turn : Axial() ? std::vector<double>{0, 180} : std::vector<double>{0}) {
        const double from = mean - h + turn;
        const double to = mean + h + turn;
        // The arc has one point per whole degree, then the exact end. For example, h = 10.5 gives
        // 21 points plus the end.
        const int whole = static_cast<int>(std::trunc(2 * h));
        QPolygon line;
        for (int t = 0; t < whole; ++t)
            line << P(from + t, radius);
        line << P(to, radius);
        canvas.drawPolyline(line);
        for (double end : {from, to}) {
            const QPoint p1 = P(end, tickIn);
            const QPoint p2 = P(end, tickOut);
            Line(canvas, p1.x(), p1.y(), p2.x(), p2.y());
        }
    }
}

// ---- Legend ------------------------------------------------------------------------------

void TPylHistChart::DrawLegend(QPainter& canvas)
{
    const int total = SeriesTotal();
    QStringList names = SeriesNames();
    // Missing names are padded so that indexing up to the series total stays in range.
    while (names.size() < total)
        names.append(QString());

    SelectFont(canvas, LegendFont());
    const int h = TextHeight(canvas, QStringLiteral("Temp"));
    // Names start at x + 3h, and the box is W + 4h wide. Subtracting 2h from the title and 3h from
    // the zero line fits those texts, which start at x + h.
    int W = std::max(TextWidth(canvas, LegendTitle()) - 2 * h,
                     TextWidth(canvas, zeroValuesText(zeroPercent_)) - 3 * h);
    int H = h;
    for (int i = 0; i < total; ++i) {
        W = std::max(W, TextWidth(canvas, names[i]));
        H = std::max(H, TextHeight(canvas, names[i]));
    }
    const int t = ShowLegendTitle() ? 2 * h : 0;
    const int c = h + t;
    // Excluding zeros adds two rows for the zero-values line.
    const int boxHeight = excludeZeros_ ? H * (2 * total + 2) + c : c + 2 * H * total;
    const QPoint corner = PlaceLegend(canvas, QSize(W + 4 * h, boxHeight));
    const int x = corner.x();
    const int y = corner.y();

    canvas.setBrush(QBrush(PylToQColor(LegendBackgroundColor()), Qt::SolidPattern));
    if (ShowLegendTitle()) {
        QFont bold = LegendFont();
        bold.setBold(true);
        bold.setUnderline(true);
        SelectFont(canvas, bold);
        TextOut(canvas, x + h, y + h, LegendTitle());
        SelectFont(canvas, LegendFont());
    }
    if (excludeZeros_) {
        TextOut(canvas, x + h, y + c, zeroValuesText(zeroPercent_));
        // The '>' prefix is added only once and is removed again when zeros are shown. The result
        // is written back through SetSeriesNames, so drawing the legend changes the stored names.
        if (!names.isEmpty() && !names[0].startsWith(QLatin1Char('>')))
            names[0].prepend(QLatin1Char('>'));
    } else if (!names.isEmpty() && names[0].startsWith(QLatin1Char('>'))) {
        names[0].remove(0, 1);
    }
    SetSeriesNames(names);

    // Rows are 2h apart. Each swatch is h square at x + h, with its name at x + 3h.
    int top = excludeZeros_ ? y + h + 2 * H + t : y + c;
    for (int i = 0; i < total; ++i) {
        SetPen(canvas, PylColors::Black, pylpsSolid, 1);
        if (PatternedBars()) {
            const qint32 pattern = SeriesPattern(i);
            if (UseAPIHatching() && pattern == 1) {
                canvas.setBrush(QBrush(PylToQColor(GridBackgroundColor()), Qt::SolidPattern));
            } else {
                FillRect(canvas, QRect(x + h, top, h, h), PylToQColor(GridBackgroundColor()));
                canvas.setBrush(QBrush(Qt::black, PylToQtBrushStyle(pattern)));
            }
        } else {
            canvas.setBrush(QBrush(PylToQColor(SeriesColor(i)), Qt::SolidPattern));
        }
        const Qt::BGMode mode = canvas.backgroundMode();
        // A transparent background lets the filled background show through the hatch gaps.
        canvas.setBackgroundMode(Qt::TransparentMode);
        Rectangle(canvas, x + h, top, x + 2 * h, top + h);
        canvas.setBackgroundMode(mode);
        canvas.setBrush(QBrush(PylToQColor(LegendBackgroundColor()), Qt::SolidPattern));
        TextOut(canvas, x + 3 * h, top, names[i]);
        top += 2 * h;
    }
    ResetCanvas(canvas);
}

// ---- Saved record ----------------------------------------------------------------------

void TPylHistChart::SaveToStream(QDataStream& s, bool withData) const
{
    using namespace AziStream;
    TPylBaseHistChart::SaveToStream(s, withData);
    // Enums are written as bytes after the base record. The order must match LoadFromStream.
    WriteByte(s, histType_);
    WriteInt32(s, rawSymbSize_);
    WriteByte(s, circHistOpt_);
    WriteBool(s, useFirstFourLabels_);
    WriteBool(s, compassLinearPair_);
    WriteDouble(s, zeroPercent_);
    WriteBool(s, excludeZeros_);
    WriteByte(s, linHistOpt_);
}

void TPylHistChart::LoadFromStream(QDataStream& s, bool withData)
{
    using namespace ChartStream;
    TPylBaseHistChart::LoadFromStream(s, withData);
    // Enums are read into a byte and then cast. The current value is the default if the read
    // fails.
    quint8 type = histType_;
    ReadInto(s, type);
    histType_ = static_cast<THistType>(type);
    ReadInto(s, rawSymbSize_);
    quint8 circ = circHistOpt_;
    ReadInto(s, circ);
    circHistOpt_ = static_cast<TCircHistOpt>(circ);
    ReadInto(s, useFirstFourLabels_);
    ReadInto(s, compassLinearPair_);
    ReadInto(s, zeroPercent_);
    ReadInto(s, excludeZeros_);
    quint8 lin = linHistOpt_;
    ReadInto(s, lin);
    linHistOpt_ = static_cast<TLinHistOpt>(lin);
    // The stored maximum of a manual area scale is the square-root radius
    // scale of the last drawing; the user's maximum is its square.
    if (!YAutoScale() && circHistOpt_ == choArea)
        SetYMax(YMax() * YMax());
    // userMaxY_ keeps the maximum in frequency units. DrawChart takes its square root for a manual
    // area scale.
    userMaxY_ = YMax();
}
