#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// One run of the built azimara-cli: exit code (-1 after a crash) and its output.
struct TCliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs azimara-cli with a private settings file in dir, the C locale and the
// offscreen platform for the commands that render.
inline TCliResult RunCli(const QTemporaryDir& dir, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("LANG", "C");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(AZIMARA_CLI_PATH),
            QStringList{"--settings", dir.filePath("settings.ini")} + args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "azimara-cli did not finish";
    TCliResult r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
