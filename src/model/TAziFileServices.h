#pragma once

// The kinds a version-1 data file can hold, in the order of the radio buttons
// of the export's "Choose variable type" dialog.
enum TAzi1ExportKind { ekTime = 0, ekAxial = 1, ekOthers = 2 };

// The dialogs the data-file writer needs without knowing widgets. The GUI
// installs an implementation with the real dialog (SetFileServices,
// FileServices.h); tests and the command line install TScriptedFileServices.
class TAziFileServices {
public:
    virtual ~TAziFileServices() = default;

    // `TAzi1ExpVarTypeDlg` "Choose variable type": the radio buttons `ExpTime`
    // "Time", `ExpAxial` "Axial" and `ExpOthers` "All other circular data",
    // each enabled when its flag is set, the first enabled one checked.
    // Returns false on Cancel, else true with the checked kind in `kind`.
    virtual bool ChooseVer1ExportKind(bool timeEnabled, bool axialEnabled, bool othersEnabled,
                                      TAzi1ExportKind& kind) = 0;
};

// The kind the dialog checks when it opens: the first enabled one (Time,
// Axial, other). ekOthers when none is enabled.
inline TAzi1ExportKind FirstEnabledExportKind(bool timeEnabled, bool axialEnabled, bool)
{
    return timeEnabled ? ekTime : axialEnabled ? ekAxial : ekOthers;
}
