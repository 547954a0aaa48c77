/*
 * Shows that a commit by another process reaches objects and a results controller already live in
 * this one. The test starts its own executable again with a filter that selects only the disabled
 * writer, and passes the store's path in the environment. Once the child has exited, moving the
 * test clock makes the store look at the file, and the recorded callbacks are compared.
 */
#include "RecordingDelegate.h"
#include "StoreFixture.h"

#include "platform/objectstore/Predicate.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace objectstore::testing {
namespace {

const char *const storeVariable = "QUILLORY_TEST_REMOTE_STORE";

// Run only as the second process of the test below: writes to the store file it is given.
TEST(RemoteWriterHelper, DISABLED_WriteToStore)
{
    const QString path = qEnvironmentVariable(storeVariable);
    // A run that merely enables disabled tests has no path, so the writer skips instead of
    // touching a file.
    if (path.isEmpty())
        GTEST_SKIP() << "only run by RemoteChangeTest";
    PersistentContainer c(QStringLiteral("Test"), testModel());
    StoreDescription d(path);
    d.historyTracking = true;
    c.setPersistentStoreDescriptions({d});
    c.loadPersistentStores([](const StoreDescription &, const std::optional<Error> &e) { ASSERT_FALSE(e); });
    auto bg = c.newBackgroundContext();
    bg->performAndWait([&] {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = Key(QStringLiteral("title")) == QStringLiteral("local");
        auto local = bg->fetch(r);
        ASSERT_EQ(local.size(), 1u);
        // Takes the item from rank 1 to 42, past the new item's rank 0, so one commit causes both
        // a move and an insert in the parent.
        local.front()->setValue(QStringLiteral("rank"), qint64(42));
        auto o = bg->insertNewObject(QStringLiteral("Item"));
        o->setValue(QStringLiteral("itemId"), QUuid::createUuid());
        o->setValue(QStringLiteral("title"), QStringLiteral("from the widget"));
        o->setValue(QStringLiteral("rank"), qint64(0));
        ASSERT_TRUE(bg->save());
    });
}

class RemoteChangeTest : public StoreFixture {};

TEST_F(RemoteChangeTest, ASecondProcessCommittingToTheFileReachesTheViewContext)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("local"), 1);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();

    FetchRequest r(QStringLiteral("Item"));
    r.sortDescriptors = {{QStringLiteral("rank")}};
    auto c = FetchedResultsController::create(r, view());
    ASSERT_TRUE(c->performFetch());
    RecordingDelegate delegate;
    c->setDelegate(&delegate);
    // Held from before the child writes, so the later check on rank proves that this same object
    // is refreshed, not just a newly fetched one.
    auto local = c->fetchedObjects().front();
    int remoteSignals = 0;
    auto token = container->persistentStore()->addRemoteChangeObserver([&] { ++remoteSignals; });

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(storeVariable), storePath());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=RemoteWriterHelper.*")});
    // Waits up to three minutes while this process keeps the store open, so the child writes to a
    // file in use.
    ASSERT_TRUE(child.waitForFinished(180000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    // The commit is already in the file, but nothing is reported until the clock moves.
    EXPECT_TRUE(delegate.lines.isEmpty());
    (*clock)->advance(1.0);  // the store looks for other processes' commits on the clock
    EXPECT_EQ(remoteSignals, 1);
    EXPECT_EQ(local->value(QStringLiteral("rank")).toInt(), 42);
    // Sorted by rank, the new item (0) takes row 0 and the local one (42) goes from row 0 to row
    // 1.
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("insert [0,0] from the widget"),
                                           QStringLiteral("move [0,0]>[0,1] local"), QStringLiteral("did")}));

    // Nothing new: nothing heard.
    delegate.lines.clear();
    (*clock)->advance(1.0);
    EXPECT_EQ(remoteSignals, 1);
    EXPECT_TRUE(delegate.lines.isEmpty());
}

}  // namespace
}  // namespace objectstore::testing
