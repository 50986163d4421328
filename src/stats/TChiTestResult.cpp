#include "stats/TChiTestResult.h"

#include "stats/FrequencyTable.h"
#include "stats/SpecialFunctions.h"
#include "stats/TAziBasicStats.h"

#include <cmath>
#include <vector>

TChiTestResult::TChiTestResult(TStatsList samples, bool dropEmpty, double classWidth)
    : TPairTestResult(std::move(samples)), fDropEmpty(dropEmpty), fClassWidth(classWidth)
{
    Run();
}

void TChiTestResult::Calculate()
{
    const int k = fSamples.Count();

    // Grouped samples must share one class width, which then replaces the analysis's width.
    double groupedWidth = 0;
    bool allAxial = true;
    for (int i = 1; i <= k; ++i) {
        const TAziBasicStats& s = fSamples.Items(i);
        allAxial = allAxial && s.IsAxial();
        if (!s.IsGrouped())
            continue;
        if (groupedWidth != 0 && s.ClassWidth() != groupedWidth) {
            fStatus = kDifferentClassWidths;
            return;
        }
        groupedWidth = s.ClassWidth();
    }
    if (groupedWidth != 0)
        fClassWidth = groupedWidth;
    const double w = fClassWidth;
    const int m = static_cast<int>(std::lround((allAxial ? 180.0 : 360.0) / w));
    int df = (m - 1) * (k - 1);

    // Observed counts, classes 0..m−1 of each sample's frequency table.
    std::vector<std::vector<double>> observed(k);
    std::vector<double> columnTotal(m, 0.0);
    std::vector<double> size(k, 0.0);
    double total = 0;
    for (int i = 1; i <= k; ++i) {
        TAziBasicStats& s = fSamples.Items(i);
        TPyl2dDynArrayDouble table =
            BuildFrequencyTable(1, true, allAxial, false, 0.0, -1, s.WorkAngles(), {}, w);
        observed[i - 1].assign(table[0].begin(), table[0].begin() + m);
        s.SetClassCounts(std::move(table));
        size[i - 1] = s.Count();
        total += s.Count();
        for (int j = 0; j < m; ++j)
            columnTotal[j] += observed[i - 1][j];
    }

    long double chi = 0;
    int smallCells = 0;
    for (int j = 0; j < m; ++j) {
        if (fDropEmpty && columnTotal[j] == 0) {
            df -= k - 1;
            continue;
        }
        for (int i = 0; i < k; ++i) {
            const double expected = columnTotal[j] * size[i] / total;
            if (expected < 5)
                ++smallCells;
            if (expected != 0) {
                const double d = observed[i][j] - expected;
                chi += d * d / expected;
            }
        }
    }
    fSmallExpected = smallCells > k * m / 5.0;
    fChiSquare = static_cast<double>(chi);
    fDf1 = df;
    fP = fChiSquare == 0 ? 1.0 : ChiSquareUpper(df, fChiSquare);
}
