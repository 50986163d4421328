#include "model/FileServices.h"

namespace {

class TDefaultFileServices : public TAziFileServices {
public:
    bool ChooseVer1ExportKind(bool timeEnabled, bool axialEnabled, bool othersEnabled,
                              TAzi1ExportKind& kind) override
    {
        kind = FirstEnabledExportKind(timeEnabled, axialEnabled, othersEnabled);
        return true;
    }
};

TAziFileServices* g_installed = nullptr;

}  // namespace

void SetFileServices(TAziFileServices* services)
{
    g_installed = services;
}

TAziFileServices& FileServices()
{
    static TDefaultFileServices fallback;
    return g_installed ? *g_installed : fallback;
}
