#include "platform/dispatch/SerialQueue.h"

#include <future>

namespace dispatch {

namespace {
thread_local const SerialQueue *currentSerialQueue = nullptr;
}

SerialQueue::SerialQueue(std::string label) : label_(std::move(label))
{
    thread_ = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SerialQueue::run()
{
    currentSerialQueue = this;
    for (;;) {
        std::function<void()> block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !blocks_.empty(); });
            if (blocks_.empty())
                return;  // stopping, and everything submitted has run
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        block();
    }
}

void SerialQueue::async(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    cv_.notify_one();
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
