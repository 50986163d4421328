#pragma once

#include "model/TScriptedFileServices.h"

// The data-file dialogs of the command line: each answered with its preset
// state (the first enabled kind) and echoed to stderr.
class TCliFileServices : public TScriptedFileServices {
public:
    bool ChooseVer1ExportKind(bool timeEnabled, bool axialEnabled, bool othersEnabled,
                              TAzi1ExportKind& kind) override;
};
