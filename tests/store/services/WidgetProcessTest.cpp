/*
 * Checks that a commit by a second process on the same store file reaches an open view context and
 * its fetched results controller. The test creates a task, then starts its own executable again
 * with a filter that picks the disabled helper, passing the store folder in an environment
 * variable. The helper opens that folder through its own CoreDataService, completes the task and
 * adds another. Back in the first process the clock is moved on and the objects fetched earlier
 * are read again without a new fetch.
 */
#include "QuilloryStoreFixture.h"

#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/Predicate.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

const char *const directoryVariable = "QUILLORY_TEST_WIDGET_STORE_DIR";

// Run only as the second process below: completes the task "from the app" and adds one, as the
// today widget would, through its own container on the same file.
TEST(WidgetProcessHelper, DISABLED_CompleteAndAdd)
{
    const QString directory = qEnvironmentVariable(directoryVariable);
    // Keeps a plain run with disabled tests switched on from opening a store without a folder.
    if (directory.isEmpty())
        GTEST_SKIP() << "only run by WidgetProcessTest";
    CoreDataService widget(nullptr, directory);
    auto ctx = widget.persistentContainer()->newBackgroundContext();
    ctx->performAndWait([&] {
        auto r = Task::fetchRequest();
        r.predicate = objectstore::Key(QStringLiteral("name")) == QStringLiteral("from the app");
        auto found = ctx->fetchAs<Task>(r);
        // A failed ASSERT here makes the child exit with a code other than 0, which the parent
        // checks.
        ASSERT_EQ(found.size(), 1u);
        found[0]->setIsDone(true);
        found[0]->setCompletedDate(dispatch::now());
        auto t = ctx->insert<Task>();
        t->setTaskId(QUuid::createUuid());
        t->setName(QStringLiteral("from the widget"));
        t->setCreatedDate(dispatch::now());
        t->setDisplayOrderDate(dispatch::now());
        t->setTodayDisplayOrderDate(dispatch::now());
        t->setSyncDate(dispatch::now());
        ASSERT_TRUE(widget.saveContext(ctx));
    });
}

class WidgetProcessTest : public QuilloryStoreFixture {};

TEST_F(WidgetProcessTest, ASecondProcessCommittingToTheFileReachesTheViewContext)
{
    inBackground([&](const objectstore::ContextPtr &ctx) { makeTask(ctx, QStringLiteral("from the app"), 1); });
    auto r = Task::fetchRequest();
    r.predicate = objectstore::Predicate::format(QStringLiteral("list == nil AND isDone == %@"), {false});
    r.sortDescriptors = {{QStringLiteral("displayOrderDate")}};
    auto c = objectstore::FetchedResultsController::create(r, view());
    ASSERT_TRUE(c->performFetch());
    auto mine = std::static_pointer_cast<Task>(c->fetchedObjects().front());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(directoryVariable), dir->path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=WidgetProcessHelper.*")});
    ASSERT_TRUE(child.waitForFinished(180000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    (*clock)->advance(1.0);
    EXPECT_TRUE(mine->isDone());
    // The completed task leaves the fetch and the new one, open and without a list, enters it. The
    // count stays one, so the name has to tell them apart.
    ASSERT_EQ(c->fetchedObjects().size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<Task>(c->fetchedObjects().front())->name(), QStringLiteral("from the widget"));
}

}  // namespace
