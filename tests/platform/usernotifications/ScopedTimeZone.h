#pragma once

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

// Makes `zoneId` the process's current time zone for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zoneId) : previous_(icu::TimeZone::createDefault())
    {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
    }
    ~ScopedTimeZone() { icu::TimeZone::adoptDefault(previous_.release()); }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    std::unique_ptr<icu::TimeZone> previous_;
};
