/*
 * Sets up the test environment around creating a core application object, then runs every
 * registered gtest test.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "common/TestEnvironment.h"

int main(int argc, char** argv)
{
    TestEnvironment::prepareProcess();
    QCoreApplication app(argc, argv);
    TestEnvironment::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
