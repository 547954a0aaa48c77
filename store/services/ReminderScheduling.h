#pragma once

#include "store/services/ILocalNotificationsService.h"

#include "platform/foundation/Date.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

// How the store turns a task's reminder time into a notification request, and takes requests back.
// It works on copies of the task's values, so it can be called from any context's queue.
class ReminderScheduling {
public:
    // What scheduling needs of a task, read on the task's own queue.
    struct TaskValues {
        std::optional<QUuid> taskId;
        std::optional<QString> name;
        bool hasList = false;
        std::optional<QString> listName;  // the list's name, when it has one
        std::optional<foundation::Date> localNotificationDate;
    };

    // The request identifier of a task: its id as upper-case text.
    static QString requestIdentifier(const QUuid &taskId);
    // The reminder's title: the list's name, or the Inbox's localised name.
    static QString title(const TaskValues &task);

    // Schedules the task's reminder, or removes its pending request when it has no reminder time.
    // Returns at once; the request is added later, on the main queue.
    static void scheduleNotification(const std::optional<TaskValues> &task,
                                     const std::shared_ptr<ILocalNotificationsService> &service);
    // One removal call with the ids' identifiers, also for no ids. Delivered notifications stay.
    static void removePendingNotifications(const QList<QUuid> &taskIds, ILocalNotificationsService &service);
};
