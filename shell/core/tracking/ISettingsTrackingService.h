/*
 * Lets callers report the settings screen, the taps on its entries and the outcome of a mail.
 * trackContactSupport() and trackMailResult() are independent calls, so a tap and its mail outcome
 * become separate events.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class ISettingsTrackingService {
public:
    virtual ~ISettingsTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    virtual void trackAppearance() const = 0;
    virtual void trackContactSupport() const = 0;
    virtual void trackSurvey() const = 0;
    virtual void trackRate() const = 0;
    virtual void trackShare() const = 0;
    virtual void trackAbout() const = 0;
    virtual void trackTranslate() const = 0;
    virtual void trackAcknowledgments() const = 0;
    // The mail composer's result: 0 cancelled, 1 saved, 2 sent, 3 failed; other codes send nothing.
    virtual void trackMailResult(int result) const = 0;
};
