#pragma once

#include <QString>
#include <string>
#include <vector>

// Shared set-up of every test program: a private home and settings folder,
// the offscreen platform and a pinned English locale, so that results never
// depend on the machine or touch the user's files.
namespace TestEnvironment {

// Called by the test mains before the application object exists.
void prepareProcess();
// Called by the test mains after the application object exists.
void prepareApplication();

// Folder of the private settings store of this test run.
QString settingsDir();

// Path of a file in the tests' data folder tests/data (tables/, samples/, refdata/).
QString dataPath(const QString& relative);

// The numbers of a one-value-per-line reference file.
std::vector<double> readNumbers(const QString& relative);

}  // namespace TestEnvironment
