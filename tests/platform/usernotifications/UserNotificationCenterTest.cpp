/*
 * Exercises the notification centre from adding a request to its firing, its answer and its
 * survival on disk. Requests are added to a centre backed by a file in a temporary directory, a
 * virtual clock is moved, and a recording delivery shows what fired. Completion handlers run on a
 * worker, so results are read after waitUntilIdle(), while timed work runs when the clock moves or
 * runPending() is called. Creating another centre on the same file plays a restart. Triggers are
 * Berlin wall-clock readings and clock settings are UTC, two hours behind in summer and one in
 * winter.
 */
#include "platform/usernotifications/UserNotificationCenter.h"
#include "platform/usernotifications/PendingRequestStore.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Paths.h"

#include "NotificationTestSupport.h"
#include "ScopedTimeZone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

using namespace usernotifications;
using namespace notificationtests;

namespace {

// The identifier equals the default category of request(), which is how a delivered request comes
// to carry these actions.
NotificationCategory remindCategory()
{
    NotificationCategory c;
    c.identifier = QStringLiteral("remindTask");
    c.actions = {NotificationAction{QStringLiteral("kRemindCompleteTask"), QStringLiteral("Complete"), {}},
                 NotificationAction{QStringLiteral("kRemindIn15m"), QStringLiteral("15 minutes"), {}}};
    return c;
}

// 08:00 in Berlin on a summer Monday.
class UserNotificationCenterTest : public ::testing::Test {
protected:
    UserNotificationCenterTest() : clock_(utc(2026, 6, 15, 6, 0)) {}

    // Starts a centre on the fixture's file. A second call acts as a restart: stored requests are
    // read again, while the fresh delivery holds just what fires from then on.
    std::shared_ptr<UserNotificationCenter> start()
    {
        delivery_ = std::make_shared<RecordingDelivery>();
        auto center = UserNotificationCenter::create(storage(), delivery_);
        center->setNotificationCategories({remindCategory()});
        center->setAuthorizationStatus(AuthorizationStatus::authorized);
        // Requests that fell due before the start are delivered in this step, so a test sees them
        // as soon as start() returns.
        clock_->runPending();
        return center;
    }
    // The group directory does not exist at first, so a save has to create it.
    QString storage() const { return dir_.filePath(QStringLiteral("group/PendingNotifications.json")); }

    void addAndWait(UserNotificationCenter &center, const NotificationRequest &r)
    {
        std::optional<NotificationError> error;
        center.add(r, [&](std::optional<NotificationError> e) { error = e; });
        // The handler writes to a local variable from another thread. Waiting here keeps that
        // variable alive until the handler has run, and makes the result ready to read.
        center.waitUntilIdle();
        ASSERT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    }

    // Declared first, so the zone is in force before the clock and any centre exist and is put
    // back after they are gone.
    ScopedTimeZone berlin_{"Europe/Berlin"};
    QTemporaryDir dir_;
    dispatch::ScopedVirtualClock clock_;
    std::shared_ptr<RecordingDelivery> delivery_;
};

TEST_F(UserNotificationCenterTest, FiresOnTheSecondTheWallClockShows)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 9, 30, 45)));

    // This is 09:30:44 in Berlin, one second short of the trigger, so firing by the minute would
    // be caught.
    clock_->setNow(utc(2026, 6, 15, 7, 30, 44));
    EXPECT_TRUE(delivery_->delivered.empty());
    clock_->advance(1);
    ASSERT_EQ(delivery_->delivered.size(), 1u);
    const auto &d = delivery_->delivered.front();
    EXPECT_EQ(d.notification.date, utc(2026, 6, 15, 7, 30, 45));
    // The request comes back whole, with its trigger and content unchanged.
    EXPECT_EQ(d.notification.request, request(QStringLiteral("A"), reading(2026, 6, 15, 9, 30, 45)));
    EXPECT_EQ(d.actions, remindCategory().actions);
    EXPECT_TRUE(center->pendingNotificationRequests().isEmpty());

    clock_->advance(86400);
    EXPECT_EQ(delivery_->delivered.size(), 1u) << "a fired request is spent";
}

TEST_F(UserNotificationCenterTest, AddingTheSameIdentifierReplacesThePendingRequest)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 10, 0)));
    // The replacement moves from 10:00 to 11:00, which is 08:00 and 09:00 UTC. The clock stops at
    // 08:30 in between, where the old request would already have fired.
    auto later = request(QStringLiteral("A"), reading(2026, 6, 15, 11, 0));
    later.content.body = QStringLiteral("Buy bread");
    addAndWait(*center, later);

    ASSERT_EQ(center->pendingNotificationRequests(), QList<NotificationRequest>{later});
    clock_->setNow(utc(2026, 6, 15, 8, 30));
    EXPECT_TRUE(delivery_->delivered.empty()) << "the first time no longer fires";
    clock_->setNow(utc(2026, 6, 15, 9, 0));
    ASSERT_EQ(delivery_->delivered.size(), 1u);
    EXPECT_EQ(delivery_->delivered.front().notification.request.content.body, QStringLiteral("Buy bread"));
}

TEST_F(UserNotificationCenterTest, RemovedRequestsDoNotFireAndIdentifiersMatchExactly)
{
    auto center = start();
    const QString upper = QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    addAndWait(*center, request(upper, reading(2026, 6, 15, 10, 0)));
    addAndWait(*center, request(QStringLiteral("B"), reading(2026, 6, 15, 10, 0)));

    // The lower-case form differs from the stored identifier in letter case alone and must remove
    // nothing, so both requests remain.
    center->removePendingNotificationRequests({upper.toLower()});
    EXPECT_EQ(center->pendingNotificationRequests().size(), 2);
    center->removePendingNotificationRequests({upper});
    // Three hours lead from 08:00 to 11:00, past the 10:00 that both requests were set for.
    clock_->advance(3 * 3600);
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("B")});
}

TEST_F(UserNotificationCenterTest, RemovingPendingLeavesDeliveredNotifications)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 8, 0, 1)));
    clock_->advance(1);
    ASSERT_EQ(delivery_->delivered.size(), 1u);

    // A has fired and is no longer pending. Removing it from the pending list must neither drop it
    // from the delivered ones nor take it off the screen.
    center->removePendingNotificationRequests({QStringLiteral("A")});
    clock_->runPending();
    QList<Notification> delivered;
    center->getDeliveredNotifications([&](QList<Notification> n) { delivered = n; });
    center->waitUntilIdle();
    EXPECT_EQ(delivered.size(), 1);
    EXPECT_TRUE(delivery_->withdrawn.isEmpty());

    // This call, in contrast, does withdraw the notification, and does so through the delivery.
    center->removeDeliveredNotifications({QStringLiteral("A")});
    clock_->runPending();
    EXPECT_EQ(delivery_->withdrawn, QStringList{QStringLiteral("A")});
}

TEST_F(UserNotificationCenterTest, PendingRequestsSurviveARestart)
{
    auto first = request(QStringLiteral("A"), reading(2026, 6, 15, 10, 0));
    // Adds user data to the comparison after the restart; the second request does the same for
    // seconds and the repeat flag.
    first.content.userInfo = {{QStringLiteral("listId"), QStringLiteral("L1")}};
    const auto second = request(QStringLiteral("B"), reading(2026, 6, 16, 7, 15, 30, true));
    {
        // The scope ends the first centre before the second one opens the same file.
        auto center = start();
        addAndWait(*center, first);
        addAndWait(*center, request(QStringLiteral("C"), reading(2026, 6, 15, 11, 0)));
        addAndWait(*center, second);
        // The removal has to reach the file as well, or C would return with the next start.
        center->removePendingNotificationRequests({QStringLiteral("C")});
    }
    auto center = start();
    // Compared as a list, so the order of adding must survive along with the contents.
    EXPECT_EQ(center->pendingNotificationRequests(), (QList<NotificationRequest>{first, second}));
    // 10:00 in Berlin, when A is due; B waits for the following morning.
    clock_->setNow(utc(2026, 6, 15, 8, 0));
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("A")});
}

TEST_F(UserNotificationCenterTest, ARequestMissedWhileClosedFiresOnceAtTheNextStart)
{
    {
        auto center = start();
        addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 9, 0)));
        addAndWait(*center, request(QStringLiteral("B"), reading(2026, 6, 15, 12, 0)));
    }
    clock_->setNow(utc(2026, 6, 15, 9, 0));  // 11:00: A passed while nothing ran

    auto center = start();
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(center->pendingNotificationRequests().size(), 1);
    // The centre is closed and started once more to show that the late delivery of A was recorded
    // in the file. B, due at 12:00, is an hour away and must still be pending.
    center.reset();

    center = start();
    EXPECT_TRUE(delivery_->delivered.empty()) << "delivered once, not at every start";
    clock_->advance(3600);
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("B")});
}

TEST_F(UserNotificationCenterTest, AReadingInTheSpringGapFiresAtTheFirstValidInstantAfterIt)
{
    // The clock goes back to the day before the change to summer time. This is done before the
    // centre exists, so no timer is pending across the jump.
    clock_->setNow(utc(2026, 3, 28, 12, 0));
    auto center = start();
    // On this night Berlin clocks go from 02:00 straight to 03:00 at 01:00 UTC, so 02:30 does not
    // occur.
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 3, 29, 2, 30)));

    clock_->setNow(utc(2026, 3, 29, 0, 59, 59));  // 01:59:59 CET
    EXPECT_TRUE(delivery_->delivered.empty());
    clock_->advance(1);  // 03:00:00 CEST
    ASSERT_EQ(delivery_->delivered.size(), 1u);
    // The request fires at the end of the gap, 03:00, and not at 03:30 as it would if the missing
    // hour were added on.
    EXPECT_EQ(delivery_->delivered.front().notification.date, utc(2026, 3, 29, 1, 0, 0));
}

TEST_F(UserNotificationCenterTest, AReadingInTheRepeatedHourFiresOnceAtItsFirstOccurrence)
{
    clock_->setNow(utc(2026, 10, 24, 12, 0));
    auto center = start();
    // Clocks go back from 03:00 to 02:00 at 01:00 UTC, so 02:30 comes twice, at 00:30 and at 01:30
    // UTC.
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 10, 25, 2, 30)));

    clock_->setNow(utc(2026, 10, 25, 0, 30));  // 02:30 CEST
    ASSERT_EQ(delivery_->delivered.size(), 1u);
    // The clock moves from 00:30 to 02:30 UTC and so passes the second 02:30, at which the request
    // must not fire again.
    clock_->advance(2 * 3600);  // past 02:30 CET
    EXPECT_EQ(delivery_->delivered.size(), 1u);
}

TEST_F(UserNotificationCenterTest, TheReadingFollowsTheZoneInForceWhenItComes)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 10, 0)));
    // The zone changes after the request was added, so an instant worked out at that time would
    // now be wrong. The reading itself has to be kept and resolved anew.
    ScopedTimeZone london("Europe/London");  // 10:00 there is 09:00 UTC, an hour later than in Berlin

    // Half an hour past 10:00 in Berlin but just 09:30 in London, so a request tied to the old
    // zone would have fired.
    clock_->setNow(utc(2026, 6, 15, 8, 30));
    EXPECT_TRUE(delivery_->delivered.empty());
    clock_->setNow(utc(2026, 6, 15, 9, 0));
    EXPECT_EQ(delivery_->delivered.size(), 1u);
}

TEST_F(UserNotificationCenterTest, ATriggerAlreadyPastNeverFiresAndReplacesThePendingOne)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 12, 0)));
    // It is 08:00, so 07:00 has passed. The add still reports no error, which addAndWait checks,
    // and takes the earlier request off the list without putting anything in its place.
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 7, 0)));

    EXPECT_TRUE(center->pendingNotificationRequests().isEmpty());
    clock_->advance(86400);
    EXPECT_TRUE(delivery_->delivered.empty());
}

TEST_F(UserNotificationCenterTest, AnImpossibleTriggerIsRefusedWithAnError)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 16, 12, 0)));
    std::optional<NotificationError> error;
    // April has 30 days, so this reading names no date at all. Unlike a time that has merely
    // passed, it is an error, and a failed add leaves the request of the same name alone.
    center->add(request(QStringLiteral("A"), reading(2026, 4, 31, 12, 0)), [&](auto e) { error = e; });
    center->waitUntilIdle();

    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->localizedDescription.isEmpty());
    EXPECT_EQ(center->pendingNotificationRequests().size(), 1) << "the pending request stays";
}

TEST_F(UserNotificationCenterTest, ARequestWithoutTriggerIsDeliveredAtOnce)
{
    auto center = start();
    auto r = request(QStringLiteral("A"), reading(2026, 6, 15, 12, 0));
    // Without a trigger there is nothing to wait for, so the request is delivered with the next
    // pending work and is not listed as pending.
    r.trigger.reset();
    addAndWait(*center, r);
    clock_->runPending();
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(center->pendingNotificationRequests().isEmpty());
}

TEST_F(UserNotificationCenterTest, AuthorisationIsGrantedOnFirstRequestKeptAcrossStartsAndAnsweredOffMain)
{
    // start() sets the status itself, so the centre is created directly here to begin with no
    // decision recorded.
    auto center = UserNotificationCenter::create(storage(), std::make_shared<RecordingDelivery>());
    // Starts as true so that the later check can pass only if the handler ran and found itself on
    // another thread.
    std::atomic<bool> onMainThread{true};
    NotificationSettings before, after;
    // Asked before the authorization request, so it must report the state from before the grant
    // even though both are answered later.
    center->getNotificationSettings([&](NotificationSettings s) { before = s; });
    bool granted = false;
    center->requestAuthorization(AuthorizationOption::alert | AuthorizationOption::badge | AuthorizationOption::sound,
                                 [&](bool g, std::optional<NotificationError> e) {
                                     granted = g && !e;
                                     onMainThread = dispatch::Queue::isMainThread();
                                 });
    center->waitUntilIdle();
    EXPECT_EQ(before.authorizationStatus, AuthorizationStatus::notDetermined);
    EXPECT_TRUE(granted);
    EXPECT_FALSE(onMainThread.load());

    // The refusal is written to the file, and the new centre below has to read it from there.
    center->setAuthorizationStatus(AuthorizationStatus::denied);
    center.reset();
    center = UserNotificationCenter::create(storage(), std::make_shared<RecordingDelivery>());
    // granted is still true from the first request, so the handler must set it to false for the
    // check to hold.
    center->requestAuthorization(AuthorizationOption::alert, [&](bool g, auto) { granted = g; });
    center->getNotificationSettings([&](NotificationSettings s) { after = s; });
    center->waitUntilIdle();
    EXPECT_FALSE(granted) << "a recorded refusal is not overturned by asking again";
    EXPECT_EQ(after.authorizationStatus, AuthorizationStatus::denied);
}

TEST_F(UserNotificationCenterTest, ACompletionHandlerMayHoldTheLastReferenceToItsCentre)
{
    auto center = start();
    std::weak_ptr<UserNotificationCenter> weak = center;
    // The handler owns a reference to the centre it is queued on. After the reset below, that may
    // be the last one, and the centre is then destroyed along with the handler on the worker that
    // ran it.
    center->getNotificationSettings([keep = center](NotificationSettings) {});
    center.reset();
    // Both centres answer on the same worker: once the second has answered, the first is gone.
    auto second = UserNotificationCenter::create(dir_.filePath(QStringLiteral("second.json")), delivery_);
    second->getNotificationSettings([](NotificationSettings) {});
    second->waitUntilIdle();
    EXPECT_TRUE(weak.expired());
}

TEST_F(UserNotificationCenterTest, NothingIsShownWhileNotificationsAreDenied)
{
    auto center = start();
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 8, 0, 5)));
    // The request was accepted while notifications were allowed. The status therefore has to be
    // looked at when the request falls due, not just when it is added.
    center->setAuthorizationStatus(AuthorizationStatus::denied);
    clock_->advance(10);
    EXPECT_TRUE(delivery_->delivered.empty());
}

TEST_F(UserNotificationCenterTest, InFrontTheDelegateChoosesHowItIsShown)
{
    auto center = start();
    auto delegate = std::make_shared<RecordingDelegate>();
    center->setDelegate(delegate);
    // In front, the delegate is asked first and its options decide whether the delivery is used.
    center->setApplicationActive(true);

    // Listed with sound but no banner: kept among the delivered, not shown on the desktop.
    delegate->presentationOptions = NotificationPresentationOption::sound | NotificationPresentationOption::list;
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 8, 0, 5)));
    // Each step of five seconds reaches the next request: A at 08:00:05, B at 08:00:10 and C at
    // 08:00:15.
    clock_->advance(5);
    ASSERT_EQ(delegate->presented.size(), 1u);
    EXPECT_EQ(delegate->presented.front().request.identifier, QStringLiteral("A"));
    EXPECT_TRUE(delivery_->delivered.empty());
    QList<Notification> delivered;
    center->getDeliveredNotifications([&](QList<Notification> n) { delivered = n; });
    center->waitUntilIdle();
    EXPECT_EQ(delivered.size(), 1);

    // With the banner option the same path ends at the delivery, so B appears there while A does
    // not.
    delegate->presentationOptions = NotificationPresentationOption::banner;
    addAndWait(*center, request(QStringLiteral("B"), reading(2026, 6, 15, 8, 0, 10)));
    clock_->advance(5);
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("B")});

    center->setApplicationActive(false);
    addAndWait(*center, request(QStringLiteral("C"), reading(2026, 6, 15, 8, 0, 15)));
    clock_->advance(5);
    // Both entries stem from A and B. C went straight to the delivery because the application was
    // no longer active.
    EXPECT_EQ(delegate->presented.size(), 2u) << "in the background the delegate is not asked";
    EXPECT_EQ(delivery_->identifiers(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(UserNotificationCenterTest, AnAnswerReachesTheDelegateAndClearsTheDeliveredNotification)
{
    auto center = start();
    auto delegate = std::make_shared<RecordingDelegate>();
    center->setDelegate(delegate);
    addAndWait(*center, request(QStringLiteral("A"), reading(2026, 6, 15, 8, 0, 5)));
    clock_->advance(5);
    ASSERT_EQ(delivery_->delivered.size(), 1u);

    const auto &d = delivery_->delivered.front();
    // Calls the kept handler as the desktop would after a button press. The delegate's record is
    // read on the next line without a wait, so the answer is passed on directly.
    d.onResponse(NotificationResponse{d.notification, QStringLiteral("kRemindIn15m")});
    ASSERT_EQ(delegate->responses.size(), 1u);
    EXPECT_EQ(delegate->responses.front().actionIdentifier, QStringLiteral("kRemindIn15m"));
    EXPECT_EQ(delegate->responses.front().notification.request.identifier, QStringLiteral("A"));
    // Starts with one entry, so an empty list afterwards proves that the handler ran and reported
    // nothing delivered.
    QList<Notification> delivered{Notification{}};
    center->getDeliveredNotifications([&](QList<Notification> n) { delivered = n; });
    center->waitUntilIdle();
    EXPECT_TRUE(delivered.isEmpty());
}

// Whatever the file held is kept aside before the first write replaces it; the requests that
// could be read carry on.
TEST_F(UserNotificationCenterTest, AnUnreadableFileIsKeptAsideAndReadableRequestsSurvive)
{
    QByteArray good;
    {
        // Lets the store write a valid file, whose bytes serve as the base for the partly damaged
        // case.
        PendingRequestStore seed(dir_.filePath(QStringLiteral("seed.json")));
        PendingRequestStore::State state;
        state.authorizationStatus = AuthorizationStatus::authorized;
        state.pending = {request(QStringLiteral("KEEP"), reading(2026, 6, 15, 10, 0))};
        ASSERT_TRUE(seed.save(state));
        QFile f(seed.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        good = f.readAll();
    }
    QByteArray mixed = good;
    // Puts a bare number and an entry with a numeric identifier ahead of KEEP. The search text
    // depends on how the store lays out its JSON, and the check below fails if it no longer
    // matches and nothing was inserted.
    mixed.replace("\"pending\": [", "\"pending\": [ 42, {\"identifier\": 7},");
    ASSERT_NE(mixed, good);
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList survivors;
    } cases[] = {
        {"not JSON", "{ not json", {}},
        {"an array", "[1, 2]", {}},
        {"pending is not a list", R"({"version": 1, "authorizationStatus": 2, "pending": "garbage"})", {}},
        {"some entries unreadable", mixed, {QStringLiteral("KEEP")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty directory, or copies set aside by the case before would
        // be counted too.
        QDir(dir_.filePath(QStringLiteral("group"))).removeRecursively();
        QDir().mkpath(dir_.filePath(QStringLiteral("group")));
        {
            QFile file(storage());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        QStringList lines;
        foundation::setPrintSink([&](const QString &line) { lines << line; });
        // The record of reported files is process-wide, so reports from earlier cases are dropped
        // before the centre reads this one.
        foundation::DamagedFile::clearToldForTesting();
        auto center = start();
        QStringList ids;
        for (const auto &r : center->pendingNotificationRequests())
            ids << r.identifier;
        EXPECT_EQ(ids, c.survivors);
        // A successful add has to be saved, so after this the damaged file has been replaced and
        // its copy must exist.
        addAndWait(*center, request(QStringLiteral("NEW"), reading(2026, 6, 15, 11, 0)));
        // The centre goes before the sink is removed and before lines leaves scope, so whatever it
        // prints until then is captured.
        center.reset();
        foundation::setPrintSink(nullptr);

        const QStringList kept = QDir(dir_.filePath(QStringLiteral("group")))
                                     .entryList({QStringLiteral("PendingNotifications.json.damaged-*")}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        QFile k(dir_.filePath(QStringLiteral("group/") + kept[0]));
        ASSERT_TRUE(k.open(QIODevice::ReadOnly));
        // The copy must match the original byte for byte, including the entries that could not be
        // read.
        EXPECT_EQ(k.readAll(), c.bytes);
        EXPECT_EQ(lines.filter(QStringLiteral("kept as: ")).size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        const auto told = foundation::DamagedFile::told();
        ASSERT_EQ(told.size(), 1u) << "the user hears of it once";
        EXPECT_EQ(told[0].keptPath, k.fileName());
        EXPECT_TRUE(told[0].message.contains(k.fileName()));
        // Reads the new file back: the survivors plus NEW, so one request in the first three cases
        // and two in the last.
        EXPECT_EQ(PendingRequestStore(storage()).load().pending.size(), c.survivors.size() + 1);
        // The file holds the text of the user's notifications, so neither the group nor others may
        // read it.
        EXPECT_EQ(QFile::permissions(storage()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{});
    }
}

// Years the calendar cannot reach are refused on add and dropped when read back; nothing fires
// early and the sanitized build sees no overflow.
TEST_F(UserNotificationCenterTest, TriggersInFarYearsAreRefusedAndNeverFire)
{
    // Two years that fit an int but lie far outside the usable range, and the two limits of int,
    // where careless arithmetic would overflow.
    const QList<int> farYears{300000, -300000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    {
        // Written straight through the store, since add() would refuse these triggers. This puts
        // them in the file for the loading side to deal with.
        PendingRequestStore seed(storage());
        PendingRequestStore::State state;
        state.authorizationStatus = AuthorizationStatus::authorized;
        for (int year : farYears)
            state.pending.append(request(QStringLiteral("Y%1").arg(year), reading(year, 6, 15, 10, 0)));
        state.pending.append(request(QStringLiteral("SOON"), reading(2026, 6, 15, 8, 1)));
        ASSERT_TRUE(seed.save(state));
    }
    auto center = start();
    // The four far entries are dropped while loading, and SOON is kept although it comes last.
    ASSERT_EQ(center->pendingNotificationRequests().size(), 1);
    EXPECT_EQ(center->pendingNotificationRequests().front().identifier, QStringLiteral("SOON"));

    for (int year : farYears) {
        std::optional<NotificationError> error;
        // The same years through the other entrance: add() must answer with invalidTrigger and
        // leave the pending list as it was.
        center->add(request(QStringLiteral("F"), reading(year, 1, 1, 0, 0)), [&](auto e) { error = e; });
        center->waitUntilIdle();
        ASSERT_TRUE(error.has_value()) << year;
        EXPECT_EQ(error->code, NotificationError::Code::invalidTrigger);
    }
    EXPECT_EQ(center->pendingNotificationRequests().size(), 1);
    // The clock stands at 08:00:59, one second before SOON. An overflowed year that came out as a
    // past instant would have fired by now.
    clock_->advance(59);
    EXPECT_TRUE(delivery_->delivered.empty());
    clock_->advance(1);
    EXPECT_EQ(delivery_->identifiers(), QStringList{QStringLiteral("SOON")});
    clock_->advance(86400);
    EXPECT_EQ(delivery_->delivered.size(), 1u);

    // The latest year that still names an instant is kept and waits.
    addAndWait(*center, request(QStringLiteral("LATE"), reading(290000, 1, 1, 0, 0)));
    EXPECT_EQ(center->pendingNotificationRequests().size(), 1);
    // An hour passes without a delivery, so the distant instant is not mistaken for one already
    // due.
    clock_->advance(3600);
    EXPECT_EQ(delivery_->delivered.size(), 1u);
}

TEST_F(UserNotificationCenterTest, AnAddThatCannotBeSavedFailsAndChangesNothing)
{
    QStringList lines;
    foundation::setPrintSink([&](const QString &line) { lines << line; });
    // An ordinary file stands where the storage path needs a directory, so neither the directory
    // nor the pending file can be created.
    QFile blocker(dir_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto center = UserNotificationCenter::create(dir_.filePath(QStringLiteral("blocker/pending.json")), delivery_);

    std::optional<NotificationError> error;
    center->add(request(QStringLiteral("A"), reading(2026, 6, 15, 10, 0)), [&](auto e) { error = e; });
    center->waitUntilIdle();
    foundation::setPrintSink(nullptr);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, NotificationError::Code::storageFailed);
    // The request must not stay in memory when it could not be written; otherwise it would be
    // listed now and lost at the next start.
    EXPECT_TRUE(center->pendingNotificationRequests().isEmpty());
    EXPECT_FALSE(lines.isEmpty());
}

TEST(UserNotificationCenterStorage, LivesInTheAppGroupContainer)
{
    // The default file sits directly in the shared group container, so the expected path is built
    // from the same lookup and holds wherever that container is located.
    const QString group = foundation::Paths::appGroupContainer(QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    EXPECT_EQ(UserNotificationCenter::defaultStorageFile(), group + QStringLiteral("/PendingNotifications.json"));
}

}  // namespace
