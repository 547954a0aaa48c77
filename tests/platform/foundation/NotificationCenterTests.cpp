/*
 * Checks who hears a posted notification, and on which thread. A post calls the matching observers
 * before it returns, so the tests read their results straight afterwards without waiting.
 * Observation lasts until its token is reset, which may happen in the middle of a delivery or
 * after the centre itself is gone.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <thread>
#include <vector>

using foundation::Notification;
using foundation::NotificationCenter;

TEST(NotificationCenter, DeliversOnlyTheExactNameSynchronously)
{
    NotificationCenter center;
    QStringList received;
    auto token = center.addObserver(QStringLiteral("ru.quillory.taskUpdated"),
                                    [&](const Notification &n) { received << n.name; });
    center.post(QStringLiteral("ru.quillory.taskupdated"));
    center.post(QStringLiteral("ru.quillory.TaskUpdated"));
    center.post(QStringLiteral("ru.quillory.nobodyListens"));
    EXPECT_TRUE(received.isEmpty());
    center.post(QStringLiteral("ru.quillory.taskUpdated"));
    EXPECT_EQ(received, QStringList{QStringLiteral("ru.quillory.taskUpdated")});
}

TEST(NotificationCenter, ObjectFilterAndUserInfo)
{
    NotificationCenter center;
    // Only the addresses matter: the observer is bound to &sender, so the post from &other is
    // passed over and the single entry holds 2.
    int sender = 0, other = 0;
    std::vector<QVariantMap> infos;
    auto filtered = center.addObserver(QStringLiteral("n"), [&](const Notification &n) { infos.push_back(n.userInfo); }, &sender);
    center.post(QStringLiteral("n"), &other, {{QStringLiteral("k"), 1}});
    center.post(QStringLiteral("n"), &sender, {{QStringLiteral("k"), 2}});
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].value(QStringLiteral("k")).toInt(), 2);
}

TEST(NotificationCenter, TokenEndsObservationAndRemovalDuringDeliveryIsHonoured)
{
    NotificationCenter center;
    int first = 0, second = 0;
    // Declared before the first observer because that callback captures it by reference; it is
    // filled below, before the post. Registration order matters too, as the first observer must
    // run first to remove the second.
    NotificationCenter::Token secondToken;
    auto firstToken = center.addObserver(QStringLiteral("n"), [&](const Notification &) {
        ++first;
        secondToken.reset();  // the second observer must not run after this
    });
    secondToken = center.addObserver(QStringLiteral("n"), [&](const Notification &) { ++second; });
    center.post(QStringLiteral("n"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    firstToken.reset();
    center.post(QStringLiteral("n"));
    EXPECT_EQ(first, 1);
}

TEST(NotificationCenter, TokenMayOutliveItsCentre)
{
    NotificationCenter::Token token;
    {
        // The centre lives only in this block while the token is declared outside it, so the
        // centre is destroyed first.
        NotificationCenter center;
        token = center.addObserver(QStringLiteral("n"), [](const Notification &) {});
    }
    token.reset();  // must not touch the destroyed centre
    SUCCEED();
}

TEST(NotificationCenter, PostsFromManyThreadsReachTheObserverOnThePostingThread)
{
    NotificationCenter center;
    std::atomic<int> count{0};
    std::atomic<bool> wrongThread{false};
    // Each thread has its own copy, and the callback reads that of the thread it runs on. Posters
    // set theirs to 1 to 8, so delivery on a thread that never set it would find 0 and count as
    // wrong.
    thread_local int marker = 0;
    auto token = center.addObserver(QStringLiteral("n"), [&](const Notification &n) {
        if (marker != n.userInfo.value(QStringLiteral("t")).toInt())
            wrongThread = true;
        ++count;
    });
    std::vector<std::thread> threads;
    for (int t = 1; t <= 8; ++t) {
        threads.emplace_back([&center, t] {
            marker = t;
            for (int i = 0; i < 200; ++i)
                center.post(QStringLiteral("n"), nullptr, {{QStringLiteral("t"), t}});
        });
    }
    for (auto &th : threads)
        th.join();
    // 8 threads with 200 posts each make 1600: none lost, none delivered twice.
    EXPECT_EQ(count.load(), 1600);
    EXPECT_FALSE(wrongThread.load());
}
