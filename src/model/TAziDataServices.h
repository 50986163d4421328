#pragma once

#include <QString>

// The dialogs the data set needs without knowing widgets: the grouped-data
// confirmation ("Confirm Grouped Data") and the save dialog. The GUI installs
// an implementation with real dialogs (SetDataServices, DataServices.h); tests
// and the command line install TScriptedDataServices.
class TAziDataServices {
public:
    virtual ~TAziDataServices() = default;

    // "Confirm Grouped Data" for the variable `varName` with `suggestedWidth`
    // (degrees) preset. Returns false on Cancel; on OK sets `grouped` (the
    // "grouped" tick) and `width` (the width in the box, 10 to 180).
    virtual bool ConfirmGroupedData(const QString& varName, double suggestedWidth, bool& grouped,
                                    double& width) = 0;

    struct TSaveRequest {
        QString title;        // "Save data as"
        QString defaultExt;   // ".azi"
        QString filter;       // "Data files (*.azi)|*.azi"
        QString initialName;  // file name without folder
        bool fileInfoPanel = false;
    };
    // The save dialog. Returns false on Cancel, else true with the chosen full
    // path in `fileName`.
    virtual bool SaveDialog(const TSaveRequest& request, QString& fileName) = 0;
};
