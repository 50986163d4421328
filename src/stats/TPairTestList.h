#pragma once

// The results of one run of the Multisample Tests or Correlations analysis, and the matrix
// that the results window lays out.

#include <memory>
#include <string>
#include <vector>

#include "stats/StatsProgress.h"
#include "stats/TPairTestResult.h"
#include "stats/TPairwiseMatrix.h"
#include "stats/TRowValues.h"

class TPairTestList {
public:
    // Test types.
    enum : int {
        kWatsonWilliams = 2,
        kChiSquared = 3,
        kMardiaWatsonWheeler = 4,
        kWatsonU2 = 5,
        kCircCircCorrelation = 6,
        kCircLinCorrelation = 7,
    };

    explicit TPairTestList(int testType);
    ~TPairTestList();
    TPairTestList(const TPairTestList&) = delete;
    TPairTestList& operator=(const TPairTestList&) = delete;

    int TestType() const { return fTestType; }
    bool DropEmpty() const { return fDropEmpty; }
    void SetDropEmpty(bool dropEmpty) { fDropEmpty = dropEmpty; }
    // The correlations' jackknife option.
    bool CorrOption() const { return fCorrOption; }
    void SetCorrOption(bool corrOption) { fCorrOption = corrOption; }
    // Class width of the chi-squared test (degrees), 20 until the analysis sets it.
    int ClassWidth() const { return fClassWidth; }
    void SetClassWidth(int classWidth) { fClassWidth = classWidth; }
    // Decimals of the p values shown for the results (the results window's decimal count).
    int Decimals() const { return fDecimals; }
    void SetDecimals(int decimals) { fDecimals = decimals; }
    // Progress hook handed to long calculations (the jackknife).
    void SetProgress(TStatsProgress progress) { fProgress = std::move(progress); }

    // A test of the list's type (2 to 5) over the samples, which the result then owns. When
    // row ≥ 0 the result is recorded at [row, column, page] of the matrix. Throws
    // std::logic_error for the correlation types, which need their row values.
    TPairTestResult& AddTest(TStatsList samples, int row = -1, int page = 0, int column = -1);
    // A circular-circular correlation (type 6) of two columns paired by row.
    TPairTestResult& AddCircCirc(TStatsList samples, TRowValues first, TRowValues second,
                                 int row = -1, int page = 0, int column = -1);
    // A circular-linear correlation (type 7). swapped: the linear variable is the matrix row
    // and the circular variable the column.
    TPairTestResult& AddCircLin(TStatsList samples, TRowValues circular, TRowValues linear,
                                const std::string& linearLabel, bool swapped, int row = -1,
                                int page = 0, int column = -1);

    int Count() const { return static_cast<int>(fResults.size()); }
    // Result i, 1 <= i <= Count().
    TPairTestResult& Items(int i) const;

    TPairwiseMatrix& Matrix() { return fMatrix; }
    const TPairwiseMatrix& Matrix() const { return fMatrix; }

private:
    struct TLabel {
        std::string name;   // variable label
        std::string group;  // subgroup label
    };
    TPairTestResult& Append(std::unique_ptr<TPairTestResult> result);
    void Record(const TPairTestResult& result, int row, int column, int page, const TLabel& rowName,
                const TLabel& columnName);

    int fTestType;
    bool fDropEmpty = false;
    bool fCorrOption = false;
    int fClassWidth = 20;
    int fDecimals = 3;
    TStatsProgress fProgress;
    std::vector<std::unique_ptr<TPairTestResult>> fResults;
    TPairwiseMatrix fMatrix;
};
