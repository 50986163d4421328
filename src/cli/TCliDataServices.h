#pragma once

#include "model/TScriptedDataServices.h"

// The data-set dialogs of the command line: each answered with its preset
// state (grouped-data confirmation OK with the suggested width; save dialog
// Cancel) and echoed to stderr.
class TCliDataServices : public TScriptedDataServices {
public:
    bool ConfirmGroupedData(const QString& varName, double suggestedWidth, bool& grouped,
                            double& width) override;
    bool SaveDialog(const TSaveRequest& request, QString& fileName) override;
};
