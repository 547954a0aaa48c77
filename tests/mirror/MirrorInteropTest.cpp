// The mirror on two real CalDAV servers, checked by a second client that shares the account.
#include "OnEachServer.h"

#include "mirror/CalDavClient.h"
#include "mirror/Mirror.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"

#include "MirrorDevice.h"

#include <gtest/gtest.h>

#include <libical/ical.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <atomic>

using foundation::Date;

namespace {

using mirrortest::at;
using mirrortest::Device;
using mirrortest::makeTask;


// The mirror's zone in the idle test, and the zone in which dayInBerlin cuts instants into days.
// In December it is one hour ahead of UTC, so 23:00 UTC on the 15th is already the 16th there.
const QString berlin = QStringLiteral("Europe/Berlin");

// The text goes in unescaped, so a summary passed here must hold no comma, semicolon, backslash or
// line break, which iCalendar text would need escaped.
QString foreignTodo(const char *uid, const char *summary)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\nUID:%1\r\n"
                          "DTSTAMP:20261201T000000Z\r\nSUMMARY:%2\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(QString::fromLatin1(uid), QString::fromUtf8(summary));
}

// The pass runs on the mirror's thread against a real server; its end comes back through the
// (virtual) main queue.
bool waitUntil(dispatch::VirtualClock &clock, const std::function<bool()> &done)
{
    // The limit of 60 seconds is real time, because the network does not follow the virtual clock;
    // a server that hangs fails the test instead of blocking it.
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        clock.runPending();
        QThread::yieldCurrentThread();
    }
    // Asked once more after the loop, so a condition that came true just as the deadline passed
    // still counts. The predicate runs many times and must have no side effects.
    return done();
}

// Tests sync their devices through client, and use other to change and inspect the server behind
// the mirror's back. What other reads back is therefore independent of the state the mirror keeps.
class MirrorInterop : public mirrortest::OnEachServer {
protected:
    // The tests append names such as errands/ directly, so the path has to end in a slash.
    QString home() const { return server->homePath(); }
    bool isRadicale() const { return server->name() == QLatin1String("Radicale"); }
};

}  // namespace

TEST_P(MirrorInterop, AForeignCalendarKeepsItsListDatesAndAnIdleMirrorPassesOncePerPeriod)
{
    const QString errands = home() + QStringLiteral("errands/");
    // Dividing by 100 accepts the whole 2xx class: 201 and 204 both give 2, and servers differ in
    // which they send.
    ASSERT_EQ(other->makeCalendar(errands, QStringLiteral("Errands")) / 100, 2);
    ASSERT_EQ(other->put(errands + QStringLiteral("stamps.ics"), foreignTodo("stamps", "Buy stamps")) / 100, 2);

    // Declared before the store and the mirror, so it is in place when they are built and is
    // destroyed only after them.
    dispatch::ScopedVirtualClock clock;
    QTemporaryDir dir;
    auto store = std::make_shared<CoreDataService>(nullptr, dir.path());
    Mirror::Options options;
    options.statePath = dir.filePath(QStringLiteral("Mirror.sqlite"));
    options.timeZoneId = berlin;
    // Atomic because beforeRequest counts on the mirror's thread while the test reads here. Both
    // are declared before the mirror, whose hook refers to them.
    std::atomic<int> requests{0}, writes{0};
    options.beforeRequest = [&](const QByteArray &method) {
        ++requests;
        // These three methods only read. What remains, such as PUT, DELETE, MKCALENDAR or
        // PROPPATCH, counts as a write.
        if (method != "PROPFIND" && method != "REPORT" && method != "GET")
            ++writes;
    };
    Mirror mirror(store, {server->url(), QStringLiteral("user")}, std::make_shared<FixedCredentials>(QStringLiteral("secret")),
                  options);
    QStringList problems;
    mirror.setProblemHandler([&](const QString &m) { problems << m; });
    mirror.start();
    ASSERT_TRUE(waitUntil(*clock, [&] { return mirror.passesFinished() == 1; }));
    MirrorStore reader(store);
    const auto lists = reader.snapshot().lists;
    // Exactly one list also means that the Inbox was not taken for a user list. It must be an
    // ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(lists.size(), 1u);
    const ListRecord first = lists.front();
    EXPECT_EQ(first.name, QStringLiteral("Errands"));
    ASSERT_EQ(reader.snapshot().tasks.size(), 1u);

    // Saving what arrived asks nothing more of the server.
    clock->advance(2.5);
    // The save made by the first pass asks for another one. That one has to end as skipped, with
    // the count of finished passes still at 1.
    ASSERT_TRUE(waitUntil(*clock, [&] { return mirror.passesSkipped() >= 1; }));
    EXPECT_EQ(mirror.passesFinished(), 1);
    // The baselines are taken after the first pass has settled, so whatever it wrote while setting
    // up the account is not held against the idle passes.
    const int requestsAfterFirst = requests;
    const int writesAfterFirst = writes;

    // Idle: nothing until the period is up, then one pass per period that writes nothing.
    clock->advance(290);
    // 2.5 + 290 = 292.5 seconds have gone by, still short of the 300 second period.
    EXPECT_EQ(mirror.passesFinished(), 1);
    EXPECT_EQ(requests, requestsAfterFirst);
    for (int pass = 2; pass <= 3; ++pass) {
        // For pass 2 the clock reaches 292.5 + 10 = 302.5 seconds, just over one period. For pass
        // 3 the 5 seconds below and another 300 make 305, over one period but well short of two.
        clock->advance(pass == 2 ? 10 : 300);
        ASSERT_TRUE(waitUntil(*clock, [&] { return mirror.passesFinished() == pass; }));
        clock->advance(5);  // what a save after it would have asked for
        clock->runPending();
    }
    EXPECT_EQ(mirror.passesFinished(), 3);
    EXPECT_EQ(writes, writesAfterFirst);
    // Shows that the idle passes did ask the server something; without it, an unchanged write
    // count could simply mean that they did no work.
    EXPECT_GT(requests, requestsAfterFirst);
    const auto after = reader.snapshot().lists;
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front(), first) << "the list's dates stay as first derived";
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_P(MirrorInterop, TheInboxIsFoundWhereTheServerKeepsNoneOfOurProperties)
{
    Device a, b;
    // Has to come first: the steps below expect the calendar at inbox/ to exist. Device b begins
    // with no state, so it must recognise that calendar from what the server tells it.
    ASSERT_TRUE(a.sync(*client).ok);
    const QString inbox = home() + QStringLiteral("inbox/");
    if (isRadicale()) {
        // Radicale keeps our marker: take it away, as a server that drops it would have.
        const QByteArray body = "<?xml version=\"1.0\"?><D:propertyupdate xmlns:D=\"DAV:\" xmlns:Q=\"urn:x-quillory:\">"
                                "<D:remove><D:prop><Q:kind/></D:prop></D:remove></D:propertyupdate>";
        ASSERT_EQ(other->send("PROPPATCH", inbox, body).status, 207);
    }
    ASSERT_EQ(other->put(inbox + QStringLiteral("parcel.ics"), foreignTodo("parcel", "Fetch the parcel")) / 100, 2);

    const auto outcome = b.sync(*client);
    ASSERT_TRUE(outcome.ok) << outcome.failure.errorText.toStdString();
    EXPECT_TRUE(b.mirrorStore.snapshot().lists.empty()) << "no user list stands in for the Inbox";
    // The task id is computed from the UID, so both devices arrive at the same id without
    // exchanging it. That is why a can be asked for parcel->taskId further down.
    const auto parcel = b.task(VTodoCodec::taskIdForUid(QStringLiteral("parcel")));
    ASSERT_TRUE(parcel);
    // A task in the Inbox carries no list id; one here would mean that the calendar had been taken
    // for a user list.
    EXPECT_FALSE(parcel->listId);
    ASSERT_TRUE(b.state->collection(SyncEngine::inboxKey()));
    EXPECT_EQ(b.state->collection(SyncEngine::inboxKey())->href, inbox);

    // Both stores keep using the one calendar.
    ASSERT_TRUE(b.sync(*client).ok);
    ASSERT_TRUE(a.sync(*client).ok);
    EXPECT_TRUE(a.task(parcel->taskId));
    EXPECT_TRUE(a.mirrorStore.snapshot().lists.empty());
    // If b had failed to recognise the Inbox and made its own, the server would now list two
    // calendars of that name.
    int inboxes = 0;
    for (const auto &[href, name] : other->calendars(home()))
        inboxes += name == QLatin1String("Inbox") ? 1 : 0;
    EXPECT_EQ(inboxes, 1);
}

namespace {

// The next occurrence an RFC 5545 client finds: the second instance of RRULE from DTSTART.
std::optional<Date> nextByAnotherClient(const QString &ics)
{
    const QString start = PlainCalDav::line(ics, QStringLiteral("DTSTART"));
    const QString rule = PlainCalDav::line(ics, QStringLiteral("RRULE"));
    // Without a start or a rule there is nothing to expand, and the caller's ASSERT then prints
    // the calendar text.
    if (start.isEmpty() || rule.isEmpty())
        return std::nullopt;
    const QString params = PlainCalDav::parameters(start);
    // UTC holds unless the start names a zone. Adding 5 skips the characters of TZID= and section
    // stops at the next parameter, so TZID=Europe/Berlin;X=Y gives Europe/Berlin.
    icaltimezone *zone = icaltimezone_get_utc_timezone();
    if (const int at = params.indexOf(QLatin1String("TZID=")); at >= 0)
        zone = icaltimezone_get_builtin_timezone(params.mid(at + 5).section(QLatin1Char(';'), 0, 0).toUtf8().constData());
    icaltimetype dtstart = icaltime_from_string(PlainCalDav::value(start).toUtf8().constData());
    // Parsing the value alone cannot know the TZID parameter. This attaches the zone without
    // shifting the wall clock time, so the rule is expanded in local time.
    dtstart = icaltime_set_timezone(&dtstart, zone);
    icalrecur_iterator *it =
        icalrecur_iterator_new(icalrecurrencetype_from_string(PlainCalDav::value(rule).toUtf8().constData()), dtstart);
    if (!it)
        return std::nullopt;
    // The first instance is DTSTART only if DTSTART itself fits the rule. The custom case meets
    // this by starting on a Wednesday, one of the days its rule names.
    icalrecur_iterator_next(it);  // DTSTART itself
    const icaltimetype next = icalrecur_iterator_next(it);
    icalrecur_iterator_free(it);
    // A null time means that the rule has no further instance.
    if (icaltime_is_null_time(next))
        return std::nullopt;
    // Widened before multiplying, since present-day seconds times a million do not fit in 32 bits.
    return Date::fromMicrosecondsSince1970(std::int64_t(icaltime_as_timet_with_zone(next, zone)) * 1000000);
}

QDate dayInBerlin(const Date &d)
{
    return QDateTime::fromMSecsSinceEpoch(d.microsecondsSince1970() / 1000, QTimeZone(berlin.toUtf8())).date();
}

}  // namespace

TEST_P(MirrorInterop, ARepeatingTaskGivesAnotherClientTheSameNextOccurrence)
{
    // The period doubles as the task's name, which lets the search for the spawned task tell the
    // cases apart. In the custom case, 16 December plus 11 days is Sunday the 27th; with weeks
    // from Monday, Sunday the 20th would still belong to the first week, only 4 days on.
    struct Case {
        const char *period;
        std::optional<TaskRecord::Rule> rule;
        const char *due;
        bool datesOnly;  // our custom weekly rule lands on the start of the day
    } cases[] = {
        {"kDaily", std::nullopt, "2026-12-15T23:00:00.000000Z", false},  // midnight in Berlin
        {"kWeekly", std::nullopt, "2026-12-16T17:00:00.000000Z", false},
        {"kMonthly", std::nullopt, "2026-12-15T08:30:00.000000Z", false},
        // Sunday and Wednesday every second week, from a Wednesday: +11 days with weeks from Sunday.
        {"kRepeatCustom", TaskRecord::Rule{2, 2, QStringLiteral("1,4")}, "2026-12-16T08:00:00.000000Z", true},
    };
    Device a;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        TaskRecord t = makeTask(c.period);
        t.reminderDate = at(c.due);
        // 15 minutes before the due date, which must come out below as a trigger of -PT15M counted
        // from the end, that is from DUE.
        t.localNotificationDate = t.reminderDate->addingTimeInterval(-15 * 60);
        t.repeatPeriod = QString::fromLatin1(c.period);
        t.rule = c.rule;
        ASSERT_TRUE(a.mirrorStore.apply({{}, {t}, {}, {}}));
        ASSERT_TRUE(a.sync(*client).ok);

        // Remembered now because the completed task is later read from this same resource, while
        // its successor gets a resource of its own.
        const QString href = a.state->resource(t.taskId)->href;
        const QString ics = other->get(href);
        const QString due = PlainCalDav::line(ics, QStringLiteral("DUE"));
        const QString start = PlainCalDav::line(ics, QStringLiteral("DTSTART"));
        ASSERT_FALSE(start.isEmpty()) << ics.toStdString();
        // Other clients expand a rule from DTSTART. Only if it matches DUE in both zone and value
        // do their instances fall on the due dates.
        EXPECT_EQ(PlainCalDav::parameters(start), PlainCalDav::parameters(due));
        EXPECT_EQ(PlainCalDav::value(start), PlainCalDav::value(due));
        EXPECT_EQ(PlainCalDav::line(ics, QStringLiteral("TRIGGER")), QStringLiteral("TRIGGER;RELATED=END:-PT15M"));
        const auto theirs = nextByAnotherClient(ics);
        ASSERT_TRUE(theirs) << ics.toStdString();

        // Completed here, the series moves on to the program's own next date.
        a.store->setDone(a.store->persistentContainer()->newBackgroundContext(), t.taskId, true);
        // Completing a repeating task leaves it done and adds a new open task with the same name
        // and another id. Tasks of earlier cases are still in the store, hence the check on the
        // name.
        std::optional<TaskRecord> spawned;
        for (const auto &x : a.mirrorStore.snapshot().tasks)
            if (x.name == t.name && x.taskId != t.taskId && !x.isDone)
                spawned = x;
        ASSERT_TRUE(spawned && spawned->reminderDate);
        // The rule run here drops the time of day while the other client keeps it, so in the
        // custom case the instants differ and only the Berlin days can be compared.
        if (c.datesOnly)
            EXPECT_EQ(dayInBerlin(*spawned->reminderDate), dayInBerlin(*theirs));
        else
            EXPECT_EQ(*spawned->reminderDate, *theirs);

        ASSERT_TRUE(a.sync(*client).ok);
        const QString done = other->get(href);
        EXPECT_TRUE(done.contains(QLatin1String("STATUS:COMPLETED")));
        // The series lives on in the new task, so the completed one must no longer carry a start
        // from which another client could go on repeating it.
        EXPECT_TRUE(PlainCalDav::line(done, QStringLiteral("DTSTART")).isEmpty()) << done.toStdString();
        const QString following = other->get(a.state->resource(spawned->taskId)->href);
        EXPECT_EQ(PlainCalDav::value(PlainCalDav::line(following, QStringLiteral("DTSTART"))),
                  PlainCalDav::value(PlainCalDav::line(following, QStringLiteral("DUE"))));
    }
}

TEST_P(MirrorInterop, ACalendarDeletedOnTheServerKeepsTheWorkNotYetSent)
{
    Device a;
    ListRecord work;
    work.listId = foundation::makeUuid();
    work.name = QStringLiteral("Work");
    work.color = QStringLiteral("p1color4");
    work.icon = QStringLiteral("cart");
    work.createdDate = work.displayOrderDate = at("2026-11-30T08:00:00.000000Z");
    const TaskRecord report = makeTask("Report", work.listId);
    const TaskRecord slides = makeTask("Slides", work.listId);
    ASSERT_TRUE(a.mirrorStore.apply({{work}, {report, slides}, {}, {}}));
    // This sync sets the baseline: both tasks are on the server and nothing is pending, so the
    // rename below is the only unsent change.
    ASSERT_TRUE(a.sync(*client).ok);
    const QString calendar = a.state->collection(foundation::uuidString(work.listId))->href;

    // Made before the calendar is removed and not synced, which is what sets this task apart from
    // the untouched slides.
    a.store->setName(report.taskId, QStringLiteral("Report, final"));
    ASSERT_EQ(other->remove(calendar) / 100, 2);
    const auto outcome = a.sync(*client);
    ASSERT_TRUE(outcome.ok) << outcome.failure.errorText.toStdString();
    ASSERT_EQ(outcome.notices.size(), 1);
    EXPECT_TRUE(outcome.notices.first().contains(QLatin1String("Work")));
    EXPECT_TRUE(a.list(work.listId));
    ASSERT_TRUE(a.task(report.taskId));
    EXPECT_EQ(a.task(report.taskId)->name, QStringLiteral("Report, final"));
    EXPECT_FALSE(a.task(slides.taskId)) << "what had no change here follows the deletion";

    // The calendar is there again with the kept work, and that is told once.
    const QString again = a.state->collection(foundation::uuidString(work.listId))->href;
    const QStringList members = other->members(again);
    ASSERT_EQ(members.size(), 1) << members.join(',').toStdString();
    // iCalendar text escapes commas, so the name "Report, final" is stored with a backslash before
    // its comma.
    EXPECT_TRUE(other->get(members.first()).contains(QLatin1String("SUMMARY:Report\\, final")));
    const auto quiet = a.sync(*client);
    EXPECT_TRUE(quiet.ok);
    EXPECT_TRUE(quiet.notices.isEmpty());
    EXPECT_EQ(quiet.sent, 0);

    // Without work pending, a deletion there is a deletion here.
    ASSERT_EQ(other->remove(again) / 100, 2);
    // The same deletion as before, but now the last sync has left nothing unsent, so list and task
    // both go and no notice is given.
    const auto gone = a.sync(*client);
    EXPECT_TRUE(gone.ok);
    EXPECT_TRUE(gone.notices.isEmpty());
    EXPECT_FALSE(a.list(work.listId));
    EXPECT_FALSE(a.task(report.taskId));
}

// Runs each test above once per server, with the server's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Servers, MirrorInterop, mirrortest::eachServer, mirrortest::serverName);
