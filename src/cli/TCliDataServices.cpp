#include "cli/TCliDataServices.h"

#include <cstdio>

bool TCliDataServices::ConfirmGroupedData(const QString& varName, double suggestedWidth,
                                          bool& grouped, double& width)
{
    const bool ok =
        TScriptedDataServices::ConfirmGroupedData(varName, suggestedWidth, grouped, width);
    std::fprintf(stderr, "Confirm Grouped Data: variable \"%s\", width %g\n  -> %s\n",
                 varName.toUtf8().constData(), suggestedWidth,
                 ok ? (grouped ? "OK, grouped" : "OK, not grouped") : "Cancel");
    return ok;
}

bool TCliDataServices::SaveDialog(const TSaveRequest& request, QString& fileName)
{
    const bool ok = TScriptedDataServices::SaveDialog(request, fileName);
    std::fprintf(stderr, "%s: %s\n  -> %s\n", request.title.toUtf8().constData(),
                 request.initialName.toUtf8().constData(), ok ? "OK" : "Cancel");
    return ok;
}
