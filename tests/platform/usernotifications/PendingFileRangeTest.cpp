/*
 * Loads a hand-written pending file whose triggers hold numbers and types that do not fit a
 * calendar field, next to one valid request. The centre reads it under a fixed zone and a virtual
 * clock while printed lines are captured. Each bad entry must be dropped with one line of its own,
 * the valid one must fire at its minute, and the original file must be set aside.
 */
#include "platform/usernotifications/PendingRequestStore.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"

#include "NotificationTestSupport.h"
#include "ScopedTimeZone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace usernotifications;
using namespace notificationtests;

namespace {

// A pending file as another version, an editor or damage may leave it: trigger fields that no
// int holds must not be read as 0 (a past instant that fires at once).
TEST(PendingFileRange, TriggersOutsideTheCalendarAreDroppedWithALineAndNeverFire)
{
    ScopedTimeZone berlin{"Europe/Berlin"};
    dispatch::ScopedVirtualClock clock(utc(2026, 6, 15, 6, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PendingNotifications.json"));
    // Each value fails in its own way: 3000000000 is above the largest 32-bit int, 2147483647, two
    // are far out of range, one has a fraction, and two are a string and a boolean.
    const char *const years[] = {"3000000000", "1e18", "2026.5", "-1e18", "\"2026\"", "true"};
    QByteArray pending;
    int n = 0;
    for (const char *year : years) {
        // Entries are named FAR0 to FAR5 and end in a comma. That is valid here because HALF and
        // SOON follow, and SOON closes the list without one.
        pending += QByteArray(R"({"identifier":"FAR)") + QByteArray::number(n++) + R"(","content":{"title":"t"},)"
                   R"("trigger":{"year":)" + year + R"(,"month":6,"day":15,"hour":10,"minute":0}},)";
    }
    pending += R"({"identifier":"HALF","content":{"title":"t"},"trigger":{"year":2026,"month":6,"day":15,"hour":10,"minute":0.5}},)";
    pending += R"({"identifier":"SOON","content":{"title":"t"},"trigger":{"year":2026,"month":6,"day":15,"hour":8,"minute":1}})";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"version":1,"authorizationStatus":2,"pending":[)" + pending + "]}");
    }

    QStringList console;
    foundation::setPrintSink([&](const QString &line) { console << line; });
    auto delivery = std::make_shared<RecordingDelivery>();
    auto center = UserNotificationCenter::create(path, delivery);
    center->setAuthorizationStatus(AuthorizationStatus::authorized);
    clock->runPending();
    // The sink writes to a local list, so it is removed before the test can return.
    foundation::setPrintSink(nullptr);

    ASSERT_EQ(center->pendingNotificationRequests().size(), 1);
    EXPECT_EQ(center->pendingNotificationRequests().front().identifier, QStringLiteral("SOON"));
    EXPECT_TRUE(delivery->delivered.empty()) << delivery->identifiers().join(QLatin1Char(' ')).toStdString();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(console.filter(QStringLiteral("FAR%1 dropped").arg(i)).size(), 1) << console.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(console.filter(QStringLiteral("HALF dropped")).size(), 1);

    // SOON reads 08:01 in Berlin, which is 06:01 UTC and 60 seconds after the clock's start.
    clock->advance(60);
    EXPECT_EQ(delivery->identifiers(), QStringList{QStringLiteral("SOON")});
    // 400 days is more than a year, so a dropped entry that had been taken for a later date or a
    // yearly one would show up as a second delivery.
    clock->advance(86400 * 400);
    EXPECT_EQ(delivery->delivered.size(), 1u);
    // The file as it was is kept aside at the next save, not written over.
    EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("PendingNotifications.json.damaged-*")}).isEmpty());
}

}  // namespace
