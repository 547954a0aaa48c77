#pragma once

#include "platform/dispatch/Clock.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace dispatch {

// A clock that moves only when told. Main-queue work scheduled on it (including
// plain async, delay 0) runs on the thread that calls advance()/runPending(), in
// due-time order, then in the order it was scheduled.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(foundation::Date start = foundation::Date::fromSecondsSince1970(1'781'510'400.0));

    foundation::Date now() const override;
    void scheduleOnMain(double delaySeconds, std::function<void()> block) override;
    bool isVirtual() const override { return true; }

    // Moves time forward by `seconds`, running everything that falls due on the way
    // (work scheduled by that work runs too, if it falls due within the step).
    void advance(double seconds);
    // Runs what is due now without moving time.
    void runPending();
    // Runs the first piece of work due now, without moving time; false when none is due. Each
    // call is one turn of the main queue (benchmarks time them one by one).
    bool runOnePending();
    // Sets the time directly (may go backwards); runs what is then due.
    void setNow(foundation::Date date);
    std::size_t pendingCount() const;
    // Drops what is still waiting, unrun (the clock goes out of use).
    void discardPending();

private:
    bool runOneDue(foundation::Date limit);

    mutable std::mutex mutex_;
    foundation::Date now_;
    std::uint64_t sequence_ = 0;
    std::multimap<std::pair<foundation::Date, std::uint64_t>, std::function<void()>> queue_;
};

// Installs a fresh VirtualClock for the life of the object (tests). What is still waiting on it
// at the end is dropped unrun, and with it whatever that work holds.
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(foundation::Date start = foundation::Date::fromSecondsSince1970(1'781'510'400.0));
    ~ScopedVirtualClock();
    VirtualClock &operator*() { return *clock_; }
    VirtualClock *operator->() { return clock_.get(); }
    std::shared_ptr<VirtualClock> get() const { return clock_; }

private:
    std::shared_ptr<Clock> previous_;
    std::shared_ptr<VirtualClock> clock_;
};

}  // namespace dispatch
