/*
 * Checks when, in what order and on which thread dispatched work runs. Under a ScopedVirtualClock
 * main-queue work waits until the test calls advance or runPending, so delays of seconds pass
 * without real waiting. With the system clock the same queue needs a running Qt event loop, which
 * one test supplies. The SerialQueue tests follow a queue from submission through nested sync to
 * destruction, even from inside its own block.
 */
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/RecursiveLock.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace dispatch;

TEST(VirtualClock, ChainedDelaysRunInOrderAtTheirTimes)
{
    ScopedVirtualClock clock;
    const auto start = now();
    QStringList log;
    // A tick animates for 0.2 s, then 0.2 s later the update is sent.
    Queue::main().asyncAfter(0.2, [&] {
        log << QStringLiteral("animated@%1").arg(now().timeIntervalSince(start));
        // This delay counts from the moment the outer item runs, so 0.2 + 0.2 puts the second
        // label at 0.4 s after start.
        Queue::main().asyncAfter(0.2, [&] { log << QStringLiteral("updated@%1").arg(now().timeIntervalSince(start)); });
    });
    clock->advance(0.19);
    EXPECT_TRUE(log.isEmpty());
    clock->advance(0.01);
    EXPECT_EQ(log, QStringList{QStringLiteral("animated@0.2")});
    clock->advance(0.2);
    EXPECT_EQ(log, (QStringList{QStringLiteral("animated@0.2"), QStringLiteral("updated@0.4")}));
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST(VirtualClock, ANewerHideCancelsTheOlderOne)
{
    ScopedVirtualClock clock;
    int hides = 0;
    WorkItemPtr pending;
    auto showBanner = [&] {
        // Null on the first call; later it holds the latest hide, which must be cancelled before
        // being replaced or both would fire.
        if (pending)
            pending->cancel();
        pending = makeWorkItem([&] { ++hides; });
        Queue::main().asyncAfter(5, pending);
    };
    showBanner();
    clock->advance(3);
    showBanner();  // shown again: the first hide must not fire at 5 s
    // The clock now stands at 5.5 s, past the first hide's 5 s. The second was set at 3 s, so it
    // is due at 8 s, which the next advance reaches.
    clock->advance(2.5);
    EXPECT_EQ(hides, 0);
    clock->advance(2.5);
    EXPECT_EQ(hides, 1);
}

TEST(VirtualClock, SameTimeWorkRunsInSchedulingOrderAndAsyncWaitsForTheClock)
{
    ScopedVirtualClock clock;
    std::vector<int> order;
    Queue::main().asyncAfter(1, [&] { order.push_back(1); });
    Queue::main().asyncAfter(1, [&] { order.push_back(2); });
    Queue::main().async([&] { order.push_back(0); });
    EXPECT_TRUE(order.empty());
    // Runs what is due now without moving the clock, so the two items due at 1 s stay queued
    // although they were added first.
    clock->runPending();
    EXPECT_EQ(order, std::vector<int>{0});
    clock->advance(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(VirtualClock, WorkScheduledFromAnotherThreadRunsOnTheAdvancingThread)
{
    ScopedVirtualClock clock;
    std::thread::id ranOn;
    std::thread([&] { Queue::main().async([&] { ranOn = std::this_thread::get_id(); }); }).join();
    clock->runPending();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(SystemClock, MainQueueWorkRunsOnTheQtEventLoop)
{
    ASSERT_FALSE(dispatch::clock().isVirtual());
    bool ran = false;
    bool onMain = false;
    Queue::global().async([&] {
        Queue::main().async([&] {
            ran = true;
            onMain = Queue::isMainThread();
        });
    });
    // Work sent to the main queue waits for an event loop, so ran can only turn true during
    // exec(); the timer polls it every millisecond.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ran)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);  // bound for a broken queue
    loop.exec();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

TEST(SerialQueue, BlocksRunOneAtATimeInSubmissionOrder)
{
    SerialQueue queue("writer");
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> submitters;
    std::mutex submitMutex;
    for (int i = 0; i < 100; ++i) {
        std::lock_guard<std::mutex> lock(submitMutex);
        queue.async([&, i] {
            // fetch_add returns the count before the add, so anything but 0 means another block
            // has entered and not yet left.
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            order.push_back(i);
            inside.fetch_sub(1);
        });
    }
    // The empty block is a barrier: submitted last, it runs after the 100 others, and sync returns
    // once it has run. Only then may this thread read order, which has no lock.
    queue.sync([] {});
    EXPECT_FALSE(overlapped.load());
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[size_t(i)], i);
}

TEST(SerialQueue, SyncFromInsideTheQueueRunsInline)
{
    SerialQueue queue("writer");
    bool inner = false;
    queue.sync([&] {
        EXPECT_TRUE(queue.isCurrent());
        queue.sync([&] { inner = true; });  // would deadlock if queued
    });
    EXPECT_TRUE(inner);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, DestructionFinishesSubmittedWork)
{
    std::atomic<int> done{0};
    {
        SerialQueue queue("short-lived");
        for (int i = 0; i < 10; ++i)
            queue.async([&] { ++done; });
    }
    EXPECT_EQ(done.load(), 10);
}

TEST(RecursiveLock, SameThreadMayReenter)
{
    RecursiveLock lock;
    // The inner call takes a lock this thread already holds, where a plain mutex would hang; 7 is
    // handed out through both calls.
    int value = lock.withLock([&] { return lock.withLock([] { return 7; }); });
    EXPECT_EQ(value, 7);
}

TEST(SerialQueue, TheLastOwnerMayLetGoFromInsideABlock)
{
    auto queue = std::make_shared<SerialQueue>("self-owned");
    // Shared, because the worker may still be inside set_value when the test returns.
    auto released = std::make_shared<std::promise<void>>();
    auto done = released->get_future();
    // The capture below moves queue into the block and leaves it null, so the address needed for
    // the call is taken first.
    SerialQueue *raw = queue.get();
    raw->async([q = std::move(queue), released]() mutable {
        q.reset();  // the queue object goes away on its own thread
        released->set_value();
    });
    // Before the fix this aborted: the worker tried to join itself.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}
