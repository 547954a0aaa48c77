/*
 * Keeps one work item aimed at the next local midnight. When it fires, the current day is compared
 * with the last one seen, a difference is posted, and the following midnight is aimed at. Days are
 * reckoned in ICU's default time zone, so a changed host zone is adopted there before the day is
 * computed again. The state has no lock, while the timer fires on the main queue.
 */
#include "platform/kit/application/DayChangeNotifier.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/application/NotificationNames.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <memory>

namespace kit {

DayChangeNotifier::~DayChangeNotifier()
{
    // The pending item captures a bare `this`, so it has to be cancelled before the object goes.
    stop();
}

foundation::Date DayChangeNotifier::nextLocalMidnight(foundation::Date instant)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(status);
    if (U_FAILURE(status))
        return instant.addingTimeInterval(24 * 3600);
    calendar.setTime(instant.icuDate(), status);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    // Adds a calendar day, not 24 hours, so days of 23 or 25 hours also end at midnight: May 4,
    // 15:30 becomes May 4, 00:00, then May 5, 00:00.
    calendar.add(UCAL_DATE, 1, status);
    const UDate next = calendar.getTime(status);
    // A result that is not later would give schedule() a zero or negative delay.
    if (U_FAILURE(status) || next <= instant.icuDate())
        return instant.addingTimeInterval(24 * 3600);
    return foundation::Date::fromIcuDate(next);
}

std::int64_t DayChangeNotifier::localDayKey(foundation::Date instant)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(status);
    calendar.setTime(instant.icuDate(), status);
    const std::int64_t year = calendar.get(UCAL_EXTENDED_YEAR, status);
    const std::int64_t day = calendar.get(UCAL_DAY_OF_YEAR, status);
    // The day of the year is at most 366, so years cannot overlap: December 31, 2024 gives 2024366
    // and January 1, 2025 gives 2025001.
    return year * 1000 + day;
}

void DayChangeNotifier::start()
{
    if (running_)
        return;
    running_ = true;
    lastDay_ = localDayKey(dispatch::now());
    schedule();
}

void DayChangeNotifier::stop()
{
    running_ = false;
    if (pending_) {
        pending_->cancel();
        pending_.reset();
    }
}

void DayChangeNotifier::schedule()
{
    if (pending_)
        pending_->cancel();
    const foundation::Date now = dispatch::now();
    const double delay = nextLocalMidnight(now).timeIntervalSince(now);
    pending_ = dispatch::makeWorkItem([this] {
        // Emptied first, so that an item found here after check() is one that check() has already
        // scheduled.
        pending_.reset();
        check();
        if (running_ && !pending_)
            schedule();
    });
    dispatch::Queue::main().asyncAfter(delay, pending_);
}

void DayChangeNotifier::postDayChanged()
{
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::calendarDayChanged);
}

bool DayChangeNotifier::adoptHostZoneIfChanged()
{
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    std::unique_ptr<icu::TimeZone> current(icu::TimeZone::createDefault());
    if (!host || !current)
        return false;
    icu::UnicodeString hostId, currentId;
    host->getID(hostId);
    current->getID(currentId);
    if (hostId == currentId)
        return false;
    // ICU takes ownership of the zone, hence release().
    icu::TimeZone::adoptDefault(host.release());
    return true;
}

void DayChangeNotifier::check()
{
    if (followsHost_ && adoptHostZoneIfChanged()) {
        // This posts the day change even if the day number stayed the same, so going on to the
        // comparison is unnecessary.
        timeZoneDidChange();
        return;
    }
    const std::int64_t today = localDayKey(dispatch::now());
    if (today != lastDay_) {
        // Stored before posting, so an observer that calls check() again does not cause a second
        // post.
        lastDay_ = today;
        postDayChanged();
        // The clock may have jumped: aim at the midnight after the new now.
        if (running_)
            schedule();
    }
}

void DayChangeNotifier::timeZoneDidChange()
{
    lastDay_ = localDayKey(dispatch::now());
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::systemTimeZoneDidChange);
    postDayChanged();
    if (running_)
        schedule();
}

}  // namespace kit
