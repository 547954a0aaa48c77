#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace dispatch {

// A private serial queue on its own thread: blocks run one at a time in submission order.
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue();  // finishes the blocks already submitted
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    void async(std::function<void()> block);
    // Waits for `block`; a call from inside this queue runs it inline.
    void sync(const std::function<void()> &block);
    bool isCurrent() const;
    const std::string &label() const { return label_; }

private:
    // Shared with the worker thread, which may outlive the queue object (see the destructor).
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        std::deque<std::function<void()>> blocks;
        bool stopping = false;
    };
    static void run(std::shared_ptr<State> state, const SerialQueue *owner);

    std::string label_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace dispatch
