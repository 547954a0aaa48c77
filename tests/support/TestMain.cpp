#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/foundation/Paths.h"

namespace {

// ctest runs a program in shards through gtest's environment variables. gtest has chosen this
// shard's tests once the program starts, so the variables go: a test that starts this program again
// for one test of its own must not have that test filtered out by the parent's shard.
class ShardVariablesStayWithTheParent : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest &) override
    {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

}  // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardVariablesStayWithTheParent);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillory-tests"));
    return RUN_ALL_TESTS();
}
