#pragma once

#include "platform/dispatch/WorkItem.h"
#include "platform/foundation/Date.h"

#include <cstdint>

namespace kit {

// Posts "NSCalendarDayChangedNotification" when the local calendar day changes: at
// local midnight on the dispatch clock, when the time zone changes, and when a check
// (the program coming back to the front) finds the day moved while nothing ran.
class DayChangeNotifier {
public:
    DayChangeNotifier() = default;
    ~DayChangeNotifier();
    DayChangeNotifier(const DayChangeNotifier &) = delete;
    DayChangeNotifier &operator=(const DayChangeNotifier &) = delete;

    void start();
    void stop();
    bool isRunning() const { return running_; }

    // Posts when the day differs from the one last seen.
    void check();
    // The zone in force changed: posts "NSSystemTimeZoneDidChangeNotification" and the
    // day change, and re-aims at the new zone's midnight.
    void timeZoneDidChange();
    // The program follows the desktop's zone: check() also notices a changed host zone.
    void setFollowsHostTimeZone(bool follows) { followsHost_ = follows; }

    // Local midnight (start of the next local day) after `instant`, in the default ICU zone.
    static foundation::Date nextLocalMidnight(foundation::Date instant);
    // A number that is equal for instants on the same local day.
    static std::int64_t localDayKey(foundation::Date instant);

private:
    void schedule();
    void postDayChanged();
    bool adoptHostZoneIfChanged();

    bool running_ = false;
    bool followsHost_ = false;
    std::int64_t lastDay_ = 0;
    dispatch::WorkItemPtr pending_;
};

}  // namespace kit
