#include "shell/gui/AziResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResources()
{
    Q_INIT_RESOURCE(azimara);
}

void InitAziResources()
{
    static const bool done = [] {
        initResources();
        return true;
    }();
    (void)done;
}
