#pragma once

#include <stdexcept>
#include <string>

// Failures of the statistics layer. Results that cannot be formed are stored
// as markers (see StatsMarkers.h); these exceptions are for data or arguments
// that make a calculation impossible.

// A statistic cannot be computed from the data given ("Invalid angle
// encountered (%g)", "Illegal R value in concentration", an empty frequency
// table).
class EAziStatsError : public std::runtime_error {
public:
    explicit EAziStatsError(const std::string& message) : std::runtime_error(message) {}
};

// A mathematical function was called outside its domain ("Invalid Value",
// an invalid sine and cosine pair passed to Angle).
class EAziMathError : public std::runtime_error {
public:
    explicit EAziMathError(const std::string& message) : std::runtime_error(message) {}
};
