#pragma once

#include "platform/dispatch/SerialQueue.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace usernotifications {

// The private queue on which a notification centre answers its callers.
class CallbackQueue {
public:
    explicit CallbackQueue(std::string label);

    void async(std::function<void()> block);
    // Returns once every block, including those queued by blocks while waiting, has run.
    void waitUntilIdle();

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int outstanding_ = 0;
    dispatch::SerialQueue queue_;  // last: its thread finishes before the counters go
};

}  // namespace usernotifications
