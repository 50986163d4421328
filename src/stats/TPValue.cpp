#include "stats/TPValue.h"

#include <cmath>
#include <cstdio>

std::string TPValue::MethodName() const
{
    switch (method) {
        case Method::Asymptotic:
            return "asymptotic";
        case Method::Exact:
            return "exact";
        case Method::MonteCarlo:
            return "Monte Carlo";
        case Method::Bootstrap:
            return "bootstrap";
        case Method::None:
            break;
    }
    return {};
}

std::string TPValue::MethodText() const
{
    if (method != Method::MonteCarlo && method != Method::Bootstrap)
        return MethodName();
    char text[160];
    std::snprintf(text, sizeof text, "%s, %lld replicates%s, SE %.2g", MethodName().c_str(),
                  static_cast<long long>(replicates),
                  reduced ? " (fewer for this large sample)" : "", stdError);
    return text;
}

TPValue TPValue::FromReplicates(Method method, std::int64_t exceed, std::int64_t replicates)
{
    TPValue p;
    p.method = method;
    p.replicates = replicates;
    p.value = static_cast<double>(exceed + 1) / static_cast<double>(replicates + 1);
    p.stdError = std::sqrt(p.value * (1 - p.value) / static_cast<double>(replicates));
    return p;
}
