/*
 * Pins the exact text of the notification names and checks that an observer receives only posts
 * under precisely the name it registered for.
 */
#include "store/services/NotificationNames.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

TEST(NotificationNames, TheFiveNamesAndExactDelivery)
{
    EXPECT_EQ(NotificationName::listScrollStarted(), QStringLiteral("ru.quillory.listScrollStarted"));
    EXPECT_EQ(NotificationName::taskUpdated(), QStringLiteral("ru.quillory.taskUpdated"));
    EXPECT_EQ(NotificationName::searchDidClosed(), QStringLiteral("ru.quillory.searchDidClosed"));
    EXPECT_EQ(NotificationName::sharedGroupUpdated(), QStringLiteral("ru.quillory.sharedGroupUpdated"));
    EXPECT_EQ(NotificationName::willPresentNotification(), QStringLiteral("ru.quillory.willPresentNotification"));

    auto &center = foundation::NotificationCenter::defaultCenter();
    int received = 0;
    auto token = center.addObserver(NotificationName::taskUpdated(), [&](const foundation::Notification &) { ++received; });
    // Differs from the registered name only in the case of one letter, so it must not match.
    center.post(QStringLiteral("ru.quillory.taskupdated"));
    center.post(NotificationName::sharedGroupUpdated());
    EXPECT_EQ(received, 0);
    // The count goes from 0 to 1, which shows the observer was active during the two posts it
    // ignored.
    center.post(NotificationName::taskUpdated());
    EXPECT_EQ(received, 1);
}
