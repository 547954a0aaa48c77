#pragma once

#include <functional>
#include <memory>

namespace kit {

class WindowScene;

// Asks for the store-review prompt. The desktop has no store: requests go to the
// installed handler (the review component, or a recorder in tests).
class StoreReviewController {
public:
    using Handler = std::function<void(const std::shared_ptr<WindowScene> &)>;

    static void requestReview(const std::shared_ptr<WindowScene> &scene);
    // The first foreground-active connected scene, on the next main-queue turn; nothing
    // when that scene shows no windows or no scene is active.
    static void requestReviewInCurrentScene();
    static void setHandler(Handler handler);
};

}  // namespace kit
