/*
 * Keeps the process-wide clock in one slot guarded by a mutex, starting with a SystemClock made on
 * first use. The lock covers only fetching or swapping the clock, so now() reads the time after it
 * is released.
 */
#include "platform/dispatch/Clock.h"

#include "platform/dispatch/SystemClock.h"

#include <mutex>
#include <vector>

namespace dispatch {

namespace {
std::mutex &clockMutex()
{
    static std::mutex m;
    return m;
}
std::shared_ptr<Clock> &installed()
{
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
// Clocks replaced while a caller may still hold a reference stay alive.
std::vector<std::shared_ptr<Clock>> &retired()
{
    static std::vector<std::shared_ptr<Clock>> r;
    return r;
}
}  // namespace

std::shared_ptr<Clock> currentClock()
{
    std::lock_guard<std::mutex> lock(clockMutex());
    return installed();
}

Clock &clock()
{
    std::lock_guard<std::mutex> lock(clockMutex());
    return *installed();
}

void setClock(std::shared_ptr<Clock> c)
{
    std::lock_guard<std::mutex> lock(clockMutex());
    // The old clock is kept before the slot is overwritten; otherwise a reference handed out by
    // clock() could dangle.
    retired().push_back(installed());
    installed() = c ? std::move(c) : std::make_shared<SystemClock>();
}

foundation::Date now()
{
    return clock().now();
}

}  // namespace dispatch
