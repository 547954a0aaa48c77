/*
 * Lets callers report the acknowledgments screen without knowing which services receive the
 * report.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IAcknowledgmentsTrackingService {
public:
    virtual ~IAcknowledgmentsTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
