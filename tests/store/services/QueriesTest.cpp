/*
 * Runs the store's read side against real saved tasks: the Inbox and Today requests, tasks with
 * reminders, text search and the list of days with due tasks. The tests seed tasks through the
 * fixture, build a request or call a getter, and compare names or dates in the order returned, so
 * filtering and sorting are checked together. Day boundaries come from the current calendar, and
 * the tests move the clock or swap the calendar settings to pin down when that calendar is read.
 * Search predicates are run both by the store and on objects in memory, and the two must agree.
 */
#include "StoreOperationsFixture.h"

#include "store/model/Task.h"
#include "store/services/TaskSearch.h"

using namespace storeops;
using foundation::Date;

using QueriesTest = StoreOperationsTest;

namespace {

// Keeps the order of the fetch, so a comparison also checks the sort. A task without a name shows
// as "-" instead of dropping out.
QStringList names(const objectstore::ContextPtr &context, const objectstore::FetchRequest &request)
{
    QStringList out;
    for (const auto &task : context->fetchAs<Task>(request))
        out << task->name().value_or(QStringLiteral("-"));
    return out;
}

// Adds elapsed seconds, not calendar time: 24 hours from the start of a day with a clock change do
// not land on the next midnight.
Date plus(Date d, double seconds)
{
    return d.addingTimeInterval(seconds);
}

}  // namespace

TEST_F(QueriesTest, InboxRequestFiltersAndSorts)
{
    const QUuid listId = addList(QStringLiteral("Work"));
    addTask({.name = QStringLiteral("banana")});
    addTask({.name = QStringLiteral("apple"), .due = local(2026, 6, 15, 12, 0)});
    addTask({.name = QStringLiteral("cherry")});
    addTask({.name = QStringLiteral("done"), .isDone = true});
    addTask({.name = QStringLiteral("listed"), .listId = listId});

    // Title order descending, so cherry, banana, apple. The done task and the one in a list are
    // filtered out.
    auto [request, context] = store->inboxFetchRequest(false, SortType::title, false);
    EXPECT_EQ(context, view());
    EXPECT_EQ(names(context, request), (QStringList{QStringLiteral("cherry"), QStringLiteral("banana"), QStringLiteral("apple")}));
    // The first argument picks done tasks instead of open ones; it does not add them to the open
    // ones.
    auto done = store->inboxFetchRequest(true, SortType::manual, true);
    EXPECT_EQ(names(done.second, done.first), QStringList{QStringLiteral("done")});
    ASSERT_EQ(request.sortDescriptors.size(), 1u);
    // Manual order has one key for the Inbox and another for Today, so moving a task in one view
    // need not move it in the other.
    EXPECT_EQ(store->inboxFetchRequest(false, SortType::manual, true).first.sortDescriptors[0].key,
              QStringLiteral("displayOrderDate"));
    EXPECT_EQ(store->todayFetchRequest(false, SortType::manual, true).first.sortDescriptors[0].key,
              QStringLiteral("todayDisplayOrderDate"));

    // A dated Inbox task is in Today as well.
    auto today = store->todayFetchRequest(false, SortType::dueDate, true);
    EXPECT_EQ(names(today.second, today.first), QStringList{QStringLiteral("apple")});
}

// hoursLong is the real elapsed length of the day, from which the test works out where the next
// day begins.
struct DayCase {
    const char *what;
    int y, m, d;
    double hoursLong;
};

// Summer time starts and ends in Berlin, and an ordinary day.
const DayCase dayCases[] = {
    {"spring forward", 2026, 3, 29, 23},
    {"fall back", 2026, 10, 25, 25},
    {"ordinary", 2026, 6, 15, 24},
};

TEST_F(QueriesTest, TodayIsTheWholeCalendarDayOnDaylightSavingDays)
{
    for (const DayCase &c : dayCases) {
        SCOPED_TRACE(c.what);
        const Date start = local(c.y, c.m, c.d);
        const Date next = plus(start, c.hoursLong * 3600);
        // Proves the table entry before it is used: start plus 23, 25 or 24 hours must itself be
        // the start of a day.
        ASSERT_EQ(AppCalendar::current().startOfDay(next), next) << "the day has " << c.hoursLong << " hours";
        // Twelve elapsed hours are 13:00 local on the short day and 11:00 on the long one, well
        // inside the day in both cases.
        setNow(plus(start, 12 * 3600));

        // The entries that count as inside are in ascending order, which the expected list below
        // relies on. The entry at 23.5 hours changes sides: on the 23-hour day it lies 30 minutes
        // into the next day, so 23 > 23.5 gives false; with 24 or 25 hours it is inside.
        const std::vector<std::pair<Date, bool>> dueDates{
            {plus(start, -0.000001), false},
            {start, true},
            {plus(start, 23 * 3600 + 30 * 60), c.hoursLong > 23.5},  // 23:30 local on a long day
            {plus(next, -1), true},          // the last second
            {plus(next, -0.5), true},        // and the half second after it
            {next, false},                   // the next day's start
            {plus(next, 30 * 60), false},
        };
        for (const auto &[due, in] : dueDates)
            addTask({.name = due.toIsoString(), .due = due});
        // Due one hour into the day, so it would match on date alone; being done is what keeps it
        // out.
        addTask({.name = QStringLiteral("done"), .due = plus(start, 3600), .isDone = true});

        auto [request, context] = store->todayFetchRequest(false, SortType::dueDate, true);
        QStringList expected;
        for (const auto &[due, in] : dueDates)
            if (in)
                expected << due.toIsoString();
        EXPECT_EQ(names(context, request), expected);

        // Tomorrow the request built today still means today.
        setNow(plus(next, 3600));
        // The bounds are fixed when the request is built. If they were worked out at fetch time,
        // moving the clock one hour into the next day would change the result.
        EXPECT_EQ(names(context, request), expected);

        const auto ctx = background();
        // Empties the store so that the next day's case starts without these tasks; deliver() then
        // brings the deletions to the view context that the next fetch uses.
        ctx->performAndWait([&] {
            for (const auto &t : ctx->fetchAs<Task>(Task::fetchRequest()))
                ctx->deleteObject(t);
            ctx->save();
        });
        deliver();
    }
}

TEST_F(QueriesTest, TasksWithReminderIncludeDoneOnesInDueOrder)
{
    addTask({.name = QStringLiteral("later"), .due = local(2026, 6, 20, 9, 0)});
    addTask({.name = QStringLiteral("undated")});
    addTask({.name = QStringLiteral("earlier done"), .due = local(2026, 6, 10, 9, 0), .isDone = true});
    const auto tasks = store->getTasksWithReminder();
    // The result is an optional, so it has to be checked before the loop dereferences it.
    ASSERT_TRUE(tasks);
    QStringList out;
    for (const auto &t : *tasks)
        out << *t->name();
    // Unlike the Inbox and Today requests with false, this getter keeps done tasks. The undated
    // one is left out.
    EXPECT_EQ(out, (QStringList{QStringLiteral("earlier done"), QStringLiteral("later")}));
}

TEST_F(QueriesTest, SearchMatchesNamesIgnoringCaseAndAccentsAlikeInTheStoreAndInMemory)
{
    addTask({.name = QStringLiteral("Café order")});
    addTask({.name = QStringLiteral("CAFETERIA")});
    addTask({.name = QStringLiteral("Tea"), .note = QStringLiteral("café")});
    const QUuid done = addTask({.name = QStringLiteral("cafe done")});
    store->setDone(view(), done, true);
    deliver();
    // Fetched after the done change has been delivered, so the in-memory check below sees the same
    // state as the store.
    const auto everything = view()->fetchAs<Task>(Task::fetchRequest());
    ASSERT_EQ(everything.size(), 4u);

    struct Case {
        const char *text;
        bool completedHidden;
        QStringList expected;  // by name
    };
    // Names are listed in code unit order, capitals first: "CAFETERIA", "Café order", "cafe done".
    // Both the store's sort and QStringList::sort must give this order. An accented "é" matches a
    // plain e, so it finds "Tea" too, while a combining accent on its own matches nothing rather
    // than everything.
    const Case cases[] = {
        {"cafe", false, {QStringLiteral("CAFETERIA"), QStringLiteral("Café order"), QStringLiteral("cafe done")}},
        {"CAFÉ", true, {QStringLiteral("CAFETERIA"), QStringLiteral("Café order")}},
        {"tea", false, {QStringLiteral("Tea")}},  // the note is not searched
        {"é", false, {QStringLiteral("CAFETERIA"), QStringLiteral("Café order"), QStringLiteral("Tea"), QStringLiteral("cafe done")}},
        {"\u0301", false, {}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        auto request = Task::fetchRequest();
        request.predicate = TaskSearch::tasksMatching(text, c.completedHidden);
        request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("name"), true)};
        EXPECT_EQ(names(view(), request), c.expected) << c.text << " in the store";
        QStringList inMemory;
        // The same predicate object is evaluated task by task here, so a difference in folding
        // between the store's query and the in-memory test would show.
        for (const auto &task : everything)
            if (request.predicate->evaluate(*task))
                inMemory << *task->name();
        inMemory.sort();
        EXPECT_EQ(inMemory, c.expected) << c.text << " in memory";
    }
    auto completed = Task::fetchRequest();
    completed.predicate = TaskSearch::completedTasksMatching(QStringLiteral("CAFE"));
    // Three names contain "cafe" in some form, but one of them is done, so the count is 1.
    EXPECT_EQ(view()->count(completed), std::optional<std::int64_t>(1));
}

// Each day with a due task once, in order: two tasks on one day (or at one instant) give it once.
TEST_F(QueriesTest, ReminderDaysAreTheDaysWithDueTasksInOrder)
{
    addTask({.name = QStringLiteral("late"), .due = local(2026, 6, 20, 23, 30)});
    addTask({.name = QStringLiteral("midnight"), .due = local(2026, 6, 20, 0, 0)});
    addTask({.name = QStringLiteral("also midnight"), .due = local(2026, 6, 20, 0, 0)});
    addTask({.name = QStringLiteral("done"), .due = local(2026, 6, 10, 9, 0), .isDone = true});
    addTask({.name = QStringLiteral("undated")});
    // The day the clocks go back has 25 hours.
    addTask({.name = QStringLiteral("long day"), .due = local(2026, 10, 25, 12, 0)});
    addTask({.name = QStringLiteral("its last minute"), .due = local(2026, 10, 25, 23, 59)});
    // Six dated tasks fall on three days. The done task still gives its day, the undated one gives
    // none, and 12:00 and 23:59 on 25 October are one day even though it is longer than 24 hours.
    EXPECT_EQ(store->getReminderDays(),
              (std::optional<std::vector<Date>>{{local(2026, 6, 10), local(2026, 6, 20), local(2026, 10, 25)}}));
    // Unsaved changes in the main context are read from its tasks, the same way.
    auto view = store->persistentContainer()->viewContext();
    // Neither of these two tasks is saved. The first falls on 20 June, which is already there, and
    // adds no day; the second must put 1 July in its place between June and October.
    auto task = view->insert<Task>();
    task->setTaskId(QUuid::createUuid());
    task->setReminderDate(local(2026, 6, 20, 12, 0));
    auto unsaved = view->insert<Task>();
    unsaved->setTaskId(QUuid::createUuid());
    unsaved->setReminderDate(local(2026, 7, 1, 8, 0));
    EXPECT_EQ(store->getReminderDays(), (std::optional<std::vector<Date>>{
                                            {local(2026, 6, 10), local(2026, 6, 20), local(2026, 7, 1), local(2026, 10, 25)}}));
    // Throws the unsaved tasks away, so nothing of them is left in the shared context.
    view->rollback();
}

// Where a day's midnight does not exist the day starts at its first instant, and many tasks on
// one day still give it once; the days are those of the calendar at the time of the read.
TEST_F(QueriesTest, ReminderDaysFollowTheCalendarOfTheRead)
{
    ScopedCalendarSettings havana(QStringLiteral("America/Havana"), QStringLiteral("en_US"));
    // Held as a copy taken under the Havana settings. The helper below keeps using it after the
    // switch to Tokyo, so the same arguments still mean the same instants.
    const AppCalendar cal = AppCalendar::current();
    const auto at = [&](int d, int h, int mi) { return *cal.date(2025, 3, d, h, mi); };
    addTask({.name = QStringLiteral("eve"), .due = at(8, 23, 59)});
    // Thirty tasks from 01:00 to 01:29 on the day that starts at 01:00; they must collapse into
    // one entry.
    for (int i = 0; i < 30; ++i)
        addTask({.name = QStringLiteral("on the short day %1").arg(i), .due = at(9, 1, i)});
    addTask({.name = QStringLiteral("late"), .due = at(9, 23, 59)});
    addTask({.name = QStringLiteral("next"), .due = at(10, 0, 0)});
    // 9 March is reported as 01:00, its first existing instant, while the days on either side
    // start at midnight.
    EXPECT_EQ(store->getReminderDays(), (std::optional<std::vector<Date>>{{at(8, 0, 0), at(9, 1, 0), at(10, 0, 0)}}));
    // The same instants in Tokyo fall on other days.
    ScopedCalendarSettings tokyo(QStringLiteral("Asia/Tokyo"), QStringLiteral("en_US"));
    const AppCalendar there = AppCalendar::current();
    std::vector<Date> expected;
    // Comparing with the last entry is enough because the instants ascend. In Tokyo they are 13:59
    // and 14:00 on 9 March, then 12:59 and 13:00 on 10 March, so four instants give two days
    // instead of Havana's three.
    for (const Date due : {at(8, 23, 59), at(9, 1, 0), at(9, 23, 59), at(10, 0, 0)})
        if (const Date day = there.startOfDay(due); expected.empty() || expected.back() != day)
            expected.push_back(day);
    EXPECT_EQ(store->getReminderDays(), std::optional(expected));
}
