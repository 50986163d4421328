#include "shell/core/TBusyBracket.h"

namespace {

// PopStatus, ResetProgress, SetBusy(false), never raising.
void closeBracket(TStatusCtrls& ctrls) noexcept
{
    try {
        ctrls.PopStatus();
    } catch (...) {
        // An abort confirmed while the last status change let events run:
        // the operation has already finished.
    }
    ctrls.ResetProgress();
    ctrls.SetBusy(false);
}

}  // namespace

TBusyBracket::TBusyBracket(const QString& status, qint64 progressMax, TStatusCtrls& ctrls)
    : ctrls_(ctrls)
{
    ctrls_.SetBusy(true);
    try {
        ctrls_.PushStatus(status);
        ctrls_.SetProgressMax(progressMax);
    } catch (...) {
        closeBracket(ctrls_);
        throw;
    }
}

TBusyBracket::~TBusyBracket()
{
    closeBracket(ctrls_);
}
