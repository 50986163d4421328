#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "shell/core/TMessageServices.h"

// Message services without a user: answers from a queue of scripted answers,
// else with the box's default button (DefaultButtonResult), and records every
// message. Used by tests and by the command line, which can echo each message
// and its answer to stderr.
class TScriptedMessages : public TMessageServices {
public:
    enum TKind { kMessageBox, kDontShowBox, kErrorWindow };

    struct TRecord {
        TKind kind = kMessageBox;
        QString text;
        TMsgDlgType type = mtInformation;
        int buttons = 0;
        QString ident;  // "Dialogs" ident of a don't-show box, else empty
        int helpContext = 0;
        QStringList details;  // error window only
        int result = mrNone;  // the answer given (mrNone for the error window)
        bool dontShowTicked = false;
    };

    // Queues the answer to the next box; tickDontShow ticks the
    // "&Don't show this again" box when the next box has one.
    void Answer(int modalResult, bool tickDontShow = false);
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }

    // Every message shown so far, oldest first.
    const std::vector<TRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

    // When on, each message and its answer are written to stderr.
    void SetEcho(bool on) { echo_ = on; }

    int MessageBox(const QString& text, TMsgDlgType type, int buttons, int helpContext) override;
    int DontShowBox(const QString& text, const QString& ident, TMsgDlgType type, int buttons,
                    bool& dontShowTicked) override;
    void ErrorWindow(const QString& text, int helpContext, const QStringList& details) override;

private:
    struct TAnswer {
        int result;
        bool tick;
    };
    TAnswer nextAnswer(int buttons);
    void echo(const TRecord& r) const;

    std::deque<TAnswer> answers_;
    std::vector<TRecord> records_;
    bool echo_ = false;
};
