#pragma once

#include "platform/review/ReviewRequest.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kit {
class WindowScene;
}

namespace review {

// What answers a store-review request on this desktop. The program is not sold through a store
// that could show a rating prompt, so a request shows nothing: it is only recorded, so the
// program's flow around it stays the same and can be checked.
class ReviewRequestRecorder : public std::enable_shared_from_this<ReviewRequestRecorder> {
public:
    // The recorder the program uses.
    static std::shared_ptr<ReviewRequestRecorder> shared();
    // Makes the shared recorder answer kit::StoreReviewController's requests.
    static void installShared();

    // Makes this recorder (held by a shared_ptr) answer kit::StoreReviewController's requests.
    // It is held weakly there: once this recorder is gone, requests are dropped.
    void install();

    void record(const std::shared_ptr<kit::WindowScene> &scene);

    std::vector<ReviewRequest> requests() const;
    std::size_t count() const;
    void reset();

    // Called after each recorded request, on the thread that recorded it.
    void setObserver(std::function<void(const ReviewRequest &)> observer);

private:
    mutable std::mutex mutex_;
    std::vector<ReviewRequest> requests_;
    std::function<void(const ReviewRequest &)> observer_;
};

}  // namespace review
