#pragma once

#include "platform/foundation/Date.h"

#include <functional>
#include <memory>

namespace dispatch {

// The one source of "now" and of timed main-queue work. Production code never
// reads the wall clock itself; tests install a VirtualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual foundation::Date now() const = 0;
    // Runs `block` on the main queue once `delaySeconds` have passed on this clock.
    virtual void scheduleOnMain(double delaySeconds, std::function<void()> block) = 0;
    // True when the clock is virtual: main-queue work then waits for advance().
    virtual bool isVirtual() const { return false; }
};

// The clock in force (the system clock unless one was installed).
Clock &clock();
std::shared_ptr<Clock> currentClock();
// Installs a clock for the whole process; nullptr restores the system clock.
void setClock(std::shared_ptr<Clock> clock);

// Shorthand for clock().now().
foundation::Date now();

}  // namespace dispatch
