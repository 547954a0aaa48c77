#pragma once

#include "platform/foundation/Date.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace analytics {

enum class Client { product, usage, attribution };

// One change to a user property: add a number to it, or set it to a value.
struct UserPropertyOperation {
    enum class Kind { add, set };
    Kind kind = Kind::set;
    QString property;
    QVariant value;

    friend bool operator==(const UserPropertyOperation &, const UserPropertyOperation &) = default;
};

// What a client hands to its sink: an event, a user-property update, a session mark or a setting.
struct EventRecord {
    enum class Kind { event, identify, session, configuration };
    Client client = Client::product;
    Kind kind = Kind::event;
    QString name;                 // event name; session marks use "session_start" / "session_end"
    bool hasProperties = false;   // an event sent without properties differs from one with an empty table
    QVariantMap properties;
    std::vector<UserPropertyOperation> userProperties;
    foundation::Date time;
};

QString clientName(Client client);
QString kindName(EventRecord::Kind kind);

}  // namespace analytics
