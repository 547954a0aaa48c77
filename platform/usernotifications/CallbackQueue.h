#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace usernotifications {

// Where a notification centre answers its callers: one serial worker thread shared by every
// centre and kept for the life of the process, so that a completion handler holding the last
// reference to its centre can destroy it there.
class CallbackQueue {
public:
    CallbackQueue();

    void async(std::function<void()> block);
    // Returns once every block of this queue, including those queued by blocks while waiting, has run.
    void waitUntilIdle();

private:
    struct Counter {
        std::mutex mutex;
        std::condition_variable idle;
        int outstanding = 0;
    };
    std::shared_ptr<Counter> counter_;
};

}  // namespace usernotifications
