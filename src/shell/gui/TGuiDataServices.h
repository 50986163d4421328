#pragma once

#include <functional>

#include "model/TAziDataServices.h"

class TPylNewFileDlg;

// The data set's dialogs with widgets: the save dialog is the program's own
// (TPylNewSaveDialog) with the file-information panel, opening in
// "LastDir"; the grouped-data confirmation is TDataGroupedDlg over the main
// window. The services installed before are kept for the owner to restore.
class TGuiDataServices : public TAziDataServices {
public:
    explicit TGuiDataServices(TAziDataServices& fallback) : fallback_(fallback) {}
    TAziDataServices& Fallback() const { return fallback_; }

    bool ConfirmGroupedData(const QString& varName, double suggestedWidth, bool& grouped,
                            double& width) override;
    bool SaveDialog(const TSaveRequest& request, QString& fileName) override;

    // Given to the save dialog (its OnDialogShown): scripted runs choose the
    // file there.
    std::function<void(TPylNewFileDlg&)> OnDialogShown;

private:
    TAziDataServices& fallback_;
};
