#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include "shell/core/DesktopFormat.h"

namespace {

const QString kPackage = QStringLiteral(AZI_SOURCE_DIR "/dist/com.quorvane.Azimara.mime.xml");
const QString kSampData = QStringLiteral(AZI_SOURCE_DIR "/SampData/");

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TFileCase {
    const char* name;  // the file's name in the test folder
    QByteArray bytes;  // its contents
    const char* type;  // the type the mime database gives it
};

// The installed mime package, read as the desktop reads it (from $XDG_DATA_DIRS/mime/packages,
// no cache): data files and desktops by their names, and by their first bytes when the name
// says nothing; ordinary text that resembles a version-1 header is neither.
TEST(MimeTypes, DataFilesAndDesktopsByNameAndByFirstBytes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("share");
    ASSERT_TRUE(QDir().mkpath(data + "/mime/packages"));
    ASSERT_TRUE(QFile::copy(kPackage, data + "/mime/packages/com.quorvane.Azimara.xml"));
    // Before the database is first used: only this package and Qt's own types.
    qputenv("XDG_DATA_DIRS", data.toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("home").toUtf8());

    const QByteArray version2 = contents(kSampData + "Bearings.azi");
    const QByteArray version1 = contents(kSampData + "Ver1Samples.azi");
    ASSERT_TRUE(version2.startsWith("*AZI2 "));
    ASSERT_TRUE(version1.startsWith("3 VECTOR "));
    TDesktopHeader header;
    const QByteArray desktop = header.Encode() + QByteArray(40, '\0');
    const TFileCase cases[] = {
        {"Bearings.azi", version2, "application/x-azimara-data"},
        {"Samples.AZI", version1, "application/x-azimara-data"},
        {"bearings", version2, "application/x-azimara-data"},
        {"samples", version1, "application/x-azimara-data"},
        {"times", "12 TIME Arrivals\r\nA 06:10:00 -1\r\n", "application/x-azimara-data"},
        {"axes", "2 AXIAL Cracks\r\nA 10 20 -1\r\n", "application/x-azimara-data"},
        {"trip.adk", desktop, "application/x-azimara-desktop"},
        {"trip", desktop, "application/x-azimara-desktop"},
        {"notes", "3 vectors were measured at noon.\n", ""},
        {"list", "12 VECTORS and more\n", ""},
        {"title", "VECTOR 3 samples\n", ""},
        {"other", "*AZX2 1 1 t\r\n", ""},
    };
    QMimeDatabase db;
    for (const TFileCase& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const QString found = db.mimeTypeForFile(f.fileName()).name();
        if (*c.type)
            EXPECT_EQ(found, QLatin1String(c.type)) << c.name;
        else
            EXPECT_FALSE(found.startsWith("application/x-azimara")) << c.name;
    }

    const QMimeType dataType = db.mimeTypeForName("application/x-azimara-data");
    const QMimeType desktopType = db.mimeTypeForName("application/x-azimara-desktop");
    ASSERT_TRUE(dataType.isValid() && desktopType.isValid());
    EXPECT_EQ(dataType.comment(), "Azimara data file");
    EXPECT_EQ(desktopType.comment(), "Azimara desktop");
    EXPECT_EQ(dataType.iconName(), "application-x-azimara-data");
    EXPECT_EQ(desktopType.iconName(), "application-x-azimara-desktop");
    // A data file is text a text editor may open; a desktop is not.
    EXPECT_TRUE(dataType.inherits("text/plain"));
    EXPECT_FALSE(desktopType.inherits("text/plain"));
}

}  // namespace
