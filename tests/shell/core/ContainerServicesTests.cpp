/*
 * Checks how the composition root builds its services: once even under concurrent first use,
 * dependencies before the services that need them, and with late installation of outside parts.
 * FreshRoot gives a test its own root with a recording notification centre, and creationOrder()
 * exposes the build sequence. The time zone provider and the calendar override are process-wide,
 * so they are reset after use to keep tests independent.
 */
#include "shell/core/CompositionRoot.h"
#include "shell/core/TransitionHandler.h"
#include "shell/support/NullViewHierarchy.h"

#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "platform/usernotifications/WallClock.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

// A container whose notification centre is a recording one, counted as it is made.
struct FreshRoot {
    // The factory captures this, so a FreshRoot must stay where it was constructed. It runs only
    // when a service first needs a centre, by which time the members declared after root exist.
    FreshRoot()
    {
        root.notificationCenter = [this] {
            ++centresMade;
            return centre;
        };
    }
    // Building the notification service installs a provider that outlives the root, so it is
    // cleared here or later tests would read the wrong zone.
    ~FreshRoot() { usernotifications::WallClock::setTimeZoneProvider(nullptr); }

    CompositionRoot root;
    // Atomic because the factory runs on whichever worker thread gets to build the service.
    std::atomic<int> centresMade = 0;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> centre =
        std::make_shared<usernotifications::RecordingNotificationCenter>();
};

class PackStub final : public IIconPacks {
public:
    // The name b2 occurs only in the second pack, so a lookup that finds it must return b1, b2 and
    // b3 rather than the first pack.
    QList<QStringList> iconPacks() const override { return {{"a1", "a2"}, {"b1", "b2", "b3"}}; }
};

TEST(ContainerServices, EightThreadsRacingForTheTasksServiceBuildItOnceInDependencyOrder)
{
    FreshRoot fresh;
    constexpr int threads = 8;
    std::latch start(threads);
    // Sized before the threads start, so each worker writes its own slot without a lock and the
    // vector does not reallocate.
    std::vector<std::shared_ptr<ITasksService>> got(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] {
            // Holds the workers until the eighth has arrived, so that their first requests overlap
            // as closely as possible.
            start.arrive_and_wait();
            got[std::size_t(i)] = fresh.root.tasksService();
        });
    // The results may be read only after the joins, which make the workers' writes visible to this
    // thread.
    for (auto &w : workers)
        w.join();

    for (const auto &service : got)
        EXPECT_EQ(service, got.front());
    // Each name appears once and tasksService comes last. A second build by a losing thread would
    // show up as a repeated name or a higher centre count.
    EXPECT_EQ(fresh.root.container->creationOrder(),
              (QStringList{"localNotificationsService", "localStorage", "adjustTrackingService", "amplitudeTrackingService",
                           "firebaseTrackingService", "tasksService"}));
    EXPECT_EQ(fresh.centresMade, 1);
    EXPECT_EQ(fresh.centre->notificationCategories().size(), 1);

    const auto tasks = std::dynamic_pointer_cast<TasksService>(got.front());
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->localStorage(), fresh.root.localStorage());
    EXPECT_EQ(fresh.root.tasksService(), got.front());
}

TEST(ContainerServices, ListServicesResolveTheirOwnDependenciesFirst)
{
    FreshRoot fresh;
    fresh.root.installIconPacks(std::make_shared<PackStub>());
    const auto lists = std::dynamic_pointer_cast<ListService>(fresh.root.listService());
    const auto settings = std::dynamic_pointer_cast<ListSettingsService>(fresh.root.listSettingsService());
    ASSERT_TRUE(lists && settings);
    // The list service is requested first and brings the store and the user service with it. The
    // settings service then adds only its own name, because the store it needs already exists.
    EXPECT_EQ(fresh.root.container->creationOrder(),
              (QStringList{"localNotificationsService", "localStorage", "userService", "listService", "listSettingsService"}));
    EXPECT_EQ(settings->localStorage(), fresh.root.localStorage());
    EXPECT_EQ(fresh.root.userService(), fresh.root.userService());
    // The installed packs answer the icon look-ups.
    EXPECT_EQ(settings->iconsOfPack("b2"), (QStringList{"b1", "b2", "b3"}));
    EXPECT_EQ(fresh.root.listSettingsService(), fresh.root.listSettingsService());
}

TEST(ContainerServices, WithoutInstalledPacksIconLookupsFindNothing)
{
    FreshRoot fresh;
    EXPECT_TRUE(fresh.root.listSettingsService()->iconsOfPack("b2").isEmpty());
}

TEST(ContainerServices, TheNotificationServiceReadsWallTimeInTheAppCalendarZone)
{
    FreshRoot fresh;
    // Starts without a provider, so the zone read below can only come from the one that building
    // the notification service installs.
    usernotifications::WallClock::setTimeZoneProvider(nullptr);
    AppCalendar::setTimeZoneOverride(QStringLiteral("Pacific/Auckland"));
    fresh.root.localNotificationsService();
    EXPECT_EQ(usernotifications::WallClock::currentTimeZoneId(), "Pacific/Auckland");
    // Read again at every call, not captured when the service was made.
    AppCalendar::setTimeZoneOverride(QStringLiteral("America/Lima"));
    EXPECT_EQ(usernotifications::WallClock::currentTimeZoneId(), "America/Lima");
    // The override is static and FreshRoot does not reset it, so the test has to clear it itself.
    AppCalendar::setTimeZoneOverride(std::nullopt);
}

TEST(ContainerServices, TheTransitionHandlerUsesTheSharedRegistryAndTheInstalledHierarchy)
{
    FreshRoot fresh;
    const auto handler = std::dynamic_pointer_cast<TransitionHandler>(fresh.root.transitionHandler());
    ASSERT_TRUE(handler);
    EXPECT_EQ(fresh.root.container->creationOrder(), (QStringList{"assemblyContainer", "transitionHandler"}));
    // The handler keeps a weak reference to the registry, which has to be locked before it can be
    // compared with the shared one.
    EXPECT_EQ(handler->container.lock(), fresh.root.assemblyContainer());
    EXPECT_EQ(handler->viewHierarchy(), nullptr);
    EXPECT_EQ(fresh.root.transitionHandler(), handler);

    // Installing later reaches the handler already made, and later ones too.

    const std::shared_ptr<IViewHierarchy> hierarchy = std::make_shared<NullViewHierarchy>();
    fresh.root.installViewHierarchy(hierarchy);
    EXPECT_EQ(handler->viewHierarchy(), hierarchy);

    // A second root covers the opposite order, with the hierarchy installed before the handler is
    // first requested.
    CompositionRoot other;
    other.installViewHierarchy(hierarchy);
    EXPECT_EQ(std::static_pointer_cast<TransitionHandler>(other.transitionHandler())->viewHierarchy(), hierarchy);
}

}  // namespace
