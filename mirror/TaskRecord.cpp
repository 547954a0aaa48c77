/*
 * Copies a live task into plain values and turns those values into JSON and back. fromTask reads
 * the task once, so the record no longer follows later edits to it. toJson and fromJson form a
 * pair: they must agree on each key, since a field written under one name and read under another
 * would come back as its default and look like a change.
 */
#include "mirror/TaskRecord.h"

#include "mirror/JsonValues.h"
#include "platform/foundation/Uuid.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

using namespace JsonValues;

TaskRecord TaskRecord::fromTask(const Task &task)
{
    TaskRecord r;
    r.taskId = task.taskId();
    // A task without a list leaves listId unset, and toJson then writes no key for it.
    if (const auto list = task.list())
        r.listId = list->listId();
    r.name = task.name();
    r.note = task.note();
    r.priority = task.priority();
    r.reminderDate = task.reminderDate();
    r.localNotificationDate = task.localNotificationDate();
    r.completedDate = task.completedDate();
    r.hideDate = task.hideDate();
    r.isDone = task.isDone();
    r.createdDate = task.createdDate();
    r.displayOrderDate = task.displayOrderDate();
    r.todayDisplayOrderDate = task.todayDisplayOrderDate();
    r.repeatPeriod = task.repeatPeriod();
    if (const auto rule = task.repeatRule())
        r.rule = Rule{rule->frequency(), rule->interval(), rule->weekdaysStr()};
    return r;
}

QJsonObject TaskRecord::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("taskId"), foundation::uuidString(taskId));
    if (listId)
        o.insert(QStringLiteral("listId"), foundation::uuidString(*listId));
    putString(o, "name", name);
    putString(o, "note", note);
    // Priority and isDone are plain values, so they are written even when 0 or false.
    o.insert(QStringLiteral("priority"), priority);
    putDate(o, "reminderDate", reminderDate);
    putDate(o, "localNotificationDate", localNotificationDate);
    putDate(o, "completedDate", completedDate);
    putDate(o, "hideDate", hideDate);
    o.insert(QStringLiteral("isDone"), isDone);
    putDate(o, "createdDate", createdDate);
    putDate(o, "displayOrderDate", displayOrderDate);
    putDate(o, "todayDisplayOrderDate", todayDisplayOrderDate);
    putString(o, "repeatPeriod", repeatPeriod);
    // A nested object keeps "no rule" apart from a rule that holds only default values.
    if (rule) {
        QJsonObject ro;
        ro.insert(QStringLiteral("frequency"), rule->frequency);
        ro.insert(QStringLiteral("interval"), rule->interval);
        putString(ro, "weekdays", rule->weekdaysStr);
        o.insert(QStringLiteral("rule"), ro);
    }
    return o;
}

TaskRecord TaskRecord::fromJson(const QJsonObject &o)
{
    TaskRecord r;
    // An id that is missing or does not parse becomes the null QUuid; no error is reported, so
    // callers that need a real id have to check.
    r.taskId = foundation::parseUuid(o.value(QStringLiteral("taskId")).toString()).value_or(QUuid());
    if (o.contains(QStringLiteral("listId")))
        r.listId = foundation::parseUuid(o.value(QStringLiteral("listId")).toString());
    r.name = string(o, "name");
    r.note = string(o, "note");
    // toInt gives 0 for a missing or non-numeric value, and the cast keeps only 16 bits: 70000
    // would read as 4464.
    r.priority = qint16(o.value(QStringLiteral("priority")).toInt());
    r.reminderDate = date(o, "reminderDate");
    r.localNotificationDate = date(o, "localNotificationDate");
    r.completedDate = date(o, "completedDate");
    r.hideDate = date(o, "hideDate");
    r.isDone = o.value(QStringLiteral("isDone")).toBool();
    // These three dates are not optional in the record, so a missing key yields a default Date.
    r.createdDate = date(o, "createdDate").value_or(foundation::Date());
    r.displayOrderDate = date(o, "displayOrderDate").value_or(foundation::Date());
    r.todayDisplayOrderDate = date(o, "todayDisplayOrderDate").value_or(foundation::Date());
    r.repeatPeriod = string(o, "repeatPeriod");
    if (o.value(QStringLiteral("rule")).isObject()) {
        const QJsonObject ro = o.value(QStringLiteral("rule")).toObject();
        // A missing interval reads as 1, the same default as in Rule: {"frequency": 2} gives
        // frequency 2, interval 1 and no weekdays.
        r.rule = Rule{ro.value(QStringLiteral("frequency")).toInteger(), ro.value(QStringLiteral("interval")).toInteger(1),
                      string(ro, "weekdays")};
    }
    return r;
}
