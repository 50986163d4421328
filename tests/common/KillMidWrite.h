#pragma once

#include <QString>
#include <functional>

// Runs `write` over and over in a child process and kills it (SIGKILL) while
// a file whose name matches `tempPattern` (a wildcard, e.g. "~Pyl*") is being
// written in `folder`. False when no such file showed within ten seconds.
// Use only in programs without threads of their own at that moment.
bool KillMidWrite(const QString& folder, const QString& tempPattern,
                  const std::function<void()>& write);
