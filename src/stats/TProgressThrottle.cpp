#include "stats/TProgressThrottle.h"

#include <utility>

TProgressThrottle::TProgressThrottle(Hook hook, std::chrono::microseconds interval)
    : fHook(std::move(hook)), fInterval(interval), fLast(std::chrono::steady_clock::now())
{
    if (fHook) {
        ++fCalls;
        fHook();
    }
}

void TProgressThrottle::CheckClock()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - fLast < fInterval)
        return;
    fLast = now;
    ++fCalls;
    fHook();
}
