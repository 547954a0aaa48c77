#include "store/model/Task.h"

#include "platform/dispatch/Clock.h"
#include "platform/objectstore/Context.h"
#include "store/dates/DateFunctions.h"
#include "store/model/List.h"
#include "store/model/LogText.h"
#include "store/dates/RepeatPeriod.h"
#include "store/model/RepeatRule.h"

#include <QStringList>

std::shared_ptr<List> Task::list() const
{
    return std::static_pointer_cast<List>(object(QStringLiteral("list")));
}

void Task::setList(const std::shared_ptr<List> &list)
{
    setObject(QStringLiteral("list"), list);
}

std::shared_ptr<RepeatRule> Task::repeatRule() const
{
    return std::static_pointer_cast<RepeatRule>(object(QStringLiteral("repeatRule")));
}

void Task::setRepeatRule(const std::shared_ptr<RepeatRule> &rule)
{
    setObject(QStringLiteral("repeatRule"), rule);
}

void Task::setRepeatRuleModel(const std::optional<RepeatRuleModel> &rule)
{
    auto record = repeatRule();
    const auto context = managedObjectContext();
    if (!rule) {
        if (record) {
            setRepeatRule(nullptr);
            if (context)
                context->deleteObject(record);
        }
        return;
    }
    if (!record) {
        if (!context)
            return;
        record = context->insert<RepeatRule>();
        setRepeatRule(record);
    }
    const auto weekdays = rule->weekdaysStr();
    if (!record->isInserted() && record->frequency() == rule->frequency && record->interval() == rule->interval
        && record->weekdaysStr() == weekdays)
        return;
    record->setSyncDate(dispatch::now());
    record->setFrequency(rule->frequency);
    record->setInterval(rule->interval);
    record->setWeekdaysStr(weekdays);
}

bool Task::repeatsHourly() const
{
    std::optional<RepeatRuleModel> rule;
    if (const auto stored = repeatRule())
        rule = RepeatRuleModel::fromStored(stored->frequency(), stored->interval(), stored->weekdaysStr());
    return ::repeatsHourly(rule, repeatPeriod());
}

std::vector<std::shared_ptr<Task>> Task::fromObjects(const std::vector<objectstore::ObjectPtr> &objects)
{
    std::vector<std::shared_ptr<Task>> tasks;
    tasks.reserve(objects.size());
    for (const auto &o : objects) {
        auto t = std::dynamic_pointer_cast<Task>(o);
        if (!t)
            return {};
        tasks.push_back(std::move(t));
    }
    return tasks;
}

bool Task::hasPendingReminder() const
{
    const auto reminder = localNotificationDate();
    if (!reminder || isDone())
        return false;
    return *reminder > dispatch::now();
}

std::optional<QString> Task::formattedReminderDate() const
{
    return ::formattedReminderDate(reminderDate());
}

std::optional<QString> Task::formattedShortReminderDate() const
{
    return ::formattedShortReminderDate(reminderDate());
}

QVariantMap Task::analyticsProperties() const
{
    QVariantMap properties;
    const auto due = reminderDate();
    properties.insert(QStringLiteral("date"), due.has_value());
    if (due)
        properties.insert(QStringLiteral("date_value"), analyticsDayName(*due));
    properties.insert(QStringLiteral("note"), note().has_value());
    properties.insert(QStringLiteral("reminder"), hasPendingReminder());
    const auto period = repeatPeriod();
    properties.insert(QStringLiteral("repeat"), period.has_value() && *period != rawValue(RepeatPeriod::never));
    properties.insert(QStringLiteral("priority"), priority() > 0);
    return properties;
}

QString Task::logDescription() const
{
    using LogText::line;
    using LogText::text;
    QString rule = QStringLiteral("nil");
    if (const auto r = repeatRule()) {
        rule = QStringLiteral("frequency %1, interval %2, weekdaysStr %3")
                   .arg(r->frequency())
                   .arg(r->interval())
                   .arg(text(r->weekdaysStr()));
    }
    std::optional<QUuid> listId;
    if (const auto l = list())
        listId = l->listId();
    const QStringList lines{
        QStringLiteral("Task:"),
        line("taskId", text(taskId())),
        line("name", text(name())),
        line("displayOrderDate", text(displayOrderDate())),
        line("todayDisplayOrderDate", text(todayDisplayOrderDate())),
        line("createdDate", text(createdDate())),
        line("reminderDate", text(reminderDate())),
        line("completedDate", text(completedDate())),
        line("repeatPeriod", text(repeatPeriod())),
        line("repeatRule", rule),
        line("isDone", text(isDone())),
        line("localNotificationDate", text(localNotificationDate())),
        line("list", text(listId)),
        line("hideDate", text(hideDate())),
        line("note", text(note())),
        line("priority", text(qint64(priority()))),
    };
    return lines.join(QLatin1Char('\n'));
}
