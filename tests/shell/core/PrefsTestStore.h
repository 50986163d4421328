#pragma once

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "shell/core/TPylIniFile.h"

// Points the program's store at a fresh private file for one test and back
// to the test run's store afterwards.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { TPylIniFile::SetStorePath(storePath()); }
    void TearDown() override { TPylIniFile::SetStorePath(QString()); }

    QString storePath() const { return dir_.filePath(QStringLiteral("Azimara.ini")); }
    // A second handle on the same file, as another run of the program sees it.
    std::unique_ptr<TPylIniFile> reopen()
    {
        IniFile().UpdateFile();
        return std::make_unique<TPylIniFile>(QString::fromLatin1(TPylIniFile::DefaultKeyPath),
                                             storePath());
    }

    QTemporaryDir dir_;
};
