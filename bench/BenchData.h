#pragma once

// Generated data sets shared by the benchmarks (fixed seeds, so every run reads the same values).

#include <QString>
#include <memory>

class TAzi2Dat;

namespace BenchData {

// Answers every question with its default, so that no benchmark waits for a user.
void Headless();

// `cases` cases of Angles (three decimals, uniform), Time (to the second) and Label (one of 50
// texts "Site 0" .. "Site 49").
std::unique_ptr<TAzi2Dat> MixedData(int cases);

// One Angles variable of `cases` angles with three decimals: uniform when kappa is 0, otherwise
// von Mises around 120 degrees with concentration kappa.
std::unique_ptr<TAzi2Dat> AngleData(int cases, double kappa);

// Writes the data set as a version-2 data file; throws std::runtime_error when it cannot.
void WriteDataFile(TAzi2Dat& data, const QString& fileName);

}  // namespace BenchData
