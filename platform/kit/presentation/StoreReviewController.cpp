/*
 * Passes review requests to one process-wide handler; without one, a request does nothing. The
 * mutex guards the handler slot, so it can be replaced while another thread makes a request.
 */
#include "platform/kit/presentation/StoreReviewController.h"

#include "platform/dispatch/Queue.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/WindowScene.h"

#include <mutex>

namespace kit {
namespace {
std::mutex handlerMutex;
StoreReviewController::Handler &handlerSlot()
{
    static StoreReviewController::Handler h;
    return h;
}
}  // namespace

void StoreReviewController::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    handlerSlot() = std::move(handler);
}

void StoreReviewController::requestReview(const std::shared_ptr<WindowScene> &scene)
{
    // The handler is copied under the lock and called after its release, so it may itself call
    // setHandler without deadlocking.
    Handler h;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        h = handlerSlot();
    }
    if (h)
        h(scene);
}

// The queued block holds a shared_ptr, keeping the scene alive until it runs.
void StoreReviewController::requestReviewInCurrentScene()
{
    for (const auto &scene : Application::shared().connectedScenes()) {
        if (scene->activationState() != SceneActivationState::foregroundActive)
            continue;
        // The first active scene decides; a non-window scene means no prompt.
        if (auto windowScene = std::dynamic_pointer_cast<WindowScene>(scene))
            dispatch::Queue::main().async([windowScene] { requestReview(windowScene); });
        return;
    }
}

}  // namespace kit
