/*
 * Counts live holds and asks an optional probe, both under one mutex, to decide whether work runs
 * at once or waits in a single slot. whenClear() fills the slot while the gate is blocked. The end
 * of a hold, or recheck() after the probe's answer changed, moves the work out and posts it to the
 * main queue.
 */
#include "shell/core/UnsavedEditsGate.h"

#include "platform/dispatch/Queue.h"

UnsavedEditsGate &UnsavedEditsGate::shared()
{
    static UnsavedEditsGate gate;
    return gate;
}

UnsavedEditsGate::Hold UnsavedEditsGate::hold()
{
    std::weak_ptr<int> generation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++holds_;
        generation = generation_;
    }
    // A hold taken before reset() does not count against the gate afterwards.
    return Hold(new int(0), [this, generation](int *p) {
        delete p;
        if (!generation.expired())
            release();
    });
}

bool UnsavedEditsGate::hasUnsavedChanges() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return blockedLocked();
}

// The probe is called with the mutex held, so it must not call back into the gate.
void UnsavedEditsGate::setProbe(std::function<bool()> probe)
{
    std::lock_guard<std::mutex> lock(mutex_);
    probe_ = std::move(probe);
}

void UnsavedEditsGate::recheck()
{
    std::function<void()> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (blockedLocked() || !waiting_)
            return;
        work = std::move(waiting_);
        // A moved-from std::function has an unspecified state, so the slot is emptied explicitly.
        waiting_ = nullptr;
    }
    dispatch::Queue::main().async(std::move(work));
}

void UnsavedEditsGate::whenClear(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (blockedLocked()) {
            waiting_ = std::move(work);
            return;
        }
    }
    // Runs on the caller's thread with the mutex released, so the work may itself take a hold.
    if (work)
        work();
}

void UnsavedEditsGate::release()
{
    std::function<void()> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (holds_ > 0)
            --holds_;
        // With two holds, the first release leaves 1 and returns here; the second reaches 0 and
        // goes on if the probe agrees.
        if (blockedLocked() || !waiting_)
            return;
        work = std::move(waiting_);
        waiting_ = nullptr;
    }
    // Not from inside the editor's own closing code.
    dispatch::Queue::main().async(std::move(work));
}

void UnsavedEditsGate::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    holds_ = 0;
    waiting_ = nullptr;
    // Dropping the only strong reference expires the weak copies in older holds, so their end
    // cannot lower a count begun after the reset.
    generation_ = std::make_shared<int>(0);
}
