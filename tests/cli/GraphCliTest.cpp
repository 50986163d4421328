// The graph command: every kind draws a picture of the requested size with
// chart pixels in it, the picture types are written by extension, the rose
// wedge lies where its data are, and wrong options are refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTextStream>
#include <cmath>

#include "cli/CliProcess.h"

namespace {

const QString kBearings = QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi");

// Pixels that differ from the white background, and the distinct colours seen.
struct TInk {
    int pixels = 0;
    int colours = 0;
};

TInk inkOf(const QImage& image)
{
    TInk ink;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            colours.insert(p);
            if (p != 0xFFFFFFFFu)
                ++ink.pixels;
        }
    ink.colours = static_cast<int>(colours.size());
    return ink;
}

struct TKindCase {
    const char* kind;
    QStringList options;
    int width;
    int height;
};

const TKindCase kKinds[] = {
    {"rose", {}, 400, 300},
    {"circular", {}, 300, 300},
    {"stacked-rose", {"--group", "Site"}, 500, 400},
    {"raw", {"--class-width", "5"}, 320, 240},
    {"arrow", {}, 320, 240},
    {"linear", {}, 640, 200},
    {"uniform", {}, 300, 300},
    {"vonmises", {}, 300, 300},
    {"scatter", {"--var2", "Distance (km)"}, 400, 300},
};

class GraphCliKinds : public ::testing::TestWithParam<TKindCase> {};

TEST_P(GraphCliKinds, DrawsAPictureOfTheRequestedSizeWithChartPixels)
{
    const TKindCase& c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath("g.png");
    const TCliResult r = RunCli(
        dir, QStringList{"graph", kBearings, out, "--kind", c.kind, "--var", "Bearing", "--width",
                         QString::number(c.width), "--height", QString::number(c.height)} +
                 c.options);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    // Axes, labels and the plotted data: well beyond a few stray pixels, in
    // more than one colour besides the background.
    const TInk ink = inkOf(image);
    EXPECT_GT(ink.pixels, c.width * c.height / 100);
    EXPECT_GE(ink.colours, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphCliKinds, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string n = info.param.kind;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(GraphCliFiles, WritesEachPictureTypeByItsExtension)
{
    QTemporaryDir dir;
    for (const char* ext : {"png", "bmp", "jpg", "gif"}) {
        const QString out = dir.filePath(QStringLiteral("g.") + ext);
        const TCliResult r = RunCli(dir, {"graph", kBearings, out, "--kind", "rose", "--var",
                                          "Bearing", "--width", "250", "--height", "200"});
        ASSERT_EQ(r.exitCode, 0) << ext << ": " << r.err.toStdString();
        QImageReader reader(out);
        EXPECT_EQ(reader.format(), QByteArray(ext == QLatin1String("jpg") ? "jpeg" : ext));
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(250, 200)) << ext;
        EXPECT_GT(inkOf(image).pixels, 500) << ext;
    }

    // Vector pictures carry the chart's texts: the default title (the
    // variable's name) or the one given.
    const QString svg = dir.filePath("g.svg");
    ASSERT_EQ(RunCli(dir, {"graph", kBearings, svg, "--kind", "rose", "--var", "Bearing"}).exitCode,
              0);
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    EXPECT_TRUE(svgText.contains("<svg"));
    EXPECT_TRUE(svgText.contains(">Bearing<"));
    const QString titled = dir.filePath("t.svg");
    ASSERT_EQ(RunCli(dir, {"graph", kBearings, titled, "--kind", "linear", "--var", "Bearing",
                           "--title", "Homing pigeons"})
                  .exitCode,
              0);
    QFile titledFile(titled);
    ASSERT_TRUE(titledFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(titledFile.readAll().contains(">Homing pigeons<"));

    // Metafiles by their signatures: the EMF header record (type 1) and the
    // placeable WMF key 0x9AC6CDD7.
    for (const auto& [ext, signature] : {std::pair{"emf", QByteArray::fromHex("01000000")},
                                         std::pair{"wmf", QByteArray::fromHex("d7cdc69a")}}) {
        const QString out = dir.filePath(QStringLiteral("g.") + ext);
        const TCliResult r =
            RunCli(dir, {"graph", kBearings, out, "--kind", "rose", "--var", "Bearing"});
        ASSERT_EQ(r.exitCode, 0) << ext << ": " << r.err.toStdString();
        QFile meta(out);
        ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
        EXPECT_EQ(meta.read(4), signature) << ext;
        EXPECT_GT(meta.size(), 1000) << ext;
    }

    const QString pdf = dir.filePath("g.pdf");
    ASSERT_EQ(RunCli(dir, {"graph", kBearings, pdf, "--kind", "rose", "--var", "Bearing"}).exitCode,
              0);
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.read(5) == "%PDF-");
}

// A rose of angles that all fall into one 20-degree class: the wedge's filled
// colour (series 0, pure blue) lies in the direction of the class's middle,
// measured clockwise from north about the chart's centre, which the rose keeps
// on the picture's vertical middle line.
struct TWedgeCase {
    const char* name;
    double first;  // the data are first + 0.5, first + 2.5, ..., first + 18.5
    double classMiddle;
};

TEST(GraphCliRose, WedgeLiesInTheDirectionOfItsData)
{
    const TWedgeCase cases[] = {
        {"east-south-east", 100, 110},
        {"south-south-west", 200, 210},
        {"north-north-east", 20, 30},
    };
    for (const TWedgeCase& c : cases) {
        QTemporaryDir dir;
        QFile csv(dir.filePath("one.csv"));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        QTextStream(&csv) << "Bearing\n";
        // Half degrees: whole numbers up to 53 would be taken for days or weeks.
        for (int k = 0; k < 10; ++k)
            QTextStream(&csv) << c.first + 2 * k + 0.5 << "\n";
        csv.close();
        const QString azi = dir.filePath("one.azi");
        ASSERT_EQ(RunCli(dir, {"import", csv.fileName(), azi}).exitCode, 0);
        const QString png = dir.filePath("one.png");
        const TCliResult r = RunCli(dir, {"graph", azi, png, "--kind", "rose", "--var", "Bearing",
                                          "--width", "400", "--height", "400"});
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(400, 400));

        double sx = 0;
        double sy = 0;
        int n = 0;
        int minX = 400;
        int maxX = -1;
        int minY = 400;
        int maxY = -1;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if ((image.pixel(x, y) & 0xFFFFFFu) == 0x0000FFu) {
                    sx += x;
                    sy += y;
                    ++n;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GT(n, 200) << c.name << ": the wedge is filled";
        // The wedge spans middle +- 10 degrees from the centre; with the apex
        // at x = 200 its horizontal side follows sin of the middle.
        const double rad = c.classMiddle * M_PI / 180;
        const double centroidDx = sx / n - 200;
        EXPECT_GT(centroidDx * std::sin(rad), 0) << c.name;
        // The apex sits at the centre: the wedge ends there on the side away
        // from its direction (2 pixels for the outline).
        if (std::sin(rad) > 0) {
            EXPECT_GE(minX, 198) << c.name;
        } else {
            EXPECT_LE(maxX, 202) << c.name;
        }
        // Its reach along the axes matches the direction: |sin| against |cos|.
        const double width = maxX - minX;
        const double height = maxY - minY;
        EXPECT_EQ(width > height, std::abs(std::sin(rad)) > std::abs(std::cos(rad))) << c.name;
    }
}

struct TGraphErrorCase {
    const char* name;
    QStringList args;  // after "graph FILE"
    int exitCode;
    const char* message;
};

TEST(GraphCliErrors, ExplainOnStderrAndFail)
{
    const TGraphErrorCase cases[] = {
        {"no kind", {"g.png", "--var", "Bearing"}, 2, "--kind is required"},
        {"unknown kind",
         {"g.png", "--kind", "pie", "--var", "Bearing"},
         2,
         "unknown graph kind 'pie'"},
        {"no variable", {"g.png", "--kind", "rose"}, 2, "--var is required"},
        {"unknown variable",
         {"g.png", "--kind", "rose", "--var", "Speed"},
         2,
         "no variable 'Speed'"},
        {"linear variable in a rose",
         {"g.png", "--kind", "rose", "--var", "Distance (km)"},
         2,
         "is not circular"},
        {"scatter without second variable",
         {"g.png", "--kind", "scatter", "--var", "Bearing"},
         2,
         "needs --var2"},
        {"stacked without subgrouping",
         {"g.png", "--kind", "stacked-rose", "--var", "Bearing"},
         2,
         "needs a subgrouping"},
        {"unknown subgroup",
         {"g.png", "--kind", "rose", "--var", "Bearing", "--group", "Site", "--subgroup", "Moon"},
         2,
         "no subgroup 'Moon'"},
        {"zero width",
         {"g.png", "--kind", "rose", "--var", "Bearing", "--width", "0"},
         2,
         "--width needs"},
        {"class width beyond 90",
         {"g.png", "--kind", "rose", "--var", "Bearing", "--class-width", "120"},
         2,
         "--class-width must be"},
        {"unknown picture type",
         {"g.tiff", "--kind", "rose", "--var", "Bearing"},
         2,
         "unknown picture type"},
        {"unwritable folder",
         {"absent/g.png", "--kind", "rose", "--var", "Bearing"},
         1,
         "g.png: No such file or directory"},
    };
    for (const TGraphErrorCase& c : cases) {
        QTemporaryDir dir;
        QStringList args = c.args;
        args[0] = dir.filePath(args[0]);
        const TCliResult r = RunCli(dir, QStringList{"graph", kBearings} + args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message)))
            << c.name << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(args[0]) && QFileInfo(args[0]).size() > 0) << c.name;
    }
}

}  // namespace
