#include "stats/TMonteCarlo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

TMonteCarlo::TMonteCarlo(std::uint64_t seed, int threads) : seed_(seed), threads_(threads)
{
    if (threads_ <= 0)
        threads_ = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TMonteCarlo::Counts TMonteCarlo::Count(std::int64_t count, const WorkerFactory& makeWorker,
                                       const TStatsProgress& progress) const
{
    constexpr std::int64_t kChunk = 8;
    std::atomic<std::int64_t> next{0};
    std::array<std::atomic<std::int64_t>, kTests> hits{};
    std::atomic<bool> stop{false};
    std::mutex errorLock;
    std::exception_ptr error;

    // Replicates in chunks taken from a shared counter until none are left or a thread fails.
    // The hook is called at once (a pending abort ends even a short run) and then every few
    // milliseconds from the calling thread only: it may touch the user interface.
    using Clock = std::chrono::steady_clock;
    const bool report = static_cast<bool>(progress);
    auto lastReport = Clock::now();
    auto work = [&](const Replicate& replicate, bool caller) {
        Counts local{};
        while (!stop.load(std::memory_order_relaxed)) {
            const std::int64_t first = next.fetch_add(kChunk);
            if (first >= count)
                break;
            const std::int64_t last = std::min(count, first + kChunk);
            for (std::int64_t r = first; r < last; ++r) {
                TRandomStream stream(seed_, static_cast<std::uint64_t>(r));
                const unsigned flags = replicate(stream);
                for (int t = 0; t < kTests; ++t)
                    local[t] += (flags >> t) & 1u;
                if (caller && report && Clock::now() - lastReport > std::chrono::milliseconds(20)) {
                    lastReport = Clock::now();
                    progress();
                }
            }
        }
        for (int t = 0; t < kTests; ++t)
            hits[t] += local[t];
    };
    auto fail = [&](std::exception_ptr e) {
        stop = true;
        const std::lock_guard<std::mutex> guard(errorLock);
        if (!error)
            error = e;
    };

    const int helpers = static_cast<int>(std::min<std::int64_t>(threads_ - 1, count / kChunk));
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int t = 0; t < helpers; ++t) {
        pool.emplace_back([&] {
            try {
                work(makeWorker(), false);
            } catch (...) {
                fail(std::current_exception());
            }
        });
    }
    try {
        if (report)
            progress();
        work(makeWorker(), true);
    } catch (...) {
        fail(std::current_exception());
    }
    for (auto& thread : pool)
        thread.join();
    if (error)
        std::rethrow_exception(error);
    Counts counts{};
    for (int t = 0; t < kTests; ++t)
        counts[t] = hits[t].load();
    return counts;
}
