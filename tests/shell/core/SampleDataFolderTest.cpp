#include "shell/core/SampleDataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// A program folder in a build tree, in an installed prefix and in a data folder of
// $XDG_DATA_DIRS: the folder each layout finds, the build folder's winning over the others.
TEST(SampleDataFolder, BesideTheProgramThenUnderItsPrefixThenInTheDataFolders)
{
    QTemporaryDir root;
    const QString prefix = root.filePath("usr");
    const QString bin = prefix + "/bin";
    const QString installed = prefix + "/share/azimara/SampData";
    const QString xdg = root.filePath("xdg");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", xdg.toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath("home").toUtf8());

    // Nothing anywhere: the folder beside the program, where a build puts it.
    EXPECT_EQ(SampleDataFolder(bin), bin + "/SampData/");

    ASSERT_TRUE(QDir().mkpath(xdg + "/azimara/SampData"));
    EXPECT_EQ(SampleDataFolder(bin), xdg + "/azimara/SampData/");

    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(SampleDataFolder(bin), installed + "/");

    ASSERT_TRUE(QDir().mkpath(bin + "/SampData"));
    EXPECT_EQ(SampleDataFolder(bin), bin + "/SampData/");

    qputenv("XDG_DATA_DIRS", savedDirs);
    qputenv("XDG_DATA_HOME", savedHome);
}

}  // namespace
