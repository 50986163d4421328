#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

const QString kSampData = QStringLiteral(AZI_SOURCE_DIR "/SampData/");

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program with a private settings file and the C locale.
class AziCli : public ::testing::Test {
protected:
    TRun run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");
        env.insert("LANG", "C");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(AZIMARA_CLI_PATH),
                QStringList{"--settings", dir.filePath("settings.ini")} + args);
        EXPECT_TRUE(p.waitForFinished(60000)) << "azimara-cli did not finish";
        TRun r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    static QByteArray contents(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(AziCli, InfoPrintsTheSummaryLines)
{
    const QString file = kSampData + "Winds.azi";
    const TRun r = run({"info", file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "File: " + file +
                         "\n"
                         "Title: Milwaukee wind directions at 06:00 and 12:00\n"
                         "2 variables and 42 observations  subgrouped by variable \"Hour\"\n"
                         "Variables:\n"
                         "  Direction - type Angles\n"
                         "  Hour - type Subgroup\n");
}

TEST_F(AziCli, DumpPrintsNamesThenEveryCase)
{
    const TRun r = run({"dump", kSampData + "Ver1Samples.azi"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Zar (2010) Example 27.8: samples of 6, 6 and 7 angles; the shorter
    // columns end with an empty cell.
    EXPECT_EQ(r.out,
              "Sample1\tSample2\tSample3\n"
              "135.000\t150.000\t140.000\n"
              "145.000\t130.000\t165.000\n"
              "125.000\t175.000\t185.000\n"
              "140.000\t190.000\t180.000\n"
              "165.000\t180.000\t125.000\n"
              "170.000\t220.000\t175.000\n"
              "\t\t140.000\n");
}

struct TConvertCase {
    const char* name;
    const char* sample;
    QStringList options;
};

class AziCliConvert : public AziCli, public ::testing::WithParamInterface<TConvertCase> {};

TEST_P(AziCliConvert, WritesTheSameFileAgain)
{
    const QString in = kSampData + GetParam().sample;
    const QString out = dir.filePath("out.azi");
    const TRun r = run(QStringList{"convert", in, out} + GetParam().options);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(contents(out), contents(in));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, AziCliConvert,
    ::testing::Values(TConvertCase{"Version2", "Winds.azi", {}},
                      TConvertCase{"Version2ThreeTypes", "Bearings.azi", {}},
                      TConvertCase{"Version2Explicit", "TimesOfDay.azi", {"--version", "2"}},
                      TConvertCase{"Version1", "Ver1Samples.azi", {"--version", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AziCli, ConvertToVersion1AndBackKeepsTheValues)
{
    const QString v1 = dir.filePath("v1.azi");
    const QString v2 = dir.filePath("v2.azi");
    ASSERT_EQ(run({"convert", kSampData + "Axial.azi", v1, "--version", "1"}).exitCode, 0);
    EXPECT_TRUE(contents(v1).startsWith("1 AXIAL Zar Example 26.7 axial orientations\r\n"));
    ASSERT_EQ(run({"convert", v1, v2}).exitCode, 0);
    const TRun a = run({"dump", kSampData + "Axial.azi"});
    const TRun b = run({"dump", v2});
    // Same values; the sample's name comes back with "_" for its space.
    EXPECT_EQ(a.out.section('\n', 1), b.out.section('\n', 1));
    EXPECT_EQ(b.out.section('\n', 0, 0), "Orientation");
}

struct TErrorCase {
    const char* name;
    QStringList args;  // "%bad" is replaced by a malformed file, "%trunc" by a truncated one
    int exitCode;
    const char* message;  // part of stderr
};

class AziCliErrors : public AziCli, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(AziCliErrors, ExplainOnStderrAndFail)
{
    const QString bad = write("bad.azi", "*XYZ2 1 1 t\r\n");
    const QString trunc = write("trunc.azi", "*AZI2 1 3 t\r\n\"A\"\r\n\"Polar\"\r\n1\r\n");
    QStringList args = GetParam().args;
    args.replaceInStrings("%bad", bad).replaceInStrings("%trunc", trunc);
    args.replaceInStrings("%dir", dir.path());
    const TRun r = run(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().message))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AziCliErrors,
    ::testing::Values(
        TErrorCase{"MissingFile", {"info", "%dir/none.azi"}, 1, "does not exist"},
        TErrorCase{"MalformedHeader",
                   {"dump", "%bad"},
                   1,
                   "does not appear to be a Azimara data file; first line not of required format."},
        TErrorCase{"UnknownType",
                   {"info", "%trunc"},
                   1,
                   "An unknown variable type (Polar) has been read from the data file"},
        TErrorCase{"ConvertFromMissingFile",
                   {"convert", "%dir/none.azi", "%dir/out.azi"},
                   1,
                   "does not exist"},
        TErrorCase{"NoFileGiven", {"info"}, 2, "missing argument"},
        TErrorCase{"BadVersion",
                   {"convert", "a.azi", "b.azi", "--version", "3"},
                   2,
                   "--version must be 1 or 2"},
        TErrorCase{"UnknownCommand", {"frobnicate"}, 2, "unknown command 'frobnicate'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
