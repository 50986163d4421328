#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <functional>

#include "shell/core/TStatusView.h"

// The busy and progress controller: busy nesting, the Abort path, the progress
// gauge and a stack of status texts. Every long operation follows one bracket
// (see TBusyBracket): SetBusy(true); PushStatus(text); SetProgressMax(n);
// StepProgress...; and on every way out PopStatus, ResetProgress,
// SetBusy(false). Every progress and status change raises SilentAbort when the
// user confirmed an abort, and lets queued events run as the event policy says.
class TStatusCtrls {
public:
    // When progress and status changes let queued events run.
    enum class TEventPolicy {
        EveryChange,  // at every change (the default)
        Throttled,    // at most once per EventInterval (the desktop program); status texts always
        Never,        // never (headless runs): an abort is only the flag, set by RequestAbort
    };
    void SetEventPolicy(TEventPolicy policy,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(30));
    TEventPolicy EventPolicy() const { return eventPolicy_; }
    std::chrono::milliseconds EventInterval() const { return eventInterval_; }
    // How often queued events were let run since the controller was made.
    qint64 EventVisits() const { return eventVisits_; }

    // Called with true when a busy period begins and with false when it ends.
    std::function<void(bool busy)> OnBusyChange;

    // The widgets to drive; nullptr for none. The caller keeps ownership.
    void SetView(TStatusView* view);
    TStatusView* View() const { return view_; }

    // true: begins a busy period at nesting 0 (hints off, Abort enabled, abort
    // flag cleared, BeginWait, OnBusyChange), then nests one deeper.
    // false: when busy, one level less; at 0 the period ends (FinishBusy).
    void SetBusy(bool busy);
    bool IsBusy() const { return busy_; }
    int BusyCount() const { return busyCount_; }
    // Ends the busy period at once, whatever the nesting.
    void FinishBusy();

    // Asks "Cancel current operation?"; on Yes shows "Aborting...", resets the
    // progress, ends the busy period at once and sets the abort flag, which
    // the running operation meets at its next progress step. Returns whether
    // the user confirmed.
    bool RequestAbort();
    bool AbortRequested() const { return abortRequested_; }
    // Raises SilentAbort (clearing the flag) when an abort was confirmed.
    void CheckAbort();
    // Unless the event policy says not yet or never: while busy sets the hourglass
    // (normal cursor over Abort or when no wait cursor is active) and lets queued
    // events run. Then CheckAbort.
    void ProcessPending();

    void SetProgressMax(qint64 n);
    // Shows p / maximum as percent (integer part, at most 100) when the
    // maximum is not 0; always ends with ProcessPending.
    void SetProgress(qint64 p);
    void StepProgress(qint64 d = 1);
    void ResetProgress();
    qint64 ProgressMax() const { return progressMax_; }
    qint64 ProgressPosition() const { return progressPos_; }
    int GaugePercent() const { return gauge_; }

    // Shows text, keeping the text shown before (if any) for PopStatus.
    void PushStatus(const QString& text);
    // Shows the most recently kept text again, or clears the line.
    void PopStatus();
    QString StatusText() const;
    int StatusStackDepth() const { return static_cast<int>(statusStack_.size()); }

    // The "Modified" panel.
    void SetModifiedText(const QString& text);
    QString ModifiedText() const { return modified_; }

    // Set while every document window is being closed.
    void SetClosingAll(bool on) { closingAll_ = on; }
    bool ClosingAll() const { return closingAll_; }

private:
    // Sets the cursor and lets queued events run unless the policy is Never.
    void visitEvents();
    void showStatus(const QString& text);
    void setGauge(int percent);

    TStatusView* view_ = nullptr;
    qint64 progressMax_ = 0;
    qint64 progressPos_ = 0;
    int gauge_ = 0;
    bool busy_ = false;
    bool abortRequested_ = false;
    int busyCount_ = 0;
    QStringList statusStack_;
    QString status_;
    QString modified_;
    bool closingAll_ = false;
    TEventPolicy eventPolicy_ = TEventPolicy::EveryChange;
    std::chrono::milliseconds eventInterval_{30};
    std::chrono::steady_clock::time_point lastVisit_{};
    qint64 eventVisits_ = 0;
};

// The program's busy and progress controller; always exists.
TStatusCtrls& StatusCtrls();

#include "shell/core/TBusyBracket.h"
