/*
 * Works like the core test main, but with a widget application and the dialog watchdog installed
 * before the tests run.
 */
#include <gtest/gtest.h>
#include <QApplication>

#include "common/DialogWatchdog.h"
#include "common/TestEnvironment.h"

int main(int argc, char** argv)
{
    TestEnvironment::prepareProcess();
    QApplication app(argc, argv);
    TestEnvironment::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    DialogWatchdog::Install();
    return RUN_ALL_TESTS();
}
