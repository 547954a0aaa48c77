/*
 * Plays out whole store scenarios in which one context writes and another has to notice. The tests
 * save through background contexts, then judge the result from the view context, by fetching or
 * through a fetched results controller whose callbacks the recorder turns into text. Where the
 * file itself matters, the store is opened again first, so that nothing still in memory can pass
 * for saved data. An object belongs to its context, so a block that edits an existing task finds
 * it again in its own.
 */
#include "QuilloryStoreFixture.h"

#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/Predicate.h"

#include <QFile>

#include <sqlite3.h>

namespace {

using objectstore::FetchedResultsChangeType;
using objectstore::IndexPath;
using objectstore::Key;
using objectstore::Predicate;

// Flattens the callbacks into text in the order they arrive, so one list comparison checks kinds,
// paths, names and order together. Lines pile up until a test clears them before its next step.
class Recorder : public objectstore::FetchedResultsControllerDelegate {
public:
    QStringList lines;
    static QString path(const std::optional<IndexPath> &p)
    {
        return p ? QStringLiteral("[%1,%2]").arg(p->section).arg(p->row) : QStringLiteral("-");
    }
    void controllerWillChangeContent(objectstore::FetchedResultsController &) override { lines << QStringLiteral("will"); }
    void controllerDidChangeSection(objectstore::FetchedResultsController &, const objectstore::SectionInfo &s, int i,
                                    FetchedResultsChangeType t) override
    {
        lines << QStringLiteral("section%1 %2 %3").arg(t == FetchedResultsChangeType::insert ? "+" : "-").arg(i).arg(s.name);
    }
    void controllerDidChangeObject(objectstore::FetchedResultsController &, const objectstore::ObjectPtr &o,
                                   std::optional<IndexPath> at, FetchedResultsChangeType t,
                                   std::optional<IndexPath> to) override
    {
        const QString name = std::static_pointer_cast<Task>(o)->name().value_or(QString());
        // The enum's number is the index, so insert has to be 1, delete 2, move 3 and update 4;
        // slot 0 is a filler.
        static const char *kinds[] = {"", "insert", "delete", "move", "update"};
        lines << QStringLiteral("%1 %2>%3 %4").arg(QLatin1String(kinds[int(t)]), path(at), path(to), name);
    }
    void controllerDidChangeContent(objectstore::FetchedResultsController &) override { lines << QStringLiteral("did"); }
};

class StoreScenariosTest : public QuilloryStoreFixture {
protected:
    // Fetches first and sets the delegate afterwards, so tasks that are already there leave no
    // lines and a test hears later changes only.
    std::shared_ptr<objectstore::FetchedResultsController> inboxController()
    {
        auto r = Task::fetchRequest();
        r.predicate = Predicate::format(QStringLiteral("list == nil AND isDone == %@"), {false});
        // The section key isDone has to lead the sort, because a section is a run of neighbouring
        // rows; displayOrderDate then orders the rows inside it.
        r.sortDescriptors = {{QStringLiteral("isDone")}, {QStringLiteral("displayOrderDate")}};
        auto c = objectstore::FetchedResultsController::create(r, view(), QStringLiteral("isDone"));
        EXPECT_TRUE(c->performFetch());
        c->setDelegate(&recorder);
        return c;
    }
    Recorder recorder;
};

TEST_F(StoreScenariosTest, InboxControllerHearsInsertsACompletionElsewhereAndAReorder)
{
    inBackground([&](const objectstore::ContextPtr &ctx) { makeTask(ctx, QStringLiteral("old"), 50); });
    auto c = inboxController();
    ASSERT_EQ(c->fetchedObjects().size(), 1u);

    inBackground([&](const objectstore::ContextPtr &ctx) {
        makeTask(ctx, QStringLiteral("a"), 10);
        makeTask(ctx, QStringLiteral("b"), 60);
        makeTask(ctx, QStringLiteral("c"), 70);
        makeTask(ctx, QStringLiteral("in a list"), 5)->setList(makeList(ctx, QStringLiteral("L")));
    });
    // Rows are places after the whole save: by order 10, 50, 60, 70, a takes row 0, old slips to
    // row 1 without a line, b takes 2 and c 3. The task in a list has the lowest order, 5, but
    // fails list == nil and is not reported.
    EXPECT_EQ(recorder.lines, (QStringList{QStringLiteral("will"), QStringLiteral("insert ->[0,0] a"),
                                           QStringLiteral("insert ->[0,2] b"), QStringLiteral("insert ->[0,3] c"),
                                           QStringLiteral("did")}));
    ASSERT_EQ(c->sections().size(), 1u);
    EXPECT_EQ(c->sections()[0].name, QStringLiteral("0"));

    recorder.lines.clear();
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto b = taskNamed(ctx, QStringLiteral("b"));
        b->setIsDone(true);
        b->setCompletedDate(dispatch::now());
    });
    // Once completed, b fails isDone == false, so the controller reports a deletion although the
    // task still exists. Row 2 is its place before the change.
    EXPECT_EQ(recorder.lines, (QStringList{QStringLiteral("will"), QStringLiteral("delete [0,2]>- b"), QStringLiteral("did")}));

    recorder.lines.clear();
    inBackground([&](const objectstore::ContextPtr &ctx) {
        taskNamed(ctx, QStringLiteral("c"))->setDisplayOrderDate(foundation::Date::fromSecondsSince1970(1));
    });
    // With b gone the rows are a, old, c, so c leaves row 2 for the top. The rows it pushes down
    // get no lines of their own.
    EXPECT_EQ(recorder.lines, (QStringList{QStringLiteral("will"), QStringLiteral("move [0,2]>[0,0] c"), QStringLiteral("did")}));
    QStringList names;
    for (const auto &o : c->fetchedObjects())
        names << std::static_pointer_cast<Task>(o)->name().value_or(QString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("old")}));
}

TEST_F(StoreScenariosTest, ViewEditAndBackgroundEditOfDifferentPropertiesBothSurvive)
{
    inBackground([&](const objectstore::ContextPtr &ctx) { makeTask(ctx, QStringLiteral("t"), 1); });
    auto mine = taskNamed(view(), QStringLiteral("t"));
    // Stays unsaved while the background context saves other properties of the same task, so the
    // merge has to refresh those and still keep this one.
    mine->setNote(QStringLiteral("typed in the view"));
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto t = taskNamed(ctx, QStringLiteral("t"));
        t->setIsDone(true);
        t->setPriority(3);
    });
    EXPECT_TRUE(mine->isDone());
    EXPECT_EQ(mine->priority(), 3);
    EXPECT_EQ(mine->note(), QStringLiteral("typed in the view"));
    EXPECT_TRUE(service->saveContext(view()));
    deliver();
    reopen();
    auto t = taskNamed(background(), QStringLiteral("t"));
    EXPECT_TRUE(t->isDone());
    EXPECT_EQ(t->priority(), 3);
    EXPECT_EQ(t->note(), QStringLiteral("typed in the view"));
}

TEST_F(StoreScenariosTest, ATemporaryTaskNeverReachesTheFile)
{
    auto editor = background();
    auto draft = makeTask(editor, QString(), 1);
    editor->performAndWait([&] {
        auto r = Task::fetchRequest();
        r.predicate = Predicate::format(QStringLiteral("taskId == %@"), {draft->taskId()});
        EXPECT_EQ(editor->fetch(r).size(), 1u);  // the editor finds its own task
    });
    EXPECT_EQ(view()->count(Task::fetchRequest()), 0);
    // The context and its task are let go before the store is opened again, so the unsaved insert
    // is discarded with them.
    editor.reset();
    draft.reset();
    reopen();
    EXPECT_EQ(view()->count(Task::fetchRequest()), 0);
    sqlite3 *db = nullptr;
    // Reads the file through SQLite itself, past the object layer, and read-only, so the check
    // cannot create or alter it.
    ASSERT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Task", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(StoreScenariosTest, DeletingAListDeletesItsTasksAndRulesAndTheControllerHearsIt)
{
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto list = makeList(ctx, QStringLiteral("Work"));
        for (int i = 0; i < 3; ++i) {
            auto t = makeTask(ctx, QStringLiteral("w%1").arg(i), i);
            t->setList(list);
            auto rule = ctx->insert<RepeatRule>();
            rule->setSyncDate(dispatch::now());
            t->setRepeatRule(rule);
        }
        makeTask(ctx, QStringLiteral("inbox"), 9);
    });
    // Only the id leaves the lambda: a value can be used in the background context below, a List
    // object of the view cannot.
    auto listId = [&] {
        auto lists = view()->fetchAs<List>(List::fetchRequest());
        return lists.front()->listId();
    }();
    auto r = Task::fetchRequest();
    r.predicate = Predicate::format(QStringLiteral("list.listId == %@ AND isDone == false"), {listId});
    r.sortDescriptors = {{QStringLiteral("displayOrderDate")}};
    auto c = objectstore::FetchedResultsController::create(r, view());
    ASSERT_TRUE(c->performFetch());
    EXPECT_EQ(c->fetchedObjects().size(), 3u);
    c->setDelegate(&recorder);

    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto lr = List::fetchRequest();
        lr.predicate = Predicate::format(QStringLiteral("listId == %@"), {listId});
        // Only the list is deleted by hand; its three tasks must follow it, and their three rules
        // must follow the tasks.
        ctx->deleteObject(ctx->fetch(lr).front());
    });
    EXPECT_TRUE(c->fetchedObjects().empty());
    // One will, three deletions and one did make 5. Paths are rows before the change, so w2 stands
    // at [0,2] although w0 goes too; the order of the deletions is left open.
    EXPECT_EQ(recorder.lines.count(), 5);
    EXPECT_TRUE(recorder.lines.contains(QStringLiteral("delete [0,0]>- w0")));
    EXPECT_TRUE(recorder.lines.contains(QStringLiteral("delete [0,2]>- w2")));
    EXPECT_EQ(view()->count(Task::fetchRequest()), 1);
    EXPECT_EQ(view()->count(RepeatRule::fetchRequest()), 0);
}

TEST_F(StoreScenariosTest, SearchTextIsBoundNeverSpliced)
{
    inBackground([&](const objectstore::ContextPtr &ctx) {
        makeTask(ctx, QStringLiteral("Crème brûlée"), 1);
        makeTask(ctx, QStringLiteral("100% done"), 2);
        makeTask(ctx, QStringLiteral("x' OR 1=1 --"), 3);
    });
    auto search = [&](const QString &text) {
        auto r = Task::fetchRequest();
        r.predicate = Predicate::format(QStringLiteral("name contains[cd] %@"), {text});
        r.sortDescriptors = {{QStringLiteral("displayOrderDate")}};
        QStringList out;
        for (const auto &t : view()->fetchAs<Task>(r))
            out << t->name().value_or(QString());
        return out;
    };
    EXPECT_EQ(search(QStringLiteral("CREME")), QStringList{QStringLiteral("Crème brûlée")});
    // As LIKE wildcards, % and _ would both match all three names; taken literally, % is found in
    // one name and _ in none.
    EXPECT_EQ(search(QStringLiteral("%")), QStringList{QStringLiteral("100% done")});
    EXPECT_EQ(search(QStringLiteral("_")), QStringList());
    EXPECT_EQ(search(QStringLiteral("' OR 1=1 --")), QStringList{QStringLiteral("x' OR 1=1 --")});
}

}  // namespace
