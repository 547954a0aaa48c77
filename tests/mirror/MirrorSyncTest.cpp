/*
 * Drives the mirror end to end against a Radicale server that each MirrorSync test starts for
 * itself. Most tests write to device a's store, sync a, sync b and compare the two; data passes
 * between the devices by way of the server, so the order of the sync calls decides which device
 * knows what. Other tests put a foreign to-do on the server, stop it in the middle of a pass or
 * log in with a wrong password. The last ones run the command line and the background runner,
 * whose pauses are measured on a virtual clock.
 */
#include "support/RadicaleServer.h"

#include "mirror/CalDavClient.h"
#include "mirror/Mirror.h"
#include "mirror/MirrorCommand.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"
#include "store/dates/RepeatRuleModel.h"

#include "MirrorDevice.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

using foundation::Date;

namespace {

using mirrortest::at;
using mirrortest::Device;
using mirrortest::makeTask;


// The first test compares the returned list with this record as a whole, so a field set here is
// checked after the round trip without a line of its own.
ListRecord makeList(const char *name)
{
    ListRecord l;
    l.listId = foundation::makeUuid();
    l.name = QString::fromUtf8(name);
    l.color = QStringLiteral("p1color4");
    l.icon = QStringLiteral("cart");
    l.sort = 3;
    l.sortAscending = false;
    l.isHideCompletedTasks = true;
    l.createdDate = at("2026-11-30T08:00:00.000000Z");
    l.displayOrderDate = l.createdDate;
    return l;
}

class MirrorSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping, like a failed ASSERT here, ends SetUp early, and googletest then leaves out
        // the test body, so no test sees the null client.
        if (!RadicaleServer::available())
            GTEST_SKIP() << "radicale is not installed";
        ASSERT_TRUE(server.start()) << server.log().toStdString();
        // Built only once the server is up, because the address is taken from url() here and kept
        // for the rest of the test.
        client = std::make_unique<CalDavClient>(server.url(), QStringLiteral("user"), QStringLiteral("secret"), 10000);
    }

    // Reads the server through the client and not through a device's store: syncCollection gives
    // the hrefs, then multiget fetches their contents. A check made on the result therefore tells
    // what was really sent.
    std::vector<DavResource> resourcesOf(const QString &href)
    {
        const QUrl url = client->resolve(href);
        const auto sync = client->syncCollection(url, QString());
        QStringList hrefs;
        for (const auto &c : sync.changed)
            hrefs << c.first;
        return client->multiget(url, hrefs, nullptr);
    }

    // Declared before the client so that it is destroyed after it.
    RadicaleServer server;
    std::unique_ptr<CalDavClient> client;
};

}  // namespace

TEST_F(MirrorSync, FirstSyncCarriesListsRepeatingTasksAndRemindersToASecondStore)
{
    Device a, b;
    const ListRecord groceries = makeList("Groceries");
    TaskRecord weekly = makeTask("Water the plants", groceries.listId);
    weekly.reminderDate = at("2026-12-16T17:00:00.000000Z");
    // A quarter of an hour before the 17:00 reminder. An alarm is how such an offset travels,
    // hence the look for VALARM below.
    weekly.localNotificationDate = at("2026-12-16T16:45:00.000000Z");
    weekly.repeatPeriod = QStringLiteral("kWeekly");
    weekly.priority = 2;
    // No list id is given, so this task belongs to the Inbox. That is why the first pass has an
    // Inbox collection to make as well as the list's.
    TaskRecord custom = makeTask("Gym");
    custom.reminderDate = at("2026-12-14T06:00:00.000000Z");
    custom.repeatPeriod = QStringLiteral("kRepeatCustom");
    custom.rule = TaskRecord::Rule{2, 2, QStringLiteral("2,4")};
    custom.note = QStringLiteral("bring a towel");
    // The groups are lists, then tasks; the tests leave the other two empty. Whole records go in
    // at once, ahead of any sync, so the first pass finds all of them unsent.
    ASSERT_TRUE(a.mirrorStore.apply({{groceries}, {weekly, custom}, {}, {}}));

    const auto first = a.sync(*client);
    ASSERT_TRUE(first.ok) << first.failure.errorText.toStdString();
    EXPECT_GE(first.sent, 4);  // a list, the Inbox, two tasks

    // What another client sees on the server.
    const auto listed = client->listCollections(client->resolve(QStringLiteral("/user/")), nullptr);
    QStringList names;
    for (const auto &c : listed)
        names << c.displayName;
    EXPECT_TRUE(names.contains(QStringLiteral("Groceries"))) << names.join(',').toStdString();
    // The collection's path is built from the list's id, while its name travels separately as the
    // display name checked above.
    const auto inList = resourcesOf(QStringLiteral("/user/") + foundation::uuidString(groceries.listId) + QStringLiteral("/"));
    // Only the weekly task is in this list; the other is in the Inbox. The assertion also guards
    // the two lines that index the first element.
    ASSERT_EQ(inList.size(), 1u);
    EXPECT_TRUE(inList[0].data.contains(QStringLiteral("RRULE:FREQ=WEEKLY")));
    EXPECT_TRUE(inList[0].data.contains(QStringLiteral("BEGIN:VALARM")));

    // Device b starts with none of these records, so what it holds after this pass came from the
    // server.
    const auto second = b.sync(*client);
    ASSERT_TRUE(second.ok) << second.failure.errorText.toStdString();
    // A record that never arrived compares unequal to the expected one, so these lines check
    // arrival and content together.
    EXPECT_EQ(b.list(groceries.listId), groceries);
    EXPECT_EQ(b.task(weekly.taskId), weekly);
    EXPECT_EQ(b.task(custom.taskId), custom);

    // Nothing new: a second pass on each side writes nothing.
    EXPECT_EQ(a.sync(*client).sent, 0);
    // The records b has just received must not count as its own edits. If they did, sent would be
    // above zero here and the devices could keep passing the same data back and forth.
    EXPECT_EQ(b.sync(*client).sent, 0);
}

TEST_F(MirrorSync, ChangesTravelBothWaysAndConflictsMergeByProperty)
{
    Device a, b;
    const TaskRecord t = makeTask("Call mum");
    ASSERT_TRUE(a.mirrorStore.apply({{}, {t}, {}, {}}));
    // Both devices need the task before the edits start: b's setters below have nothing to change
    // until it has arrived there.
    ASSERT_TRUE(a.sync(*client).ok);
    ASSERT_TRUE(b.sync(*client).ok);

    // One side renames, the other writes a note and a priority; neither has seen the other.
    a.store->setName(t.taskId, QStringLiteral("Call mum tonight"));
    b.store->setNote(t.taskId, QStringLiteral("about the holidays"));
    b.store->setPriority(t.taskId, PriorityType::high);
    // Three passes are needed: a sends the name, b fetches it and sends its note and priority, and
    // a fetches those. Without the last pass, a would still lack b's two changes.
    ASSERT_TRUE(a.sync(*client).ok);
    ASSERT_TRUE(b.sync(*client).ok);
    ASSERT_TRUE(a.sync(*client).ok);
    for (Device *d : {&a, &b}) {
        const auto got = d->task(t.taskId);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->name, QStringLiteral("Call mum tonight"));
        EXPECT_EQ(got->note, QStringLiteral("about the holidays"));
        // PriorityType::high reads back from the record as 3.
        EXPECT_EQ(got->priority, 3);
    }

    // The same property on both sides: the change not yet sent wins where it lands.
    a.store->setName(t.taskId, QStringLiteral("from a"));
    b.store->setName(t.taskId, QStringLiteral("from b"));
    // The server first holds "from a". When b syncs, its own rename is still unsent, so it keeps
    // "from b" and sends that, and a's second pass takes it over. The order of syncing decides
    // here, not the order of the edits.
    ASSERT_TRUE(a.sync(*client).ok);
    ASSERT_TRUE(b.sync(*client).ok);
    ASSERT_TRUE(a.sync(*client).ok);
    EXPECT_EQ(a.task(t.taskId)->name, QStringLiteral("from b"));
    EXPECT_EQ(b.task(t.taskId)->name, QStringLiteral("from b"));

    // Completion travels too.
    b.store->setDone(b.store->persistentContainer()->newBackgroundContext(), t.taskId, true);
    // The device with the change goes first; the other way round, a would fetch before there was
    // anything new.
    ASSERT_TRUE(b.sync(*client).ok);
    ASSERT_TRUE(a.sync(*client).ok);
    EXPECT_TRUE(a.task(t.taskId)->isDone);
}

TEST_F(MirrorSync, DeletionsTravelBothWays)
{
    Device a, b;
    const ListRecord work = makeList("Work");
    const TaskRecord inWork = makeTask("Report", work.listId);
    const TaskRecord inbox = makeTask("Stamps");
    ASSERT_TRUE(a.mirrorStore.apply({{work}, {inWork, inbox}, {}, {}}));
    ASSERT_TRUE(a.sync(*client).ok);
    ASSERT_TRUE(b.sync(*client).ok);
    // Shows that b really had the task, so its absence further down means a deletion and not a
    // failed arrival.
    ASSERT_TRUE(b.task(inbox.taskId));

    a.store->removeTask(a.store->persistentContainer()->newBackgroundContext(), inbox.taskId);
    ASSERT_TRUE(a.sync(*client).ok);
    // At this point b has a task that the server lacks. It must read that as a deletion and drop
    // the task, not send it again as new.
    ASSERT_TRUE(b.sync(*client).ok);
    EXPECT_FALSE(b.task(inbox.taskId));

    // Only the list is removed by name, yet its task has to vanish from a as well.
    b.store->removeList(b.store->persistentContainer()->newBackgroundContext(), work.listId);
    ASSERT_TRUE(b.sync(*client).ok);
    ASSERT_TRUE(a.sync(*client).ok);
    EXPECT_FALSE(a.list(work.listId));
    EXPECT_FALSE(a.task(inWork.taskId));
}

TEST_F(MirrorSync, AServerGoneMidSyncLosesAndDuplicatesNothing)
{
    Device a, b;
    std::vector<TaskRecord> tasks;
    for (int i = 0; i < 30; ++i)
        tasks.push_back(makeTask(QStringLiteral("Task %1").arg(i).toUtf8().constData()));
    ASSERT_TRUE(a.mirrorStore.apply({{}, tasks, {}, {}}));

    // The server stops after a few writes; the pass reports it and keeps what it did.
    CalDavClient flaky(server.url(), QStringLiteral("user"), QStringLiteral("secret"), 3000);
    int puts = 0;
    // The count rises only for PUT, since && stops at other methods. The server goes down ahead of
    // the tenth PUT, so at most nine tasks have been stored; testing for exactly 10 keeps later
    // attempts from stopping it again.
    flaky.setBeforeRequestForTesting([&](const QByteArray &method) {
        if (method == "PUT" && ++puts == 10)
            server.stop();
    });
    const auto broken = a.sync(flaky);
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.failure.failure, DavFailure::unreachable);
    EXPECT_FALSE(Mirror::messageFor({server.url(), QStringLiteral("user")}, broken.failure).isEmpty());

    // The fixture's client still has the address from SetUp, so the restarted server has to answer
    // at the same one.
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(a.sync(*client).ok);
    ASSERT_TRUE(b.sync(*client).ok);
    // Exactly 30 rules out both faults: fewer would be a loss, and more would mean that a task
    // stored before the stop was sent again under another name.
    EXPECT_EQ(resourcesOf(QStringLiteral("/user/inbox/")).size(), 30u);
    EXPECT_EQ(b.mirrorStore.snapshot().tasks.size(), 30u);
    for (const auto &t : tasks)
        EXPECT_EQ(b.task(t.taskId), t);
}

TEST_F(MirrorSync, ATodoPutByAnotherClientArrivesWithItsValues)
{
    Device a;
    ASSERT_TRUE(a.sync(*client).ok);  // makes the Inbox collection
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\n"
        "UID:other-client-1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Dentist\r\nPRIORITY:1\r\n"
        "DUE;TZID=America/New_York:20261218T150000\r\nRRULE:FREQ=MONTHLY;INTERVAL=6\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Dentist\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
        "END:VTODO\r\nEND:VCALENDAR\r\n");
    // Goes straight to the server, past the sync engine, so device a learns of the to-do only in
    // its next pass.
    const auto put = client->put(client->resolve(QStringLiteral("/user/inbox/other-client-1.ics")), ics, {});
    ASSERT_TRUE(put.ok()) << put.errorText.toStdString();

    ASSERT_TRUE(a.sync(*client).ok);
    // The UID belongs to the other client, so the task id is derived from it. The engine and this
    // test must get the same id from the same UID.
    const auto got = a.task(VTodoCodec::taskIdForUid(QStringLiteral("other-client-1")));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, QStringLiteral("Dentist"));
    // The iCalendar scale runs the other way: PRIORITY:1 is the highest, and it arrives as 3.
    EXPECT_EQ(got->priority, 3);
    // New York is five hours behind UTC in December, so 15:00 there is 20:00Z. The trigger of
    // -PT1H puts the notification at 19:00Z.
    EXPECT_EQ(got->reminderDate, at("2026-12-18T20:00:00.000000Z"));
    EXPECT_EQ(got->localNotificationDate, at("2026-12-18T19:00:00.000000Z"));
    EXPECT_EQ(got->repeatPeriod, QStringLiteral("kEvery6months"));
    // The Inbox is a collection on the server but no list in the store, so its tasks carry no list
    // id.
    EXPECT_FALSE(got->listId);

    // Edited here, it goes back under the other client's name with its fields intact.
    a.store->setNote(got->taskId, QStringLiteral("bring the card"));
    ASSERT_TRUE(a.sync(*client).ok);
    // Fetches the href of the first put: the edit has to land in the same resource and not in a
    // second one named after the task.
    const DavResponse back = client->get(client->resolve(QStringLiteral("/user/inbox/other-client-1.ics")));
    EXPECT_TRUE(back.body.contains("UID:other-client-1"));
    EXPECT_TRUE(back.body.contains("DESCRIPTION:bring the card"));
    // The due time keeps its zone and is not rewritten as 20:00Z, which would be the same moment
    // in other words.
    EXPECT_TRUE(back.body.contains("DUE;TZID=America/New_York:20261218T150000"));
    EXPECT_TRUE(back.body.contains("TRIGGER:-PT1H"));
}

TEST_F(MirrorSync, AWrongPasswordIsReportedAndChangesNothing)
{
    Device a;
    ASSERT_TRUE(a.mirrorStore.apply({{}, {makeTask("x")}, {}, {}}));
    CalDavClient wrong(server.url(), QStringLiteral("user"), QStringLiteral("nope"), 5000);
    const auto outcome = a.sync(wrong);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failure.failure, DavFailure::unauthorized);
    const QString message = Mirror::messageFor({server.url(), QStringLiteral("user")}, outcome.failure);
    EXPECT_TRUE(message.contains(QStringLiteral("refused the login")));
    // The text is meant for the user, so the password that was tried must not appear in it.
    EXPECT_FALSE(message.contains(QStringLiteral("nope")));
    EXPECT_EQ(a.mirrorStore.snapshot().tasks.size(), 1u);
}

TEST(MirrorAddress, OnlyHttpsOrThisComputer)
{
    struct Case {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://dav.example.org/", true}, {"http://127.0.0.1:5232/", true}, {"http://localhost:5232/", true},
        {"http://[::1]:5232/", true},       {"http://dav.example.org/", false}, {"http://10.0.0.2/", false},
        {"ftp://dav.example.org/", false},  {"not a url", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalDavClient::isAllowedServer(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST_F(MirrorSync, ConnectChecksThePasswordBeforeKeepingAnything)
{
    QTemporaryDir dir;
    auto credentials = std::make_shared<FixedCredentials>(QString());
    // The callback takes the place of a password prompt, and the state file lies in the temporary
    // directory. The test keeps its own pointer to the credentials to see what the command stores.
    MirrorCommand command{credentials, [] { return std::optional<QString>(QStringLiteral("wrong")); },
                          dir.filePath(QStringLiteral("Mirror.sqlite"))};
    QString printed;
    QTextStream out(&printed);
    const QStringList args{QStringLiteral("quillory"), QStringLiteral("--connect"), server.url().toString(),
                           QStringLiteral("user")};
    // The results differ by cause: 1 for a refused login, 2 for an address that is not allowed, 0
    // for success.
    EXPECT_EQ(command.run(args, out), 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("refused")));
    EXPECT_FALSE(MirrorAccount::load());

    command.readPassword = [] { return std::optional<QString>(QStringLiteral("secret")); };
    EXPECT_EQ(command.run(args, out), 0);
    ASSERT_TRUE(MirrorAccount::load());
    EXPECT_EQ(MirrorAccount::load()->user, QStringLiteral("user"));
    EXPECT_EQ(credentials->password(*MirrorAccount::load()), QStringLiteral("secret"));
    // The text gathers the output of both runs, so this covers the successful one as well.
    EXPECT_FALSE(printed.contains(QStringLiteral("secret")));

    EXPECT_EQ(command.run({QStringLiteral("quillory"), QStringLiteral("--disconnect")}, out), 0);
    EXPECT_FALSE(MirrorAccount::load());
    EXPECT_FALSE(command.run({QStringLiteral("quillory"), QStringLiteral("quillory://todayList")}, out));
    EXPECT_EQ(command.run({QStringLiteral("quillory"), QStringLiteral("--connect"), QStringLiteral("http://dav.example.org/"),
                           QStringLiteral("user")}, out), 2);
}

namespace {

// The pass runs on the mirror's thread against a real server; its result comes back through
// the (virtual) main queue.
bool waitForPasses(Mirror &mirror, dispatch::VirtualClock &clock, int count)
{
    // This limit is in real time, because the pass does real network work on another thread. The
    // virtual clock does not move in the loop, so a pause still running cannot end here.
    const QDeadlineTimer deadline(30000);
    // Without runPending() the count would never rise, as the finished pass is reported through
    // the queue that it empties.
    while (mirror.passesFinished() < count && !deadline.hasExpired()) {
        clock.runPending();
        QThread::yieldCurrentThread();
    }
    return mirror.passesFinished() >= count;
}

}  // namespace

TEST_F(MirrorSync, TheRunnerDebouncesSavesAndReportsAProblemOnce)
{
    // Comes before the mirror so that the virtual queue is in place when the mirror is built and
    // is still there when it is destroyed.
    dispatch::ScopedVirtualClock clock;
    QTemporaryDir dir;
    auto store = std::make_shared<CoreDataService>(nullptr, dir.path());
    Mirror::Options options;
    options.statePath = dir.filePath(QStringLiteral("Mirror.sqlite"));
    options.timeZoneId = QStringLiteral("UTC");
    auto credentials = std::make_shared<FixedCredentials>(QStringLiteral("wrong"));
    Mirror mirror(store, {server.url(), QStringLiteral("user")}, credentials, options);
    QStringList problems;
    mirror.setProblemHandler([&](const QString &m) { problems << m; });
    int recovered = 0;
    mirror.setRecoveredHandler([&] { ++recovered; });

    // The handlers are set first because start() brings on a pass by itself, and with the wrong
    // password that pass already has a problem to report.
    mirror.start();
    ASSERT_TRUE(waitForPasses(mirror, *clock, 1));
    EXPECT_EQ(problems.size(), 1);

    // A burst of saves makes one pass, after the pause.
    mirror.requestSync();
    mirror.requestSync();
    // The pause lies between 1.9 and 2.1 seconds: nothing has run yet here, and the further 0.2
    // sets off a single pass for both requests.
    clock->advance(1.9);
    EXPECT_EQ(mirror.passesFinished(), 1);
    clock->advance(0.2);
    ASSERT_TRUE(waitForPasses(mirror, *clock, 2));
    EXPECT_EQ(problems.size(), 1) << "the same problem is told once";

    // With the right password the pass goes through, and the next problem is told again.
    credentials->store({}, QStringLiteral("secret"), nullptr);
    // The mirror shares the credentials object, so the new password counts from the next pass on,
    // without a new Mirror.
    mirror.requestSync();
    clock->advance(2.1);
    ASSERT_TRUE(waitForPasses(mirror, *clock, 3));
    EXPECT_EQ(problems.size(), 1);
    EXPECT_EQ(recovered, 1) << "the problem told is over, and that is told";
    // The wait for pass 4 below relies on this direct call not adding to passesFinished().
    EXPECT_EQ(mirror.syncNow().ok, true);
    server.stop();
    // A save that leaves something to send goes to the server, which is gone now.
    ASSERT_TRUE(MirrorStore(store).apply({{}, {makeTask("Unsent")}, {}, {}}));
    mirror.requestSync();
    clock->advance(2.1);
    ASSERT_TRUE(waitForPasses(mirror, *clock, 4));
    // The recovery cleared the way for a new report, so this second problem is told. The assertion
    // also protects the call to last().
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems.last().contains(QStringLiteral("cannot be reached")));
    EXPECT_EQ(recovered, 1);
}
