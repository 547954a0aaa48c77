// Every write of the store while the file under it cannot be written: the write says so,
// its context holds what the file holds again, the user is told once until a save goes through,
// no reminder and no undo record moves, and the next write once the file can be written again
// is saved and is what a restart shows.

#include "StoreOperationsFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"
#include "store/services/NotificationNames.h"
#include "support/StoreFaults.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <tuple>

namespace storeops {
namespace {

using testsupport::FaultWay;
using testsupport::StoreFault;
using Kind = StoreProblem::Kind;

// Declared ahead because WriteCase names the fixture in its function types, while the fixture
// takes WriteCase as part of its parameter.
class UnsavedWrites;

// One write a user can start, as the screens make it.
struct WriteCase {
    // Becomes the first part of the test's name in caseName, so it has to be unique in the table
    // and hold only characters GoogleTest accepts in a name.
    const char *name;
    // Run while the store can still write, before the fault (an undo needs a completion).
    std::function<void(UnsavedWrites &)> before;
    // The write; true when it says it was saved.
    std::function<bool(UnsavedWrites &)> write;
    // What the saved write left, checked after it went through.
    std::function<void(UnsavedWrites &)> saved;
};

using Param = std::tuple<WriteCase, StoreFault, FaultWay>;

// Runs one write against one fault made in one way. The table's lambdas stand outside the class,
// so what they use of the base fixture is made public here, and the members they read are public
// too.
class UnsavedWrites : public StoreOperationsTest, public ::testing::WithParamInterface<Param> {
public:
    // For the table's writes.
    using StoreOperationsTest::allTasks;
    using StoreOperationsTest::local;
    using StoreOperationsTest::readTask;
    using StoreOperationsTest::store;

    void SetUp() override
    {
        StoreOperationsTest::SetUp();
        // The store that the base SetUp left goes first: this fixture opens its own in the
        // subfolder `home`, the folder that is also handed to the fault maker.
        store.reset();
        storeDirectory = dir->filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(storeDirectory));
        fault = std::make_unique<testsupport::StoreFaultMaker>(std::get<1>(GetParam()), std::get<2>(GetParam()),
                                                               storeDirectory, QString::fromLatin1(CoreDataService::storeFileName));
        // A machine that cannot make this fault skips the case. The skip leaves SetUp before a
        // store is opened or an observer added, yet TearDown still runs, so it has to cope with a
        // missing store and empty tokens.
        if (!fault->available())
            GTEST_SKIP() << fault->whyNot().toStdString();
        open();
        seedStore();
        auto &center = foundation::NotificationCenter::defaultCenter();
        // Added after seeding, so `told` starts without anything the seeding might report. The
        // kind travels as an int in the notification's userInfo and is cast back to the enum.
        told_ = center.addObserver(NotificationName::storeProblemReported(),
                                   [this](const foundation::Notification &n) { told.push_back(Kind(n.userInfo.value(QStringLiteral("kind")).toInt())); });
        failedSaves_ = center.addObserver(NotificationName::storeSaveFailed(),
                                          [this](const foundation::Notification &n) {
                                              // Appends one list per notification, even when it
                                              // names no task, so the size of failedTaskIds counts
                                              // notifications and not ids.
                                              failedTaskIds << n.userInfo.value(QStringLiteral("taskIds")).toStringList();
                                          });
    }
    void TearDown() override
    {
        // Both observers write into members of this fixture, so they are dropped before anything
        // else is taken down.
        told_.reset();
        failedSaves_.reset();
        // A failed ASSERT between start and stop leaves the test with the fault still on. It is
        // lifted here, before the base class cleans up. The pointer is null if SetUp stopped
        // before making it.
        if (fault)
            fault->stop();
        // Waited for on both sides of the base TearDown, so that no background check is still
        // running when the fault maker is destroyed at the end.
        objectstore::PersistentStore::waitForBackgroundChecks();
        StoreOperationsTest::TearDown();
        objectstore::PersistentStore::waitForBackgroundChecks();
        fault.reset();
    }

    void open()
    {
        // A RecordingStore keeps the reminders it was asked to schedule or remove, which lets the
        // tests see that a failed write moved none.
        store = std::make_shared<RecordingStore>(storeDirectory);
        ASSERT_TRUE(store->persistentContainer()->isLoaded());
    }
    // The program quits and starts again on the same file.
    void restart()
    {
        // Order matters: pending work is finished and delivered while the old store is alive, then
        // the store is dropped, and only then is the file opened again. The new store starts from
        // the file, so an unsaved value held by an old context cannot make a later snapshot look
        // right.
        objectstore::PersistentStore::waitForBackgroundChecks();
        deliver();
        store.reset();
        objectstore::PersistentStore::waitForBackgroundChecks();
        open();
    }

    void seedStore()
    {
        // The expectations in writeCases depend on these rows: two lists, five tasks and one
        // settings row. A task added here changes the counts that Tick and Undo expect.
        home = addList(QStringLiteral("Home"));
        // The clock is set anew between the two lists, so that a date taken from it differs for
        // them. ReorderLists relies on Home coming before Errands.
        setNow(local(2026, 6, 15, 8, 0, 30));
        errands = addList(QStringLiteral("Errands"));
        setNow(local(2026, 6, 15, 8, 1));
        // Milk repeats weekly, so completing it adds a task, which Tick and Undo need. The order
        // dates 7:00, 7:01 and 7:02 put milk, bread and butter in that order, so a reversed list
        // starts with butter.
        milk = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10), .reminder = local(2026, 6, 15, 9, 30),
                        .period = QStringLiteral("kWeekly"), .listId = home, .order = local(2026, 6, 15, 7)});
        bread = addTask({.name = QStringLiteral("bread"), .due = local(2026, 6, 15, 11), .reminder = local(2026, 6, 15, 10, 30),
                         .listId = home, .order = local(2026, 6, 15, 7, 1)});
        butter = addTask({.name = QStringLiteral("butter"), .due = local(2026, 6, 15, 12), .listId = home,
                          .order = local(2026, 6, 15, 7, 2)});
        // Given no list, so it reads as Inbox in a snapshot and EditorList can move it to Errands.
        // The test also uses it for the last failing writes.
        stamps = addTask({.name = QStringLiteral("stamps")});
        old = addTask({.name = QStringLiteral("old"), .isDone = true});
        // TodaySettings changes the colour of this row from p1color3 to p3color2, so the two
        // snapshots differ.
        inBackground([&](const objectstore::ContextPtr &ctx) {
            return store->createListSettings(ctx, QStringLiteral("p1color3"), QStringLiteral("bookmark"), false,
                                             ListSettingsType::today, true, SortType::manual, true);
        });
        // Ends before the earliest reminder, 9:30, so the seeded reminders and the 10:45 one set
        // by Reminder still lie ahead.
        setNow(local(2026, 6, 15, 8, 5));
    }

    // Runs `body` on a background context and brings its result out. performAndWait blocks, so
    // capturing locals by reference is fine, and deliver() runs what was queued before the caller
    // compares anything.
    bool inBackground(const std::function<bool(const objectstore::ContextPtr &)> &body)
    {
        const auto ctx = background();
        bool saved = false;
        ctx->performAndWait([&] { saved = body(ctx); });
        deliver();
        return saved;
    }
    // The list's tasks as a list screen orders them, in the view context.
    std::vector<std::shared_ptr<Task>> viewTasksOf(const QUuid &listId, bool today = false)
    {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Key(QStringLiteral("list.listId")) == listId;
        // The today order has a date of its own, so a list can be sorted differently on the two
        // screens. Reorder and ReorderToday each check their own key.
        request.sortDescriptors = {objectstore::SortDescriptor(
            today ? QStringLiteral("todayDisplayOrderDate") : QStringLiteral("displayOrderDate"), true)};
        return view()->fetchAs<Task>(request);
    }
    std::vector<std::shared_ptr<List>> viewLists()
    {
        return store->getLists();
    }

    // Everything the screens can show, as read in `context`.
    QStringList snapshot(const objectstore::ContextPtr &context)
    {
        // One line of text per task, list and settings row, so two contexts can be compared with
        // == and a mismatch prints readably. A field left out of these lines, such as the
        // completed date, is not compared by the snapshots.
        QStringList lines;
        // Microseconds keep apart dates that a coarser text would show as equal. A missing date
        // becomes "-", which differs from the number 0 of a date at the epoch.
        const auto date = [](const std::optional<foundation::Date> &d) {
            return d ? QString::number(d->microsecondsSince1970()) : QStringLiteral("-");
        };
        const auto text = [](const std::optional<QString> &t) { return t.value_or(QStringLiteral("-")); };
        context->performAndWait([&] {
            for (const auto &t : context->fetchAs<Task>(Task::fetchRequest())) {
                const auto list = t->list();
                // Each arg call fills the lowest numbers still open: name and note take %1 and %2,
                // priority %3, done %4, and the last six strings %5 to %10. A new field must be
                // added at the same place in the format and in the calls.
                lines << QStringLiteral("task %1 note=%2 priority=%3 done=%4 due=%5 reminder=%6 repeat=%7 list=%8 order=%9 today=%10")
                             .arg(text(t->name()), text(t->note()))
                             .arg(t->priority())
                             .arg(t->isDone())
                             .arg(date(t->reminderDate()), date(t->localNotificationDate()), text(t->repeatPeriod()),
                                  list ? text(list->name()) : QStringLiteral("Inbox"),
                                  date(t->displayOrderDate()), date(t->todayDisplayOrderDate()));
            }
            for (const auto &l : context->fetchAs<List>(List::fetchRequest()))
                lines << QStringLiteral("list %1 color=%2 order=%3 sort=%4/%5")
                             .arg(text(l->name()), text(l->color()), date(l->displayOrderDate()))
                             .arg(l->sort())
                             .arg(l->sortAscending());
            for (const auto &s : context->fetchAs<ListSettings>(ListSettings::fetchRequest()))
                lines << QStringLiteral("settings %1 color=%2 sort=%3").arg(s->listSettingsType()).arg(text(s->color())).arg(s->sort());
        });
        // The fetches ask for no order, so two contexts may return the same rows differently.
        // Sorting leaves only the content to compare.
        lines.sort();
        return lines;
    }

    // A full disk gives diskFull both ways. For the other faults the way decides: a read-only file
    // made for real gives readOnly, the same fault made in the file layer gives writeFailed.
    Kind expectedKind() const
    {
        if (std::get<1>(GetParam()) == StoreFault::fullDisk)
            return Kind::diskFull;
        // The kernel's immutable file refuses access(2) too; the file layer only its writes.
        return std::get<2>(GetParam()) == FaultWay::real ? Kind::readOnly : Kind::writeFailed;
    }

    QString storeDirectory;
    std::unique_ptr<testsupport::StoreFaultMaker> fault;
    QUuid home, errands, milk, bread, butter, stamps, old;
    std::vector<Kind> told;
    // One entry for each storeSaveFailed notification, holding the task ids it named.
    QList<QStringList> failedTaskIds;
    int notes = 0;

private:
    foundation::NotificationCenter::Token told_;
    foundation::NotificationCenter::Token failedSaves_;
};

// The writes a user starts: the tick and its undo, every picker value of the row actions and
// the editor's fields, the drags, and the lists and their settings.
const WriteCase writeCases[] = {
    {"Tick",
     {},
     [](UnsavedWrites &t) { return t.inBackground([&](const auto &ctx) { return t.store->setDone(ctx, t.milk, true); }); },
     [](UnsavedWrites &t) {
         EXPECT_TRUE(t.readTask(t.milk)->isDone);
         // The five seeded tasks and the occurrence that completing the weekly milk adds.
         EXPECT_EQ(t.allTasks().size(), 6u) << "the next week's milk";
         EXPECT_FALSE(t.store->removals().empty()) << "its reminder goes once saved";
     }},
    {"Reopen",
     {},
     [](UnsavedWrites &t) { return t.inBackground([&](const auto &ctx) { return t.store->setDone(ctx, t.old, false); }); },
     [](UnsavedWrites &t) { EXPECT_FALSE(t.readTask(t.old)->isDone); }},
    {"Undo",
     [](UnsavedWrites &t) { EXPECT_TRUE(t.inBackground([&](const auto &ctx) { return t.store->setDone(ctx, t.milk, true); })); },
     [](UnsavedWrites &t) { return t.inBackground([&](const auto &ctx) { return t.store->undoCompletion(ctx, t.milk); }); },
     [](UnsavedWrites &t) {
         // What the undo needs outlived the failed tries: the repeat is back, the occurrence gone.
         const auto milk = t.readTask(t.milk);
         EXPECT_FALSE(milk->isDone);
         EXPECT_EQ(milk->repeatPeriod, QStringLiteral("kWeekly"));
         // The tick in `before` made six tasks; the undo takes the added occurrence away again.
         EXPECT_EQ(t.allTasks().size(), 5u);
     }},
    {"DueDate",
     {},
     [](UnsavedWrites &t) { return t.store->setReminderDate(t.milk, t.local(2026, 6, 20, 10)); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.milk)->reminderDate, t.local(2026, 6, 20, 10)); }},
    {"NoDueDate",
     {},
     [](UnsavedWrites &t) { return t.store->setReminderDate(t.bread, std::nullopt); },
     [](UnsavedWrites &t) {
         EXPECT_FALSE(t.readTask(t.bread)->reminderDate);
         // The write runs three times after the records were cleared, twice failing and once
         // saving. Exactly one removal means the failed tries asked for none.
         EXPECT_EQ(t.store->removals(), (std::vector<QList<QUuid>>{{t.bread}})) << "its reminder goes once saved";
     }},
    {"Reminder",
     {},
     [](UnsavedWrites &t) { return t.store->setLocalNotificationDate(t.bread, t.local(2026, 6, 15, 10, 45)); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.bread)->localNotificationDate, t.local(2026, 6, 15, 10, 45)); }},
    {"Repeat",
     {},
     [](UnsavedWrites &t) { return t.store->updateTaskRepeat(t.bread, QStringLiteral("kDaily"), std::nullopt, std::nullopt); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.bread)->repeatPeriod, QStringLiteral("kDaily")); }},
    {"Notes",
     {},
     [](UnsavedWrites &t) { return t.store->setNote(t.bread, QStringLiteral("wholemeal")); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.bread)->note, QStringLiteral("wholemeal")); }},
    {"Priority",
     {},
     [](UnsavedWrites &t) { return t.store->setPriority(t.bread, PriorityType::high); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.bread)->priority, rawValue(PriorityType::high)); }},
    {"EditorName",
     {},
     [](UnsavedWrites &t) { return t.store->setName(t.bread, QStringLiteral("rye bread")); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.bread)->name, QStringLiteral("rye bread")); }},
    {"EditorList",
     {},
     [](UnsavedWrites &t) { return t.store->moveTask(t.stamps, t.errands); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.readTask(t.stamps)->listId, t.errands); }},
    {"DeleteTask",
     {},
     [](UnsavedWrites &t) { return t.inBackground([&](const auto &ctx) { return t.store->removeTask(ctx, t.bread); }); },
     [](UnsavedWrites &t) {
         EXPECT_FALSE(t.readTask(t.bread));
         EXPECT_EQ(t.store->removals(), (std::vector<QList<QUuid>>{{t.bread}}));
     }},
    {"Reorder",
     {},
     [](UnsavedWrites &t) {
         // Fetched anew on each try, because the order to reverse is the one now shown. After a
         // failed try that has to be milk, bread, butter again, so the saved try puts butter
         // first.
         auto tasks = t.viewTasksOf(t.home);
         std::reverse(tasks.begin(), tasks.end());
         return t.store->reorderTasks(tasks);
     },
     [](UnsavedWrites &t) {
         const auto tasks = t.viewTasksOf(t.home);
         ASSERT_EQ(tasks.size(), 3u);
         EXPECT_EQ(tasks.front()->taskId(), t.butter);
     }},
    {"ReorderToday",
     {},
     [](UnsavedWrites &t) {
         auto tasks = t.viewTasksOf(t.home, true);
         std::reverse(tasks.begin(), tasks.end());
         return t.store->reorderTodayTasks(tasks);
     },
     [](UnsavedWrites &t) { EXPECT_EQ(t.viewTasksOf(t.home, true).front()->taskId(), t.butter); }},
    {"CreateList",
     {},
     [](UnsavedWrites &t) {
         // Filled by the callback, which gets to run before `saved` is read because inBackground
         // waits. The check below therefore covers the failing tries as well: there the list must
         // be missing, on the saved one it must be there.
         std::shared_ptr<List> made;
         const bool saved = t.inBackground([&](const auto &ctx) {
             return t.store->createList(ctx, QStringLiteral("Trips"), false, false, 0, true,
                                        [&](std::shared_ptr<List> list) { made = list; });
         });
         EXPECT_EQ(made != nullptr, saved) << "a list is handed over only when saved";
         return saved;
     },
     [](UnsavedWrites &t) { EXPECT_EQ(t.viewLists().size(), 3u); }},
    {"RenameList",
     {},
     [](UnsavedWrites &t) { return t.store->updateList(t.home, {.name = QStringLiteral("House")}); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.store->getList(t.home)->name(), QStringLiteral("House")); }},
    {"DeleteList",
     {},
     [](UnsavedWrites &t) { return t.inBackground([&](const auto &ctx) { return t.store->removeList(ctx, t.home); }); },
     [](UnsavedWrites &t) {
         EXPECT_FALSE(t.store->getList(t.home));
         EXPECT_FALSE(t.readTask(t.milk));
         ASSERT_EQ(t.store->removals().size(), 1u) << "the reminders of its tasks go once saved";
         // Milk, bread and butter go in a single call. Butter is among them although it has no
         // reminder, so the ids are those of the list's tasks and not just of the ones with a
         // reminder.
         EXPECT_EQ(t.store->removals().front().size(), 3);
     }},
    {"ReorderLists",
     {},
     [](UnsavedWrites &t) {
         // Home comes first in the seeded order, so the reversed order starts with Errands.
         auto lists = t.viewLists();
         std::reverse(lists.begin(), lists.end());
         return t.store->reorderLists(lists);
     },
     [](UnsavedWrites &t) { EXPECT_EQ(t.viewLists().front()->listId(), t.errands); }},
    {"ListSort",
     {},
     [](UnsavedWrites &t) { return t.store->updateListSort(rawValue(SortType::title), false, t.home); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.store->getList(t.home)->sort(), rawValue(SortType::title)); }},
    {"ListColor",
     {},
     [](UnsavedWrites &t) { return t.store->updateList(t.home, {.color = QStringLiteral("p2color1")}); },
     [](UnsavedWrites &t) { EXPECT_EQ(t.store->getList(t.home)->color(), QStringLiteral("p2color1")); }},
    {"TodaySettings",
     {},
     [](UnsavedWrites &t) {
         return t.inBackground([&](const auto &ctx) {
             return t.store->updateListSettingsColor(ListSettingsType::today, ctx, QStringLiteral("p3color2"));
         });
     },
     [](UnsavedWrites &t) { EXPECT_EQ(t.store->getListSettings(ListSettingsType::today)->color(), QStringLiteral("p3color2")); }},
};

TEST_P(UnsavedWrites, IsShownAsStoredToldOnceAndSavedOnceTheStoreCanWrite)
{
    const WriteCase &c = std::get<0>(GetParam());
    if (c.before)
        c.before(*this);
    // Taken after `before`, so for Undo the stored state is the one with milk already ticked. Both
    // contexts must agree now, or a later difference could not be blamed on the failed write.
    const QStringList stored = snapshot(background());
    ASSERT_EQ(snapshot(view()), stored);
    // Seeding and `before` may have scheduled or removed reminders, reported problems and logged
    // lines. All three records are emptied so that the counts below belong to the writes under the
    // fault.
    store->clearRecords();
    told.clear();
    takeLines();

    fault->start();
    EXPECT_FALSE(c.write(*this)) << "the write says it was not saved";
    // Delivers what the failed save queued before the view context, the records and the
    // notifications are looked at.
    deliver();
    EXPECT_EQ(snapshot(view()), stored) << "the screens read what the file holds";
    EXPECT_EQ(snapshot(background()), stored);
    EXPECT_TRUE(store->scheduled().empty()) << "reminders follow what is stored";
    EXPECT_TRUE(store->removals().empty()) << "reminders follow what is stored";
    // Compares the whole vector, so a second alert or another kind fails here. It is an ASSERT
    // because the later counts build on this one entry.
    ASSERT_EQ(told, std::vector<Kind>{expectedKind()}) << "one alert says what failed";
    EXPECT_EQ(failedTaskIds.size(), 1) << "the screens are asked to show the stored state";
    EXPECT_FALSE(takeLines().filter(QStringLiteral("Core Data Error: ")).isEmpty());

    // Another try while the store still cannot write: not told again.
    EXPECT_FALSE(c.write(*this));
    deliver();
    EXPECT_EQ(snapshot(view()), stored);
    // Still the one entry from the first try: the second failure came without a successful save in
    // between.
    EXPECT_EQ(told.size(), 1u) << "at most once until a save goes through";

    // The store can write again: the next change saves.
    fault->stop();
    // The same write as before, on the same store without reopening it, so a context left unusable
    // by the failures would show here.
    ASSERT_TRUE(c.write(*this)) << "saved once the store can write";
    deliver();
    const QStringList saved = snapshot(view());
    // Shows that the write changes something a snapshot can see. Without this, a write that does
    // nothing would pass the equal snapshots above.
    EXPECT_NE(saved, stored);
    EXPECT_EQ(snapshot(background()), saved);
    if (c.saved)
        c.saved(*this);

    // It fails again (the disk filled again): told again, once.
    fault->start();
    // Two failures in a row after a successful save: the save has allowed telling again, the first
    // failure uses that up and the second stays silent. With the entry from the start of the test
    // that makes two.
    EXPECT_FALSE(store->setNote(stamps, QStringLiteral("again")));
    EXPECT_FALSE(store->setNote(stamps, QStringLiteral("and again")));
    deliver();
    EXPECT_EQ(told, (std::vector<Kind>{expectedKind(), expectedKind()}));
    fault->stop();

    // A restart shows exactly what was shown.
    restart();
    // `saved` was taken before the two failed notes on stamps, so this also shows that neither of
    // them reached the file.
    EXPECT_EQ(snapshot(view()), saved);
}

// Joins write, fault and way, as in Tick_FullDisk_Real, so a failing case can be read off and
// filtered by its name.
std::string caseName(const ::testing::TestParamInfo<Param> &info)
{
    const auto &[c, fault, way] = info.param;
    const char *faultName = fault == StoreFault::fullDisk          ? "_FullDisk"
                            : fault == StoreFault::immutableFolder ? "_ImmutableFolder"
                                                                   : "_ReadOnlyFile";
    return std::string(c.name) + faultName + (way == FaultWay::real ? "_Real" : "_FileLayer");
}

// Two faults in two ways make four cases for each write in the table. The immutable folder has a
// suite of its own below because it is made in one way only.
INSTANTIATE_TEST_SUITE_P(EveryWrite, UnsavedWrites,
                         ::testing::Combine(::testing::ValuesIn(writeCases),
                                            ::testing::Values(StoreFault::readOnlyFile, StoreFault::fullDisk),
                                            ::testing::Values(FaultWay::real, FaultWay::fileLayer)),
                         caseName);
// The whole folder, log index included, as `chattr -R +i` leaves it: only the kernel makes that.
INSTANTIATE_TEST_SUITE_P(EveryWriteInAnImmutableFolder, UnsavedWrites,
                         ::testing::Combine(::testing::ValuesIn(writeCases), ::testing::Values(StoreFault::immutableFolder),
                                            ::testing::Values(FaultWay::real)),
                         caseName);

// The editor's form keeps what the user entered when its save fails, and says why itself.
TEST_F(StoreOperationsTest, AFormThatSavesAgainKeepsItsChangesAndIsToldWhy)
{
    std::vector<Kind> told;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::storeProblemReported(),
        [&](const foundation::Notification &n) { told.push_back(Kind(n.userInfo.value(QStringLiteral("kind")).toInt())); });
    const QUuid id = addTask({.name = QStringLiteral("Pay rent")});
    const auto ctx = background();
    // Made by hand as the error of a full disk, so the test needs no real fault. Code 13 is what
    // the cause table in the next test maps to diskFull.
    objectstore::Error full;
    full.code = objectstore::ErrorCode::sqlite;
    full.description = QStringLiteral("database or disk is full");
    full.userInfo.insert(QStringLiteral("sqliteCode"), 13);
    store->persistentContainer()->persistentStore()->failNextSave(full);
    QString failure;
    ctx->performAndWait([&] {
        // The last argument keeps setNote from saving, so the change waits in `ctx` and the
        // prepared failure is met by saveContext.
        store->setNote(id, QStringLiteral("by Friday"), ctx, false);
        // With keepForRetry the failed save leaves the edit in the context instead of returning to
        // the stored state, and the reason comes back as text in `failure` for the form to show.
        EXPECT_FALSE(store->saveContext(ctx, CoreDataService::FailedSave::keepForRetry, &failure));
        EXPECT_TRUE(ctx->hasChanges());
    });
    deliver();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The disk is full"))) << failure.toStdString();
    EXPECT_TRUE(told.empty()) << "the form's own alert is the one";
    // Although no notification was posted, the problem is still recorded in the store's own list.
    ASSERT_EQ(store->storeProblems().size(), 1u);
    EXPECT_EQ(store->storeProblems().front().kind, Kind::diskFull);
    // The prepared failure was for one save, so the same context now saves the note it kept,
    // without it being set again.
    ctx->performAndWait([&] { EXPECT_TRUE(store->saveContext(ctx)); });
    EXPECT_EQ(readTask(id)->note, QStringLiteral("by Friday"));
}

// Each cause of a failed save is told in its own words.
TEST_F(StoreOperationsTest, AFailedSaveIsToldByItsCause)
{
    struct Cause {
        int sqliteCode;
        Kind kind;
        const char *words;
    };
    // Different codes may share a kind: 5 and 6 are both busy. 1032 is 4 * 256 + 8, an extended
    // SQLite code whose low byte is the plain code 8, and it gives the same kind and words as 8.
    const Cause causes[] = {
        {13, Kind::diskFull, "The disk is full"},
        {5, Kind::busy, "in use by another program"},
        {6, Kind::busy, "in use by another program"},
        {8, Kind::readOnly, "cannot be written to"},
        {1032, Kind::readOnly, "cannot be written to"},  // SQLITE_READONLY_DBMOVED
        {778, Kind::writeFailed, "cannot be written (disk I/O error)"},
        {14, Kind::readOnly, "cannot be written to"},
    };
    const QUuid id = addTask({.name = QStringLiteral("Post")});
    for (const Cause &cause : causes) {
        SCOPED_TRACE(cause.sqliteCode);
        objectstore::Error error;
        error.code = objectstore::ErrorCode::sqlite;
        // The same vague description for each cause, so the expected words cannot come from it and
        // must follow from the code, or for 778 from the SQLite message added below.
        error.description = QStringLiteral("The store could not complete the operation.");
        error.userInfo.insert(QStringLiteral("sqliteCode"), cause.sqliteCode);
        if (cause.sqliteCode == 778)
            error.userInfo.insert(QStringLiteral("sqliteMessage"), QStringLiteral("disk I/O error"));
        store->persistentContainer()->persistentStore()->failNextSave(error);
        // Problems pile up over the loop, so the count is compared with the one just before the
        // failure. It grows each time because the save that ends a turn lets the next failure be
        // told.
        const auto before = store->storeProblems().size();
        EXPECT_FALSE(store->setNote(id, QStringLiteral("stamps")));
        ASSERT_EQ(store->storeProblems().size(), before + 1);
        EXPECT_EQ(store->storeProblems().back().kind, cause.kind);
        EXPECT_TRUE(store->storeProblems().back().message.contains(QString::fromLatin1(cause.words)))
            << store->storeProblems().back().message.toStdString();
        // A save in between: the next failure is told again.
        EXPECT_TRUE(store->setNote(id, QStringLiteral("stamps %1").arg(cause.sqliteCode)));
    }
}

}  // namespace
}  // namespace storeops
