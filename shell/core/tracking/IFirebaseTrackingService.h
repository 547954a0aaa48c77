/*
 * Declares setup, screen views and events for usage analytics, so trackers need not depend on the
 * concrete client.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The usage-analytics sink.
class IFirebaseTrackingService {
public:
    virtual ~IFirebaseTrackingService() = default;
    virtual void configure() = 0;
    // Default arguments follow the static type of the call, so an override's defaults should match
    // these.
    virtual void logScreenView(const QString &screenName, const std::optional<QString> &screenClass = std::nullopt) = 0;
    virtual void logEvent(const QString &name, const std::optional<QVariantMap> &parameters = std::nullopt) = 0;
};
