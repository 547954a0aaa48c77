#pragma once

#include <QByteArray>
#include <QString>

// The attribution sink. Its operations take their arguments and do nothing.
class IAdjustTrackingService {
public:
    virtual ~IAdjustTrackingService() = default;
    virtual void setDeviceToken(const QByteArray &token) = 0;
    virtual void trackEvent(const QString &eventToken) = 0;
    virtual void setEnabled(bool enabled) = 0;
};
