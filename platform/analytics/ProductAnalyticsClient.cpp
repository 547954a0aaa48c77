/*
 * Builds event, identify and session records and passes them through send, which sets the client
 * and the time. The mutex guards the session flags and is released before a record is sent, so a
 * sink that calls back into this client does not deadlock. Call setTrackingSessionEvents before
 * initialize, which reads that flag once to decide whether a session starts.
 */
#include "platform/analytics/ProductAnalyticsClient.h"

#include "platform/analytics/Sink.h"
#include "platform/dispatch/Clock.h"

namespace analytics {

namespace {
void send(EventRecord record)
{
    record.client = Client::product;
    record.time = dispatch::now();
    currentSink()->deliver(record);
}

void sendSessionMark(const QString &name)
{
    EventRecord r;
    r.kind = EventRecord::Kind::session;
    r.name = name;
    send(std::move(r));
}
}  // namespace

ProductAnalyticsClient &ProductAnalyticsClient::instance()
{
    static ProductAnalyticsClient client;
    return client;
}

void ProductAnalyticsClient::setTrackingSessionEvents(bool enabled)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sessionEvents_ = enabled;
}

bool ProductAnalyticsClient::trackingSessionEvents() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sessionEvents_;
}

void ProductAnalyticsClient::initialize()
{
    bool startSession = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (initialized_)
            return;
        initialized_ = true;
        startSession = sessionEvents_;
        // With tracking off this stays false and endSession sends nothing. Turning tracking off
        // later does not hold back the end mark of a session already started.
        inSession_ = startSession;
    }
    if (startSession)
        sendSessionMark(QStringLiteral("session_start"));
}

void ProductAnalyticsClient::endSession()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Testing and clearing under one lock means that of several concurrent calls only one
        // sends the mark.
        if (!inSession_)
            return;
        inSession_ = false;
    }
    sendSessionMark(QStringLiteral("session_end"));
}

bool ProductAnalyticsClient::isInitialized() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return initialized_;
}

void ProductAnalyticsClient::logEvent(const QString &name, const std::optional<QVariantMap> &properties)
{
    EventRecord r;
    r.kind = EventRecord::Kind::event;
    r.name = name;
    r.hasProperties = properties.has_value();
    if (properties)
        r.properties = *properties;
    send(std::move(r));
}

void ProductAnalyticsClient::identify(const Identify &identify)
{
    if (identify.isEmpty())
        return;
    EventRecord r;
    r.kind = EventRecord::Kind::identify;
    r.userProperties = identify.operations();
    send(std::move(r));
}

// Clears the flags without sending session_end, even in mid-session; initialize can then run
// again.
void ProductAnalyticsClient::resetForTesting()
{
    std::lock_guard<std::mutex> lock(mutex_);
    sessionEvents_ = false;
    initialized_ = false;
    inSession_ = false;
}

}  // namespace analytics
