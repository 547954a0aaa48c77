#pragma once

#include "platform/analytics/UsageAnalyticsOptions.h"

#include <QVariantMap>
#include <mutex>
#include <optional>

namespace analytics {

// Usage analytics: named events with parameters, and screen views ("screen_view").
// Events logged before configure() are dropped, as are all events when collection is off.
class UsageAnalyticsClient {
public:
    static UsageAnalyticsClient &instance();

    void configure();                                   // the default configuration
    void configure(const UsageAnalyticsOptions &options);
    std::optional<UsageAnalyticsOptions> options() const;

    void logEvent(const QString &name, const std::optional<QVariantMap> &parameters = std::nullopt);
    void logScreenView(const QString &screenName, const std::optional<QString> &screenClass = std::nullopt);

    void resetForTesting();

private:
    mutable std::mutex mutex_;
    std::optional<UsageAnalyticsOptions> options_;
};

}  // namespace analytics
