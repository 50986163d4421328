#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "stats/StatsProgress.h"
#include "stats/TRandomStream.h"

// Runs the replicates of a Monte Carlo test or a parametric bootstrap on several threads.
// Replicate r draws from its own stream TRandomStream(seed, r), so the count does not depend
// on the number of threads or on which thread ran which replicate. The calling thread takes
// part and calls the progress hook every few milliseconds; when the hook throws (abort), the
// other threads stop after their current replicate and the exception passes on.
class TMonteCarlo {
public:
    // One replicate: bit t set when its statistic of test t (0 .. kTests − 1) is at least as
    // extreme as the sample's, so one run can serve tests that share their replicates.
    static constexpr int kTests = 2;
    using Replicate = std::function<unsigned(TRandomStream&)>;
    using Counts = std::array<std::int64_t, kTests>;
    // Makes the replicate function of one thread (with its own work buffers).
    using WorkerFactory = std::function<Replicate()>;

    // The fixed seed of every test, so that results repeat.
    static constexpr std::uint64_t kDefaultSeed = 0x5EED2026ULL;
    static constexpr std::int64_t kDefaultReplicates = 9999;

    // threads: 0 uses every core the machine reports.
    explicit TMonteCarlo(std::uint64_t seed = kDefaultSeed, int threads = 0);

    // For each test, how many of the replicates 0 .. count − 1 set its bit.
    Counts Count(std::int64_t count, const WorkerFactory& makeWorker,
                 const TStatsProgress& progress) const;

    int Threads() const { return threads_; }

private:
    std::uint64_t seed_;
    int threads_;
};
