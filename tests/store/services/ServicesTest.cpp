/*
 * Runs the task, list, list settings and user services against the fixture's real store, and
 * checks what is saved, announced on the notification centre or passed to tracking. Changes to the
 * store finish in queued work, so a test makes its calls, runs deliver() to drain the writer queue
 * and then the main queue, and afterwards reads the outcome. User settings live in the
 * process-wide UserDefaults, so a value left by one test is seen by the next unless a test or the
 * fixture's SetUp removes it.
 */
#include "StoreOperationsFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "store/model/List.h"
#include "store/services/ListService.h"
#include "store/model/ListSettings.h"
#include "store/services/ListSettingsService.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "store/services/TasksService.h"
#include "store/model/UserDefaultsKeys.h"
#include "store/services/UserService.h"

#include <limits>
#include <optional>

using namespace storeops;

// Records how the task named by watched looks each time an update is announced. A test must set
// watched before the announcement is delivered, because the observer looks up that id at delivery
// time and not when the change is requested.
class TasksServiceTest : public StoreOperationsTest {
protected:
    void SetUp() override
    {
        StoreOperationsTest::SetUp();
        tracking = std::make_shared<RecordingTracking>();
        service = std::make_shared<TasksService>(store, tracking);
        // The token keeps the observer registered for the life of the fixture. The observer
        // answers to every taskUpdated notice, whichever task caused it, so the length of seenDone
        // is also the number of announcements.
        token = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationName::taskUpdated(), [this](const foundation::Notification &n) {
                // The notice carries no task, so an observer has to fetch the current state
                // itself.
                EXPECT_EQ(n.object, nullptr);
                // What an observer reads on the main queue when the notice arrives.
                store->withTask(watched, view(), [this](std::shared_ptr<Task> t) {
                    // A task that is no longer found is recorded as false, the same as an open
                    // one.
                    seenDone.push_back(t && t->isDone());
                });
            });
    }
    // The callback fills a local variable by reference, so this relies on withTask calling back
    // before it returns. The task belongs to the view context, which is the one the services are
    // handed here.
    std::shared_ptr<Task> viewTask(const QUuid &id)
    {
        std::shared_ptr<Task> task;
        store->withTask(id, view(), [&](std::shared_ptr<Task> t) { task = t; });
        return task;
    }

    std::shared_ptr<RecordingTracking> tracking;
    std::shared_ptr<TasksService> service;
    foundation::NotificationCenter::Token token;
    QUuid watched;
    std::vector<bool> seenDone;
};

// The clock stands at 08:00 on 15 June 2026 in Berlin, so a task due at 09:00 that day is tracked
// with the date value "Today".
TEST_F(TasksServiceTest, CompletingAnnouncesAfterTheSaveAndTracksOnce)
{
    watched = addTask({.note = QStringLiteral(""), .priority = 1, .due = local(2026, 6, 15, 9, 0),
                       .period = QStringLiteral("kDaily")});
    service->setDone(viewTask(watched), true, watched);
    EXPECT_TRUE(seenDone.empty()) << "nothing is announced before the change is saved";
    deliver();
    EXPECT_EQ(seenDone, std::vector<bool>{true});
    ASSERT_EQ(tracking->calls.size(), 1u);
    const QVariantMap &p = tracking->calls[0];
    EXPECT_EQ(p.value(QStringLiteral("date")), QVariant(true));
    EXPECT_EQ(p.value(QStringLiteral("date_value")), QVariant(QStringLiteral("Today")));
    EXPECT_EQ(p.value(QStringLiteral("note")), QVariant(true)) << "an empty note counts as set";
    EXPECT_EQ(p.value(QStringLiteral("repeat")), QVariant(true));
    EXPECT_EQ(p.value(QStringLiteral("priority")), QVariant(true));
    EXPECT_EQ(p.value(QStringLiteral("reminder")), QVariant(false));
    // One row is the completed task and the other is the next daily occurrence that completing it
    // created.
    EXPECT_EQ(count(QStringLiteral("Task")), 2);

    // Reopening announces and tracks nothing; no task gives empty properties.
    service->setDone(viewTask(watched), false, watched);
    deliver();
    EXPECT_EQ(seenDone, (std::vector<bool>{true, false}));
    EXPECT_EQ(tracking->calls.size(), 1u);
    // Completing without a task still makes a tracking call, so the count goes from 1 to 2 and the
    // new entry is an empty map.
    service->setDone(nullptr, true, watched);
    deliver();
    ASSERT_EQ(tracking->calls.size(), 2u);
    EXPECT_TRUE(tracking->calls[1].isEmpty());
}

// Completing the weekly task leaves two rows, and the undo brings the count back to one while the
// original keeps its repeat period. The undo is announced like any other change, hence the second
// entry, false, in seenDone.
TEST_F(TasksServiceTest, UndoRemovesTheSpawnedOccurrence)
{
    watched = addTask({.due = local(2026, 6, 15, 9, 0), .period = QStringLiteral("kWeekly")});
    service->setDone(viewTask(watched), true, watched);
    // Delivering here lets the completion and its new occurrence be saved before the undo has to
    // find them.
    deliver();
    service->undoCompletion(watched);
    deliver();
    EXPECT_EQ(seenDone, (std::vector<bool>{true, false}));
    EXPECT_EQ(count(QStringLiteral("Task")), 1);
    EXPECT_EQ(readTask(watched)->repeatPeriod, QStringLiteral("kWeekly"));
    EXPECT_EQ(tracking->calls.size(), 1u) << "the undo itself is not a completion";
}

// The review counter read from a damaged settings file at its largest stays there: it does
// not wrap to a negative count.
TEST_F(TasksServiceTest, TheReviewCounterStopsAtItsLargestValue)
{
    auto &defaults = foundation::UserDefaults::standard();
    const QString key = QString::fromLatin1(UserDefaultsKeys::completedTasks);
    // The same limit is tried as an integer, as a double and as text. The double 1e19 lies above
    // the largest qint64, about 9.22e18, so it has to be clamped on reading before the counter can
    // stay at the limit.
    for (const QVariant stored : {QVariant(std::numeric_limits<qint64>::max()), QVariant(1e19),
                                  QVariant(QStringLiteral("9223372036854775807"))}) {
        SCOPED_TRACE(stored.toString().toStdString());
        defaults.set(key, stored);
        watched = addTask({});
        // Starting without a value separates a callback that did not run from one that answered
        // false.
        std::optional<bool> reviewDue;
        service->tick(watched, true, true, [&](bool due) { reviewDue = due; });
        deliver();
        ASSERT_TRUE(reviewDue);
        EXPECT_FALSE(*reviewDue);
        EXPECT_EQ(defaults.integer(key), std::numeric_limits<qint64>::max());
    }
    // The fixture's SetUp does not clear this key, so without the removal later tests would start
    // with the counter at its limit.
    defaults.removeObject(key);
}

// Of the four tasks two count for today: the one at 09:00 and the one at 23:59, although it is
// done. Midnight on 16 June already belongs to the next day, and a task without a due date belongs
// to no day.
TEST_F(TasksServiceTest, TodayCountAndTemporaryTask)
{
    addTask({.due = local(2026, 6, 15, 9, 0)});
    addTask({.due = local(2026, 6, 15, 23, 59), .isDone = true});
    addTask({.due = local(2026, 6, 16, 0, 0)});
    addTask({});
    EXPECT_EQ(service->todayTasksCount(), 2);

    const auto editor = background();
    std::shared_ptr<Task> created;
    service->createTemporaryTask(local(2026, 6, 17, 9, 0), std::nullopt, editor,
                                 [&](std::shared_ptr<Task> t) { created = t; });
    deliver();
    ASSERT_TRUE(created);
    // The task was created in the editor context, so its properties are read inside that context's
    // own block.
    editor->performAndWait([&] { EXPECT_EQ(created->reminderDate(), local(2026, 6, 17, 9, 0)); });
}

using ListServiceTest = StoreOperationsTest;

// A new list copies the hide-completed setting from the user defaults. The show-overdue key was
// removed by SetUp, and a missing key counts as false.
TEST_F(ListServiceTest, NewListsFollowTheUserDefaults)
{
    // The setting must be in place before the list is created. It needs no clean-up here, since
    // SetUp removes this key before each test on this fixture.
    foundation::UserDefaults::standard().set(QString::fromLatin1(UserDefaultsKeys::hideCompletedTasks), true);
    ListService service(store, std::make_shared<UserService>());
    std::shared_ptr<List> created;
    service.createList(QStringLiteral("Trips"), [&](std::shared_ptr<List> list, const QString &) { created = list; });
    deliver();
    ASSERT_TRUE(created);
    // Looking the list up again by id checks what the service can read back, not just the object
    // handed to the callback.
    const auto list = service.getList(created->listId());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name(), QStringLiteral("Trips"));
    EXPECT_TRUE(list->isHideCompletedTasks());
    EXPECT_FALSE(list->showOverdueTasks());
    EXPECT_EQ(list->sort(), rawValue(SortType::manual));
    EXPECT_TRUE(list->sortAscending());
    EXPECT_EQ(service.getLists().size(), 1u);
}

namespace {

// "star" is in both packs on purpose: a lookup for it shows that the first matching pack wins.
class FakeIconPacks : public IIconPacks {
public:
    QList<QStringList> iconPacks() const override
    {
        return {{QStringLiteral("tag"), QStringLiteral("star")}, {QStringLiteral("sun"), QStringLiteral("star")}};
    }
};

}  // namespace

class ListSettingsServiceTest : public StoreOperationsTest {
protected:
    void SetUp() override
    {
        StoreOperationsTest::SetUp();
        service = std::make_shared<ListSettingsService>(store, std::make_shared<FakeIconPacks>());
    }
    // Writes the sort number, direction and colour straight to the saved list, past the settings
    // service, so that a test can store values such as an unknown sort number or a missing colour.
    // The closing deliver() makes the change visible to later reads.
    QUuid listWith(qint16 sort, bool ascending, std::optional<QString> color = QStringLiteral("p0color0"))
    {
        const QUuid id = addList(QStringLiteral("L"));
        const auto ctx = background();
        ctx->performAndWait([&] {
            auto request = List::fetchRequest();
            // Taking the first result without a check relies on addList having saved the list
            // already.
            request.predicate = objectstore::Key(QStringLiteral("listId")) == id;
            auto list = ctx->fetchAs<List>(request).front();
            list->setSort(sort);
            list->setSortAscending(ascending);
            list->setColor(color);
            ctx->save();
        });
        deliver();
        return id;
    }
    std::shared_ptr<ListSettingsService> service;
};

// Sort 0 is manual, and an unknown number such as 7 falls back to manual. Manual order reads as
// ascending even though false is stored, while sorts 2 and 4 keep their stored direction.
TEST_F(ListSettingsServiceTest, CommonSettingsReadSortAndDirection)
{
    struct Case {
        qint16 sort;
        bool ascending;
        SortType expectedSort;
        bool expectedAscending;
    };
    for (const Case &c : {Case{0, false, SortType::manual, true}, Case{7, false, SortType::manual, true},
                          Case{2, false, SortType::creationDate, false}, Case{4, true, SortType::priority, true}}) {
        SCOPED_TRACE(c.sort);
        const auto settings = service->getCommonListSettings(listWith(c.sort, c.ascending), ListSettingsType::plain);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->sort, c.expectedSort);
        EXPECT_EQ(settings->ascending, c.expectedAscending);
        EXPECT_EQ(settings->icon, QStringLiteral("tag"));
    }
    // Four ways to get no settings: a plain list without an id, an id that matches no list, a list
    // without a colour, and a built-in view with no settings stored.
    EXPECT_FALSE(service->getCommonListSettings(std::nullopt, ListSettingsType::plain));
    EXPECT_FALSE(service->getCommonListSettings(QUuid::createUuid(), ListSettingsType::plain));
    EXPECT_FALSE(service->getCommonListSettings(listWith(0, true, std::nullopt), ListSettingsType::plain));
    EXPECT_FALSE(service->getCommonListSettings(std::nullopt, ListSettingsType::today));
}

TEST_F(ListSettingsServiceTest, UpdatesReachListsAndBuiltInViews)
{
    const QUuid id = listWith(0, true);
    // The five updates are queued back to back with one delivery at the end, so each must change
    // its own field and leave the others' changes intact.
    service->updateColor(QStringLiteral("p2color2"), id, ListSettingsType::plain);
    service->updateIcon(QStringLiteral("sun"), id, ListSettingsType::plain);
    service->updateHideCompletedTasks(true, id, ListSettingsType::plain);
    service->updateShowOverdueTasks(true, id, ListSettingsType::plain);
    service->updateSort(SortType::dueDate, false, id, ListSettingsType::plain);
    deliver();
    auto settings = service->getCommonListSettings(id, ListSettingsType::plain);
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, (CommonListSettings{QStringLiteral("p2color2"), QStringLiteral("sun"), true, true,
                                              SortType::dueDate, false}));

    // Empties the console first, so that the check below sees just what the next call prints.
    takeLines();
    service->updateColor(QStringLiteral("p9color9"), std::nullopt, ListSettingsType::plain);
    EXPECT_TRUE(takeLines().isEmpty()) << "a user list without id: nothing happens";

    const auto ctx = background();
    ctx->performAndWait([&] {
        // A built-in view has no id and is found by its type, so its settings must exist before
        // they can be updated. The icon is not updated below and must keep the value given here.
        store->createListSettings(ctx, QStringLiteral("p1color3"), QStringLiteral("inbox"), false,
                                  ListSettingsType::inbox, true, SortType::manual, true);
    });
    deliver();
    service->updateColor(QStringLiteral("p3color1"), std::nullopt, ListSettingsType::inbox);
    service->updateSort(SortType::title, true, std::nullopt, ListSettingsType::inbox);
    service->updateHideCompletedTasks(true, std::nullopt, ListSettingsType::inbox);
    deliver();
    settings = service->getCommonListSettings(std::nullopt, ListSettingsType::inbox);
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, (CommonListSettings{QStringLiteral("p3color1"), QStringLiteral("inbox"), true, true,
                                              SortType::title, true}));
}

// A colour's pack is the text before "color", and its members are numbered 0 to 4: "p12color0"
// stays in pack 12, and a name that does not fit, such as "red", falls back to the pack without a
// number. Icon lookups are case-sensitive and return the whole first pack holding the icon, or an
// empty list when none does or when no packs were supplied.
TEST_F(ListSettingsServiceTest, PackLookups)
{
    EXPECT_EQ(service->colorsOfPack(QStringLiteral("p7color3")),
              (QStringList{QStringLiteral("p7color0"), QStringLiteral("p7color1"), QStringLiteral("p7color2"),
                           QStringLiteral("p7color3"), QStringLiteral("p7color4")}));
    EXPECT_EQ(service->colorsOfPack(QStringLiteral("p12color0")).first(), QStringLiteral("p12color0"));
    EXPECT_EQ(service->colorsOfPack(QStringLiteral("pcolor2")).last(), QStringLiteral("pcolor4"));
    EXPECT_EQ(service->colorsOfPack(QStringLiteral("red")).first(), QStringLiteral("pcolor0"));

    EXPECT_EQ(service->iconsOfPack(QStringLiteral("star")), (QStringList{QStringLiteral("tag"), QStringLiteral("star")}));
    EXPECT_EQ(service->iconsOfPack(QStringLiteral("sun")).first(), QStringLiteral("sun"));
    EXPECT_TRUE(service->iconsOfPack(QStringLiteral("Star")).isEmpty());
    EXPECT_TRUE(ListSettingsService(store).iconsOfPack(QStringLiteral("star")).isEmpty());
}

// Runs without the store fixture, so it removes the layout key itself before and after use. Just
// the exact text "grid" selects the grid; a missing key, "Grid" or an unknown word gives rows.
TEST(UserServiceTest, HomeLayoutAndTheme)
{
    auto &defaults = foundation::UserDefaults::standard();
    const QString key = QString::fromLatin1(UserDefaultsKeys::homeViewType);
    UserService service;
    defaults.removeObject(key);
    EXPECT_EQ(service.homeViewType(), HomeViewType::row);
    for (const char *stored : {"", "row", "Grid", "list"}) {
        defaults.set(key, QString::fromLatin1(stored));
        EXPECT_EQ(service.homeViewType(), HomeViewType::row) << stored;
    }
    defaults.set(key, QStringLiteral("grid"));
    EXPECT_EQ(service.homeViewType(), HomeViewType::grid);
    defaults.removeObject(key);

    // The theme is written at once under its name, so no delivery is needed before reading it
    // back.
    service.setThemeAppearance(ThemeAppearance::unspecified);
    EXPECT_EQ(defaults.string(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle)), QStringLiteral("unspecified"));
    service.setThemeAppearance(ThemeAppearance::systemDark);
    EXPECT_EQ(defaults.string(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle)), QStringLiteral("systemDark"));
    EXPECT_FALSE(defaults.boolean(QString::fromLatin1(UserDefaultsKeys::showOverdueTasks)));
}
