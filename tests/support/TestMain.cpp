#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/foundation/Paths.h"

// Every test program runs headless, with all of Quillory's files under a temporary home.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUILLORY_HOME", home.path().toUtf8());
    foundation::Paths::setHomeOverride(home.path());
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillory-tests"));
    return RUN_ALL_TESTS();
}
