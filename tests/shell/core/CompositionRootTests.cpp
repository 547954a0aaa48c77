#include "shell/core/CompositionRoot.h"

#include "shell/core/tracking/ListTrackingService.h"
#include "shell/core/tracking/NewTaskTrackingService.h"
#include "shell/core/tracking/SearchTrackingService.h"
#include "shell/core/tracking/TasksTrackingService.h"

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

    const auto a = std::dynamic_pointer_cast<SearchTrackingService>(root.searchTrackingService());
    const auto b = std::dynamic_pointer_cast<SearchTrackingService>(root.searchTrackingService());
    ASSERT_TRUE(a && b);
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

TEST(CompositionRoot, SharedIsOneInstance)
{
    EXPECT_EQ(&CompositionRoot::shared(), &CompositionRoot::shared());
    EXPECT_EQ(CompositionRoot::shared().assemblyContainer(), CompositionRoot::shared().assemblyContainer());
}

}  // namespace
