#pragma once

#include "platform/analytics/Identify.h"

#include <QVariantMap>
#include <mutex>
#include <optional>

namespace analytics {

// Product analytics: events with properties, user properties, session marks.
// Everything goes to the local sink; no key is needed and nothing is sent anywhere.
class ProductAnalyticsClient {
public:
    static ProductAnalyticsClient &instance();

    // With session events on, initialize() opens a session ("session_start") and endSession() closes it.
    void setTrackingSessionEvents(bool enabled);
    bool trackingSessionEvents() const;
    void initialize();
    void endSession();
    bool isInitialized() const;

    void logEvent(const QString &name, const std::optional<QVariantMap> &properties = std::nullopt);
    // An empty batch is not sent.
    void identify(const Identify &identify);

    // For tests: back to the state of a fresh process.
    void resetForTesting();

private:
    mutable std::mutex mutex_;
    bool sessionEvents_ = false;
    bool initialized_ = false;
    bool inSession_ = false;
};

}  // namespace analytics
