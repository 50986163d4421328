#include "shell/core/TStatusCtrls.h"

#include <QCoreApplication>
#include <algorithm>

#include "shell/core/MessageServices.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/WaitCursor.h"

void TStatusCtrls::SetView(TStatusView* view)
{
    view_ = view;
    if (!view_)
        return;
    view_->SetStatusText(status_);
    view_->SetGaugePercent(gauge_);
    view_->SetAbortEnabled(busy_);
    view_->SetModifiedText(modified_);
    view_->SetHintsEnabled(!busy_);
}

void TStatusCtrls::SetBusy(bool busy)
{
    if (busy) {
        if (busyCount_ == 0) {
            if (view_)
                view_->SetHintsEnabled(false);
            busy_ = true;
            if (view_)
                view_->SetAbortEnabled(true);
            abortRequested_ = false;
            lastVisit_ = {};
            BeginWait();
            if (OnBusyChange)
                OnBusyChange(true);
        }
        ++busyCount_;
    } else if (busy_) {
        --busyCount_;
        if (busyCount_ <= 0)
            FinishBusy();
    }
}

void TStatusCtrls::FinishBusy()
{
    const bool wasBusy = busy_;
    if (view_)
        view_->SetHintsEnabled(true);
    busyCount_ = 0;
    busy_ = false;
    if (view_)
        view_->SetAbortEnabled(false);
    abortRequested_ = false;
    // The busy period owns exactly one level of the wait cursor.
    if (wasBusy) {
        EndWait();
        if (OnBusyChange)
            OnBusyChange(false);
    }
}

bool TStatusCtrls::RequestAbort()
{
    if (ShowMessageDlg(QStringLiteral("Cancel current operation?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return false;
    showStatus(QStringLiteral("Aborting..."));
    ResetProgress();
    // Ends the busy state at once, however deeply the operation nested it;
    // the bracket's own SetBusy(false) calls then find the shell idle.
    FinishBusy();
    abortRequested_ = true;
    return true;
}

void TStatusCtrls::CheckAbort()
{
    if (abortRequested_) {
        abortRequested_ = false;
        throw SilentAbort();
    }
}

void TStatusCtrls::SetEventPolicy(TEventPolicy policy, std::chrono::milliseconds interval)
{
    eventPolicy_ = policy;
    eventInterval_ = interval;
}

void TStatusCtrls::visitEvents()
{
    if (eventPolicy_ == TEventPolicy::Never)
        return;
    lastVisit_ = std::chrono::steady_clock::now();
    ++eventVisits_;
    if (busy_ && WaitNesting() > 0)
        if (TWaitCursorHook* hook = WaitCursorHook())
            hook->ChangeCursor(!(view_ && view_->IsCursorOverAbort()));
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TStatusCtrls::ProcessPending()
{
    // A busy period begins with a visit (lastVisit_ is cleared), so that an operation
    // shorter than the interval still shows its status and meets a pending abort.
    if (eventPolicy_ == TEventPolicy::EveryChange ||
        (eventPolicy_ == TEventPolicy::Throttled &&
         std::chrono::steady_clock::now() - lastVisit_ >= eventInterval_))
        visitEvents();
    CheckAbort();
}

void TStatusCtrls::SetProgressMax(qint64 n)
{
    progressMax_ = n;
    if (progressPos_ > 0)
        SetProgress(progressPos_);
}

void TStatusCtrls::SetProgress(qint64 p)
{
    if (progressMax_ != 0) {
        progressPos_ = p;
        // Integer arithmetic, so that 29 of 100 shows 29 and not 28; 128 bits (GCC's
        // extension) so that no count overflows when multiplied by 100.
        __extension__ typedef __int128 Wide;
        const Wide percent = static_cast<Wide>(p) * 100 / progressMax_;
        setGauge(static_cast<int>(std::clamp<Wide>(percent, 0, 100)));
    }
    ProcessPending();
}

void TStatusCtrls::StepProgress(qint64 d)
{
    SetProgress(progressPos_ + d);
}

void TStatusCtrls::ResetProgress()
{
    progressPos_ = 0;
    setGauge(0);
}

void TStatusCtrls::PushStatus(const QString& text)
{
    const QString shown = StatusText();
    if (!shown.isEmpty())
        statusStack_.append(shown);
    showStatus(text);
    visitEvents();
    CheckAbort();
}

void TStatusCtrls::PopStatus()
{
    showStatus(statusStack_.isEmpty() ? QString() : statusStack_.takeLast());
    visitEvents();
    CheckAbort();
}

QString TStatusCtrls::StatusText() const
{
    return view_ ? view_->StatusText() : status_;
}

void TStatusCtrls::SetModifiedText(const QString& text)
{
    modified_ = text;
    if (view_)
        view_->SetModifiedText(text);
}

void TStatusCtrls::showStatus(const QString& text)
{
    status_ = text;
    if (view_)
        view_->SetStatusText(text);
}

void TStatusCtrls::setGauge(int percent)
{
    gauge_ = percent;
    if (view_)
        view_->SetGaugePercent(percent);
}

TStatusCtrls& StatusCtrls()
{
    static TStatusCtrls ctrls;
    return ctrls;
}
