/*
 * Keeps blocks in a multimap ordered by due time and then by a running number, and moves the time
 * only on request. advance() repeats one step until nothing is due by its target: take the first
 * due block, move the time to it, run it. One mutex guards the time, the counter and the queue.
 */
#include "platform/dispatch/VirtualClock.h"

#include <cmath>

namespace dispatch {

VirtualClock::VirtualClock(foundation::Date start) : now_(start) {}

foundation::Date VirtualClock::now() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

void VirtualClock::scheduleOnMain(double delaySeconds, std::function<void()> block)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto due = now_.addingTimeInterval(delaySeconds > 0 ? delaySeconds : 0);
    queue_.emplace(std::make_pair(due, sequence_++), std::move(block));
}

bool VirtualClock::runOneDue(foundation::Date limit)
{
    std::function<void()> block;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty() || queue_.begin()->first.first > limit)
            return false;
        auto it = queue_.begin();
        // A block due at 5 s reads exactly that time, even within a step of 60 s; an overdue one
        // does not turn the time back.
        if (it->first.first > now_)
            now_ = it->first.first;
        block = std::move(it->second);
        queue_.erase(it);
    }
    // The mutex is not recursive, so a block that schedules more work or reads the time could not
    // do so if this ran under the lock.
    block();
    return true;
}

void VirtualClock::advance(double seconds)
{
    foundation::Date target;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        target = now_.addingTimeInterval(seconds > 0 ? seconds : 0);
    }
    while (runOneDue(target)) {
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A block may itself have moved the time past the target; it is then left there.
    if (now_ < target)
        now_ = target;
}

void VirtualClock::runPending()
{
    advance(0);
}

bool VirtualClock::runOnePending()
{
    return runOneDue(now());
}

void VirtualClock::setNow(foundation::Date date)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        now_ = date;
    }
    runPending();
}

std::size_t VirtualClock::pendingCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void VirtualClock::discardPending()
{
    decltype(queue_) dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(queue_);
    }
    // Destroyed outside the lock: what a block held may schedule or read the time as it goes.
}

ScopedVirtualClock::ScopedVirtualClock(foundation::Date start)
    : previous_(currentClock()), clock_(std::make_shared<VirtualClock>(start))
{
    setClock(clock_);
}

ScopedVirtualClock::~ScopedVirtualClock()
{
    setClock(previous_);
    // The replaced clock stays alive for callers still holding it, but nothing runs on it again.
    clock_->discardPending();
}

}  // namespace dispatch
