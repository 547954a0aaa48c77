/*
 * Fills a store through the fixture, runs the requests that TaskQueries and TaskSearch build
 * against it, and compares the names that come back. The expected values are ordered lists, so one
 * comparison checks both the filter and the sort. Two helpers do the reading: one flattens a plain
 * fetch, the other runs a live controller and shows how the rows are grouped. Tests about days set
 * the clock before they take the day window or add tasks.
 */
#include "store/services/StoreOperationsFixture.h"

#include "platform/objectstore/FetchedResultsController.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"
#include "store/model/TaskQueries.h"
#include "store/services/TaskSearch.h"

using namespace storeops;
using foundation::Date;

// The requests the screens list and count with, on a real store file.
using TaskQueriesTest = StoreOperationsTest;

namespace {

// Keeps the order of the fetch. A task without a name becomes "-", so it still takes a place and
// makes a comparison fail instead of vanishing.
QStringList names(const objectstore::ContextPtr &context, const objectstore::FetchRequest &request)
{
    QStringList out;
    for (const auto &task : context->fetchAs<Task>(request))
        out << task->name().value_or(QStringLiteral("-"));
    return out;
}

// The names of each section of a live query, one string a section.
QStringList sections(const objectstore::ContextPtr &context, const objectstore::FetchRequest &request, const QString &key)
{
    const auto frc = objectstore::FetchedResultsController::create(request, context, key);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and can't be used
    // in a function that returns a list.
    EXPECT_TRUE(frc->performFetch(nullptr));
    QStringList out;
    for (int s = 0; s < frc->sectionCount(); ++s) {
        QStringList row;
        // The cast is unchecked, so the request passed in must be one for Task.
        for (int r = 0; r < frc->numberOfObjects(s); ++r)
            row << std::static_pointer_cast<Task>(frc->object({s, r}))->name().value_or(QStringLiteral("-"));
        out << row.join(QLatin1Char(','));
    }
    return out;
}

}  // namespace

TEST_F(TaskQueriesTest, ListScreenTasksKeepTheirScopeOpenBeforeDoneAndHideTheCompleted)
{
    setNow(local(2026, 6, 15, 9, 0));
    const QUuid work = addList(QStringLiteral("Work"));
    const QUuid home = addList(QStringLiteral("Home"));
    // The order dates run against the alphabet: b is 1 June and a is 2 June. Manual order
    // therefore gives "b,a" and title order gives "a, b", so neither sort can pass for the other.
    addTask({.name = QStringLiteral("b"), .listId = work, .order = local(2026, 6, 1)});
    addTask({.name = QStringLiteral("a"), .listId = work, .order = local(2026, 6, 2)});
    addTask({.name = QStringLiteral("done"), .listId = work, .isDone = true});
    addTask({.name = QStringLiteral("elsewhere"), .listId = home});
    addTask({.name = QStringLiteral("inbox")});
    addTask({.name = QStringLiteral("inbox done"), .isDone = true});

    const SortModel manual{SortType::manual, true};
    const QString key = TaskQueries::doneSectionKey();
    EXPECT_EQ(sections(view(), TaskQueries::listScreenTasks(TaskQueries::inList(work), false, manual), key),
              (QStringList{QStringLiteral("b,a"), QStringLiteral("done")}));
    // With the flag set, the done section is gone altogether, not left behind as an empty string.
    EXPECT_EQ(sections(view(), TaskQueries::listScreenTasks(TaskQueries::inList(work), true, manual), key),
              QStringList{QStringLiteral("b,a")});
    EXPECT_EQ(names(view(), TaskQueries::listScreenTasks(TaskQueries::inList(work), false, {SortType::title, true})),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("done")}));
    // The inbox is made of the tasks that were added without a list id.
    EXPECT_EQ(sections(view(), TaskQueries::listScreenTasks(TaskQueries::inInbox(), false, manual), key),
              (QStringList{QStringLiteral("inbox"), QStringLiteral("inbox done")}));
    // A null id matches nothing. In particular it doesn't fall back to the inbox tasks, which have
    // no list.
    EXPECT_TRUE(names(view(), TaskQueries::listScreenTasks(TaskQueries::inList(QUuid()), false, manual)).isEmpty());
}

TEST_F(TaskQueriesTest, DayQueriesTakeTheHalfOpenDay)
{
    // Must come before DayWindow::today(), which takes its day from the clock.
    setNow(local(2026, 6, 15, 9, 0));
    const DayWindow today = DayWindow::today();
    const QUuid work = addList(QStringLiteral("Work"));
    addTask({.name = QStringLiteral("yesterday"), .due = local(2026, 6, 14, 23, 59)});
    // Overdue, but hidden until 16 June, which is later than the 09:00 on 15 June set above.
    addTask({.name = QStringLiteral("yesterday hidden"), .due = local(2026, 6, 14, 8, 0), .hideDate = local(2026, 6, 16)});
    addTask({.name = QStringLiteral("first instant"), .due = local(2026, 6, 15), .listId = work});
    addTask({.name = QStringLiteral("done today"), .due = local(2026, 6, 15, 12, 0), .isDone = true});
    // Midnight on the 16th is the end of the window and so outside it, while midnight on the 15th
    // is inside.
    addTask({.name = QStringLiteral("tomorrow"), .due = local(2026, 6, 16)});
    const SortModel byDue{SortType::dueDate, true};

    EXPECT_EQ(names(view(), TaskQueries::dueTasks(today, false, byDue)), QStringList{QStringLiteral("first instant")});
    // Here the flag chooses between open and done tasks; true doesn't add the done ones to the
    // open ones.
    EXPECT_EQ(names(view(), TaskQueries::dueTasks(today, true, byDue)), QStringList{QStringLiteral("done today")});
    // Overdue means due before the day began, not before this moment: "first instant" was due nine
    // hours ago and still isn't listed.
    EXPECT_EQ(names(view(), TaskQueries::overdueTasks(today, dispatch::now(), byDue)), QStringList{QStringLiteral("yesterday")});
    EXPECT_EQ(names(view(), TaskQueries::openTasksDueWithin(today)), QStringList{QStringLiteral("first instant")});
    // The lower bound is included and the upper one is not. Done tasks count too, and "yesterday
    // hidden" stays out because its 08:00 lies before the 23:59 bound.
    EXPECT_EQ(names(view(), TaskQueries::tasksDueBetween(local(2026, 6, 14, 23, 59), local(2026, 6, 16))),
              (QStringList{QStringLiteral("yesterday"), QStringLiteral("first instant"), QStringLiteral("done today")}));
}

TEST_F(TaskQueriesTest, HomeCountsOpenTasksOfAListOrOfTheInbox)
{
    const QUuid work = addList(QStringLiteral("Work"));
    addTask({.name = QStringLiteral("w open"), .listId = work});
    addTask({.name = QStringLiteral("w done"), .listId = work, .isDone = true});
    addTask({.name = QStringLiteral("i open")});
    addTask({.name = QStringLiteral("i done"), .isDone = true});

    EXPECT_EQ(names(view(), TaskQueries::openTasksOf(work)), QStringList{QStringLiteral("w open")});
    // No list id means the inbox, not every list, so "w open" must not appear.
    EXPECT_EQ(names(view(), TaskQueries::openTasksOf(std::nullopt)), QStringList{QStringLiteral("i open")});
}

TEST_F(TaskQueriesTest, ATaskByItsIdAndNoOtherTask)
{
    addTask({.name = QStringLiteral("other")});
    // Placed between two others, so a request that merely returned the first or last task would
    // fail.
    const QUuid wanted = addTask({.name = QStringLiteral("wanted")});
    addTask({.name = QStringLiteral("another")});
    EXPECT_EQ(names(view(), TaskQueries::taskWithId(wanted)), QStringList{QStringLiteral("wanted")});
    EXPECT_TRUE(names(view(), TaskQueries::taskWithId(QUuid::createUuid())).isEmpty());
}

TEST_F(TaskQueriesTest, ListsAndSettingsRecords)
{
    const QUuid first = addList(QStringLiteral("First"));
    // Moves the clock on a minute so that the two lists aren't added at the same time.
    setNow(dispatch::now().addingTimeInterval(60));
    const QUuid second = addList(QStringLiteral("Second"));
    QStringList lists;
    for (const auto &list : view()->fetchAs<List>(TaskQueries::listsInOrder()))
        lists << list->name().value_or(QString());
    EXPECT_EQ(lists, (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    const auto one = view()->fetchAs<List>(TaskQueries::listWithId(second));
    // Fatal, since front() on an empty result would be undefined.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front()->listId(), second);
    EXPECT_TRUE(view()->fetchAs<List>(TaskQueries::listWithId(QUuid::createUuid())).empty());
    EXPECT_NE(first, second);

    const auto ctx = background();
    // The lambda captures locals by reference, which is fine because the call waits for it to
    // finish.
    ctx->performAndWait([&] {
        for (const auto type : {ListSettingsType::today, ListSettingsType::inbox})
            store->createListSettings(ctx, QStringLiteral("p1color3"), QStringLiteral("bookmark"), false, type, true,
                                      SortType::manual, true);
    });
    // The records were written on another context than the one read below, so this has to run in
    // between.
    deliver();
    const auto today = view()->fetchAs<ListSettings>(TaskQueries::settingsOfType(ListSettingsType::today));
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today.front()->listSettingsType(), rawValue(ListSettingsType::today));
    EXPECT_EQ(view()->fetchAs<ListSettings>(TaskQueries::todayAndInboxSettings()).size(), 2u);
}

TEST_F(TaskQueriesTest, SearchResultsGoByListNameThenOpenBeforeDone)
{
    // Zoo is added before Art, and Art's done task before its open one, so the expected order
    // can't come from the order of insertion.
    const QUuid zoo = addList(QStringLiteral("Zoo"));
    const QUuid art = addList(QStringLiteral("Art"));
    addTask({.name = QStringLiteral("milk zoo"), .listId = zoo});
    addTask({.name = QStringLiteral("milk art done"), .listId = art, .isDone = true});
    addTask({.name = QStringLiteral("milk art"), .listId = art});
    addTask({.name = QStringLiteral("bread"), .listId = art});

    EXPECT_EQ(sections(view(), TaskSearch::results(QStringLiteral("milk"), false), TaskSearch::resultsSectionKey()),
              (QStringList{QStringLiteral("milk art,milk art done"), QStringLiteral("milk zoo")}));
    EXPECT_EQ(names(view(), TaskSearch::results(QStringLiteral("milk"), true)),
              (QStringList{QStringLiteral("milk art"), QStringLiteral("milk zoo")}));
    // The upper-case search still finds "milk art done". The fallback of -1 keeps a failed count
    // apart from a real one, which can't be negative.
    EXPECT_EQ(view()->count(TaskSearch::completedResults(QStringLiteral("MILK"))).value_or(-1), 1);
}
