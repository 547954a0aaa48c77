/*
 * Declares the event and counter calls that screen trackers make through a shared pointer.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The product-analytics sink.
class IAmplitudeTrackingService {
public:
    virtual ~IAmplitudeTrackingService() = default;
    // Leaving out the properties passes std::nullopt, which an implementation can tell from an
    // empty map.
    virtual void logEvent(const QString &name, const std::optional<QVariantMap> &properties = std::nullopt) = 0;
    virtual void incrementCompletedTasksCount() = 0;
    virtual void incrementCreatedTasksCount() = 0;
    virtual void incrementCreatedListsCount() = 0;
    virtual void setCohortDate() = 0;
};
