#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/AziResources.h"
#include "shell/gui/TAziApplication.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TInstanceLock.h"

namespace {

const char* const kUsage =
    "Usage: azimara [-maximized | -minimized] [Qt options] [FILE...]\n"
    "       azimara --help | --version\n"
    "\n"
    "Statistics and graphs of circular data. Opens the first FILE: a desktop (.adk) or a\n"
    "data file (.azi); the others are named in a message, as one data file is open at a\n"
    "time.\n"
    "\n"
    "Options:\n"
    "  -maximized         start with the main window maximized\n"
    "  -minimized         start with the main window minimized\n"
    "  -h, --help         show this text\n"
    "  --version          show the program's version\n"
    "  -platform NAME, -style NAME, ...   the options of every Qt program\n";

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// A window system to show the windows on: a display, or a platform chosen for Qt.
bool haveDisplay(int argc, char** argv)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return true;
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the window system is needed, so they work without a display.
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--version") == 0) {
            std::printf("azimara %s\n", AZI_VERSION);
            return 0;
        }
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (!haveDisplay(argc, argv)) {
        std::fputs(
            "azimara: no display to show the windows on (DISPLAY and WAYLAND_DISPLAY "
            "are not set).\nRun it on a virtual display, for example: xvfb-run -a "
            "azimara\n",
            stderr);
        return 1;
    }

    TAziApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Azimara"));
    QApplication::setApplicationVersion(QStringLiteral(AZI_VERSION));
    // The menu entry's name: window managers group the windows under it and take its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvane.Azimara"));
    InitAziResources();

    // Qt has taken its own options out of the arguments; an unknown long option is a mistake.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "azimara: unknown option '%s'\n\n%s", qPrintable(argument),
                         kUsage);
            return 2;
        }
    }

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
        frame.Start(arguments);
        result = QApplication::exec();
    }
    IniFile().UpdateFile();
    return result;
}
