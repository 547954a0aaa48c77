/*
 * Passes configuration, screen views and events to the client that
 * UsageAnalyticsClient::instance() returns. The configure() without arguments supplies the bundled
 * settings path to the overload, which chooses between file options and the client's defaults.
 */
#include "shell/core/tracking/FirebaseTrackingService.h"

#include "platform/analytics/UsageAnalyticsClient.h"

#include <QFileInfo>

const QString &FirebaseTrackingService::configurationPath()
{
    // The lambda runs on the first call and its result is kept, even when the file was not found,
    // so a resource registered later goes unnoticed.
    static const QString path = [] {
        const QString candidate = QStringLiteral(":/analytics/UsageAnalytics.json");
        return QFileInfo::exists(candidate) ? candidate : QString();
    }();
    return path;
}

void FirebaseTrackingService::configure() { configure(configurationPath()); }

void FirebaseTrackingService::configure(const QString &settingsPath)
{
    auto &client = analytics::UsageAnalyticsClient::instance();
    if (const auto options = analytics::UsageAnalyticsOptions::fromFile(settingsPath))
        client.configure(*options);
    else
        client.configure();
}

void FirebaseTrackingService::logScreenView(const QString &screenName, const std::optional<QString> &screenClass)
{
    analytics::UsageAnalyticsClient::instance().logScreenView(screenName, screenClass);
}

void FirebaseTrackingService::logEvent(const QString &name, const std::optional<QVariantMap> &parameters)
{
    analytics::UsageAnalyticsClient::instance().logEvent(name, parameters);
}
