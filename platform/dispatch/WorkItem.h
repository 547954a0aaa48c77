/*
 * Wraps a block with an atomic flag that perform() checks, so another thread may cancel it until
 * it starts.
 */
#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace dispatch {

// A block that can be cancelled before it runs.
class WorkItem {
public:
    explicit WorkItem(std::function<void()> block) : block_(std::move(block)) {}

    void perform()
    {
        // Read once, before the block: a cancel during the run does not stop it, but a later
        // perform() then does nothing.
        if (!cancelled_.load())
            block_();
    }
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

private:
    std::function<void()> block_;
    std::atomic<bool> cancelled_{false};
};

using WorkItemPtr = std::shared_ptr<WorkItem>;

inline WorkItemPtr makeWorkItem(std::function<void()> block)
{
    return std::make_shared<WorkItem>(std::move(block));
}

}  // namespace dispatch
