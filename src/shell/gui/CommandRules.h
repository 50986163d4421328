#pragma once

class TAzi2Dat;

// What the enabling rules of the analysis and graph commands need to know of
// the data set. Non-empty means at least one non-missing value; numeric
// means circular or linear.
struct TDataCounts {
    int Variables = 0;
    int NonEmptyCircular = 0;
    int NonEmptyLinear = 0;
    int NonEmptyNumeric = 0;
    bool Subgrouped = false;
};

// All zero for no data set.
TDataCounts CountData(const TAzi2Dat* data);

// Multisample tests: two non-empty circular variables, or one with a
// subgrouping variable set.
bool MultisampleAllowed(const TDataCounts& c);
// Correlations: the multisample condition, or a non-empty circular and a
// non-empty linear variable.
bool CorrelationAllowed(const TDataCounts& c);
// Two-variable graphs: a non-empty circular and two non-empty numeric variables.
bool TwoVariableGraphAllowed(const TDataCounts& c);
