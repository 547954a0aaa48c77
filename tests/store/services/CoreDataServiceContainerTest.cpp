/*
 * Checks how the store service opens its SQLite file, saves to it and reads it back. The container
 * is built at its first use and then kept, so a test that calls reopen() sees the effect of
 * opening only once it reads something. The save tests look at what is left in the context, at the
 * printed lines and at the recorded problems. What the open itself does to the file is covered
 * too: it deletes rules without a task, adds a missing index, and stops the program when the
 * schema cannot be applied.
 */
#include "QuilloryStoreFixture.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/objectstore/Predicate.h"
#include "store/model/ListSettings.h"
#include "store/model/QuilloryModel.h"
#include "store/services/TaskSearch.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

// Adds a record of the printed lines to the store fixture. A test has to call capture() itself;
// lines printed before that call are not kept.
class CoreDataServiceContainerTest : public QuilloryStoreFixture {
protected:
    QStringList printed;
    void capture()
    {
        foundation::setPrintSink([this](const QString &line) { printed << line; });
    }
    void TearDown() override
    {
        // The sink writes into this object, so it is taken off before the fixture goes away.
        foundation::setPrintSink(nullptr);
        QuilloryStoreFixture::TearDown();
    }
};

TEST_F(CoreDataServiceContainerTest, ContainerIsBuiltOnceAsTheStoreExpects)
{
    EXPECT_FALSE(QFile::exists(storePath()));  // not built before the first read
    auto first = service->persistentContainer();
    auto second = service->persistentContainer();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->persistentStore(), second->persistentStore());
    EXPECT_EQ(first->viewContext(), second->viewContext());
    EXPECT_TRUE(QFile::exists(storePath()));

    EXPECT_EQ(first->name(), QStringLiteral("Quillory"));
    EXPECT_EQ(first->managedObjectModel().name(), QStringLiteral("Quillory"));
    for (const char *e : {"Task", "List", "ListSettings", "RepeatRule"})
        EXPECT_NE(first->managedObjectModel().entityNamed(QString::fromLatin1(e)), nullptr) << e;
    ASSERT_EQ(first->persistentStoreDescriptions().size(), 1u);
    const auto &d = first->persistentStoreDescriptions().front();
    EXPECT_EQ(d.path, storePath());
    EXPECT_TRUE(d.historyTracking);
    EXPECT_TRUE(d.remoteChangeNotifications);
    EXPECT_EQ(d.cloudContainerIdentifier, QStringLiteral("iCloud.com.palvertin.quillorycontainer"));
    auto viewContext = first->viewContext();
    EXPECT_EQ(viewContext->concurrencyType(), objectstore::ConcurrencyType::mainQueue);
    EXPECT_TRUE(viewContext->automaticallyMergesChangesFromParent());
    EXPECT_EQ(viewContext->mergePolicy(), objectstore::MergePolicy::mergeByPropertyObjectTrump);
    EXPECT_EQ(first->newBackgroundContext()->concurrencyType(), objectstore::ConcurrencyType::privateQueue);
    // Unlike the view context, a background context is made anew at every call.
    EXPECT_NE(first->newBackgroundContext(), first->newBackgroundContext());
}

TEST_F(CoreDataServiceContainerTest, WithoutADirectoryTheStoreLivesInTheAppGroupContainer)
{
    CoreDataService shared(nullptr);
    const QString group = foundation::Paths::appGroupContainer(QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    EXPECT_EQ(shared.persistentContainer()->persistentStoreDescriptions().front().path,
              QDir(group).filePath(QStringLiteral("Quillory.sqlite")));
    EXPECT_TRUE(QFile::exists(QDir(group).filePath(QStringLiteral("Quillory.sqlite"))));
}

TEST_F(CoreDataServiceContainerTest, SavingAContextWithoutChangesDoesNothingAndPrintsNothing)
{
    capture();
    // True here means that nothing went wrong, not that something was written.
    EXPECT_TRUE(service->saveContext(view()));
    EXPECT_TRUE(service->saveContext(background()));
    EXPECT_TRUE(printed.isEmpty());
}

// A failed save prints the error and rolls its context back: the context holds what the
// file holds again. Only a form that keeps what the user entered (keepForRetry) keeps the
// changes, and is told why.
TEST_F(CoreDataServiceContainerTest, AFailedSavePrintsTheErrorAndRollsTheContextBack)
{
    capture();
    auto ctx = background();
    ctx->performAndWait([&] {
        auto task = ctx->insert<Task>();  // no taskId, no dates: the save is refused
        task->setName(QStringLiteral("broken"));
        EXPECT_FALSE(service->saveContext(ctx));
        EXPECT_FALSE(ctx->hasChanges());
    });
    const QStringList errors = printed.filter(QStringLiteral("Core Data Error: "));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Core Data Error: ")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral(", {entity = Task; key = ")));
    ASSERT_EQ(service->storeProblems().size(), 1u);
    EXPECT_EQ(service->storeProblems().front().kind, StoreProblem::Kind::writeFailed);

    // Injected failure: the description, ", " and the user information, as one line.
    printed.clear();
    objectstore::Error injected;
    injected.description = QStringLiteral("The disk is full.");
    injected.userInfo.insert(QStringLiteral("sqliteCode"), 13);
    // Fails one save only, so the same changes can be saved again below without setting anything
    // back.
    service->persistentContainer()->persistentStore()->failNextSave(injected);
    auto ok = makeTask(ctx, QStringLiteral("fine"), 1);
    ctx->performAndWait([&] {
        QString failure;
        // With keepForRetry the inserted task stays in the context, so the plain saveContext()
        // that follows writes it without makeTask() running again.
        EXPECT_FALSE(service->saveContext(ctx, CoreDataService::FailedSave::keepForRetry, &failure));
        EXPECT_TRUE(failure.contains(QStringLiteral("disk is full"))) << failure.toStdString();
        EXPECT_TRUE(ctx->hasChanges());
        EXPECT_TRUE(service->saveContext(ctx));
    });
    EXPECT_EQ(printed.filter(QStringLiteral("Core Data Error: ")),
              QStringList{QStringLiteral("Core Data Error: The disk is full., {sqliteCode = 13}")});
    EXPECT_TRUE(taskNamed(background(), QStringLiteral("fine")));
}

TEST_F(CoreDataServiceContainerTest, ReopeningTheStoreGivesIdenticalData)
{
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto list = makeList(ctx, QStringLiteral("Groceries"));
        // Set and empty values both go through the file: notes are absent for even i, tasks 0 to 2
        // are in the list while 3 and 4 are in none, and only task 3 is done.
        for (int i = 0; i < 5; ++i) {
            auto t = makeTask(ctx, QStringLiteral("t%1").arg(i), 1000 + i);
            t->setNote(i % 2 ? std::optional<QString>(QStringLiteral("note %1").arg(i)) : std::nullopt);
            t->setPriority(qint16(i));
            t->setReminderDate(foundation::Date::fromMicrosecondsSince1970(1'781'510'400'000'001 + i));
            t->setIsDone(i == 3);
            t->setRepeatPeriod(QStringLiteral("kRepeatCustom"));
            if (i < 3)
                t->setList(list);
            auto rule = ctx->insert<RepeatRule>();
            rule->setSyncDate(dispatch::now());
            rule->setFrequency(2);
            rule->setInterval(i + 1);
            // The weekdays are neither sorted nor free of duplicates: i = 1 gives 6, 2, 2 and i =
            // 4 gives 6, 2, 5.
            rule->setWeekdaysStr(RepeatRule::encodeWeekdays(std::vector<int>{6, 2, i + 1}));
            t->setRepeatRule(rule);
        }
        auto s = ctx->insert<ListSettings>();
        s->setListSettingsId(QUuid::createUuid());
        s->setListSettingsType(1);
        s->setCreatedDate(dispatch::now());
        s->setSyncDate(dispatch::now());
        s->setSort(9);
    });
    // Writes every row of the four entities as one line of text, fetched through a context asked
    // for at each call, so the second dump reads from the reopened store. The lines are sorted
    // because the fetch asks for no order.
    auto dump = [&]() {
        QStringList lines;
        auto ctx = background();
        ctx->performAndWait([&] {
            for (const char *entity : {"Task", "List", "ListSettings", "RepeatRule"}) {
                objectstore::FetchRequest r{QString::fromLatin1(entity)};
                for (const auto &o : ctx->fetch(r)) {
                    auto attributes = [](const objectstore::Object &x) {
                        QStringList out;
                        // Relationship slots are left out here. A rule refers back to its task, so
                        // following relationships from this function could go round without end.
                        for (int i = 0; i < x.entity().slotCount(); ++i)
                            if (!x.entity().slotRelationship(i))
                                out << x.slotValue(i).description();
                        return out.join(QLatin1Char('|'));
                    };
                    QStringList fields{attributes(*o)};
                    // A related row stands for itself by its values, not by its key.
                    for (int i = 0; i < o->entity().slotCount(); ++i)
                        if (o->entity().slotRelationship(i)) {
                            const auto v = o->slotValue(i);
                            fields << (v.isNil() ? QStringLiteral("nil")
                                                 : QStringLiteral("->") + attributes(*ctx->existingObject(v.toObjectID())));
                        }
                    lines << QString::fromLatin1(entity) + QLatin1Char(' ') + fields.join(QLatin1Char('|'));
                }
            }
        });
        lines.sort();
        return lines;
    };
    const QStringList before = dump();
    // Five tasks, one list, one settings row and five rules make 12 lines. Without this check two
    // empty dumps would compare as equal.
    EXPECT_EQ(before.size(), 5 + 1 + 1 + 5);
    reopen();
    EXPECT_EQ(dump(), before);
}

// Rule records no task refers to (earlier versions kept every rule a task replaced) are deleted
// when the store opens; the rules in use stay as they are, and an open that finds none writes
// nothing.
TEST_F(CoreDataServiceContainerTest, OpeningDeletesTheRulesNoTaskRefersTo)
{
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto task = makeTask(ctx, QStringLiteral("weekly"), 1000);
        task->setRepeatPeriod(QStringLiteral("kRepeatCustom"));
        for (int interval = 1; interval <= 4; ++interval) {
            auto rule = ctx->insert<RepeatRule>();
            rule->setSyncDate(dispatch::now());
            rule->setFrequency(2);
            rule->setInterval(interval);
            rule->setWeekdaysStr(QStringLiteral("2,4"));
            if (interval == 4)
                task->setRepeatRule(rule);
        }
    });
    auto rules = [&] {
        QStringList out;
        auto ctx = background();
        ctx->performAndWait([&] {
            // A rule shows as its interval and its task's name, or a dash when no task refers to
            // it.
            for (const auto &rule : ctx->fetchAs<RepeatRule>(RepeatRule::fetchRequest()))
                out << QStringLiteral("%1 %2").arg(rule->interval()).arg(rule->task() ? *rule->task()->name() : QStringLiteral("-"));
        });
        out.sort();
        return out;
    };
    // Reads the highest history id over a read-only connection of its own, so that looking cannot
    // add an entry. An empty table gives 0, a query that returns no row gives -1.
    auto lastHistoryEntry = [&] {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(\"id\"), 0) FROM \"_history\"", -1, &st, nullptr);
        const sqlite3_int64 id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return id;
    };
    // The loose rules are still there at this point: saving does not remove them, opening does.
    ASSERT_EQ(rules(), (QStringList{"1 -", "2 -", "3 -", "4 weekly"}));

    reopen();
    EXPECT_EQ(rules(), QStringList{"4 weekly"});
    ASSERT_TRUE(taskNamed(background(), QStringLiteral("weekly")));

    // Taken after the first reopen has deleted the rules, so that deletion does not count as a
    // change below.
    const auto written = lastHistoryEntry();
    reopen();
    // This read is also what opens the store, so it has to come before the history is looked at
    // again.
    EXPECT_EQ(rules(), QStringList{"4 weekly"});
    EXPECT_EQ(lastHistoryEntry(), written) << "nothing left to delete, nothing written";
}

// The stop stays for what only a programming error can cause: the model's schema cannot be
// laid over the file (here an entity's name is taken by a view). Damaged, busy, full and
// read-only files do not stop the program (see StoreRecoveryTest).
TEST(CoreDataServiceDeathTest, ASchemaTheModelCannotBeLaidOverStopsTheProgram)
{
    QTemporaryDir dir;
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("Quillory.sqlite"))).constData(), &db), SQLITE_OK);
        // SQLite keeps tables and views in one namespace, so no table named Task can be created
        // while this view exists.
        ASSERT_EQ(sqlite3_exec(db, "CREATE VIEW \"Task\" AS SELECT 1 AS \"x\"", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The macro runs the block in a child process, so the stop ends that process and the test goes
    // on. The pattern is matched against what the child wrote to stderr.
    EXPECT_DEATH(
        {
            CoreDataService s(nullptr, dir.path());
            s.persistentContainer();
        },
        "Unresolved error .*, \\{");
}

}  // namespace

// A file written before the search read its matches from the row-key index gains the index at
// the open, with every task kept, and a search finds what it found before.
TEST_F(CoreDataServiceContainerTest, AFileWithoutTheSearchRowIndexGainsItWithEveryTask)
{
    inBackground([&](const objectstore::ContextPtr &ctx) {
        auto list = makeList(ctx, QStringLiteral("Groceries"));
        for (int i = 0; i < 6; ++i) {
            // Odd numbers get the accented name: Café 1, 3 and 5. Number 3 is also done.
            auto t = makeTask(ctx, i % 2 ? QStringLiteral("Café %1").arg(i) : QStringLiteral("Tea %1").arg(i), 1000 + i);
            t->setIsDone(i == 3);
            if (i < 4)
                t->setList(list);
        }
    });
    // The search text has no accent and still finds the accented names, including task 3 although
    // it is done. view() is called anew each time, so the lambda also works after the service is
    // replaced.
    const auto searched = [&] {
        QStringList out;
        for (const auto &task : view()->fetchAs<Task>(TaskSearch::results(QStringLiteral("cafe"), false)))
            out << task->name().value_or(QString());
        return out;
    };
    const QStringList before = searched();
    ASSERT_EQ(before.size(), 3);
    // Lists the indexes of the Task table from the file itself, over a separate connection. If the
    // statement cannot be prepared, st stays null and the list is empty.
    const auto indexes = [&] {
        QStringList out;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Task'", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    };
    const QString rowIndex = QuilloryModel::shared()->entityNamed(QStringLiteral("Task"))->rowKeyIndexName();
    ASSERT_TRUE(indexes().contains(rowIndex));
    deliver();
    // The service lets go of the file before another connection changes its schema.
    service.reset();
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Dropping the index alone would leave the version mark as the last open wrote it. The
        // mark is changed as well, so the next open meets a file of another version and not one
        // that looks up to date.
        for (const QByteArray &sql : {"DROP INDEX \"" + rowIndex.toUtf8() + "\"",
                                      QByteArray("UPDATE \"_meta\" SET \"value\" = 'older' WHERE \"key\" = 'version'")})
            ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData();
        sqlite3_close(db);
    }
    // Shows that the index is really gone, so finding it later means that the open made it.
    ASSERT_FALSE(indexes().contains(rowIndex));
    reopen();
    // The store opens at its first use.
    EXPECT_EQ(view()->count(Task::fetchRequest()), std::optional<std::int64_t>(6));
    EXPECT_TRUE(indexes().contains(rowIndex));
    EXPECT_EQ(searched(), before);
}
