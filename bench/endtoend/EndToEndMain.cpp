// End-to-end figures of azimara-cli on generated data files: wall time (best of several runs)
// and peak resident memory of each command, in one table with the goal beside each figure.
//
//   azi_endtoend CLI DATA_FOLDER [RUNS]
//
// The data files are generated into DATA_FOLDER on the first run and reused afterwards.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchData.h"
#include "model/TAzi2Dat.h"

namespace {

struct TRunFigures {
    double seconds = 0;  // best wall time
    double cpu = 0;      // best processor time (user and system) of a run
    double peakMB = 0;   // largest peak resident size of the runs
    bool ok = true;
};

// Runs the program with its output sent to /dev/null; the figures of the best of `runs` runs.
TRunFigures Measure(const std::vector<std::string>& argv, int runs)
{
    TRunFigures f;
    f.seconds = 1e300;
    f.cpu = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            if (!std::freopen("/dev/null", "w", stdout))
                _exit(127);
            execv(args[0], args.data());
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            f.ok = false;
            return f;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        f.seconds = std::min(f.seconds, wall.count());
        const auto time = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        f.cpu = std::min(f.cpu, time(usage.ru_utime) + time(usage.ru_stime));
        f.peakMB = std::max(f.peakMB, usage.ru_maxrss / 1024.0);
    }
    return f;
}

// A data file of the folder, generated when it is not there yet.
template <class Make>
std::string DataFile(const QDir& folder, const QString& name, Make make)
{
    const QString path = folder.filePath(name);
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "Generating %s ...\n", path.toLocal8Bit().constData());
        auto data = make();
        BenchData::WriteDataFile(*data, path);
    }
    return path.toStdString();
}

struct TRow {
    std::string what;
    TRunFigures figures;
    double goalSeconds;                // 0: no goal
    std::optional<double> goalPeakMB;  // none: no goal
};

void PrintTable(const std::vector<TRow>& rows)
{
    std::printf("\n%-52s %8s %9s %8s %9s %9s  %s\n", "azimara-cli, end to end", "seconds", "goal",
                "cpu s", "peak MB", "goal", "");
    for (const TRow& r : rows) {
        if (!r.figures.ok) {
            std::printf("%-52s   FAILED\n", r.what.c_str());
            continue;
        }
        const bool timeMet = r.goalSeconds <= 0 || r.figures.seconds <= r.goalSeconds;
        const bool memoryMet = !r.goalPeakMB || r.figures.peakMB <= *r.goalPeakMB;
        char timeGoal[32] = "-";
        char memoryGoal[32] = "-";
        if (r.goalSeconds > 0)
            std::snprintf(timeGoal, sizeof timeGoal, "<= %.3f", r.goalSeconds);
        if (r.goalPeakMB)
            std::snprintf(memoryGoal, sizeof memoryGoal, "<= %.0f", *r.goalPeakMB);
        std::printf("%-52s %8.3f %9s %8.3f %9.1f %9s  %s\n", r.what.c_str(), r.figures.seconds,
                    timeGoal, r.figures.cpu, r.figures.peakMB, memoryGoal,
                    timeMet && memoryMet ? "met" : "NOT MET");
    }
    std::printf(
        "(seconds: best wall time of the runs; cpu s: best user + system time, the steadier "
        "figure\n"
        " on a busy machine; peak: the largest peak resident size of the runs)\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CLI DATA_FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home(QDir::tempPath() + "/azimara-e2e-XXXXXX");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::string cli =
        QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toStdString();
    QDir folder(QString::fromLocal8Bit(argv[2]));
    folder.mkpath(QStringLiteral("."));
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

    const std::string mixed = DataFile(folder, QStringLiteral("mixed-1e6.azi"),
                                       [] { return BenchData::MixedData(1000000); });
    const std::string uniform = DataFile(folder, QStringLiteral("uniform-1e6.azi"),
                                         [] { return BenchData::AngleData(1000000, 0); });
    const std::string vonMises = DataFile(folder, QStringLiteral("vonmises-1e6.azi"),
                                          [] { return BenchData::AngleData(1000000, 2); });
    const std::string uniform7 = DataFile(folder, QStringLiteral("uniform-1e7.azi"),
                                          [] { return BenchData::AngleData(10000000, 0); });
    const std::string settings = home.filePath(QStringLiteral("cli.ini")).toStdString();
    const std::string converted = home.filePath(QStringLiteral("converted.azi")).toStdString();

    const auto run = [&](std::vector<std::string> args, int times) {
        args.insert(args.begin(), {cli, "--settings", settings});
        return Measure(args, times);
    };
    const std::vector<std::string> all = {"--show", "all", "--json"};
    const auto stats = [&](const std::string& file, std::vector<std::string> extra) {
        std::vector<std::string> args = {"stats", file};
        args.insert(args.end(), all.begin(), all.end());
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };

    std::vector<TRow> rows;
    rows.push_back({"info, 10^6 x 3 (Angles, Time, Label)", run({"info", mixed}, runs), 0.2, 100});
    rows.push_back({"dump, 10^6 x 3", run({"dump", mixed}, runs), 0.6, {}});
    rows.push_back({"convert, 10^6 x 3", run({"convert", mixed, converted}, runs), 0.6, {}});
    rows.push_back(
        {"stats --show all --json, 10^6 uniform", run(stats(uniform, {}), runs), 0.25, {}});
    rows.push_back({"stats ... --dist vonmises, 10^6 uniform",
                    run(stats(uniform, {"--dist", "vonmises"}), runs),
                    0.45,
                    {}});
    rows.push_back({"stats ... --dist vonmises, 10^6 von Mises (k = 2)",
                    run(stats(vonMises, {"--dist", "vonmises"}), runs),
                    0.45,
                    {}});
    const TRunFigures info6 = run({"info", uniform}, runs);
    rows.push_back({"info, 10^6 angles", info6, 0, {}});
    const TRunFigures stats6 = rows[3].figures;
    const int bigRuns = std::max(1, runs / 2);
    rows.push_back({"info, 10^7 angles (goal: 10 x 10^6)", run({"info", uniform7}, bigRuns),
                    10 * info6.seconds, 10 * info6.peakMB});
    rows.push_back({"stats --show all --json, 10^7 (goal: 10 x 10^6)",
                    run(stats(uniform7, {}), bigRuns), 10 * stats6.seconds, 10 * stats6.peakMB});
    PrintTable(rows);
    return 0;
}
