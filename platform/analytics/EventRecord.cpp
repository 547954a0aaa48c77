/*
 * Maps the enums to the words written in the log. Neither switch has a default label, so a
 * compiler that checks switches can warn when a new enumerator lacks a case.
 */
#include "platform/analytics/EventRecord.h"

namespace analytics {

QString clientName(Client client)
{
    switch (client) {
    case Client::product: return QStringLiteral("product");
    case Client::usage: return QStringLiteral("usage");
    case Client::attribution: return QStringLiteral("attribution");
    }
    // Reached only by a value outside the enumerators; it yields a null string.
    return {};
}

QString kindName(EventRecord::Kind kind)
{
    switch (kind) {
    case EventRecord::Kind::event: return QStringLiteral("event");
    case EventRecord::Kind::identify: return QStringLiteral("identify");
    case EventRecord::Kind::session: return QStringLiteral("session");
    case EventRecord::Kind::configuration: return QStringLiteral("configuration");
    }
    return {};
}

}  // namespace analytics
