#include "StoreFixture.h"

#include "platform/objectstore/IntegrityCheck.h"
#include "platform/objectstore/PersistentStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace objectstore::testing {
namespace {

const char *const storeVariable = "QUILLORY_TEST_CONCURRENT_STORE";
const char *const tagVariable = "QUILLORY_TEST_CONCURRENT_TAG";
constexpr int writerSaves = 200;
constexpr int mirrorSaves = 100;
constexpr int viewSaves = 100;
constexpr int processes = 4;

// One item per save; a failed save is counted and said.
void saveItem(const ContextPtr &context, const QString &title, std::atomic<int> &failures)
{
    context->performAndWait([&] {
        auto o = context->insertNewObject(QStringLiteral("Item"));
        o->setValue(QStringLiteral("itemId"), QUuid::createUuid());
        o->setValue(QStringLiteral("title"), title);
        o->setValue(QStringLiteral("rank"), qint64(1));
        Error error;
        const auto began = std::chrono::steady_clock::now();
        if (!context->save(&error)) {
            ++failures;
            ADD_FAILURE() << title.toStdString() << ": " << error.description.toStdString() << " ("
                          << error.userInfo.value(QStringLiteral("operation")).toString().toStdString() << ", after "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count()
                          << " ms)";
        }
    });
}

// Run only as one of the processes of the test below. In one program at once: the writer and
// the mirror saving in background contexts, the view context saving on the main queue, which
// also polls for other processes' commits, and the integrity check reading the file over and
// over on its own connection.
TEST(ConcurrentWriterHelper, DISABLED_SaveAtOnce)
{
    const QString path = qEnvironmentVariable(storeVariable);
    const QString tag = qEnvironmentVariable(tagVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "only run by ConcurrentWriters";
    dispatch::ScopedVirtualClock clock;
    auto container = std::make_shared<PersistentContainer>(QStringLiteral("Test"), testModel());
    StoreDescription d(path);
    d.historyTracking = true;
    d.remoteChangeNotifications = true;
    container->setPersistentStoreDescriptions({d});
    container->loadPersistentStores([](const StoreDescription &, const std::optional<Error> &e) { ASSERT_FALSE(e); });
    ASSERT_TRUE(container->persistentStore());
    container->viewContext()->setAutomaticallyMergesChangesFromParent(true);

    std::atomic<int> failures{0};
    const auto background = [&](const char *who, int saves) {
        return std::thread([&, who, saves] {
            for (int i = 0; i < saves; ++i)
                saveItem(container->newBackgroundContext(), QStringLiteral("%1/%2/%3").arg(tag, QLatin1String(who)).arg(i),
                         failures);
        });
    };
    std::thread writer = background("writer", writerSaves);
    std::thread mirror = background("mirror", mirrorSaves);

    std::shared_ptr<IntegrityCheck> check;
    int checks = 0;
    std::function<void()> startCheck = [&] {
        ++checks;
        check = IntegrityCheck::start(d, IntegrityCheck::Pace{20, 0.01, 0}, [&](std::optional<QString> problem) {
            EXPECT_FALSE(problem) << problem->toStdString();
            startCheck();
        });
    };
    startCheck();
    for (int i = 0; i < viewSaves; ++i) {
        saveItem(container->viewContext(), QStringLiteral("%1/view/%2").arg(tag).arg(i), failures);
        clock->advance(0.05);  // the remote poll and the check's turns
    }
    writer.join();
    mirror.join();
    check->cancel();
    IntegrityCheck::waitForAll();
    clock->runPending();
    EXPECT_GT(checks, 1);
    EXPECT_EQ(failures.load(), 0);
    container.reset();
}

class ConcurrentWriters : public StoreFixture {};

// Saves contending for the file, in four programs and inside each, all wait their turn: none
// fails as busy while the others finish inside the busy timeout, and every one is kept. The
// programs end one after the other while the rest still save and check: a program closing its
// store does not keep the others' saves waiting.
TEST_F(ConcurrentWriters, EverySaveWaitsItsTurnAndIsKept)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (int p = 0; p < processes; ++p) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(storeVariable), storePath());
        env.insert(QString::fromLatin1(tagVariable), QStringLiteral("p%1").arg(p));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                              QStringLiteral("--gtest_filter=ConcurrentWriterHelper.*")});
        children.push_back(std::move(child));
    }
    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(600000));
        const std::string output = child->readAll().toStdString();
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child->exitCode(), 0) << output;
    }
    FetchRequest all(QStringLiteral("Item"));
    const auto count = view()->count(all);
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, processes * (writerSaves + mirrorSaves + viewSaves));
}

}  // namespace
}  // namespace objectstore::testing
