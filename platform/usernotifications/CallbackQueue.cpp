#include "platform/usernotifications/CallbackQueue.h"

#include "platform/dispatch/SerialQueue.h"

namespace usernotifications {

namespace {
dispatch::SerialQueue &worker()
{
    // Never destroyed: blocks may still be queued while the program exits.
    static auto *queue = new dispatch::SerialQueue("usernotifications.callbacks");
    return *queue;
}
}  // namespace

CallbackQueue::CallbackQueue() : counter_(std::make_shared<Counter>()) {}

void CallbackQueue::async(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(counter_->mutex);
        ++counter_->outstanding;
    }
    worker().async([counter = counter_, block = std::move(block)]() mutable {
        block();
        block = nullptr;  // what it held goes before the count says idle
        std::lock_guard<std::mutex> lock(counter->mutex);
        if (--counter->outstanding == 0)
            counter->idle.notify_all();
    });
}

void CallbackQueue::waitUntilIdle()
{
    if (worker().isCurrent())
        return;
    std::unique_lock<std::mutex> lock(counter_->mutex);
    counter_->idle.wait(lock, [this] { return counter_->outstanding == 0; });
}

}  // namespace usernotifications
