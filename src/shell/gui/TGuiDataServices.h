#pragma once

#include <functional>

#include "model/TAziDataServices.h"

class TPylNewFileDlg;

// The data set's dialogs with widgets: the save dialog is the program's own
// (TPylNewSaveDialog) with the file-information panel, opening in
// "LastDir". The grouped-data confirmation is forwarded to the services
// given at construction (the services installed before) until its dialog
// joins.
class TGuiDataServices : public TAziDataServices {
public:
    explicit TGuiDataServices(TAziDataServices& fallback) : fallback_(fallback) {}

    bool ConfirmGroupedData(const QString& varName, double suggestedWidth, bool& grouped,
                            double& width) override;
    bool SaveDialog(const TSaveRequest& request, QString& fileName) override;

    // Given to the save dialog (its OnDialogShown): scripted runs choose the
    // file there.
    std::function<void(TPylNewFileDlg&)> OnDialogShown;

private:
    TAziDataServices& fallback_;
};
