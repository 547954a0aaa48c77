#include "shell/core/tracking/AdjustTrackingService.h"

// Attribution is not reported; the sink exists so that callers can hold it.
void AdjustTrackingService::setDeviceToken(const QByteArray &) {}
void AdjustTrackingService::trackEvent(const QString &) {}
void AdjustTrackingService::setEnabled(bool) {}
