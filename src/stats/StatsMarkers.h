#pragma once

// Result markers stored in place of a value.
namespace StatsMarkers {

// The result could not be calculated.
inline constexpr double kCannotCalc = -999.0;
// The result does not apply to grouped data.
inline constexpr double kNotForGrouped = -998.0;

// Text forms of the two markers, also used as p-range strings.
inline constexpr const char* kCannotCalcText = "*****";
inline constexpr const char* kNotForGroupedText = "-----";

}  // namespace StatsMarkers
