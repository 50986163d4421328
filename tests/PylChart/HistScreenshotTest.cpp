/*
 * Builds histograms of the bearings in the bundled sample file, renders each at 560 by 560 and
 * checks totals that the drawing must keep. The fixture fixes the locale, installs scripted
 * message and data services, loads and prepares the file and finds the Bearing column. TearDown
 * removes the services. Make then runs the preparation steps in a fixed order: data, chart
 * settings, circle labels, statistics, frequencies. The frequencies are therefore counted last,
 * from the class width and type already set.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include "PylChart/HistTestSupport.h"
#include "analyses/SampleForming.h"
#include "analyses/TSampleSelection.h"
#include "graphs/HistChartPreparation.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"
#include "stats/TAziBasicStats.h"

namespace {

// Histograms of the bundled sample file, made the way the graph window makes
// them. With AZI_SCREENSHOT_DIR set, the pictures are written there as PNG
// files (docs/screenshots of the repository).
class HistSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed English locale, with the regional settings reloaded from it, keeps number
        // formatting in titles and labels independent of the machine running the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        // The services point at fixture members, so TearDown clears them again before those
        // members are destroyed.
        SetMessageServices(&messages);
        SetDataServices(&services);
        data.LoadFromFile(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"));
        data.Prepare();
        // Variables are numbered from 1; without a column named Bearing the index stays 0 and the
        // assertion stops the test.
        for (int i = 1; i <= data.GetVarCount(); ++i)
            if (data.GetVariable(i)->Name() == QLatin1String("Bearing"))
                bearing = i;
        ASSERT_GT(bearing, 0);
    }
    void TearDown() override
    {
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
    }

    // A one-variable histogram of the bearings, statistics drawn in mode `statsMode`.
    void Make(TTestHistChart& chart, THistType type, quint8 statsMode)
    {
        // The last argument false forms one series of all bearings; StackedRoseBySite passes true
        // after ApplySubgrouping to get one row per group.
        ApplyHistogramData(chart, FormHistogramData(data, bearing, QString(), false),
                           data.GetVariable(bearing)->VarType());
        chart.SetHistType(type);
        // Width and requested width are both 15, which divides the circle into 24 classes.
        chart.SetClassWidth(15);
        chart.SetRequestedClassWidth(15);
        chart.SetStatsMode(statsMode);
        chart.SetDrawGrid(true);
        chart.SetShowMainTitle(true);
        chart.SetGridColor(PylColors::Silver);
        chart.SetPlotColor(0xB4783C);  // a muted blue
        chart.SetOutlineShapes(true);
        ApplyCircleLabels(chart, false);
        const auto stats = MakeSample(data, bearing, QString(), std::nullopt);
        SetChartStatistics(chart, *stats);
        // Counting comes after SetHistType and SetClassWidth because the class layout depends on
        // both.
        ComputeFrequencies(chart);
    }

    void Keep(const QImage& image, const QString& name)
    {
        // Unset or empty, nothing is written and the test still passes.
        const QByteArray dir = qgetenv("AZI_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
        }
    }

    TScriptedMessages messages;
    TScriptedDataServices services;
    TAzi2Dat data;
    int bearing = 0;
};

TEST_F(HistSample, RoseDiagramOfTheBearings)
{
    TTestHistChart chart;
    Make(chart, htRose, 2);
    EXPECT_EQ(chart.Title(), "Bearing");
    const QImage image = chart.RenderImage(560, 560);
    Keep(image, QStringLiteral("rose-diagram.png"));
    // Every bearing is counted once.
    double total = 0;
    // at(0) needs at least one frequency row; a sum equal to the number of X values shows no
    // bearing was dropped or counted twice.
    for (double f : chart.Frequencies().at(0))
        total += f;
    EXPECT_EQ(total, chart.XData().size());
}

TEST_F(HistSample, CircularHistogramOfTheBearings)
{
    TTestHistChart chart;
    Make(chart, htCirc, 4);
    const QImage image = chart.RenderImage(560, 560);
    Keep(image, QStringLiteral("circular-histogram.png"));
    // A circular histogram leaves an inner circle, so its radius must be positive.
    EXPECT_GT(chart.InnerRadius(), 0);
}

TEST_F(HistSample, StackedRoseBySite)
{
    TSampleSelection selection;
    selection.Grouping = true;
    // The Site column is the grouping variable; GroupVar stays 0 if it is absent and the assertion
    // fails.
    for (int i = 1; i <= data.GetVarCount(); ++i)
        if (data.GetVariable(i)->Name() == QLatin1String("Site"))
            selection.GroupVar = i;
    ASSERT_GT(selection.GroupVar, 0);
    ApplySubgrouping(data, selection);

    TTestHistChart chart;
    ApplyHistogramData(chart, FormHistogramData(data, bearing, QString(), true),
                       data.GetVariable(bearing)->VarType());
    chart.SetHistType(htStackRose);
    chart.SetClassWidth(15);
    chart.SetStatsMode(1);
    chart.SetSubgroupMeans(true);
    chart.SetDrawGrid(true);
    chart.SetShowMainTitle(true);
    chart.SetShowLegendTitle(true);
    chart.SetLegendPos(pylLegendTopRight);
    chart.SetLegendBoxStyle(pylboxSingle);
    chart.SetGridColor(PylColors::Silver);
    chart.SetSeriesColor(0, 0xB4783C);
    chart.SetSeriesColor(1, 0x4FA5F5);
    chart.SetOutlineShapes(true);
    ApplyCircleLabels(chart, false);
    const auto stats = MakeSample(data, bearing, QString(), std::nullopt);
    SetChartStatistics(chart, *stats);
    ComputeFrequencies(chart);
    const QImage image = chart.RenderImage(560, 560);
    Keep(image, QStringLiteral("stacked-rose.png"));
    // Two series and two sets of subgroup statistics follow from Site splitting the bearings into
    // two groups.
    EXPECT_EQ(chart.SeriesTotal(), 2);
    EXPECT_EQ(chart.SubStats().Count(), 2);
    EXPECT_EQ(chart.LegendTitle(), "Site");
    EXPECT_GT(chart.LegendRect().width(), 0);
    // The two rows add up to every bearing.
    double total = 0;
    for (const auto& row : chart.Frequencies())
        for (double f : row)
            total += f;
    EXPECT_EQ(total, chart.XData().size());
}

}  // namespace
