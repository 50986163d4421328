#include <QIcon>

#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/AziResources.h"
#include "shell/gui/TAziApplication.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TInstanceLock.h"

int main(int argc, char** argv)
{
    TAziApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Azimara"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    InitAziResources();

    // Other programs can see that an instance runs; a second one starts normally.
    TInstanceLock running;
    // The settings store exists before any window and is released last.
    IniFile();
    // Long operations let the windows run (repaint, Abort, Esc) every few tens of
    // milliseconds, not at every progress step.
    StatusCtrls().SetEventPolicy(TStatusCtrls::TEventPolicy::Throttled,
                                 std::chrono::milliseconds(30));

    int result = 0;
    {
        TAziFrame frame;
        frame.show();
        frame.Start(QApplication::arguments().mid(1));
        result = QApplication::exec();
    }
    IniFile().UpdateFile();
    return result;
}
