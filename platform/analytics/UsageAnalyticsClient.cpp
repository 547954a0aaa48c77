/*
 * Turns configuration calls, events and screen views into time-stamped records and hands them to
 * the sink in force. The stored options are the gate: logEvent drops its input until a
 * configuration with collection on is stored, and screen views pass the same gate because they go
 * through logEvent.
 */
#include "platform/analytics/UsageAnalyticsClient.h"

#include "platform/analytics/Sink.h"
#include "platform/dispatch/Clock.h"

namespace analytics {

UsageAnalyticsClient &UsageAnalyticsClient::instance()
{
    static UsageAnalyticsClient client;
    return client;
}

void UsageAnalyticsClient::configure() { configure(UsageAnalyticsOptions{}); }

void UsageAnalyticsClient::configure(const UsageAnalyticsOptions &options)
{
    {
        // The lock covers the stored options only and ends before delivery, so a sink that calls
        // back into this client does not meet a held, non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        options_ = options;
    }
    EventRecord r;
    r.client = Client::usage;
    r.kind = EventRecord::Kind::configuration;
    r.name = QStringLiteral("configure");
    r.hasProperties = true;
    r.properties = {{QStringLiteral("appId"), options.appId}, {QStringLiteral("collectionEnabled"), options.collectionEnabled}};
    r.time = dispatch::now();
    currentSink()->deliver(r);
}

std::optional<UsageAnalyticsOptions> UsageAnalyticsClient::options() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return options_;
}

void UsageAnalyticsClient::logEvent(const QString &name, const std::optional<QVariantMap> &parameters)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!options_ || !options_->collectionEnabled)
            return;
    }
    EventRecord r;
    r.client = Client::usage;
    r.kind = EventRecord::Kind::event;
    r.name = name;
    // Keeps missing parameters apart from empty ones: nullopt gives false, an empty map gives true
    // with no entries.
    r.hasProperties = parameters.has_value();
    if (parameters)
        r.properties = *parameters;
    r.time = dispatch::now();
    currentSink()->deliver(r);
}

void UsageAnalyticsClient::logScreenView(const QString &screenName, const std::optional<QString> &screenClass)
{
    QVariantMap parameters{{QStringLiteral("screen_name"), screenName}};
    if (screenClass)
        parameters.insert(QStringLiteral("screen_class"), *screenClass);
    logEvent(QStringLiteral("screen_view"), parameters);
}

void UsageAnalyticsClient::resetForTesting()
{
    std::lock_guard<std::mutex> lock(mutex_);
    options_.reset();
}

}  // namespace analytics
