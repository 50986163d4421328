#pragma once

#include <memory>
#include <vector>

#include "stats/StatsProgress.h"

class TAzi2Dat;
class TPairTestList;
struct TCorrChoices;
struct TPairTestChoices;

// Forming the tests of the Multisample Tests and Correlations analyses from the data set. The
// variables are 1-based indexes of the ticked variables in list order; the variable of the
// active subgrouping is skipped. The samples are built without options.

// Multisample: one test over every (variable, subset) sample that has values. Pairwise: every
// (variable, subset) sample against every later one, each recorded in a square matrix of one
// page. step is called once per finished outer step.
std::unique_ptr<TPairTestList> BuildPairTests(const TAzi2Dat& data,
                                              const std::vector<int>& variables,
                                              const TPairTestChoices& choices, int decimals,
                                              TStatsProgress step = {});

// Circular-circular: every pair of circular variables, per subset, on the subset's page of a
// symmetric matrix. Circular-linear: every (circular, Linear) pair per subset; the matrix's rows
// are the more numerous kind (circular on a tie). keepAlive goes to the jackknife. Raises
// EAziError for a variable that is neither circular nor (circular-linear only) Linear.
std::unique_ptr<TPairTestList> BuildCorrelations(const TAzi2Dat& data,
                                                 const std::vector<int>& variables,
                                                 const TCorrChoices& choices, int decimals,
                                                 TStatsProgress step = {},
                                                 TStatsProgress keepAlive = {});

// The class width the Multisample dialog presets: the width of the first grouped variable of
// type Angles, Axial or Time, else the given width.
int PresetClassWidth(const TAzi2Dat& data, int width);
