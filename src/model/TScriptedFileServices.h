#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "model/TAziFileServices.h"

// Data-file dialogs without a user: answers come from a queue of scripted
// answers, else from the dialog's preset state (the first enabled kind, OK).
// Every request is recorded.
class TScriptedFileServices : public TAziFileServices {
public:
    struct TKindRecord {
        bool timeEnabled = false;
        bool axialEnabled = false;
        bool othersEnabled = false;
        bool ok = false;
        TAzi1ExportKind kind = ekOthers;
    };

    // Queues the next answer of the kind dialog: a kind, or std::nullopt for Cancel.
    void AnswerKind(std::optional<TAzi1ExportKind> kind) { kinds_.push_back(kind); }
    int PendingAnswers() const { return static_cast<int>(kinds_.size()); }
    const std::vector<TKindRecord>& KindRecords() const { return kindRecords_; }

    bool ChooseVer1ExportKind(bool timeEnabled, bool axialEnabled, bool othersEnabled,
                              TAzi1ExportKind& kind) override;

private:
    std::deque<std::optional<TAzi1ExportKind>> kinds_;
    std::vector<TKindRecord> kindRecords_;
};
