#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>

#include "PylChart/ChartTestSupport.h"
#include "PylChart/HistTestSupport.h"

// Geometry of rendered histograms against positions worked by hand from the
// polar convention: (BaseX + d sin a, BaseY - d cos a), zero up, clockwise.
//
// A 400 x 400 chart without title has its centre at (200, 200) and outer
// radius R = min(trunc(0.8 * 200), trunc(0.8 * 200) - 0) = 160; the label
// distance is T = trunc(1.2 * trunc(0.1 * 160)) = 19, so mean lines end at
// L = R + T div 3 = 166. Distances found along a ray are accurate to the
// smoothing of edges: tolerance 1.5 pixels unless stated.

namespace {

const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor yellow(255, 255, 0);
const QColor green(0, 128, 0);
const QColor white(255, 255, 255);
constexpr double cx = 200, cy = 200;

// A one-series table of 36 ten-degree classes with the given counts.
TPyl2dDynArrayDouble classes36(std::initializer_list<std::pair<int, double>> counts)
{
    TPyl2dDynArrayDouble f(1, std::vector<double>(36, 0));
    for (auto [k, n] : counts)
        f[0][k] = n;
    return f;
}

// Counts 10 in class 0 and 5 in class 9: the automatic scale runs 0..10.
void roseOf(TTestHistChart& c, THistType type)
{
    c.SetHistType(type);
    c.SetFrequencies(classes36({{0, 10}, {9, 5}}));
}

TEST(HistGeometry, RoseWedgeReachesItsRadiusAndSpansItsClass)
{
    // Class 9 of width 10 holds 5 of a scale of 10: radius 160 / 10 * 5 = 80.
    // The wedge is a triangle, so along its middle ray the edge is the chord
    // at 80 cos 5 = 79.70. It covers 90..100, or 85..95 with centred classes.
    struct Case {
        bool centred;
        double from, to;
    };
    for (const Case& k : {Case{false, 90, 100}, Case{true, 85, 95}}) {
        TTestHistChart c;
        roseOf(c, htRose);
        c.SetCenterBars(k.centred);
        const QImage img = c.RenderImage(400, 400);
        ASSERT_EQ(c.OuterRadius(), 160);
        EXPECT_DOUBLE_EQ(c.YMax(), 10);
        const double mid = (k.from + k.to) / 2;
        EXPECT_NEAR(FarthestAlong(img, cx, cy, mid, blue, 5, 170), 80 * std::cos(5 * M_PI / 180),
                    1.5)
            << k.centred;
        EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, k.from + 1.5, 50), blue));
        EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, k.to - 1.5, 50), blue));
        EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, k.from - 1.5, 50), blue));
        EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, k.to + 1.5, 50), blue));
        // The full class reaches the outer circle: 160 cos 5 = 159.39.
        const double full = k.centred ? 0 : 5;
        EXPECT_NEAR(FarthestAlong(img, cx, cy, full, blue, 5, 170), 160 * std::cos(5 * M_PI / 180),
                    1.5);
    }
}

TEST(HistGeometry, CircularHistogramBarStandsOnTheInnerCircle)
{
    // r0 = 160 / 5 = 32; radial lengths are scaled by g = (160 - 32) / 160 = 0.8,
    // so 5 of 10 gives a bar from 32 to 32 + 0.8 * 80 = 96 on the middle ray
    // 95 of class 9, as wide as the class's arc on the inner circle:
    // 10 / 360 * 2 pi 32 = 5.59 pixels.
    TTestHistChart c;
    roseOf(c, htCirc);
    const QImage img = c.RenderImage(400, 400);
    EXPECT_DOUBLE_EQ(c.InnerRadius(), 32);
    EXPECT_NEAR(FarthestAlong(img, cx, cy, 95, blue, 20, 170), 96, 1.5);
    const std::vector<double> runs = RunsAlong(img, cx, cy, 95, blue, 20, 170);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0], 32, 1.5);
    // Half the width (2.8 px) either side of the middle ray at radius 60:
    // 1.5 px off the ray is inside, 4.5 px is outside.
    const QPointF onRay = PolarPoint(cx, cy, 95, 60);
    const QPointF across = PolarPoint(0, 0, 95 + 90, 1);
    EXPECT_TRUE(PixelIs(img, onRay + 1.5 * across, blue));
    EXPECT_TRUE(PixelIs(img, onRay - 1.5 * across, blue));
    EXPECT_FALSE(PixelIs(img, onRay + 4.5 * across, blue));
    EXPECT_FALSE(PixelIs(img, onRay - 4.5 * across, blue));
}

TEST(HistGeometry, StackedRoseDrawsTheCumulativeWedgeFirst)
{
    // Three subgroups with 2, 3 and 5 in class 0 stack to 10: radii 32, 80 and
    // 160 from the first subgroup outward, the first drawn last on top.
    TTestHistChart c;
    c.SetData({1, 2, 3}, {}, {}, {0, 1, 2}, nullptr, 0, 0);
    c.SetHistType(htStackRose);
    c.SetFrequencies(
        {std::vector<double>(36, 0), std::vector<double>(36, 0), std::vector<double>(36, 0)});
    TPyl2dDynArrayDouble f = c.Frequencies();
    f[0][0] = 2;
    f[1][0] = 3;
    f[2][0] = 5;
    c.SetFrequencies(f);
    const QImage img = c.RenderImage(400, 400);
    EXPECT_EQ(c.SeriesTotal(), 3);
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 5, 20), blue));
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 5, 60), red));
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 5, 120), yellow));
    EXPECT_NEAR(FarthestAlong(img, cx, cy, 5, blue, 5, 170), 32 * std::cos(5 * M_PI / 180), 1.5);
    EXPECT_NEAR(FarthestAlong(img, cx, cy, 5, red, 5, 170), 80 * std::cos(5 * M_PI / 180), 1.5);
}

TEST(HistGeometry, AreaOptionDrawsSquareRootRadiiAndLabelsFrequencies)
{
    // Counts 4 and 16 are stored as their square roots 2 and 4; the scale
    // 0..4 in steps of 1 is labelled with the squares 0, 1, 4, 9, 16, and the
    // wedges reach 80 and 160: radii 1 : 2.
    TTestHistChart c;
    c.SetCircHistOpt(choArea);
    c.SetFrequencies(classes36({{0, 2}, {18, 4}}));
    c.SetDrawGrid(true);
    const QImage img = c.RenderImage(400, 400);
    EXPECT_EQ(c.YLabels(), QStringList({"0", "1", "4", "9", "16"}));
    const double small = FarthestAlong(img, cx, cy, 5, blue, 5, 170);
    const double large = FarthestAlong(img, cx, cy, 185, blue, 5, 170);
    EXPECT_NEAR(small, 80 * std::cos(5 * M_PI / 180), 1.5);
    EXPECT_NEAR(large / small, 2, 0.05);
}

// Statistics overlays drawn in green over a rose with one class at 300 degrees.
struct StatsCase {
    const char* name;
    bool axial;
    quint8 mode;
    double mean, r, ci95, ci99;
    bool warning;
};

TTestHistChart* statsChart(const StatsCase& k)
{
    auto* c = new TTestHistChart;
    c->SetFrequencies(classes36({{30, 4}}));
    c->SetStatsLinesColor(PylColors::Green);
    c->SetAxial(k.axial);
    c->SetStatsMode(k.mode);
    c->SetMeanAngle(k.mean);
    c->SetVectorLength(k.r);
    c->SetCI95(k.ci95);
    c->SetCI99(k.ci99);
    c->SetCIWarning(k.warning);
    return c;
}

TEST(HistGeometry, ArrowsAndVectorsReachTheirLength)
{
    // Class arrows: 5 of 10 is 80 long, in the middle of class 9 (95 degrees).
    // Vectors of two variables (row 0 angles, row 1 lengths 2 and 4 on the
    // scale 0..4): 80 at 30 degrees and 160 at 200. Vector bars stand on the
    // inner circle (32) and are scaled into the ring: 32 + 0.8 * 80 = 96.
    struct Case {
        const char* name;
        THistType type;
        double angle, from, reach;
    };
    const Case cases[] = {
        {"class arrow", htArrow, 95, 3, 80},
        {"vector arrow", htVectArrow, 30, 3, 80},
        {"long vector arrow", htVectArrow, 200, 3, 160},
        {"vector bar", htVectBar, 30, 20, 96},
    };
    for (const Case& k : cases) {
        TTestHistChart c;
        c.SetHistType(k.type);
        if (IsVectorHist(k.type))
            c.SetFrequencies({{30, 200}, {2, 4}});
        else
            c.SetFrequencies(classes36({{0, 10}, {9, 5}}));
        const QImage img = c.RenderImage(400, 400);
        EXPECT_NEAR(FarthestAlong(img, cx, cy, k.angle, blue, k.from, 170), k.reach, 1.5) << k.name;
        if (k.type == htVectBar) {
            EXPECT_NEAR(RunsAlong(img, cx, cy, k.angle, blue, 20, 170).at(0), 32, 1.5);
        }
    }
}

TEST(HistGeometry, SteppedHistogramWidensEachSeries)
{
    // Two series of 5 in class 9 stack to the scale's 10: the first from 32 to
    // 96, the second from 96 to 160. Series i is (i + 1) / 2 * 1.5 S wide,
    // S = 5.59: 4.19 and 8.38 pixels, so 3 pixels off the middle ray only the
    // second shows.
    TTestHistChart c;
    c.SetData({1, 2}, {}, {}, {0, 1}, nullptr, 0, 0);
    c.SetHistType(htStepCirc);
    c.SetFrequencies({classes36({{9, 5}})[0], classes36({{9, 5}})[0]});
    const QImage img = c.RenderImage(400, 400);
    EXPECT_NEAR(FarthestAlong(img, cx, cy, 95, blue, 20, 170), 96, 1.5);
    EXPECT_NEAR(FarthestAlong(img, cx, cy, 95, red, 20, 170), 160, 1.5);
    const QPointF across = PolarPoint(0, 0, 95 + 90, 3);
    EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, 95, 60) + across, blue));
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 95, 130) + across, red));
}

TEST(HistGeometry, PatternedWedgesLieOnTheGridColour)
{
    // Monochrome mode fills series with black patterns; a pattern's gaps show
    // the grid background laid under it. With the system's hatching the clear
    // pattern becomes a solid fill of the grid colour.
    struct Case {
        const char* name;
        qint32 pattern;
        bool apiHatching;
        bool black, grid;  // which colours appear inside the wedge
    };
    const Case cases[] = {
        {"solid", 0, false, true, false},
        {"clear", 1, false, false, true},
        {"diagonal", 4, false, true, true},
        {"system clear", 1, true, false, true},
    };
    const QColor silver(192, 192, 192);
    for (const Case& k : cases) {
        TTestHistChart c;
        c.SetFrequencies(classes36({{0, 10}}));
        c.SetGridBackgroundColor(PylColors::Silver);
        c.SetPatternedBars(true);
        c.SetUseAPIHatching(k.apiHatching);
        c.SetPlotPattern(k.pattern);
        const QImage img = c.RenderImage(400, 400);
        int black = 0, grid = 0, other = 0;
        for (double d = 60; d < 120; d += 1) {
            for (double a = 3; a <= 7; a += 0.5) {
                const QPointF p = PolarPoint(cx, cy, a, d);
                const QRgb px = img.pixel(p.toPoint());
                if (NearColor(px, Qt::black, 60))
                    ++black;
                else if (NearColor(px, silver, 30))
                    ++grid;
                else
                    ++other;
            }
        }
        EXPECT_EQ(black > 0, k.black) << k.name;
        EXPECT_EQ(grid > 0, k.grid) << k.name;
        EXPECT_LT(other, (black + grid) / 10 + 1) << k.name;
    }
}

TEST(HistGeometry, MeanLineAndMeanVectorPointAtTheMean)
{
    // A mean line runs from the centre to L = 166; a mean vector of r = 0.5
    // is an arrow whose tip is at 0.5 R = 80. Axial means appear at both ends.
    struct Expect {
        StatsCase k;
        double reach;
    };
    const Expect cases[] = {
        {{"line", false, 1, 60, 0.5, 10, 15, false}, 166},
        {{"axial line", true, 1, 60, 0.5, 10, 15, false}, 166},
        {{"vector", false, 4, 60, 0.5, 10, 15, false}, 80},
        {{"axial vector", true, 4, 60, 0.5, 10, 15, false}, 80},
    };
    for (const Expect& e : cases) {
        std::unique_ptr<TTestHistChart> c(statsChart(e.k));
        const QImage img = c->RenderImage(400, 400);
        EXPECT_NEAR(FarthestAlong(img, cx, cy, 60, green, 3, 180), e.reach, 1.5) << e.k.name;
        EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 60, e.reach / 2), green)) << e.k.name;
        const double opposite = FarthestAlong(img, cx, cy, 240, green, 3, 180);
        if (e.k.axial) {
            EXPECT_NEAR(opposite, e.reach, 1.5) << e.k.name;
        } else {
            EXPECT_LT(opposite, 0) << e.k.name;
        }
    }
}

TEST(HistGeometry, MonochromeMeanLineInvertsWhatLiesBelow)
{
    // In monochrome mode (and when the line has the colour of the first
    // series) the statistics are drawn by inverting the pixels: white across a
    // solid black wedge, black on the white grid.
    struct Case {
        const char* name;
        bool patterned;
        QColor fill;
    };
    for (const Case& k : {Case{"patterned", true, Qt::black}, Case{"same colour", false, blue}}) {
        TTestHistChart c;
        c.SetFrequencies(classes36({{0, 10}}));
        c.SetPatternedBars(k.patterned);
        c.SetPlotPattern(0);
        c.SetStatsLinesColor(PylColors::Blue);
        c.SetStatsMode(1);
        c.SetMeanAngle(5);
        const QImage img = c.RenderImage(400, 400);
        const QColor inverted(255 - k.fill.red(), 255 - k.fill.green(), 255 - k.fill.blue());
        EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 5, 80), inverted, 60)) << k.name;
        EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 3, 80), k.fill)) << k.name;
        // Beyond the wedge, on the white ring between circle and label distance.
        EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 5, 164), Qt::black, 60)) << k.name;
    }
}

TEST(HistGeometry, VectorOutputDrawsAVisibleMeanLineWhereRasterImagesInvert)
{
    // Written as SVG (by rendering onto the generator, and by the export of the chart shown on
    // screen) and drawn back: over the wedge the line's core is white (the contrast of blue
    // and of black), on the white ring beyond it the outline shows in the line's colour. The
    // screen's picture keeps inverting.
    QTemporaryDir dir;
    for (const bool patterned : {true, false}) {
        for (const bool exported : {false, true}) {
            SCOPED_TRACE(std::string(patterned ? "patterned" : "same colour") +
                         (exported ? ", exported" : ", rendered"));
            TTestHistChart c;
            c.SetFrequencies(classes36({{0, 10}}));
            c.SetPatternedBars(patterned);
            c.SetPlotPattern(0);
            c.SetStatsLinesColor(PylColors::Blue);
            c.SetStatsMode(1);
            c.SetMeanAngle(5);
            QByteArray svg;
            if (exported) {
                c.Resize(400, 400);
                c.SetDrawingEnabled(true);
                const QString file = dir.filePath(QStringLiteral("mean.svg"));
                c.ExportToFile(file, PylExportSvg);
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                svg = f.readAll();
            } else {
                QBuffer buffer(&svg);
                buffer.open(QIODevice::WriteOnly);
                QSvgGenerator generator;
                generator.setOutputDevice(&buffer);
                generator.setSize(QSize(400, 400));
                generator.setViewBox(QRect(0, 0, 400, 400));
                generator.setResolution(96);
                QPainter p(&generator);
                c.Render(p, 0, 96, 400, 400, 0);
            }
            QImage img(400, 400, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                QPainter p(&img);
                QSvgRenderer(svg).render(&p);
            }
            const QColor fill = patterned ? QColor(Qt::black) : blue;
            EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 3, 80), fill)) << "the wedge";
            EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 5, 80), white, 60)) << "the core";
            bool outline = false;
            for (double a = 4; a <= 6; a += 0.1)
                outline = outline || PixelIs(img, PolarPoint(cx, cy, a, 164), fill, 60);
            EXPECT_TRUE(outline) << "the outline beyond the wedge";
            if (exported) {
                const QColor inverted(255 - fill.red(), 255 - fill.green(), 255 - fill.blue());
                EXPECT_TRUE(PixelIs(c.ToImage(), PolarPoint(cx, cy, 5, 80), inverted, 60))
                    << "the screen's picture";
            }
        }
    }
}

TEST(HistGeometry, NoMeanDrawsNothing)
{
    std::unique_ptr<TTestHistChart> c(statsChart({"none", false, 2, -999, 0, 10, 15, false}));
    const QImage img = c->RenderImage(400, 400);
    EXPECT_FALSE(InkBox(img, img.rect(), green).isValid());
}

// The angles, in quarter degrees, where the colour shows on the circle of
// the radius; min and max of them.
std::pair<double, double> angularSpan(const QImage& img, double radius, QColor color)
{
    double lo = 999, hi = -999;
    for (double a = -90; a < 270; a += 0.25) {
        if (PixelIs(img, PolarPoint(cx, cy, a, radius), color)) {
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    }
    return {lo, hi};
}

TEST(HistGeometry, ConfidenceArcSpansTheInterval)
{
    // The arc lies at T div 3 + R = 166 from mean - h to mean + h (h = CI95 in
    // mode 2, CI99 in mode 3), red when the interval is unreliable. Tolerance
    // 0.75 degree (2 pixels at 166 is 0.7 degree).
    struct Expect {
        StatsCase k;
        double from, to;
        QColor color;
    };
    const Expect cases[] = {
        {{"95%", false, 2, 60, 0.5, 20, 30, false}, 40, 80, green},
        {{"99%", false, 3, 60, 0.5, 20, 30, false}, 30, 90, green},
        {{"unreliable", false, 2, 60, 0.5, 20, 30, true}, 40, 80, red},
    };
    for (const Expect& e : cases) {
        std::unique_ptr<TTestHistChart> c(statsChart(e.k));
        const QImage img = c->RenderImage(400, 400);
        const auto [lo, hi] = angularSpan(img, 166, e.color);
        EXPECT_NEAR(lo, e.from, 0.75) << e.k.name;
        EXPECT_NEAR(hi, e.to, 0.75) << e.k.name;
        // The end ticks reach out to 3 (T div 6) + R = 169.
        // (end points of the tick are rounded, so the ink is looked for within a pixel)
        const QPointF tick = PolarPoint(cx, cy, e.from, 168);
        EXPECT_TRUE(
            InkBox(img, QRect(int(tick.x()) - 1, int(tick.y()) - 1, 3, 3), e.color).isValid())
            << e.k.name;
    }
}

TEST(HistGeometry, ConfidenceArcsLeftOut)
{
    // Not available (negative) or 180 degrees and more: no arc.
    const StatsCase cases[] = {
        {"95% missing", false, 2, 60, 0.5, -999, 30, false},
        {"99% missing", false, 3, 60, 0.5, 20, -1, false},
        {"too wide", false, 3, 60, 0.5, 20, 180, false},
    };
    for (const StatsCase& k : cases) {
        std::unique_ptr<TTestHistChart> c(statsChart(k));
        const QImage img = c->RenderImage(400, 400);
        // Only the mean line itself may touch the circle of the arc.
        for (double a = -90; a < 270; a += 0.25)
            if (std::fabs(a - 60) > 3) {
                EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, a, 166), green)) << k.name << a;
            }
    }
}

TEST(HistGeometry, AxialArcsAtBothEnds)
{
    std::unique_ptr<TTestHistChart> c(statsChart({"axial", true, 2, 60, 0.5, 20, 30, false}));
    const QImage img = c->RenderImage(400, 400);
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 45, 166), green));
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 225, 166), green));
    EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, 135, 166), green));
}

TEST(HistGeometry, SubgroupArcsAlternateBetweenTwoRadii)
{
    // Subgroup 1 (j = 0) at 166, subgroup 2 (j = 1) three pixels further in, at 163.
    TTestHistChart c;
    c.SetFrequencies(classes36({{30, 4}}));
    c.SetStatsLinesColor(PylColors::Green);
    c.SetStatsMode(2);
    c.SetMeanAngle(100);
    c.SetCI95(20);
    c.SetCI99(30);
    c.SetSubgroupMeans(true);
    c.SubStats().Add(TSubStats("A", 0.5, 30, 20, 60));
    c.SubStats().Add(TSubStats("B", 0.5, 30, 20, 200));
    c.SubStats().Add(TSubStats("C", 0.5, 30, 20, -999));  // no mean: skipped
    const QImage img = c.RenderImage(400, 400);
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 70, 166), green));
    EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, 70, 163), green));
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 210, 163), green));
    EXPECT_FALSE(PixelIs(img, PolarPoint(cx, cy, 210, 166), green));
    // Mean lines of the subgroups, not of the whole sample.
    EXPECT_NEAR(FarthestAlong(img, cx, cy, 200, green, 3, 162), 162, 1.5);
    EXPECT_LT(FarthestAlong(img, cx, cy, 100, green, 3, 160), 0);
}

// Raw data on a 500 x 500 chart: R = 200, M = round(200 pi / 360) * 2 = 4.
// The first dot of a class sits at R - M = 196, each next 2M = 8 further in.
TEST(HistGeometry, RawDataDotsStackInward)
{
    struct Case {
        const char* name;
        bool axial;
    };
    for (const Case& k : {Case{"triangles", false}, Case{"round", true}}) {
        TTestHistChart c;
        c.SetHistType(htRaw);
        c.SetAxial(k.axial);
        TPyl2dDynArrayDouble f(1, std::vector<double>(360, 0));
        f[0][45] = 3;
        c.SetFrequencies(f);
        const QImage img = c.RenderImage(500, 500);
        ASSERT_EQ(c.SymbolSize(), 4);
        ASSERT_EQ(c.ObservationsPerDot(), 1);
        const double cx5 = 250, cy5 = 250;
        for (double ring : {196, 188, 180})
            EXPECT_TRUE(PixelIs(img, PolarPoint(cx5, cy5, 45, ring), blue)) << k.name << ring;
        EXPECT_FALSE(PixelIs(img, PolarPoint(cx5, cy5, 45, 172), blue)) << k.name;
        // Across the ray at a dot's position a circle of radius M is 4 px wide
        // on each side; a triangle whose apex is M outward only 0.36 M.
        const QPointF side = PolarPoint(cx5, cy5, 45, 188) + PolarPoint(0, 0, 135, 2.5);
        EXPECT_EQ(PixelIs(img, side, blue), k.axial) << k.name;
        // Triangles point outward: just inside the apex (at 188 + M) there is
        // ink, and the widest part lies inward.
        if (!k.axial) {
            EXPECT_TRUE(PixelIs(img, PolarPoint(cx5, cy5, 45, 191), blue));
            const QPointF base = PolarPoint(cx5, cy5, 45, 185) + PolarPoint(0, 0, 135, 1.5);
            EXPECT_TRUE(PixelIs(img, base, blue));
        }
    }
}

TEST(HistGeometry, CrowdedRawDataShowOneDotPerSeveralObservations)
{
    // Between circle and centre fit round(200 / 2.5) div 4 = 20 dots; 100
    // observations in one degree give trunc(100 / 20 + 0.999) = 5 per dot,
    // so 20 dots (rings 196 .. 44) and the key "5 observations".
    TTestHistChart c;
    c.SetHistType(htRaw);
    TPyl2dDynArrayDouble f(1, std::vector<double>(360, 0));
    f[0][10] = 100;
    c.SetFrequencies(f);
    const QImage img = c.RenderImage(500, 500);
    EXPECT_EQ(c.ObservationsPerDot(), 5);
    for (int j = 0; j < 20; ++j)
        EXPECT_TRUE(PixelIs(img, PolarPoint(250, 250, 10, 196 - 8 * j), blue)) << j;
    EXPECT_FALSE(PixelIs(img, PolarPoint(250, 250, 10, 196 - 8 * 20), blue));
    // The key: one symbol at (8M, BaseY + R) = (32, 450).
    EXPECT_TRUE(InkBox(img, QRect(26, 440, 14, 16), blue).isValid());

    QTemporaryDir dir;
    const QString svg = dir.filePath("raw.svg");
    c.ExportToFile(svg, PylExportSvg);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("5 observations"));
}

TEST(HistGeometry, StackedRawDataContinueWhereTheLastSeriesStopped)
{
    TTestHistChart c;
    c.SetData({1, 2, 3}, {}, {}, {0, 0, 1}, nullptr, 0, 0);
    c.SetHistType(htStackRaw);
    TPyl2dDynArrayDouble f(2, std::vector<double>(360, 0));
    f[0][90] = 2;
    f[1][90] = 1;
    c.SetFrequencies(f);
    const QImage img = c.RenderImage(500, 500);
    EXPECT_TRUE(PixelIs(img, PolarPoint(250, 250, 90, 196), blue));
    EXPECT_TRUE(PixelIs(img, PolarPoint(250, 250, 90, 188), blue));
    EXPECT_TRUE(PixelIs(img, PolarPoint(250, 250, 90, 180), red));
}

TEST(HistGeometry, AxialCircularHistogramIsSymmetricUnderAHalfTurn)
{
    // Axial observations count in both opposite classes, so the drawing
    // inside the circle, mean lines and arcs included, maps onto itself when
    // turned by 180 degrees about the centre.
    TTestHistChart c;
    c.SetHistType(htCirc);
    c.SetAxial(true);
    TPyl2dDynArrayDouble f(1, std::vector<double>(36, 0));
    for (auto [k, n] : {std::pair{2, 3.0}, {5, 7.0}, {6, 4.0}, {13, 1.0}})
        f[0][k] = f[0][k + 18] = n;
    c.SetFrequencies(f);
    c.SetStatsMode(2);
    c.SetMeanAngle(55);
    c.SetCI95(12);
    c.SetCI99(16);
    const QImage img = c.RenderImage(400, 400);
    int compared = 0, differing = 0;
    for (int y = 200 - 175; y <= 200 + 175; ++y) {
        for (int x = 200 - 175; x <= 200 + 175; ++x) {
            if (std::hypot(x - 200, y - 200) > 172)
                continue;
            ++compared;
            if (!NearColor(img.pixel(x, y), QColor(img.pixel(400 - x, 400 - y)), 60))
                ++differing;
        }
    }
    // Rounding of the two halves may differ on single edge pixels.
    EXPECT_LT(differing, compared / 500) << differing << " of " << compared;
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 55, 100), QColor(0, 0, 0)));
    EXPECT_TRUE(PixelIs(img, PolarPoint(cx, cy, 235, 100), QColor(0, 0, 0)));
}

TEST(HistGeometry, LinearHistogramBarsAndMeanLine)
{
    // Bars stand on the X axis with height PlotHeight / YMax * f and span
    // k S .. (k + 1) S from BaseX, S = 10 / 360 PlotWidth; the mean line
    // stands at BaseX + trunc(mean / 360 PlotWidth).
    TTestHistChart c;
    c.SetHistType(htLin);
    c.SetFrequencies(classes36({{0, 10}, {18, 5}}));
    c.SetStatsLinesColor(PylColors::Green);
    c.SetStatsMode(1);
    c.SetMeanAngle(270);
    const QImage img = c.RenderImage(600, 400);
    EXPECT_EQ(c.XAxisTitle(), "Classes");
    EXPECT_EQ(c.YAxisTitle(), "Frequency");
    const double S = 10.0 / 360 * c.PlotWidth();
    const int left = static_cast<int>(std::trunc(18 * S + c.BaseX()));
    const int top = static_cast<int>(std::trunc(c.BaseY() - c.PlotHeight() / 10.0 * 5));
    const QRect bar = InkBox(img, QRect(left - 3, c.PlotTop(), int(S) + 6, c.PlotHeight()), blue);
    ASSERT_TRUE(bar.isValid());
    EXPECT_NEAR(bar.top(), top, 1);
    EXPECT_NEAR(bar.left(), left, 1);
    EXPECT_NEAR(bar.bottom(), c.BaseY() - 1, 1);
    const int meanX = c.BaseX() + static_cast<int>(std::trunc(270.0 / 360 * c.PlotWidth()));
    const QRect line = InkBox(img, QRect(meanX - 3, c.PlotTop(), 7, c.PlotHeight()), green);
    ASSERT_TRUE(line.isValid());
    EXPECT_NEAR(line.center().x(), meanX, 1);
    EXPECT_NEAR(line.top(), c.PlotTop(), 1);
}

TEST(HistGeometry, LabelsRoundTheCircle)
{
    // Without labels the frame writes 0 and the quarters of XMax; four labels
    // stand at the compass points, more labels in the middle of equal sectors.
    struct Case {
        double xMax;
        QStringList labels;
        QStringList expected;
    };
    const Case cases[] = {
        {360, {}, {"0", "90", "180", "270"}},
        {24, {}, {"0", "6", "12", "18"}},
        {7,
         {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
         {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
    };
    for (const Case& k : cases) {
        TTestHistChart c;
        c.SetFrequencies(classes36({{0, 1}}));
        c.SetXMax(k.xMax);
        c.SetXLabels(k.labels);
        const QImage img = c.RenderImage(400, 400);
        EXPECT_EQ(c.XLabels(), k.expected);
        const int outer = 160 + 19;
        if (k.expected.size() == 4) {
            // Ink above, right of, below and left of the circle on the axes.
            EXPECT_TRUE(DarkBox(img, QRect(185, 0, 30, 200 - outer)).isValid());
            EXPECT_TRUE(DarkBox(img, QRect(200 + outer, 190, 400 - 200 - outer, 20)).isValid());
            EXPECT_TRUE(DarkBox(img, QRect(185, 200 + outer, 30, 400 - 200 - outer)).isValid());
            EXPECT_TRUE(DarkBox(img, QRect(0, 190, 200 - outer, 20)).isValid());
        } else {
            // The first day stands in the middle of the first seventh (25.7 degrees),
            // left-aligned with its top at P(25.7, R + T).
            const QPointF at = PolarPoint(cx, cy, 180.0 / 7, outer);
            EXPECT_TRUE(DarkBox(img, QRect(int(at.x()), int(at.y()), 30, 16)).isValid());
            // Nothing is written straight above the circle.
            EXPECT_FALSE(DarkBox(img, QRect(190, 0, 20, 200 - outer - 2)).isValid());
        }
    }
}

TEST(HistGeometry, LegendOfExcludedZeros)
{
    // A two-variable stacked histogram with 12.5% zeros left out writes
    // "Zero values - 12.50%" and marks the first segment with ">".
    struct Case {
        bool exclude;
        QString first;
    };
    for (const Case& k : {Case{true, ">0 - 2"}, Case{false, "0 - 2"}}) {
        TTestHistChart c;
        c.SetData({10, 20, 30}, {}, {}, {0, 1, 1}, nullptr, 0, 0);
        c.SetSeriesNames({k.exclude ? "0 - 2" : ">0 - 2", ">2 - 4"});
        c.SetHistType(htStackRose);
        c.SetFrequencies({classes36({{1, 1}})[0], classes36({{2, 1}, {3, 1}})[0]});
        c.SetExcludeZeros(k.exclude);
        c.SetZeroPercent(12.5);
        c.SetLegendPos(pylLegendTopRight);
        QTemporaryDir dir;
        const QString svg = dir.filePath("legend.svg");
        c.RenderImage(500, 400);
        EXPECT_GT(c.LegendRect().width(), 0);
        EXPECT_EQ(c.SeriesNames().value(0), k.first);
        c.Resize(500, 400);
        c.SetDrawingEnabled(true);
        c.ExportToFile(svg, PylExportSvg);
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_EQ(text.contains("Zero values - 12.50%"), k.exclude);
        EXPECT_TRUE(text.contains(k.first.toUtf8().replace(">", "&gt;")));
    }
}

}  // namespace
