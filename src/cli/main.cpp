// azimara-cli: headless analyses of Azimara data files.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char* const kUsage =
    "Usage: azimara-cli [--settings FILE] COMMAND [ARGUMENTS]\n"
    "\n"
    "Headless analyses of Azimara data files (.azi).\n"
    "\n"
    "Options:\n"
    "  --help             show this text\n"
    "  --version          show the program's version\n"
    "  --settings FILE    use FILE as the settings store instead of the user's\n";

void printUsage(FILE* out)
{
    std::fputs(kUsage, out);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Quorvane");
    QCoreApplication::setApplicationName("Azimara");
    QCoreApplication::setApplicationVersion("2.0");

    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.contains("--help") || args.contains("-h")) {
        printUsage(stdout);
        return args.isEmpty() ? 1 : 0;
    }
    if (args.contains("--version")) {
        std::puts("azimara-cli 2.0");
        return 0;
    }
    std::fprintf(stderr, "azimara-cli: unknown command '%s'\n\n", qPrintable(args.first()));
    printUsage(stderr);
    return 2;
}
