#pragma once

// Critical values of Watson's one-sample U² goodness-of-fit test. Column 0 is
// the row key, columns 1-8 the critical values for the upper-tail
// probabilities 0.5, 0.25, 0.15, 0.10, 0.05, 0.025, 0.01, 0.005. Row 0 serves
// the uniform distribution; rows 1-7 the von Mises distribution, keyed by κ
// (1e-15 stands for κ = 0, 1e307 for infinite κ).
namespace WatsonU2GoodnessTable {

inline constexpr int kRows = 8;
inline constexpr double kTable[kRows][9] = {
    {0, 0.069, 0.105, 0.131, 0.152, 0.187, 0.222, 0.268, 0.304},
    {1e-15, 0.030, 0.040, 0.046, 0.052, 0.061, 0.069, 0.081, 0.090},
    {0.5, 0.031, 0.042, 0.050, 0.056, 0.066, 0.077, 0.090, 0.100},
    {1.0, 0.035, 0.049, 0.059, 0.066, 0.079, 0.092, 0.110, 0.122},
    {1.5, 0.039, 0.056, 0.067, 0.077, 0.092, 0.108, 0.128, 0.144},
    {2.0, 0.043, 0.061, 0.074, 0.084, 0.101, 0.119, 0.142, 0.159},
    {4.0, 0.047, 0.067, 0.082, 0.093, 0.113, 0.132, 0.158, 0.178},
    {1e307, 0.048, 0.069, 0.084, 0.096, 0.117, 0.137, 0.164, 0.184},
};

}  // namespace WatsonU2GoodnessTable
