#pragma once

#include "store/dates/AppCalendar.h"

#include "platform/usernotifications/WallClock.h"

#include <QString>

#include <functional>

// Makes `zoneId` the current time zone of both the app's calendar and the notification centre's
// wall clock for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zoneId)
        : calendar_(QString::fromLatin1(zoneId), QStringLiteral("en_US")),
          previous_(usernotifications::WallClock::timeZoneProvider())
    {
        usernotifications::WallClock::setTimeZoneProvider([] { return AppCalendar::current().timeZoneId(); });
    }
    ~ScopedTimeZone() { usernotifications::WallClock::setTimeZoneProvider(previous_); }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    ScopedCalendarSettings calendar_;
    std::function<QString()> previous_;
};
