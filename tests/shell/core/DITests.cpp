/*
 * Exercises a keyed store that builds a value on first request and hands the stored one to later
 * callers. Covered are a single build under contention, factories that call the store again while
 * they run, and replacement when a key is requested with another type. Builds are observed from
 * inside the factories, through a counter or a list of names, because the returned values alone
 * could hide an extra build.
 */
#include "shell/core/DI.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

namespace {

struct Service {
    int serial = 0;
};

TEST(DI, EightThreadsRacingForOneKeyBuildItOnce)
{
    DI di;
    std::atomic<int> builds{0};
    constexpr int threads = 8;
    std::latch start(threads);
    // Sized up front so that each thread writes its own slot and the vector never reallocates
    // while they run.
    std::vector<std::shared_ptr<Service>> results(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] {
            // Holds the threads until the eighth arrives, so their calls overlap instead of
            // finding the value already stored.
            start.arrive_and_wait();
            results[i] = di.singleton<std::shared_ptr<Service>>(QStringLiteral("tasksService"), [&] {
                // Let the other threads pile up on the lock while this one builds.
                for (int spin = 0; spin < 1000; ++spin)
                    std::this_thread::yield();
                return std::make_shared<Service>(Service{++builds});
            });
        });
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(builds.load(), 1);
    for (const auto &r : results)
        EXPECT_EQ(r, results[0]);
}

// The store's graph: "tasksService" -> "localStorage" (-> "localNotificationsService"), then the three sinks.
TEST(DI, RecursiveResolutionBuildsDependenciesFirstEachOnce)
{
    DI di;
    std::vector<QString> created;
    auto notifications = [&] {
        return di.singleton<std::shared_ptr<Service>>(QStringLiteral("localNotificationsService"), [&] {
            created.push_back("localNotificationsService");
            return std::make_shared<Service>();
        });
    };
    auto storage = [&] {
        return di.singleton<std::shared_ptr<Service>>(QStringLiteral("localStorage"), [&] {
            // Enters the same store again, on the same thread, while this factory is still
            // running; a non-recursive lock held during the build would deadlock here.
            notifications();
            created.push_back("localStorage");
            return std::make_shared<Service>();
        });
    };
    auto sink = [&](const QString &key) {
        return di.singleton<std::shared_ptr<Service>>(key, [&, key] {
            created.push_back(key);
            return std::make_shared<Service>();
        });
    };
    struct TasksService {
        std::shared_ptr<Service> store;
    };
    auto tasks = [&] {
        return di.singleton<TasksService>(QStringLiteral("tasksService"), [&] {
            TasksService value{storage()};
            sink("adjustTrackingService");
            sink("amplitudeTrackingService");
            sink("firebaseTrackingService");
            created.push_back("tasksService");
            return value;
        });
    };

    const TasksService first = tasks();
    const TasksService second = tasks();
    EXPECT_EQ(created, (std::vector<QString>{"localNotificationsService", "localStorage", "adjustTrackingService",
                                             "amplitudeTrackingService", "firebaseTrackingService", "tasksService"}));
    EXPECT_EQ(first.store, second.store) << "two copies of the value share one store";
    // Asking for the store directly gives the pointer that first already holds, and the size check
    // below shows that no factory ran for it.
    EXPECT_EQ(storage(), first.store);
    EXPECT_EQ(created.size(), 6u);
}

TEST(DI, AValueOfAnotherTypeIsReplaced)
{
    DI di;
    EXPECT_EQ(di.singleton<int>(QStringLiteral("k"), [] { return 1; }), 1);
    EXPECT_EQ(di.singleton<int>(QStringLiteral("k"), [] { return 2; }), 1);
    EXPECT_EQ(di.singleton<QString>(QStringLiteral("k"), [] { return QStringLiteral("s"); }), "s");
    // The QString displaced the 1, so this request builds again and gives 3, not the old value.
    EXPECT_EQ(di.singleton<int>(QStringLiteral("k"), [] { return 3; }), 3);
    EXPECT_TRUE(di.contains(QStringLiteral("k")));
    EXPECT_FALSE(di.contains(QStringLiteral("other")));
}

}  // namespace
