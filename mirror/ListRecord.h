/*
 * Defines a value type that can be compared and stored without the list it was taken from.
 */
#pragma once

#include "platform/foundation/Date.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

class List;

// The mirrored properties of one user list as plain values.
struct ListRecord {
    QUuid listId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<QString> icon;
    bool isHideCompletedTasks = false;
    bool showOverdueTasks = false;
    qint16 sort = 0;
    bool sortAscending = true;
    foundation::Date createdDate;
    foundation::Date displayOrderDate;

    // Compares every field, so a new one takes part by itself, but fromList(), toJson() and
    // fromJson() must each be extended by hand.
    bool operator==(const ListRecord &) const = default;

    static ListRecord fromList(const List &list);
    QJsonObject toJson() const;
    static ListRecord fromJson(const QJsonObject &json);
};
