#include "cli/GraphDefaults.h"

#include <QFont>

#include "PylChart/PylGConst.h"
#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "graphs/HistChartPreparation.h"

namespace GraphDefaults {

namespace {

QFont arial(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// Statistics shown: the mean with its 95% confidence interval.
constexpr quint8 kMeanWith95 = 2;
constexpr int kRawSymbolSize = 3;
constexpr int kPlotSymbolSize = 2;
constexpr int kLegendBoxStyle = 3;
constexpr int kLegendPos = 1;

}  // namespace

void ApplyBase(TPylBaseChart& chart, bool showAxisTitles, bool showLegendTitle)
{
    chart.SetShowMainTitle(true);
    chart.SetShowXTitle(showAxisTitles);
    chart.SetShowYTitle(showAxisTitles);
    chart.SetShowLegendTitle(showLegendTitle);
    chart.SetTitleBoxStyle(static_cast<TPylBoxStyle>(0));
    chart.SetLegendBoxStyle(static_cast<TPylBoxStyle>(kLegendBoxStyle));
    chart.SetLegendPos(kLegendPos);

    chart.SetTitleFont(arial(30));
    chart.SetAxesLabelFont(arial(17));
    chart.SetAxisLargeFont(arial(8));
    chart.SetAxisSmallFont(arial(8));
    chart.SetLegendFont(arial(8));

    chart.SetBackgroundColor(PylColors::White);
    chart.SetGridBackgroundColor(PylColors::White);
    chart.SetTitleBackgroundColor(PylColors::White);
    chart.SetLegendBackgroundColor(PylColors::White);
    chart.SetAxesColor(PylColors::Black);
    chart.SetGridColor(PylColors::Black);
    chart.SetStatsLinesColor(PylColors::Blue);

    chart.SetOutlineShapes(true);
    chart.SetOutlineSymbols(false);
    chart.SetDrawGrid(true);
    chart.SetUseAPIHatching(true);
    chart.SetAxesStyle(0);
    chart.SetGridStyle(0);
    chart.SetAxesWidth(1);
    chart.SetGridWidth(1);
    chart.SetPatternedBars(false);
}

void ApplyHistogram(TAziHistChart& chart, THistType type, double classWidth, bool subgrouped)
{
    chart.SetHistType(type);
    chart.SetStatsMode(kMeanWith95);
    chart.SetCircHistOpt(choRadius);
    chart.SetLinHistOpt(lhoNorm);
    chart.SetClassWidth(classWidth);
    chart.SetRequestedClassWidth(classWidth);
    chart.SetRawSymbSize(kRawSymbolSize);
    chart.SetVarArrowhead(true);
    chart.SetSubgroupMeans(false);
    ApplyCircleLabels(chart, false);
    chart.SetYMin(0);
    chart.SetYAutoScale(true);
    chart.SetYMax(0);
    const bool stacked =
        type == htStackRose || type == htStackCirc || type == htStackLin || type == htStepCirc;
    ApplyBase(chart, IsLinearHist(type), subgrouped && stacked);
}

void ApplyDistribution(TPylUniformChart& chart, bool vonMises)
{
    chart.SetSymbolSize(kPlotSymbolSize);
    chart.SetExtended(false);
    chart.SetPlotKind(vonMises ? TPylUniformChart::VonMisesPlot : TPylUniformChart::UniformPlot);
    ApplyBase(chart, true, false);
}

void ApplyScatter(TAziScatterChart& chart)
{
    chart.SetSymbolSize(kPlotSymbolSize);
    chart.SetScale360(true);
    chart.SetAxesByVarType();
    ApplyBase(chart, true, false);
}

}  // namespace GraphDefaults
