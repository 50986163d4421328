#include "cli/TCliFileServices.h"

#include <cstdio>

bool TCliFileServices::ChooseVer1ExportKind(bool timeEnabled, bool axialEnabled, bool othersEnabled,
                                            TAzi1ExportKind& kind)
{
    const bool ok =
        TScriptedFileServices::ChooseVer1ExportKind(timeEnabled, axialEnabled, othersEnabled, kind);
    static const char* const names[] = {"Time", "Axial", "All other circular data"};
    std::fprintf(stderr, "Choose variable type\n  -> %s\n", ok ? names[kind] : "Cancel");
    return ok;
}
