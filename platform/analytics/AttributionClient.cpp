/*
 * Turns an event token into a timestamped record and hands it to the current sink during the call;
 * the client keeps no state itself.
 */
#include "platform/analytics/AttributionClient.h"

#include "platform/analytics/Sink.h"
#include "platform/dispatch/Clock.h"

namespace analytics {

AttributionClient &AttributionClient::instance()
{
    static AttributionClient client;
    return client;
}

void AttributionClient::trackEvent(const QString &eventToken)
{
    EventRecord r;
    r.client = Client::attribution;
    r.kind = EventRecord::Kind::event;
    r.name = eventToken;
    r.time = dispatch::now();
    currentSink()->deliver(r);
}

}  // namespace analytics
