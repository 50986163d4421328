#include "model/TScriptedDataServices.h"

bool TScriptedDataServices::ConfirmGroupedData(const QString& varName, double suggestedWidth,
                                               bool& grouped, double& width)
{
    TGroupedAnswer a;
    if (!grouped_.empty()) {
        a = grouped_.front();
        grouped_.pop_front();
    }
    if (a.width <= 0) {
        a.width = suggestedWidth;
    }
    groupedRecords_.push_back({varName, suggestedWidth, a});
    grouped = a.grouped;
    width = a.width;
    return a.ok;
}

bool TScriptedDataServices::SaveDialog(const TSaveRequest& request, QString& fileName)
{
    QString answer;
    if (!saves_.empty()) {
        answer = saves_.front();
        saves_.pop_front();
    }
    const bool ok = !answer.isEmpty();
    if (ok) {
        fileName = answer;
    }
    saveRecords_.push_back({request, ok, answer});
    return ok;
}
