#include "platform/usernotifications/CallbackQueue.h"

namespace usernotifications {

CallbackQueue::CallbackQueue(std::string label) : queue_(std::move(label)) {}

void CallbackQueue::async(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++outstanding_;
    }
    queue_.async([this, block = std::move(block)] {
        block();
        std::lock_guard<std::mutex> lock(mutex_);
        if (--outstanding_ == 0)
            idle_.notify_all();
    });
}

void CallbackQueue::waitUntilIdle()
{
    if (queue_.isCurrent())
        return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return outstanding_ == 0; });
}

}  // namespace usernotifications
