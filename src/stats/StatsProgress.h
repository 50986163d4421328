#pragma once

#include <functional>

// Progress hook of long statistical loops. It is called every few
// milliseconds while a long loop runs (and once when it starts), so the
// caller can keep its user interface alive; it may throw (for example the
// shell's silent-abort exception) to end the calculation.
using TStatsProgress = std::function<void()>;
