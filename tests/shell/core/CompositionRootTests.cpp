/*
 * Checks which objects the composition root shares and which it makes anew. Core services and the
 * store come back as the same instance on repeated calls, while a tracking service is a fresh
 * object wired to the shared analytics services. Building the store also brings in the
 * notification service, whose centre comes from a replaceable factory.
 */
#include "shell/core/CompositionRoot.h"

#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/NewTaskTrackingService.h"
#include "shell/core/tracking/SearchTrackingService.h"
#include "shell/core/tracking/TasksTrackingService.h"

#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "store/services/CoreDataService.h"

#include <gtest/gtest.h>

namespace {

TEST(CompositionRoot, SingletonsAreSharedAndTrackingServicesAreNewValuesOverThem)
{
    CompositionRoot root;
    EXPECT_EQ(root.assemblyContainer(), root.assemblyContainer());
    EXPECT_EQ(root.stateRestorationService(), root.stateRestorationService());
    const auto amplitude = root.amplitudeTrackingService();
    const auto firebase = root.firebaseTrackingService();
    const auto adjust = root.adjustTrackingService();
    EXPECT_EQ(amplitude, root.amplitudeTrackingService());
    EXPECT_EQ(firebase, root.firebaseTrackingService());
    EXPECT_EQ(adjust, root.adjustTrackingService());

    // The casts reach the concrete fields. A cast to the wrong type yields null, which the
    // assertion below catches before anything is dereferenced.
    const auto a = std::dynamic_pointer_cast<SearchTrackingService>(root.searchTrackingService());
    const auto b = std::dynamic_pointer_cast<SearchTrackingService>(root.searchTrackingService());
    ASSERT_TRUE(a && b);
    // Two calls give two objects, yet the fields checked next point to the services fetched above.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->amplitudeTrackingService, amplitude);
    EXPECT_EQ(b->firebaseTrackingService, firebase);

    const auto list = std::dynamic_pointer_cast<ListTrackingService>(root.listTrackingService());
    const auto newTask = std::dynamic_pointer_cast<NewTaskTrackingService>(root.newTaskTrackingService());
    const auto tasks = std::dynamic_pointer_cast<TasksTrackingService>(root.tasksTrackingService());
    ASSERT_TRUE(list && newTask && tasks);
    EXPECT_EQ(list->adjustTrackingService, adjust);
    EXPECT_EQ(newTask->adjustTrackingService, adjust);
    EXPECT_EQ(tasks->adjustTrackingService, adjust);
    EXPECT_EQ(tasks->amplitudeTrackingService, amplitude);
    EXPECT_EQ(tasks->firebaseTrackingService, firebase);
}

TEST(CompositionRoot, TheStoreBringsItsNotificationServiceAndCategoriesOnce)
{
    CompositionRoot root;
    int centresMade = 0;
    auto centre = std::make_shared<usernotifications::RecordingNotificationCenter>();
    // Must be set before the first call that builds the notification service, because the factory
    // runs during that build. The counter shows how often it ran.
    root.notificationCenter = [&] {
        ++centresMade;
        return centre;
    };
    // Nothing has asked for the service yet. After localStorage() the same query answers true, so
    // the store pulled it in as a dependency.
    EXPECT_FALSE(root.container->contains(QStringLiteral("localNotificationsService")));
    const auto store = root.localStorage();
    EXPECT_TRUE(root.container->contains(QStringLiteral("localNotificationsService")));
    EXPECT_EQ(root.localStorage(), store);
    EXPECT_EQ(root.localNotificationsService(), store->localNotificationsService);
    // Still one after the repeated localStorage() call and the direct request for the notification
    // service, so both reused the first centre.
    EXPECT_EQ(centresMade, 1);
    EXPECT_EQ(store->localNotificationsService->notificationCenter(), centre);
    const auto categories = centre->notificationCategories();
    // Categories are registered while the service is being built; the test itself makes no call to
    // register them.
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories[0].identifier, "remindTask");
}

TEST(CompositionRoot, SharedIsOneInstance)
{
    // Compares addresses, so two equal but separate roots would not pass.
    EXPECT_EQ(&CompositionRoot::shared(), &CompositionRoot::shared());
    EXPECT_EQ(CompositionRoot::shared().assemblyContainer(), CompositionRoot::shared().assemblyContainer());
}

}  // namespace
