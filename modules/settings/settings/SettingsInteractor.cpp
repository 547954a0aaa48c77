/*
 * Translates a tapped settings row into its tracking event. The screen decides when a tap counts
 * and calls in here; the kind of the row alone picks the event.
 */
#include "modules/settings/settings/SettingsInteractor.h"

void SettingsInteractor::trackRowClick(const SettingsViewModel &row)
{
    const auto &t = *settingsTrackingService;
    // There is no default branch, so a new kind needs a case of its own to send an event. The
    // version row sends none.
    switch (row.kind) {
    case SettingsViewModel::Kind::appearance: t.trackAppearance(); break;
    case SettingsViewModel::Kind::contactSupport: t.trackContactSupport(); break;
    case SettingsViewModel::Kind::survey: t.trackSurvey(); break;
    case SettingsViewModel::Kind::rate: t.trackRate(); break;
    case SettingsViewModel::Kind::share: t.trackShare(); break;
    case SettingsViewModel::Kind::about: t.trackAbout(); break;
    case SettingsViewModel::Kind::translate: t.trackTranslate(); break;
    case SettingsViewModel::Kind::acknowledgments: t.trackAcknowledgments(); break;
    case SettingsViewModel::Kind::version: break;
    }
}
