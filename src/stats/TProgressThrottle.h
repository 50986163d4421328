#pragma once

// Calls a progress hook from a long loop every few milliseconds rather than once per value.
// The hook lets the user interface run and may throw (for example SilentAbort) to end the
// operation; the exception passes through Step() unchanged.

#include <chrono>
#include <cstdint>

#include "stats/StatsProgress.h"

class TProgressThrottle {
public:
    using Hook = TStatsProgress;

    // An empty hook makes Step() nearly free. The hook is called once at construction, so a
    // pending abort ends even a short operation.
    explicit TProgressThrottle(Hook hook,
                               std::chrono::microseconds interval = std::chrono::milliseconds(5));

    // One step of the loop. Reads the clock every 256 steps and calls the hook when the
    // interval has passed since the last call.
    void Step()
    {
        if (!fHook || (++fSteps & 0xFF) != 0)
            return;
        CheckClock();
    }

    // How often the hook has been called (tests).
    std::int64_t Calls() const { return fCalls; }

private:
    void CheckClock();

    Hook fHook;
    std::chrono::steady_clock::duration fInterval;
    std::chrono::steady_clock::time_point fLast;
    std::uint32_t fSteps = 0;
    std::int64_t fCalls = 0;
};
