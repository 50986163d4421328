#include "stats/CorrelationPairing.h"

TPairedRows PairByRow(const TRowValues& first, const TRowValues& second)
{
    TPairedRows out;
    std::size_t i = 0, j = 0;
    while (i < first.rows.size() && j < second.rows.size()) {
        if (first.rows[i] < second.rows[j]) {
            ++i;
        } else if (second.rows[j] < first.rows[i]) {
            ++j;
        } else {
            out.first.push_back(first.values[i++]);
            out.second.push_back(second.values[j++]);
        }
    }
    return out;
}
