#include "model/DataServices.h"

namespace {

class TDefaultDataServices : public TAziDataServices {
public:
    bool ConfirmGroupedData(const QString&, double suggestedWidth, bool& grouped,
                            double& width) override
    {
        grouped = true;
        width = suggestedWidth;
        return true;
    }
    bool SaveDialog(const TSaveRequest&, QString&) override { return false; }
};

TDefaultDataServices defaultServices;
TAziDataServices* installed = nullptr;

}  // namespace

void SetDataServices(TAziDataServices* services)
{
    installed = services;
}

TAziDataServices& DataServices()
{
    return installed ? *installed : defaultServices;
}
