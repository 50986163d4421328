#pragma once

#include <QString>
#include <QtGlobal>

#include "shell/core/TStatusCtrls.h"

// The bracket of a long operation: SetBusy(true), PushStatus(text) and
// SetProgressMax(max) on construction; PopStatus, ResetProgress and
// SetBusy(false) on every way out. The construction may raise SilentAbort (an
// abort confirmed while the status text was shown); the destruction never
// raises, so an abort confirmed during the final status change is dropped
// (the operation has finished by then).
class TBusyBracket {
public:
    explicit TBusyBracket(const QString& status, qint64 progressMax = 0,
                          TStatusCtrls& ctrls = StatusCtrls());
    ~TBusyBracket();
    TBusyBracket(const TBusyBracket&) = delete;
    TBusyBracket& operator=(const TBusyBracket&) = delete;

    TStatusCtrls& Ctrls() const { return ctrls_; }

private:
    TStatusCtrls& ctrls_;
};
