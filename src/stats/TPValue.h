#pragma once

#include <cstdint>
#include <string>

// The p-value of a test that has only critical-value tables, and how it was obtained.
struct TPValue {
    enum class Method { None, Asymptotic, Exact, MonteCarlo, Bootstrap };

    double value = -999;  // -999 when not computed
    Method method = Method::None;
    // Monte Carlo and bootstrap: the number of replicates and the standard error of p.
    std::int64_t replicates = 0;
    double stdError = 0;
    // The bootstrap ran fewer than the default replicates because the sample is large.
    bool reduced = false;

    bool Computed() const { return method != Method::None; }

    // "asymptotic", "exact", "Monte Carlo", "bootstrap"; empty when not computed.
    std::string MethodName() const;
    // The method with its details, e.g. "Monte Carlo, 9999 replicates, SE 0.0021".
    std::string MethodText() const;

    // p = (k + 1)/(N + 1) from k of N replicates at least as extreme as the sample, with its
    // standard error √(p(1 − p)/N).
    static TPValue FromReplicates(Method method, std::int64_t exceed, std::int64_t replicates);
};
