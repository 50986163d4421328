// azimara-cli: headless analyses of Azimara data files.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "cli/CommandTable.h"
#include "cli/TCliDataServices.h"
#include "cli/TCliFileServices.h"
#include "model/DataServices.h"
#include "model/FileServices.h"
#include "model/ModelErrors.h"
#include "shell/core/MessageServices.h"
#include "shell/core/ShellErrors.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"

namespace {

void printUsage(FILE* out, const std::vector<std::unique_ptr<TCliCommand>>& commands)
{
    QString text = QStringLiteral(
        "Usage: azimara-cli [--settings FILE] COMMAND [ARGUMENTS]\n"
        "\n"
        "Headless analyses of Azimara data files (.azi). Every question is answered\n"
        "with its default button and shown on standard error.\n"
        "\n"
        "Options:\n"
        "  --help             show this text\n"
        "  --version          show the program's version\n"
        "  --settings FILE    use FILE as the settings store instead of the user's\n"
        "\n"
        "Commands:\n");
    for (const auto& c : commands) {
        const QString call = c->Name() + QLatin1Char(' ') + c->Arguments();
        text += QStringLiteral("  %1\n      %2\n").arg(call, c->Summary());
    }
    std::fputs(text.toUtf8().constData(), out);
}

void printError(const QString& text)
{
    std::fprintf(stderr, "azimara-cli: %s\n", text.toUtf8().constData());
}

// The command named on the command line, found before the application object
// exists: the first argument after the program's options.
const TCliCommand* commandOfArguments(int argc, char** argv,
                                      const std::vector<std::unique_ptr<TCliCommand>>& commands)
{
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--settings") == 0) {
            ++k;
            continue;
        }
        if (argv[k][0] == '-')
            continue;
        return FindCommand(commands, QString::fromLocal8Bit(argv[k]));
    }
    return nullptr;
}

// Commands that draw need a GUI application; without a display it runs on the
// offscreen platform.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool gui)
{
    if (!gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    const auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    const auto commands = CreateCommands();
    const TCliCommand* named = commandOfArguments(argc, argv, commands);
    const auto application = makeApplication(argc, argv, named && named->NeedsGui());
    QCoreApplication& app = *application;
    QCoreApplication::setOrganizationName("Quorvane");
    QCoreApplication::setApplicationName("Azimara");
    QCoreApplication::setApplicationVersion(QStringLiteral(AZI_VERSION));

    // Options of the program come before the command; everything after the
    // command's name belongs to the command (convert has its own --version).
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            printUsage(stdout, commands);
            return ceOk;
        }
        if (option == QLatin1String("--version")) {
            std::puts("azimara-cli " AZI_VERSION);
            return ceOk;
        }
        if (option == QLatin1String("--settings")) {
            if (args.isEmpty()) {
                printError(QStringLiteral("--settings needs a file name"));
                return ceUsage;
            }
            TPylIniFile::SetStorePath(args.takeFirst());
            continue;
        }
        printError(QStringLiteral("unknown option '%1'\n").arg(option));
        printUsage(stderr, commands);
        return ceUsage;
    }
    if (args.isEmpty()) {
        printUsage(stderr, commands);
        return ceUsage;
    }

    TCliCommand* command = FindCommand(commands, args.first());
    if (!command) {
        printError(QStringLiteral("unknown command '%1'\n").arg(args.first()));
        printUsage(stderr, commands);
        return ceUsage;
    }

    // Nothing shows progress and nobody can press Abort: progress steps only count.
    StatusCtrls().SetEventPolicy(TStatusCtrls::TEventPolicy::Never);
    TScriptedMessages messages;
    messages.SetEcho(true);
    SetMessageServices(&messages);
    TCliDataServices dataServices;
    SetDataServices(&dataServices);
    TCliFileServices fileServices;
    SetFileServices(&fileServices);

    int code = ceFailed;
    try {
        code = command->Run(args.mid(1));
    } catch (const ECliUsage& e) {
        printError(QStringLiteral("%1: %2").arg(command->Name(), e.message));
        std::fprintf(stderr, "Usage: azimara-cli %s %s\n", qPrintable(command->Name()),
                     qPrintable(command->Arguments()));
        code = ceUsage;
    } catch (const SilentAbort&) {
        // The reason was shown (echoed to stderr) before the operation ended.
        code = ceFailed;
    } catch (const EAziError& e) {
        printError(e.message());
    } catch (const EShellError& e) {
        printError(e.message());
    } catch (const std::bad_alloc&) {
        printError(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        printError(QString::fromUtf8(e.what()));
    }
    std::fflush(stdout);
    SetFileServices(nullptr);
    SetDataServices(nullptr);
    SetMessageServices(nullptr);
    IniFile().UpdateFile();
    return code;
}
