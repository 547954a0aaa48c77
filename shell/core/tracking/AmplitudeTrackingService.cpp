/*
 * Forwards events and user properties to the shared product-analytics client. The three counters
 * go through incrementUserProperty(), which sends a change and not a total. setCohortDate()
 * formats today's date with cohortDateText(), then records it both in the user defaults and at the
 * client.
 */
#include "shell/core/tracking/AmplitudeTrackingService.h"

#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "store/dates/AppCalendar.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {
const QString cohortDateKey = QStringLiteral("cohort_date");
}

void AmplitudeTrackingService::logEvent(const QString &name, const std::optional<QVariantMap> &properties)
{
    analytics::ProductAnalyticsClient::instance().logEvent(name, properties);
}

void AmplitudeTrackingService::incrementCompletedTasksCount() { incrementUserProperty(QStringLiteral("completed tasks count")); }
void AmplitudeTrackingService::incrementCreatedTasksCount() { incrementUserProperty(QStringLiteral("created tasks count")); }
void AmplitudeTrackingService::incrementCreatedListsCount() { incrementUserProperty(QStringLiteral("created lists count")); }

void AmplitudeTrackingService::incrementUserProperty(const QString &property)
{
    analytics::Identify identify;
    // Sends a step of 1, so no running count has to be kept here.
    identify.add(property, 1);
    analytics::ProductAnalyticsClient::instance().identify(identify);
}

// The zone decides the day: 23:30 UTC on 14 December 2026 gives "20261215" for a user one hour
// ahead of UTC.
QString AmplitudeTrackingService::cohortDateText(const foundation::Date &date)
{
    const QString zoneId = AppCalendar::current().timeZoneId();
    UErrorCode status = U_ZERO_ERROR;
    // Calendar year, not the week-based year; fixed digits whatever the user's locale.
    icu::SimpleDateFormat format(icu::UnicodeString(u"yyyyMMdd"), icu::Locale("en_US_POSIX"), status);
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone(icu::UnicodeString(reinterpret_cast<const char16_t *>(zoneId.utf16()), int32_t(zoneId.size()))), icu::Locale("en_US_POSIX"), status);
    // ICU calls do nothing once the status holds a failure, so this one check covers both
    // constructors above.
    if (U_FAILURE(status))
        return {};
    // The formatter takes ownership of the calendar, hence release(), and takes its time zone from
    // it.
    format.adoptCalendar(calendar.release());
    icu::UnicodeString out;
    format.format(date.icuDate(), out);
    // This constructor copies the characters, which is needed because their buffer dies with the
    // local string.
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

void AmplitudeTrackingService::setCohortDate()
{
    auto &defaults = foundation::UserDefaults::standard();
    // Any value counts as present, whatever its type.
    if (defaults.contains(cohortDateKey))
        return;
    // Formatted once, so the stored value and the sent one cannot differ across midnight.
    const QString cohort = cohortDateText(dispatch::now());
    analytics::Identify identify;
    identify.set(QStringLiteral("cohort date"), cohort);
    defaults.set(cohortDateKey, cohort);
    analytics::ProductAnalyticsClient::instance().identify(identify);
}
