#include "stats/TPairTestList.h"

#include "stats/TAziBasicStats.h"
#include "stats/TChiTestResult.h"
#include "stats/TCircCircCorrTestResult.h"
#include "stats/TCircLinCorrTestResult.h"
#include "stats/TFTestResult.h"
#include "stats/TMWWTestResult.h"
#include "stats/TWatsonU2TestResult.h"

#include <stdexcept>

TPairTestList::TPairTestList(int testType) : fTestType(testType)
{
    if (testType < kWatsonWilliams || testType > kCircLinCorrelation)
        throw std::invalid_argument("TPairTestList: unknown test type");
    fResults.reserve(10);
    // The circular-linear matrix pairs circular with linear variables: not symmetric.
    fMatrix.SetSymmetric(testType != kCircLinCorrelation);
}

TPairTestList::~TPairTestList() = default;

TPairTestResult& TPairTestList::Items(int i) const
{
    if (i < 1 || i > Count())
        throw std::out_of_range("TPairTestList::Items: index outside the list");
    return *fResults[static_cast<std::size_t>(i - 1)];
}

TPairTestResult& TPairTestList::Append(std::unique_ptr<TPairTestResult> result)
{
    fResults.push_back(std::move(result));
    return *fResults.back();
}

TPairTestResult& TPairTestList::AddTest(TStatsList samples, int row, int page, int column)
{
    std::unique_ptr<TPairTestResult> result;
    switch (fTestType) {
        case kWatsonWilliams:
            result = std::make_unique<TFTestResult>(std::move(samples));
            break;
        case kChiSquared:
            result = std::make_unique<TChiTestResult>(std::move(samples), fDropEmpty, fClassWidth);
            break;
        case kMardiaWatsonWheeler:
            result = std::make_unique<TMWWTestResult>(std::move(samples));
            break;
        case kWatsonU2:
            result = std::make_unique<TWatsonU2TestResult>(std::move(samples), fProgress);
            break;
        default:
            throw std::logic_error("TPairTestList::AddTest: correlations need their row values");
    }
    TPairTestResult& added = Append(std::move(result));
    if (row >= 0) {
        const TStatsList& s = added.Samples();
        const TAziBasicStats& second = s.Items(s.Count() > 1 ? 2 : 1);
        Record(added, row, column, page, {s.Items(1).VarLabel(), s.Items(1).GroupLabel()},
               {second.VarLabel(), second.GroupLabel()});
    }
    return added;
}

TPairTestResult& TPairTestList::AddCircCirc(TStatsList samples, TRowValues first, TRowValues second,
                                            int row, int page, int column)
{
    if (fTestType != kCircCircCorrelation)
        throw std::logic_error("TPairTestList::AddCircCirc: not a circular-circular list");
    TPairTestResult& added = Append(std::make_unique<TCircCircCorrTestResult>(
        std::move(samples), fCorrOption, std::move(first), std::move(second), fProgress));
    if (row >= 0) {
        const TAziBasicStats& a = added.Samples().Items(1);
        const TAziBasicStats& b = added.Samples().Items(2);
        Record(added, row, column, page, {a.VarLabel(), a.GroupLabel()},
               {b.VarLabel(), b.GroupLabel()});
    }
    return added;
}

TPairTestResult& TPairTestList::AddCircLin(TStatsList samples, TRowValues circular,
                                           TRowValues linear, const std::string& linearLabel,
                                           bool swapped, int row, int page, int column)
{
    if (fTestType != kCircLinCorrelation)
        throw std::logic_error("TPairTestList::AddCircLin: not a circular-linear list");
    TPairTestResult& added = Append(std::make_unique<TCircLinCorrTestResult>(
        std::move(samples), fCorrOption, std::move(circular), std::move(linear), linearLabel));
    if (row >= 0) {
        // The linear column shares its circular sample's subgroup.
        const TAziBasicStats& c = added.Samples().Items(1);
        const TLabel circularName{c.VarLabel(), c.GroupLabel()};
        const TLabel linearName{linearLabel, c.GroupLabel()};
        if (swapped)
            Record(added, row, column, page, linearName, circularName);
        else
            Record(added, row, column, page, circularName, linearName);
    }
    return added;
}

void TPairTestList::Record(const TPairTestResult& result, int row, int column, int page,
                           const TLabel& rowName, const TLabel& columnName)
{
    std::string rowLabel = rowName.name;
    std::string columnLabel = columnName.name;
    if (result.SubgroupSamples() && fMatrix.Pages() == 1) {
        rowLabel += " - " + rowName.group;
        columnLabel += " - " + columnName.group;
    }
    const std::string pageLabel =
        fMatrix.Pages() > 1 ? result.Samples().Items(1).GroupLabel() : std::string();
    fMatrix.SetEntry(row, column, page, result.Statistic(), result.P(), result.PText(),
                     result.Warning(), rowLabel, columnLabel, pageLabel);
}
