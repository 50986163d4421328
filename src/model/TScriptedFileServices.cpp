#include "model/TScriptedFileServices.h"

bool TScriptedFileServices::ChooseVer1ExportKind(bool timeEnabled, bool axialEnabled,
                                                 bool othersEnabled, TAzi1ExportKind& kind)
{
    TKindRecord record{timeEnabled, axialEnabled, othersEnabled, true,
                       FirstEnabledExportKind(timeEnabled, axialEnabled, othersEnabled)};
    if (!kinds_.empty()) {
        const std::optional<TAzi1ExportKind> answer = kinds_.front();
        kinds_.pop_front();
        record.ok = answer.has_value();
        if (answer)
            record.kind = *answer;
    }
    kindRecords_.push_back(record);
    kind = record.kind;
    return record.ok;
}
