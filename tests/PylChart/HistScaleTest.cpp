#include <gtest/gtest.h>

#include <cmath>

#include "PylChart/HistTestSupport.h"

// The scaling rules of the histogram charts: class widths that divide the
// circle, the frequency scale with its ring labels, the size of the circle
// and of raw-data symbols, and the values the statistics setters refuse.

namespace {

TEST(HistScale, ClassWidthDividesTheCircle)
{
    // 360 / x worked by hand: whole numbers keep x, others take
    // 360 / trunc(360 / x).
    struct Case {
        double requested, expected;
    };
    const Case cases[] = {
        {20, 20},
        {10, 10},
        {7, 360.0 / 51},                         // 51.43 classes -> 51
        {360.0 / 7, 360.0 / 7},                  // day of week
        {51.42857142857143, 51.42857142857143},  // the same width as written out
        {0.01, 0.01},                            // 36000 classes
        {1, 1},
        {11, 360.0 / 32},  // 32.7 -> 32
        {200, 360},        // 1.8 -> 1 class
        {360, 360},
        {500, 360},  // more than the circle: one class
    };
    for (const Case& k : cases) {
        TTestHistChart c;
        c.SetClassWidth(k.requested);
        EXPECT_DOUBLE_EQ(c.ClassWidth(), k.expected) << k.requested;
    }
    // A width that is not positive leaves the width as it was.
    TTestHistChart c;
    c.SetClassWidth(15);
    for (double bad : {0.0, -5.0, std::nan("")}) {
        c.SetClassWidth(bad);
        EXPECT_EQ(c.ClassWidth(), 15) << bad;
    }
}

TEST(HistScale, RawDataCountInOneDegreeClasses)
{
    TTestHistChart c;
    c.SetClassWidth(15);
    for (THistType t : {htRaw, htStackRaw}) {
        c.SetHistType(t);
        EXPECT_EQ(c.ClassWidth(), 1);
    }
    c.SetHistType(htRose);
    EXPECT_EQ(c.ClassWidth(), 15);
}

TEST(HistScale, FrequencyScale)
{
    // Automatic scales follow NiceScale(3, 6, top, min(bottom, 0)); manual
    // ones keep the top and step by (YMax - YMin) / (YLabelCount - 1); a
    // negative bottom of a manual scale is rounded down to whole 1, 5 or 50.
    // Area labels show the squares of the radius scale.
    struct Case {
        const char* name;
        bool manual;
        double top, bottom;
        int labelCount;  // preset, for manual scales
        bool area;
        double yMin, yMax;
        QStringList labels;
    };
    const Case cases[] = {
        {"10", false, 10, 0, 0, false, 0, 10, {"0", "2.5", "5", "7.5", "10"}},
        {"7 from 2", false, 7, 2, 0, false, 0, 8, {"0", "2", "4", "6", "8"}},
        // range 0.3: step 0.1 gives trunc(2.99..) = 2 intervals, so 0.05
        {"0.3",
         false,
         0.3,
         0,
         0,
         false,
         0,
         0.3,
         {"0", "0.05", "0.1", "0.15", "0.2", "0.25", "0.3"}},
        {"negative", false, 12, -3, 0, false, -5, 15, {"-5", "0", "5", "10", "15"}},
        {"area 4", false, 4, 0, 0, true, 0, 4, {"0", "1", "4", "9", "16"}},
        {"manual 100", true, 100, 0, 5, false, 0, 100, {"0", "25", "50", "75", "100"}},
        {"manual area", true, 10, 0, 3, true, 0, 10, {"0", "25", "100"}},
        {"manual 1 ring", true, 8, 0, 0, false, 0, 8, {"0", "8"}},
        {"manual -3", true, 10, -3, 3, false, -3, 10, {"-3", "3.5", "10"}},
        {"manual -0.5", true, 10, -0.5, 3, false, -1, 10, {"-1", "4.5", "10"}},
        {"manual -17", true, 10, -17, 3, false, -20, 10, {"-20", "-5", "10"}},
        {"manual -150", true, 50, -150, 3, false, -150, 50, {"-150", "-50", "50"}},
    };
    for (const Case& k : cases) {
        TTestHistChart c;
        c.SetCircHistOpt(k.area ? choArea : choRadius);
        c.SetYLabelCount(k.labelCount);
        c.ScaleFrequencies(k.manual, k.top, k.bottom);
        EXPECT_NEAR(c.YMin(), k.yMin, 1e-12) << k.name;
        EXPECT_NEAR(c.YMax(), k.yMax, 1e-12) << k.name;
        EXPECT_EQ(c.YLabelCount(), k.labels.size()) << k.name;
        EXPECT_EQ(c.YLabels(), k.labels) << k.name;
    }
}

TEST(HistScale, CircleAndSymbolSizes)
{
    // R = min(trunc(0.8 BaseX), trunc(0.8 BaseY) - TitleBottom), at least 1;
    // M = round(R pi / 360) * RawSymbSize, at least 1; raw data fit
    // round(R / 2.5) div M dots, and each dot stands for
    // trunc(top / capacity + 0.999) observations when they do not all fit.
    struct Case {
        int width, height, symbolSize;
        double count;  // observations in the fullest degree
        int R, M, perDot;
    };
    const Case cases[] = {
        {400, 400, 2, 1, 160, 2, 1},   // M = round(1.40) * 2
        {600, 300, 2, 1, 120, 2, 1},   // the height decides
        {300, 600, 2, 1, 120, 2, 1},   // the width decides
        {500, 500, 2, 20, 200, 4, 1},  // 20 dots fit (80 div 4)
        {500, 500, 2, 21, 200, 4, 2},  // one more: two per dot
        {500, 500, 2, 100, 200, 4, 5}, {500, 500, 3, 1, 200, 6, 1},
        {400, 400, 0, 1, 160, 1, 1},  // symbols never vanish
        {2, 2, 2, 1, 1, 1, 1},        // a tiny control still has a circle
    };
    for (const Case& k : cases) {
        TTestHistChart c;
        c.SetHistType(htRaw);
        c.SetRawSymbSize(k.symbolSize);
        TPyl2dDynArrayDouble f(1, std::vector<double>(360, 0));
        f[0][0] = k.count;
        c.SetFrequencies(f);
        c.RenderImage(k.width, k.height);
        EXPECT_EQ(c.OuterRadius(), k.R) << k.width << "x" << k.height;
        EXPECT_EQ(c.SymbolSize(), k.M) << k.width << "x" << k.height;
        EXPECT_EQ(c.ObservationsPerDot(), k.perDot) << k.width << "x" << k.height << " " << k.count;
        EXPECT_EQ(c.BaseX(), k.width / 2);
        EXPECT_EQ(c.BaseY(), k.height / 2);
    }
}

TEST(HistScale, TitleMovesTheCircleDown)
{
    TTestHistChart c;
    c.SetFrequencies({std::vector<double>(36, 1)});
    c.SetTitle("Bearings");
    c.SetShowMainTitle(true);
    c.RenderImage(400, 400);
    const int tb = c.TitleBottom();
    ASSERT_GT(tb, 0);
    EXPECT_EQ(c.BaseY(), (400 + tb) / 2);
    EXPECT_EQ(c.OuterRadius(), std::min(160, static_cast<int>(0.8 * c.BaseY()) - tb));
}

TEST(HistScale, StatisticsOutsideTheirRangeAreRefused)
{
    struct Case {
        double value;
        bool mean;  // else a vector length
        const char* message;
    };
    const Case cases[] = {
        {360.5, true, "Illegal value for a mean vector (360.5)"},
        {-1, true, "Illegal value for a mean vector (-1)"},
        {1.25, false, "Illegal value for a vector length (1.25)"},
        {-0.5, false, "Illegal value for a vector length (-0.5)"},
        {-999, false, "Illegal value for a vector length (-999)"},
    };
    for (const Case& k : cases) {
        TTestHistChart c;
        try {
            if (k.mean)
                c.SetMeanAngle(k.value);
            else
                c.SetVectorLength(k.value);
            ADD_FAILURE() << k.message;
        } catch (const EPylHistValue& e) {
            EXPECT_STREQ(e.what(), k.message);
        }
    }
    // The ends of the ranges and the "no mean" marker are taken.
    TTestHistChart c;
    for (double m : {0.0, 360.0, -999.0}) {
        c.SetMeanAngle(m);
        EXPECT_EQ(c.MeanAngle(), m);
    }
    for (double r : {0.0, 1.0}) {
        c.SetVectorLength(r);
        EXPECT_EQ(c.VectorLength(), r);
    }
}

TEST(HistScale, DefaultsOfAHistogram)
{
    TTestHistChart c;
    EXPECT_EQ(c.XMax(), 360);
    EXPECT_EQ(c.StatsLinesColor(), PylColors::Black);
    EXPECT_EQ(c.ClassWidth(), 10);
    EXPECT_EQ(c.HistType(), htRose);
    EXPECT_EQ(c.RawSymbSize(), 2);
    EXPECT_EQ(c.CircHistOpt(), choRadius);
    EXPECT_EQ(c.LinHistOpt(), lhoNorm);
    EXPECT_EQ(c.PlotColor(), PylColors::Blue);
    EXPECT_TRUE(c.SubStats().IsEmpty());
}

}  // namespace
