#pragma once

#include "shell/core/tracking/IFirebaseTrackingService.h"

// Talks to the usage-analytics client.
class FirebaseTrackingService final : public IFirebaseTrackingService {
public:
    // Reads the client's settings from the application's resources; without them, the default configuration.
    void configure() override;
    void logScreenView(const QString &screenName, const std::optional<QString> &screenClass = std::nullopt) override;
    void logEvent(const QString &name, const std::optional<QVariantMap> &parameters = std::nullopt) override;

    // Where the settings file is looked for; computed once per process.
    static const QString &configurationPath();
    // configure() with another settings file.
    static void configure(const QString &settingsPath);
};
