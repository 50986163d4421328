#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "common/ManPageText.h"

namespace {

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the built desktop program with a private home; display: whether it gets the
// offscreen platform or no window system at all.
TRun runAzimara(const QStringList& args, bool display)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (display)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(AZIMARA_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "azimara did not finish";
    TRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    if (p.state() != QProcess::NotRunning)
        p.kill();
    return r;
}

// What the program does before it opens a window, with the exit status its manual page
// documents: 0 for the version and usage (even without a display), 1 when there is no display,
// 2 for an unknown option.
TEST(ProgramOptions, VersionUsageAndExitStatus)
{
    const struct {
        const char* name;
        QStringList args;
        bool display;
        int exitCode;
        const char* out;  // the start of standard output
        const char* err;  // part of standard error
    } cases[] = {
        {"Version", {"--version"}, false, 0, "azimara " AZI_VERSION "\n", ""},
        {"Help", {"--help"}, false, 0, "Usage: azimara ", ""},
        {"ShortHelp", {"-h"}, true, 0, "Usage: azimara ", ""},
        {"NoDisplay", {}, false, 1, "", "no display"},
        {"UnknownOption", {"--colour", "a.azi"}, true, 2, "", "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        const TRun r = runAzimara(c.args, c.display);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out.left(int(qstrlen(c.out))), QLatin1String(c.out))
            << c.name << ": " << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << c.name << ": " << r.err.toStdString();
    }
}

// Every option of the usage has its place in the manual page, spelled as roff writes it.
TEST(ProgramOptions, ManualPageDocumentsEveryOption)
{
    const TRun usage = runAzimara({"--help"}, false);
    const QString page = ManPageText::Read("azimara.1.in");
    ASSERT_FALSE(page.isEmpty());
    const QSet<QString> options = ManPageText::OptionsOf(usage.out);
    EXPECT_TRUE(options.contains("--version") && options.contains("-maximized"));
    for (const QString& o : options)
        EXPECT_TRUE(page.contains(ManPageText::Roff(o))) << o.toStdString();
    const QString exitStatus = ManPageText::Section(page, "EXIT STATUS");
    for (const char* code : {".B 0\n", ".B 1\n", ".B 2\n"})
        EXPECT_TRUE(exitStatus.contains(QLatin1String(code))) << code;
}

}  // namespace
