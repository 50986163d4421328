#include "worksheets/gui/RegionalSettings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "shell/core/MessageServices.h"

bool OpenRegionalSettings(int page)
{
    Q_UNUSED(page);
    struct TCandidate {
        const char* program;
        QStringList arguments;
    };
    const TCandidate candidates[] = {
        {"gnome-control-center", {QStringLiteral("region")}},
        {"systemsettings", {QStringLiteral("kcm_regionalsettings")}},
        {"kcmshell6", {QStringLiteral("kcm_regionalsettings")}},
        {"kcmshell5", {QStringLiteral("kcm_formats")}},
        {"cinnamon-settings", {QStringLiteral("region")}},
        {"mate-control-center", {}},
        {"xfce4-settings-manager", {}},
    };
    for (const TCandidate& c : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(c.program));
        if (!path.isEmpty() && QProcess::startDetached(path, c.arguments))
            return true;
    }
    ShowInfo(QStringLiteral(
        "Azimara shows numbers, times and dates in the formats of your region settings. "
        "No settings program for them was found on this desktop; change the formats in your "
        "desktop's region and language settings, or through the LANG and LC_* environment "
        "variables, and start Azimara again."));
    return false;
}
