#include "platform/dispatch/SerialQueue.h"

#include <future>

namespace dispatch {

namespace {
thread_local const SerialQueue *currentSerialQueue = nullptr;
}

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)), state_(std::make_shared<State>())
{
    thread_ = std::thread([state = state_, this] { run(state, this); });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->cv.notify_all();
    if (!thread_.joinable())
        return;
    // The last owner may let go from inside one of the queue's own blocks: a thread cannot join
    // itself, so it finishes what was submitted on its own, holding only the shared state.
    if (thread_.get_id() == std::this_thread::get_id()) {
        currentSerialQueue = nullptr;
        thread_.detach();
    } else {
        thread_.join();
    }
}

void SerialQueue::run(std::shared_ptr<State> state, const SerialQueue *owner)
{
    currentSerialQueue = owner;
    for (;;) {
        std::function<void()> block;
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->cv.wait(lock, [&] { return state->stopping || !state->blocks.empty(); });
            if (state->blocks.empty())
                return;  // stopping, and everything submitted has run
            block = std::move(state->blocks.front());
            state->blocks.pop_front();
        }
        block();
    }
}

void SerialQueue::async(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->blocks.push_back(std::move(block));
    }
    state_->cv.notify_one();
}

void SerialQueue::sync(const std::function<void()> &block)
{
    if (isCurrent()) {
        block();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        try {
            block();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

bool SerialQueue::isCurrent() const
{
    return currentSerialQueue == this;
}

}  // namespace dispatch
