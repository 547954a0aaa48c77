#pragma once

#include "platform/dispatch/Clock.h"

namespace dispatch {

// The real clock: system time, delays on Qt timers in the GUI thread.
class SystemClock final : public Clock {
public:
    foundation::Date now() const override;
    void scheduleOnMain(double delaySeconds, std::function<void()> block) override;
};

}  // namespace dispatch
