/*
 * Points HOME, the XDG config and runtime folders, and the QSettings INI path at one temporary
 * folder that lives for the whole run. It also forces the offscreen platform and UTC and pins an
 * English locale. prepareProcess runs before the application object exists, and prepareApplication
 * pins the locale again afterwards.
 */
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>

namespace {
QTemporaryDir* privateHome()
{
    // This function-local static is created on the first call and shared by every caller; its
    // folder and contents are removed when the program exits.
    static QTemporaryDir dir(QDir::tempPath() + "/azimara-test-XXXXXX");
    return &dir;
}
}  // namespace

namespace TestEnvironment {

void prepareProcess()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    const QString home = privateHome()->path();
    QDir().mkpath(home + "/config");
    QDir().mkpath(home + "/runtime");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + "/runtime").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + "/config");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void prepareApplication()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString settingsDir()
{
    return privateHome()->path() + "/config";
}

QString dataPath(const QString& relative)
{
    return QStringLiteral(AZI_TEST_DATA_DIR) + "/" + relative;
}

std::vector<double> readNumbers(const QString& relative)
{
    QFile f(dataPath(relative));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot open " + f.fileName().toStdString());
    std::vector<double> values;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines and lines starting with '#' are skipped; any other line that does not parse
        // as a number throws, naming the file and the line.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        bool ok = false;
        const double v = line.toDouble(&ok);
        if (!ok)
            throw std::runtime_error("not a number in " + f.fileName().toStdString() + ": " +
                                     line.toStdString());
        values.push_back(v);
    }
    return values;
}

}  // namespace TestEnvironment
