#include <gtest/gtest.h>

#include <QRegularExpression>

#include "CliProcess.h"
#include "common/ManPageText.h"

namespace {

// Every command and every option the program's usage lists has its place in the manual page:
// a command as an item of COMMANDS, an option spelled as roff writes it ("\-\-json").
TEST(ManPage, DocumentsEveryCommandAndOptionOfTheUsage)
{
    QTemporaryDir dir;
    const TCliResult usage = RunCli(dir, {"--help"});
    ASSERT_EQ(usage.exitCode, 0);
    const QString page = ManPageText::Read("azimara-cli.1.in");
    ASSERT_FALSE(page.isEmpty());

    QStringList commands;
    const QRegularExpression commandLine(QStringLiteral("^  ([a-z]+) "),
                                         QRegularExpression::MultilineOption);
    for (const auto& m : commandLine.globalMatch(usage.out))
        commands << m.captured(1);
    EXPECT_GE(commands.size(), 9) << usage.out.toStdString();
    for (const QString& c : commands) {
        const QRegularExpression item(QStringLiteral("^\\.BI? %1 ").arg(c),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(item.match(page).hasMatch()) << "command " << c.toStdString();
    }

    const QSet<QString> options = ManPageText::OptionsOf(usage.out);
    EXPECT_TRUE(options.contains("--settings") && options.contains("--class-width"));
    for (const QString& o : options)
        EXPECT_TRUE(page.contains(ManPageText::Roff(o))) << "option " << o.toStdString();

    const QString exitStatus = ManPageText::Section(page, "EXIT STATUS");
    for (const char* code : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n"})
        EXPECT_TRUE(exitStatus.contains(QLatin1String(code))) << code;
}

struct TExitCase {
    const char* name;
    QStringList args;
    int exitCode;
    const char* out;  // the start of standard output
    const char* err;  // part of standard error
};

// The exit status the manual page documents: 0 success, 1 the operation failed, 2 bad usage
// (3, data lost on import, is shown by the import tests).
TEST(ManPage, ExitStatusOfTheProgramOptions)
{
    QTemporaryDir dir;
    const TExitCase cases[] = {
        {"Version", {"--version"}, 0, "azimara-cli " AZI_VERSION "\n", ""},
        {"Help", {"--help"}, 0, "Usage: azimara-cli", ""},
        {"ShortHelp", {"-h"}, 0, "Usage: azimara-cli", ""},
        {"Failure", {"info", dir.filePath("none.azi")}, 1, "", "does not exist"},
        {"NoCommand", {}, 2, "", "Usage: azimara-cli"},
        {"UnknownOption", {"--verbose", "info"}, 2, "", "unknown option '--verbose'"},
        {"SettingsWithoutFile", {"--settings"}, 2, "", "--settings needs a file name"},
        {"UnknownCommandOption", {"stats", "x.azi", "--colour"}, 2, "", "unknown argument"},
    };
    for (const TExitCase& c : cases) {
        const TCliResult r = RunCli(dir, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out.left(int(qstrlen(c.out))), QLatin1String(c.out))
            << c.name << ": " << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << c.name << ": " << r.err.toStdString();
    }
}

}  // namespace
