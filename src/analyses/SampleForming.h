#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "analyses/TStatsRun.h"
#include "stats/StatsProgress.h"
#include "stats/TAziStatsOptions.h"
#include "stats/TRowValues.h"

class TAzi2Dat;
class TAziBasicStats;
class TAziTempGroup;
struct TSampleSelection;
struct TStatsChoices;

// Forming the samples of the analyses from the data set: one sample per variable, or per
// variable and subgroup when a subgrouping is active, plus the subset of rows without a group.

// The subgroup label the analyses pass for the rows whose group value is missing; the samples
// store it as "No group".
inline const QString kMissingGroupLabel = QStringLiteral("AZIMissing");

// The label of variable i in the analysis lists and results: its name, or, when the name is
// empty, its type name followed by its position.
QString VariableLabel(const TAzi2Dat& data, int index);

// The variables an analysis dialog lists (1-based indexes, in data-set order): the circular
// ones, and the Linear ones when includeLinear.
std::vector<int> ListedVariables(const TAzi2Dat& data, bool includeLinear);
// The ticks a dialog starts with: the listed variables whose Selected flag is set, without the
// variable of the active subgrouping.
std::vector<int> DefaultTicks(const TAzi2Dat& data, bool includeLinear);

// Sets the data set's subgrouping from the selection (the chosen variable and date summary),
// or clears it.
void ApplySubgrouping(TAzi2Dat& data, const TSampleSelection& selection);

// The subsets of the active subgrouping in the grouping variable's order: each label some row
// uses, then
// kMissingGroupLabel when some group value is missing. Without a subgrouping one empty label
// (the whole variable).
std::vector<QString> SubsetLabels(const TAzi2Dat& data);
// Which rows (index r − 1 for row r) belong to a subset; empty (all rows) for the empty label.
std::vector<bool> SubsetRows(const TAzi2Dat& data, const QString& label);

// One sample of circular variable varIndex: the non-missing values of the subset's rows turned
// into angles, with the variable's axial flag and class width. The source facts go to source
// when given. Raises EAziError when the variable is not circular.
std::unique_ptr<TAziBasicStats> MakeSample(const TAzi2Dat& data, int varIndex,
                                           const QString& subset,
                                           const std::optional<TAziStatsOptions>& options,
                                           int testDistribution = 0, double expectedMean = 0,
                                           TStatsProgress progress = {},
                                           TStatsRun::TSource* source = nullptr);

// The values of variable varIndex by row for the correlations: angles of a circular variable,
// numbers of a Linear one; only the subset's rows belong to the sample.
TRowValues RowValuesOf(const TAzi2Dat& data, int varIndex, const QString& subset = QString());

// The Statistics run: for each variable (the grouping variable skipped), one sample per subset,
// computed with the choices. step is called once per variable; keepAlive is handed to the
// samples' long loops (it may throw to abort).
TStatsRun BuildStatistics(const TAzi2Dat& data, const std::vector<int>& variables,
                          const TStatsChoices& choices, TStatsProgress step = {},
                          TStatsProgress keepAlive = {});
