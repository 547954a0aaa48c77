/*
 * Checks how review requests made through the kit reach a recorder and what is kept of each one. A
 * recorder is installed, a scene is connected to the shared application in some activation state,
 * a request is made, and the recorder's list is read back. The application, the kit's request
 * handler and the shared recorder are process-wide, so they are cleared around the tests that use
 * them.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/SceneActivationState.h"
#include "platform/kit/application/SceneSession.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/review/ReviewRequestRecorder.h"

#include <gtest/gtest.h>

using namespace review;

namespace {

class ReviewRequests : public ::testing::Test {
protected:
    void SetUp() override { kit::Application::shared().reset(); }
    void TearDown() override
    {
        // The handler is static, so one left in place would still receive requests made by the
        // next test in the process.
        kit::StoreReviewController::setHandler(nullptr);
        kit::Application::shared().reset();
    }
    dispatch::ScopedVirtualClock clock;
};

TEST_F(ReviewRequests, ARequestInTheActiveSceneIsRecordedWithItsTimeAndScene)
{
    auto recorder = std::make_shared<ReviewRequestRecorder>();
    recorder->install();
    int observed = 0;
    recorder->setObserver([&](const ReviewRequest &) { ++observed; });

    auto scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
    scene->setActivationState(kit::SceneActivationState::foregroundActive);
    kit::Application::shared().addConnectedScene(scene);

    // Time moves on after the install, so a date taken when the recorder was set up would not
    // equal askedAt.
    clock->advance(2.0);
    const auto askedAt = clock->now();
    kit::StoreReviewController::requestReviewInCurrentScene();
    // Lets work queued by the current-scene request run before the count is read. The
    // requestReview call further down is counted without this step, so that path has to record
    // before it returns.
    clock->runPending();

    ASSERT_EQ(recorder->count(), 1u);
    const auto request = recorder->requests().front();
    EXPECT_EQ(request.date, askedAt);
    EXPECT_EQ(request.scene.lock(), scene);
    EXPECT_EQ(observed, 1);

    // A second request is a second record; reset forgets them.
    kit::StoreReviewController::requestReview(scene);
    EXPECT_EQ(recorder->count(), 2u);
    recorder->reset();
    EXPECT_EQ(recorder->count(), 0u);
}

TEST_F(ReviewRequests, NothingIsRecordedWithoutAnActiveSceneOrAfterTheRecorderIsGone)
{
    auto recorder = std::make_shared<ReviewRequestRecorder>();
    recorder->install();

    auto scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
    // The scene is connected but in the background, so the lookup of a current scene has a
    // candidate that it must pass over.
    scene->setActivationState(kit::SceneActivationState::background);
    kit::Application::shared().addConnectedScene(scene);
    kit::StoreReviewController::requestReviewInCurrentScene();
    clock->runPending();
    EXPECT_EQ(recorder->count(), 0u);

    // The kit holds the recorder weakly: a request after it is gone is dropped, not a crash.
    recorder.reset();
    kit::StoreReviewController::requestReview(scene);
}

TEST_F(ReviewRequests, TheSharedRecorderAnswersOnceInstalled)
{
    // The shared recorder outlives a single test, so its records are cleared before and after.
    ReviewRequestRecorder::shared()->reset();
    ReviewRequestRecorder::installShared();
    // A request without a scene still counts as a record; its scene reference simply locks to
    // null.
    kit::StoreReviewController::requestReview(nullptr);
    EXPECT_EQ(ReviewRequestRecorder::shared()->count(), 1u);
    EXPECT_EQ(ReviewRequestRecorder::shared()->requests().front().scene.lock(), nullptr);
    ReviewRequestRecorder::shared()->reset();
}

}  // namespace
