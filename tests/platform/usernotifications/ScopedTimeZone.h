#pragma once

#include "platform/usernotifications/WallClock.h"

#include <QString>

#include <functional>

// Makes `zoneId` the current time zone of the notification centre's wall clock for the life of
// the object; the one before comes back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zoneId) : previous_(usernotifications::WallClock::timeZoneProvider())
    {
        const QString id = QString::fromLatin1(zoneId);
        usernotifications::WallClock::setTimeZoneProvider([id] { return id; });
    }
    ~ScopedTimeZone() { usernotifications::WallClock::setTimeZoneProvider(previous_); }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    std::function<QString()> previous_;
};
