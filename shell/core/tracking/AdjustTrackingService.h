/*
 * An attribution sink whose three calls accept their arguments and do nothing with them.
 */
#pragma once

#include "shell/core/tracking/IAdjustTrackingService.h"

class AdjustTrackingService final : public IAdjustTrackingService {
public:
    void setDeviceToken(const QByteArray &token) override;
    void trackEvent(const QString &eventToken) override;
    void setEnabled(bool enabled) override;
};
