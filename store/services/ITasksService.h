#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "store/dates/RepeatRuleModel.h"
#include "store/model/PriorityType.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CoreDataService;
class Task;

class ITasksService {
public:
    virtual ~ITasksService() = default;

    // Queues the creation of the editor's unsaved task on the context's queue; returns at once.
    virtual void createTemporaryTask(const std::optional<foundation::Date> &reminderDate,
                                     const std::optional<QUuid> &listId, const objectstore::ContextPtr &context,
                                     std::function<void(std::shared_ptr<Task>)> completion) = 0;
    // Completions counted towards the store-review prompt at which it is asked for.
    static constexpr std::int64_t reviewAtCompletions = 5;
    // A tick from any screen: completes or reopens the task, returning before the store work
    // runs. The app hears of the change; once it is stored a completion is logged for analytics
    // and, with `countsForReview`, counted towards the review prompt. A task gone from the store
    // meanwhile reports nothing; a change that could not be saved is neither logged nor counted.
    // `saved` runs on the main queue after a stored change, told whether this completion is the
    // one at which the review is asked for.
    virtual void tick(const QUuid &taskId, bool isDone, bool countsForReview,
                      std::function<void(bool reviewDue)> saved = {}) = 0;
    // Reverses the task's last completion (its spawned occurrence goes, its repeat comes back).
    virtual void undoCompletion(const QUuid &taskId) = 0;
    // Tasks due today, done or not.
    virtual std::int64_t todayTasksCount() = 0;
    // Open tasks due today, and open tasks without a list; nothing when the count failed.
    virtual std::optional<std::int64_t> openTodayTasksCount() = 0;
    virtual std::optional<std::int64_t> openInboxTasksCount() = 0;
    // The start of every day on which a task is due, ascending; nothing when the read failed.
    virtual std::optional<std::vector<foundation::Date>> reminderDays() = 0;

    // Edits of one task by id. With no context each runs on a new background context, waited
    // for, and saves; with one (an editor's draft) it changes that context and saves only when
    // asked. False only when a save was asked for and failed (the store tells why).
    virtual bool setName(const QUuid &taskId, const std::optional<QString> &name,
                         const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    virtual bool setNote(const QUuid &taskId, const std::optional<QString> &note,
                         const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    virtual bool setPriority(const QUuid &taskId, PriorityType priority, const objectstore::ContextPtr &context = nullptr,
                             bool save = true) = 0;
    // No date also clears the repeat and the reminder time.
    virtual bool setReminderDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                 const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    virtual bool setHideDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                             const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    // The reminder time only: its pending reminder is left to scheduleReminder.
    virtual bool setLocalNotificationDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                          const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    virtual bool updateTaskRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                  const std::optional<RepeatRuleModel> &rule,
                                  const std::optional<foundation::Date> &reminderDate,
                                  const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    virtual bool moveTask(const QUuid &taskId, const std::optional<QUuid> &listId,
                          const objectstore::ContextPtr &context = nullptr, bool save = true) = 0;
    // In a background task, without waiting: the stored task's pending reminder is scheduled
    // again (or removed), or the task is removed and then its reminder.
    virtual void scheduleReminder(const QUuid &taskId) = 0;
    virtual void removeTask(const QUuid &taskId) = 0;
    // View context, saved: the tasks in turn take a later manual order, in their list or in
    // Today; or one task goes between two others (false, changing nothing, where they leave no
    // room: the whole order is then given to reorderTasks).
    virtual bool reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks) = 0;
    virtual bool reorderTodayTasks(const std::vector<std::shared_ptr<Task>> &tasks) = 0;
    virtual bool placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                           const std::shared_ptr<Task> &next) = 0;

    // An editor's draft: a background context of its own whose unsaved changes win over what
    // the store merges into it, read through withTask (inside performAndWait of the context).
    virtual objectstore::ContextPtr newDraftContext() = 0;
    virtual void withTask(const QUuid &taskId, const objectstore::ContextPtr &context,
                          const std::function<void(std::shared_ptr<Task>)> &body) = 0;
    // Saves the draft. One that could not be saved keeps its changes for the next try and says
    // why in `failure`; a saved one's reminder follows it (scheduled, or gone for a done task).
    // On the context's queue.
    virtual bool saveDraft(const objectstore::ContextPtr &context, const std::shared_ptr<Task> &task, QString *failure) = 0;
};
