/*
 * Collects review requests in memory and tells an optional observer about them. install() gives
 * StoreReviewController a handler that calls record(), and one mutex guards both the list and the
 * observer.
 */
#include "platform/review/ReviewRequestRecorder.h"

#include "platform/dispatch/Clock.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/application/WindowScene.h"

namespace review {

std::shared_ptr<ReviewRequestRecorder> ReviewRequestRecorder::shared()
{
    static const auto recorder = std::make_shared<ReviewRequestRecorder>();
    return recorder;
}

void ReviewRequestRecorder::installShared()
{
    shared()->install();
}

void ReviewRequestRecorder::install()
{
    // Empty when no shared_ptr owns this object, and the handler would then drop requests.
    std::weak_ptr<ReviewRequestRecorder> weak = weak_from_this();
    kit::StoreReviewController::setHandler([weak](const std::shared_ptr<kit::WindowScene> &scene) {
        if (auto self = weak.lock())
            self->record(scene);
    });
}

void ReviewRequestRecorder::record(const std::shared_ptr<kit::WindowScene> &scene)
{
    ReviewRequest request{dispatch::now(), scene};
    std::function<void(const ReviewRequest &)> observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        // Copied so that it can run after the lock is released: an observer that calls count() or
        // reset() would otherwise deadlock on the mutex.
        observer = observer_;
    }
    if (observer)
        observer(request);
}

std::vector<ReviewRequest> ReviewRequestRecorder::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t ReviewRequestRecorder::count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void ReviewRequestRecorder::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void ReviewRequestRecorder::setObserver(std::function<void(const ReviewRequest &)> observer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty function turns notification off; a record() already under way may still call the
    // old one.
    observer_ = std::move(observer);
}

}  // namespace review
