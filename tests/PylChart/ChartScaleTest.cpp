#include <gtest/gtest.h>

#include "PylChart/ChartScale.h"
#include "PylChart/PylGConst.h"

namespace {

// Expected scales worked by hand from the rule: step 10^k with k the integer
// part of log10(range) (less 1 below 1), halved or doubled until the number
// of whole intervals lies within the bounds, ends moved out to whole steps.
TEST(NiceScale, TableOfHandWorkedScales)
{
    struct Case {
        int minN, maxN;
        double a, b;
        double low, step, high;
    };
    const Case cases[] = {
        {3, 8, 0, 360, 0, 100, 400},     // 3 intervals of 100; 300 raised to 400
        {3, 8, 360, 0, 0, 100, 400},     // order of the ends does not matter
        {4, 8, 5, 5, 4, 0.5, 6},         // single value v: scale for v - 1 .. v + 1
        {4, 8, 0, 1, 0, 0.25, 1},        // step 1 halved twice
        {3, 8, -3.7, 12.2, -5, 5, 15},   // step 10 gives 1 interval, halved to 5
        {3, 6, 0, 0.37, 0, 0.1, 0.4},    // range below 1: k = -1
        {3, 6, 0, 95, 0, 20, 100},       // step 10 gives 9 intervals, doubled to 20
        {4, 8, 2, 7, 2, 1, 7},           //
        {3, 8, -250, -20, -250, 50, 0},  // negative data
    };
    for (const Case& c : cases) {
        const TNiceScale s = NiceScale(c.minN, c.maxN, c.a, c.b);
        EXPECT_NEAR(s.low, c.low, 1e-12) << c.a << ".." << c.b;
        EXPECT_NEAR(s.step, c.step, 1e-12) << c.a << ".." << c.b;
        EXPECT_NEAR(s.high, c.high, 1e-12) << c.a << ".." << c.b;
    }
}

TEST(ScaleLabel, PlainWithinRangeExponentOutside)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {12.5, "12.5"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0.001, "0.001"},
        {1.0 / 3, "0.333"},
        {1234.5678, "1234.568"},
        {1000000, "1000000"},
        {0.0004, "4E-4"},
        {1234567, "1.23E6"},
        {1e-10, "1E-10"},
        {-0.00025, "-2.5E-4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleLabel(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(PylGConst, RoundingGoesToTheEvenNeighbour)
{
    const double in[] = {0.5, 1.5, 2.5, -2.5, 2.4, 2.6, -0.6};
    const int out[] = {0, 2, 2, -2, 2, 3, -1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(PylRound(in[i]), out[i]) << in[i];
}

TEST(PylGConst, ColoursInBlueGreenRedOrderAndTheirNames)
{
    EXPECT_EQ(PylToQColor(PylColors::Red), QColor(255, 0, 0));
    EXPECT_EQ(PylToQColor(PylColors::Blue), QColor(0, 0, 255));
    EXPECT_EQ(PylToQColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(QColorToPyl(QColor(0x56, 0x34, 0x12)), 0x123456);
    EXPECT_EQ(PylColorName(PylColors::Blue), "Blue");
    EXPECT_EQ(PylColorName(PylColors::Fuchsia), "Fuchsia");
    EXPECT_EQ(PylColorName(0x123456), "$00123456");
}

TEST(PylGConst, DisplayNamesAndExportKinds)
{
    EXPECT_EQ(PylBoxStyleNames(),
              QStringList({"None", "Single", "Double", "Drop Shadow", "Rounded Single",
                           "Rounded Double", "Rounded Drop Shadow"}));
    EXPECT_EQ(PylLegendPosNames(), QStringList({"None", "Top Right", "Right", "Bottom Right",
                                                "Bottom Left", "Left", "Top Left"}));
    struct Case {
        const char* name;
        int kind;
    };
    const Case cases[] = {{"a.emf", 0},  {"b.WMF", 1}, {"c.bmp", 2}, {"dir.x/d.Png", 3},
                          {"e.jpg", 4},  {"f.gif", 5}, {"g.svg", 6}, {"h.pdf", 7},
                          {"i.txt", -1}, {"noext", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(PylExportKindOfFile(c.name), c.kind) << c.name;
}

}  // namespace
