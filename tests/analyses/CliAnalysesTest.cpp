// The analysis commands of azimara-cli run as a separate program on small data files written
// here (and on the bundled sample files when present): the tab-separated sheet and the JSON.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

namespace {

const QString kDeg = QStringLiteral("\u00B0");

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList lines() const { return out.split('\n', Qt::SkipEmptyParts); }
    // The fields of the first line whose first field is `label`; empty when none.
    QStringList row(const QString& label) const
    {
        for (const QString& line : out.split('\n')) {
            const QStringList fields = line.split('\t');
            if (fields.first() == label)
                return fields;
        }
        return {};
    }
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

class CliAnalysesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cli = QCoreApplication::applicationDirPath() + "/../azimara-cli";
        if (!QFileInfo(cli).isExecutable()) {
            GTEST_SKIP() << "azimara-cli is not built beside the tests: " << cli.toStdString();
        }
        ASSERT_TRUE(dir.isValid());
        // Plain, non-grouped angles: 31, 58, 90, 122, 149 are symmetric about 90°.
        Write("plain.azi", {"*AZI2 2 5 Plain set", "\"Dir\"\t\"Speed\"", "\"Angles\"\t\"Linear\"",
                            "31\t1", "58\t2", "90\t3", "122\t4", "149\t6.5"});
        Write("sites.azi", {"*AZI2 2 7 Sites", "\"Dir\"\t\"Site\"", "\"Angles\"\t\"Subgroup\"",
                            "SubgroupLabels\t2\t2\t\"North\"\t\"South\"", "11\t0", "23\t0", "37\t0",
                            "201\t1", "214\t1", "188\t1", "95\t."});
        Write("grouped.azi", {"*AZI2 1 8 Grouped", "\"Wind\"", "\"Angles-10\"", "10", "20", "20",
                              "30", "40", "40", "50", "350"});
        Write("axial.azi", {"*AZI2 1 4 Axes", "\"Axis\"", "\"Axial\"", "10", "20", "190", "200"});
        Write("time.azi",
              {"*AZI2 1 3 Times", "\"Hour\"", "\"Time\"", "05:00:00", "06:00:00", "07:00:00"});
        Write("pairs.azi",
              {"*AZI2 4 8 Pairs", "\"P\"\t\"Q\"\t\"R\"\t\"L\"",
               "\"Angles\"\t\"Angles\"\t\"Angles\"\t\"Linear\"", "11\t14\t11\t1.5",
               "53\t61\t53\t2.25", "97\t88\t97\t2.75", "131\t142\t131\t4.5", "173\t161\t173\t5.25",
               "211\t203\t211\t5.5", "257\t266\t257\t7.75", "302\t289\t302\t8.5"});
    }

    void Write(const QString& name, const QStringList& lines)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
    }

    TRun Run(QStringList args)
    {
        for (QString& a : args)
            if (a.endsWith(".azi") && !a.contains('/'))
                a = dir.filePath(a);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("LANG", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.start(cli, QStringList{"--settings", dir.filePath("settings.ini")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString cli;
    QTemporaryDir dir;
};

// r of the plain sample computed directly: (1 + 2 cos 32° + 2 cos 59°)/5, the sines cancelling.
double PlainR()
{
    const double d = M_PI / 180;
    return (1 + 2 * std::cos(32 * d) + 2 * std::cos(59 * d)) / 5;
}

TEST_F(CliAnalysesTest, StatsPrintsTheSheetAsTabSeparatedText)
{
    const TRun r = Run({"stats", "plain.azi"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.lines();
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0].split('\t').first(), QStringLiteral("BASIC STATISTICS"));
    EXPECT_EQ(lines[1].split('\t').first(), "Data file - " + dir.filePath("plain.azi"));
    EXPECT_EQ(lines[2].split('\t').first(), QStringLiteral("Plain set"));
    EXPECT_TRUE(lines[3].startsWith("Analysis begun: "));
    // Every line spans the same rectangle of columns.
    for (const QString& line : lines)
        EXPECT_EQ(line.count('\t'), 1) << line.toStdString();
    // The Statistics dialog's default ticks; Speed is linear and not listed.
    QStringList labels;
    for (int i = 5; i < lines.size(); ++i)
        labels << lines[i].split('\t').first();
    EXPECT_EQ(labels,
              QStringList({"Variable", "Data Type", "Number of Observations", "Data Grouped?",
                           "Group Width (& Number of Groups)", "Mean Vector (\u00B5)",
                           "Length of Mean Vector (r)", "Concentration", "Circular Variance",
                           "Circular Standard Deviation", "Rayleigh Test (Z)", "Rayleigh Test (p)",
                           "Rao's Spacing Test (U)", "Rao's Spacing Test (p)"}));
    EXPECT_EQ(r.row("Variable").value(1), QStringLiteral("Dir"));
    EXPECT_EQ(r.row("Mean Vector (\u00B5)").value(1), "90" + kDeg);
    EXPECT_EQ(r.row("Length of Mean Vector (r)").value(1),
              QString::number(std::round(PlainR() * 1000) / 1000));
    EXPECT_EQ(r.row("Circular Variance").value(1),
              QString::number(std::round((1 - PlainR()) * 1000) / 1000));
}

TEST_F(CliAnalysesTest, StatsJsonHoldsEveryResultAtFullPrecision)
{
    const TRun r = Run({"stats", "plain.azi", "--show", "mean,r,median,rayleigh", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray samples = r.json().value("samples").toArray();
    ASSERT_EQ(samples.size(), 1);
    const QJsonObject s = samples[0].toObject();
    for (const char* key : {"variable",      "subgroup",   "type",       "n",         "grouped",
                            "group_width",   "mean",       "r",          "median",    "kappa",
                            "circ_variance", "circ_sd",    "std_error",  "ci95_half", "ci99_half",
                            "ci_unreliable", "rayleigh_z", "rayleigh_p", "vtest_v",   "vtest_u",
                            "vtest_p",       "rao_u",      "rao_p",      "watson_u2", "watson_u2_p",
                            "kuiper_v",      "kuiper_p",   "chisq",      "chisq_p"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["variable"].toString(), QStringLiteral("Dir"));
    EXPECT_TRUE(s["subgroup"].isNull());
    EXPECT_EQ(s["type"].toString(), QStringLiteral("Angles"));
    EXPECT_EQ(s["n"].toInt(), 5);
    EXPECT_FALSE(s["grouped"].toBool());
    EXPECT_NEAR(s["mean"].toDouble(), 90, 1e-9);
    EXPECT_NEAR(s["r"].toDouble(), PlainR(), 1e-13);
    // Rayleigh Z = n r² (direct computation); the median of a symmetric odd sample is its centre.
    EXPECT_NEAR(s["rayleigh_z"].toDouble(), 5 * PlainR() * PlainR(), 1e-12);
    EXPECT_NEAR(s["median"].toDouble(), 90, 1e-9);
    // Results not asked for are null; Rao's test was not ticked.
    EXPECT_TRUE(s["rao_p"].isNull());
    EXPECT_TRUE(s["vtest_v"].isNull());
    // 17 significant digits in the text.
    const qsizetype at = r.out.indexOf("\"r\":") + 4;
    EXPECT_GE(r.out.mid(at, r.out.indexOf(',', at) - at).size(), 17);
}

TEST_F(CliAnalysesTest, StatsBySubgroupGiveOneColumnPerSubset)
{
    const TRun r = Run({"stats", "sites.azi", "--group", "Site", "--show", "mean"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.row("Variable"), QStringList({"Variable", "Dir", "Dir", "Dir"}));
    EXPECT_EQ(r.row("Subgroup"), QStringList({"Subgroup", "North", "South", "No group"}));
    EXPECT_EQ(r.row("Number of Observations"),
              QStringList({"Number of Observations", "3", "3", "1"}));
    // Means by hand: 11, 23, 37 → 23.6°; 201, 214, 188 → 201°; 95°.
    const QStringList mean = r.row("Mean Vector (\u00B5)");
    EXPECT_EQ(mean.value(2), "201" + kDeg);
    EXPECT_EQ(mean.value(3), "95" + kDeg);
    EXPECT_EQ(mean.size(), 4);

    const TRun j = Run({"stats", "sites.azi", "--group", "Site", "--json"});
    ASSERT_EQ(j.exitCode, 0) << j.err.toStdString();
    const QJsonArray samples = j.json().value("samples").toArray();
    ASSERT_EQ(samples.size(), 3);
    EXPECT_EQ(samples[2].toObject()["subgroup"].toString(), QStringLiteral("No group"));
    EXPECT_EQ(samples[2].toObject()["n"].toInt(), 1);
    EXPECT_EQ(samples[2].toObject()["kappa"].toDouble(), -999)
        << "one value: κ cannot be estimated";
}

TEST_F(CliAnalysesTest, StatsOfGroupedAxialAndTimeData)
{
    const TRun g = Run({"stats", "grouped.azi", "--show", "mean,chisq"});
    ASSERT_EQ(g.exitCode, 0) << g.err.toStdString();
    EXPECT_EQ(g.row("Data Grouped?").value(1), QStringLiteral("Yes"));
    EXPECT_EQ(g.row("Group Width (& Number of Groups)").value(1), "10" + kDeg + " (36)");
    EXPECT_FALSE(g.row("Chi-Squared Test (Uniform, X\u00B2)").isEmpty());

    // Doubled 20, 40, 20, 40 → 30 → halved 15°.
    const TRun a = Run({"stats", "axial.azi", "--show", "mean"});
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_EQ(a.row("Data Type").value(1), QStringLiteral("Axial"));
    EXPECT_EQ(a.row("Mean Vector (\u00B5)").value(1), "15" + kDeg);

    const TRun t = Run({"stats", "time.azi", "--show", "mean,vtest", "--expected-mean", "80"});
    ASSERT_EQ(t.exitCode, 0) << t.err.toStdString();
    EXPECT_EQ(t.row("Mean Vector (\u00B5)").value(1), QStringLiteral("06:00:00"));
    EXPECT_FALSE(t.row("V Test (V; expected mean 80\u00B0)").isEmpty());
}

TEST_F(CliAnalysesTest, MultisampleTests)
{
    const TRun f = Run({"multisample", "pairs.azi", "--test", "f", "--vars", "P,Q", "--json"});
    ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
    const QJsonObject fo = f.json();
    EXPECT_EQ(fo["test"].toString(), QStringLiteral("f"));
    const QJsonArray results = fo["results"].toArray();
    ASSERT_EQ(results.size(), 1);
    const QJsonObject res = results[0].toObject();
    EXPECT_EQ(res["samples"].toArray()[1].toObject()["label"].toString(), QStringLiteral("Q"));
    EXPECT_EQ(res["samples"].toArray()[1].toObject()["n"].toInt(), 8);
    EXPECT_EQ(res["df1"].toInt(), 1);
    EXPECT_EQ(res["df2"].toInt(), 14);
    EXPECT_EQ(res["status"].toInt(), 0);
    EXPECT_EQ(res["message"].toString(), QString());
    EXPECT_TRUE(res.contains("est_mean") && res.contains("warning") && res.contains("note"));

    // Three variables pairwise: three rows and the matrix section in the sheet.
    const TRun m = Run({"multisample", "pairs.azi", "--test", "mww"});
    ASSERT_EQ(m.exitCode, 0) << m.err.toStdString();
    EXPECT_EQ(
        m.row("P & Q (8 & 8)").value(1),
        QStringLiteral("Can't calculate; one or more samples have fewer than 10 observations"));
    EXPECT_FALSE(m.row("Results in matrix format").isEmpty());

    // Chi-squared with 30° classes over non-axial data: 12 classes, df = 11 for two samples.
    const TRun c = Run({"multisample", "pairs.azi", "--test", "chisq", "--class-width", "30",
                        "--multi", "--vars", "P,Q", "--json"});
    ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
    EXPECT_EQ(c.json()["results"].toArray()[0].toObject()["df1"].toInt(), 11);

    EXPECT_EQ(Run({"multisample", "pairs.azi", "--test", "u2", "--multi"}).exitCode, 2);
    EXPECT_EQ(Run({"multisample", "pairs.azi"}).exitCode, 2) << "--test is required";
}

TEST_F(CliAnalysesTest, PValuesOfTheTableBasedTests)
{
    // JSON: the p-values and methods beside the unchanged range texts, whatever the options.
    const TRun j = Run({"stats", "pairs.azi", "--vars", "P", "--show", "rao,u2,kuiper", "--json"});
    ASSERT_EQ(j.exitCode, 0) << j.err.toStdString();
    const QJsonObject s = j.json()["samples"].toArray()[0].toObject();
    EXPECT_EQ(s["rao_p_method"].toString(), QStringLiteral("Monte Carlo"));
    EXPECT_GT(s["rao_p_value"].toDouble(), 0);
    EXPECT_LE(s["rao_p_value"].toDouble(), 1);
    // Evenly spread values: no replicate falls below U, p = 1 and its standard error 0.
    EXPECT_TRUE(s["rao_p_se"].isDouble());
    EXPECT_EQ(s["kuiper_p_method"].toString(), QStringLiteral("asymptotic"));
    EXPECT_TRUE(s["kuiper_p_se"].isNull());
    // Eight values: Watson's test (ten at least) has no p-value.
    EXPECT_TRUE(s["watson_u2_p_value"].isNull());
    EXPECT_TRUE(s["watson_u2_p_method"].isNull());
    Write("conc.azi", {"*AZI2 1 12 Concentrated", "\"Dir\"", "\"Angles\"", "60", "70", "75", "80",
                       "85", "88", "90", "92", "95", "100", "110", "130"});
    const TRun vm = Run({"stats", "conc.azi", "--show", "kuiper", "--dist", "vonmises", "--json"});
    EXPECT_EQ(vm.json()["samples"].toArray()[0].toObject()["kuiper_p_method"].toString(),
              QStringLiteral("bootstrap"));

    // The sheet: p-value rows only with --p-values; the range rows are the same either way.
    const TRun plain = Run({"stats", "pairs.azi", "--vars", "P", "--show", "rao,kuiper"});
    const TRun with =
        Run({"stats", "pairs.azi", "--vars", "P", "--show", "rao,kuiper", "--p-values"});
    ASSERT_EQ(with.exitCode, 0) << with.err.toStdString();
    EXPECT_TRUE(plain.row("Rao's Spacing Test (p-value)").isEmpty());
    EXPECT_TRUE(with.row("Rao's Spacing Test (p-value)").value(1).contains("Monte Carlo"));
    EXPECT_EQ(with.row("Rao's Spacing Test (p)"), plain.row("Rao's Spacing Test (p)"));
    EXPECT_EQ(with.row("Rao's Spacing Test (p)").value(1), s["rao_p"].toString());
    EXPECT_TRUE(with.row("Kuiper's Test (p-value)").value(1).endsWith("(asymptotic)"));

    // Two-sample U²: 8 and 8 values take the exact permutation distribution.
    const TRun u = Run({"multisample", "pairs.azi", "--test", "u2", "--vars", "P,Q", "--json"});
    ASSERT_EQ(u.exitCode, 0) << u.err.toStdString();
    const QJsonObject r = u.json()["results"].toArray()[0].toObject();
    EXPECT_EQ(r["u2_p_method"].toString(), QStringLiteral("exact"));
    EXPECT_GT(r["u2_p_value"].toDouble(), 0);
    EXPECT_EQ(r["p"].toDouble(), -1);
    EXPECT_FALSE(r["p_text"].toString().isEmpty());
    const TRun f = Run({"multisample", "pairs.azi", "--test", "f", "--vars", "P,Q", "--json"});
    EXPECT_TRUE(f.json()["results"].toArray()[0].toObject()["u2_p_value"].isNull());
    const TRun ut =
        Run({"multisample", "pairs.azi", "--test", "u2", "--vars", "P,Q", "--p-values"});
    const QStringList header = ut.row("Variables (& observations)");
    EXPECT_EQ(header.value(5), QStringLiteral("p-value"));
    EXPECT_TRUE(ut.row("P & Q (8 & 8)").value(5).endsWith("(exact)"));
    EXPECT_TRUE(Run({"multisample", "pairs.azi", "--test", "u2", "--vars", "P,Q"})
                    .row("Variables (& observations)")
                    .value(5)
                    .isEmpty());
}

TEST_F(CliAnalysesTest, Correlations)
{
    // P and R are the same column: r = 1 and every jackknifed coefficient is 1.
    const TRun cc = Run({"correlate", "pairs.azi", "--kind", "circ-circ", "--jackknife", "--vars",
                         "P,R", "--json"});
    ASSERT_EQ(cc.exitCode, 0) << cc.err.toStdString();
    const QJsonObject o = cc.json()["results"].toArray()[0].toObject();
    EXPECT_EQ(cc.json()["kind"].toString(), QStringLiteral("circ-circ"));
    EXPECT_EQ(o["x"].toString(), QStringLiteral("P"));
    EXPECT_EQ(o["y"].toString(), QStringLiteral("R"));
    EXPECT_EQ(o["n"].toInt(), 8);
    EXPECT_NEAR(o["r"].toDouble(), 1, 1e-12);
    EXPECT_EQ(o["p_text"].toString(), QStringLiteral("< 0.05"));

    const TRun sheet = Run({"correlate", "pairs.azi", "--kind", "circ-circ"});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    EXPECT_EQ(sheet.row("P & R (8)").value(1), QStringLiteral("1"));
    EXPECT_EQ(sheet.row("P & R (8)").value(2), QStringLiteral("-"));

    const TRun cl = Run({"correlate", "pairs.azi", "--kind", "circ-lin", "--json"});
    ASSERT_EQ(cl.exitCode, 0) << cl.err.toStdString();
    const QJsonArray lin = cl.json()["results"].toArray();
    ASSERT_EQ(lin.size(), 3);  // P, Q, R each with L
    EXPECT_EQ(lin[1].toObject()["x"].toString(), QStringLiteral("Q"));
    EXPECT_EQ(lin[1].toObject()["y"].toString(), QStringLiteral("L"));
    const double rl = lin[1].toObject()["r"].toDouble();
    EXPECT_TRUE(rl >= 0 && rl <= 1) << rl;
    for (const QJsonValue& v : lin) {
        // The p text is the p the sheet shows: three decimals or three significant digits.
        const double p = v.toObject()["p"].toDouble();
        const QString text = v.toObject()["p_text"].toString();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.toDouble(), p, 5e-4 + 5e-3 * p) << text.toStdString();
    }
}

TEST_F(CliAnalysesTest, WrongArgumentsAndFiles)
{
    struct Case {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"stats", "plain.azi", "--vars", "Nope"}, 2},
        {{"stats", "plain.azi", "--vars", "Speed"}, 2},  // linear: not listed for statistics
        {{"stats", "plain.azi", "--show", "mean,bogus"}, 2},
        {{"stats", "plain.azi", "--dist", "normal"}, 2},
        {{"stats", "plain.azi", "--expected-mean", "400"}, 2},
        {{"stats", "plain.azi", "--summary", "dow"}, 2},
        {{"stats", "missing.azi"}, 1},
        {{"correlate", "pairs.azi", "--kind", "lin-lin"}, 2},
        {{"multisample", "pairs.azi", "--test", "chisq", "--class-width", "0"}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.args).exitCode, c.exitCode) << c.args.join(' ').toStdString();
}

TEST_F(CliAnalysesTest, SampleFilesRunThroughEveryCommand)
{
    const QDir samples(QStringLiteral(AZI_SOURCE_DIR "/SampData"));
    const QStringList files = samples.entryList({"*.azi"}, QDir::Files);
    if (files.isEmpty()) {
        GTEST_SKIP() << "no sample files in " << samples.path().toStdString();
    }
    for (const QString& name : files) {
        const QString path = samples.filePath(name);
        for (const QStringList& args :
             {QStringList{"stats", path}, QStringList{"stats", path, "--json"},
              QStringList{"multisample", path, "--test", "f"},
              QStringList{"correlate", path, "--kind", "circ-circ", "--json"}}) {
            const TRun r = Run(args);
            EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << "\n" << r.err.toStdString();
            if (args.contains("--json")) {
                EXPECT_FALSE(r.json().isEmpty()) << args.join(' ').toStdString();
            } else {
                EXPECT_TRUE(r.out.startsWith(args[0] == "stats" ? "BASIC STATISTICS"
                                                                : "WATSON-WILLIAMS F-TESTS"));
            }
        }
    }
}

TEST_F(CliAnalysesTest, WatsonWilliamsOfTheVersionOneSampleFile)
{
    const QString path = QStringLiteral(AZI_SOURCE_DIR "/SampData/Ver1Samples.azi");
    if (!QFileInfo::exists(path)) {
        GTEST_SKIP() << "no sample file " << path.toStdString();
    }
    // Zar (2010), Example 27.8: F = 1.86 with 2 and 16 degrees of freedom (tolerance 5e-3). The
    // upper tail of F(2, 16) has the closed form (16 / (16 + 2F))^8 (tolerance 1e-12).
    const TRun j = Run({"multisample", path, "--test", "f", "--multi", "--json"});
    ASSERT_EQ(j.exitCode, 0) << j.err.toStdString();
    const QJsonObject res = j.json()["results"].toArray()[0].toObject();
    const double f = res["statistic"].toDouble();
    EXPECT_NEAR(f, 1.86, 5e-3);
    EXPECT_NEAR(res["p"].toDouble(), std::pow(16 / (16 + 2 * f), 8), 1e-12);
    EXPECT_EQ(res["df1"].toInt(), 2);
    EXPECT_EQ(res["df2"].toInt(), 16);
    EXPECT_EQ(res["samples"].toArray().size(), 3);

    const TRun t = Run({"multisample", path, "--test", "f", "--multi"});
    ASSERT_EQ(t.exitCode, 0) << t.err.toStdString();
    const QStringList row = t.row("Multi-sample test using:");
    EXPECT_EQ(row.mid(1, 4), QStringList({"1.865", "0.187", "2", "16"}));
    const QStringList lines = t.lines();
    const qsizetype at = lines.indexOf(row.join('\t'));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.value(at + 1).split('\t').first(), QStringLiteral("Sample1 (6)"));
    EXPECT_EQ(lines.value(at + 3).split('\t').first(), QStringLiteral("Sample3 (7)"));
}

}  // namespace
