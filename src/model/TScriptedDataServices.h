#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "model/TAziDataServices.h"

// Data-set dialogs without a user: answers come from queues of scripted
// answers, else from the dialogs' defaults (grouped-data confirmation: OK,
// ticked, suggested width; save dialog: Cancel). Every request is recorded.
class TScriptedDataServices : public TAziDataServices {
public:
    struct TGroupedAnswer {
        bool ok = true;
        bool grouped = true;
        double width = 0;  // 0 or less: keep the suggested width
    };
    struct TGroupedRecord {
        QString varName;
        double suggestedWidth = 0;
        TGroupedAnswer answer;
    };
    struct TSaveRecord {
        TSaveRequest request;
        bool ok = false;
        QString fileName;
    };

    void AnswerGrouped(bool ok, bool grouped = true, double width = 0)
    {
        grouped_.push_back({ok, grouped, width});
    }
    // Queues the save dialog's answer: a full path, or an empty text for Cancel.
    void AnswerSave(const QString& fileName) { saves_.push_back(fileName); }

    const std::vector<TGroupedRecord>& GroupedRecords() const { return groupedRecords_; }
    const std::vector<TSaveRecord>& SaveRecords() const { return saveRecords_; }
    int PendingAnswers() const { return static_cast<int>(grouped_.size() + saves_.size()); }

    bool ConfirmGroupedData(const QString& varName, double suggestedWidth, bool& grouped,
                            double& width) override;
    bool SaveDialog(const TSaveRequest& request, QString& fileName) override;

private:
    std::deque<TGroupedAnswer> grouped_;
    std::deque<QString> saves_;
    std::vector<TGroupedRecord> groupedRecords_;
    std::vector<TSaveRecord> saveRecords_;
};
