/*
 * Reports the settings screen, taps on its entries and the outcome of a mail. The taps send fixed
 * names ending in "_Click" without parameters; the mail outcome is a number that selects one of
 * four event names.
 */
#include "shell/core/tracking/SettingsTrackingService.h"

void SettingsTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}

void SettingsTrackingService::trackAppearance() const
{
    sinks().logEvent(QStringLiteral("Appearance_Click"));
}

void SettingsTrackingService::trackContactSupport() const
{
    sinks().logEvent(QStringLiteral("Contact_Support_Click"));
}

void SettingsTrackingService::trackSurvey() const
{
    sinks().logEvent(QStringLiteral("Survey_Click"));
}

void SettingsTrackingService::trackRate() const
{
    sinks().logEvent(QStringLiteral("Rate_Click"));
}

void SettingsTrackingService::trackShare() const
{
    sinks().logEvent(QStringLiteral("Share_Click"));
}

void SettingsTrackingService::trackAbout() const
{
    sinks().logEvent(QStringLiteral("About_Click"));
}

void SettingsTrackingService::trackTranslate() const
{
    sinks().logEvent(QStringLiteral("Translate_Click"));
}

void SettingsTrackingService::trackAcknowledgments() const
{
    sinks().logEvent(QStringLiteral("Acknowledgments_Click"));
}

void SettingsTrackingService::trackMailResult(int result) const
{
    // Indexed by the result code, so the order of the names must not change: 2 picks "Settings
    // mail sent".
    static const char *const names[] = {"Settings mail cancelled", "Settings mail saved", "Settings mail sent", "Settings mail failed"};
    // The range check must come before the lookup, and its upper bound must follow the array's
    // length.
    if (result < 0 || result > 3)
        return;
    sinks().logEvent(QString::fromLatin1(names[result]));
}
