#pragma once

#include "shell/core/tracking/IAmplitudeTrackingService.h"

namespace foundation { class Date; }

// Talks to the product-analytics client's shared instance.
class AmplitudeTrackingService final : public IAmplitudeTrackingService {
public:
    void logEvent(const QString &name, const std::optional<QVariantMap> &properties = std::nullopt) override;
    void incrementCompletedTasksCount() override;
    void incrementCreatedTasksCount() override;
    void incrementCreatedListsCount() override;
    // Sends the user property "cohort date" once per installation, guarded by the user default "cohort_date".
    void setCohortDate() override;

    // The cohort form of a date: calendar year, month, day ("20261214"), Gregorian, in the user's time zone.
    static QString cohortDateText(const foundation::Date &date);

private:
    void incrementUserProperty(const QString &property);
};
