/*
 * Copies a stored list into a plain record and converts that record to and from JSON. The key
 * names in toJson() and fromJson() must match, since a key that is missing on reading silently
 * becomes a default.
 */
#include "mirror/ListRecord.h"

#include "mirror/JsonValues.h"
#include "platform/foundation/Uuid.h"
#include "store/model/List.h"

using namespace JsonValues;

ListRecord ListRecord::fromList(const List &list)
{
    ListRecord r;
    r.listId = list.listId();
    r.name = list.name();
    r.color = list.color();
    r.icon = list.icon();
    r.isHideCompletedTasks = list.isHideCompletedTasks();
    r.showOverdueTasks = list.showOverdueTasks();
    r.sort = list.sort();
    r.sortAscending = list.sortAscending();
    r.createdDate = list.createdDate();
    r.displayOrderDate = list.displayOrderDate();
    return r;
}

QJsonObject ListRecord::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("listId"), foundation::uuidString(listId));
    putString(o, "name", name);
    putString(o, "color", color);
    putString(o, "icon", icon);
    o.insert(QStringLiteral("isHideCompletedTasks"), isHideCompletedTasks);
    o.insert(QStringLiteral("showOverdueTasks"), showOverdueTasks);
    o.insert(QStringLiteral("sort"), sort);
    o.insert(QStringLiteral("sortAscending"), sortAscending);
    // A record's dates are not optional, so both date keys are always written.
    putDate(o, "createdDate", createdDate);
    putDate(o, "displayOrderDate", displayOrderDate);
    return o;
}

ListRecord ListRecord::fromJson(const QJsonObject &o)
{
    ListRecord r;
    // An id that is missing or cannot be parsed becomes the null QUuid instead of failing the
    // whole record.
    r.listId = foundation::parseUuid(o.value(QStringLiteral("listId")).toString()).value_or(QUuid());
    r.name = string(o, "name");
    r.color = string(o, "color");
    r.icon = string(o, "icon");
    r.isHideCompletedTasks = o.value(QStringLiteral("isHideCompletedTasks")).toBool();
    r.showOverdueTasks = o.value(QStringLiteral("showOverdueTasks")).toBool();
    // JSON integers are read as int and narrowed to the field's 16 bits; a missing key gives 0.
    r.sort = qint16(o.value(QStringLiteral("sort")).toInt());
    // The fallback is true, like the field's own default, so a record without this key still sorts
    // ascending.
    r.sortAscending = o.value(QStringLiteral("sortAscending")).toBool(true);
    r.createdDate = date(o, "createdDate").value_or(foundation::Date());
    r.displayOrderDate = date(o, "displayOrderDate").value_or(foundation::Date());
    return r;
}
