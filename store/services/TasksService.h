#pragma once

#include "store/services/ITasksService.h"
#include "store/services/ITasksTrackingService.h"

#include <QVariantMap>

#include <memory>

// The tasks as the screens ask for them. A completion is the store change, the app-wide notice
// once it is saved, and the analytics of a completion that was saved; the other operations are the
// store's own.
class TasksService : public ITasksService {
public:
    TasksService(std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<ITasksTrackingService> trackingService);

    std::shared_ptr<CoreDataService> localStorage() const { return localStorage_; }
    std::shared_ptr<ITasksTrackingService> trackingService() const { return trackingService_; }

    void createTemporaryTask(const std::optional<foundation::Date> &reminderDate, const std::optional<QUuid> &listId,
                             const objectstore::ContextPtr &context,
                             std::function<void(std::shared_ptr<Task>)> completion) override;
    void tick(const QUuid &taskId, bool isDone, bool countsForReview, std::function<void(bool reviewDue)> saved = {}) override;
    // As a tick, for a caller that holds the task (analytics come from it, nothing for none) and
    // counts nothing; a task gone meanwhile is reported as changed.
    void setDone(const std::shared_ptr<Task> &task, bool isDone, const QUuid &taskId, std::function<void()> saved = {});
    void undoCompletion(const QUuid &taskId) override;
    std::int64_t todayTasksCount() override;
    std::optional<std::int64_t> openTodayTasksCount() override;
    std::optional<std::int64_t> openInboxTasksCount() override;
    std::optional<std::vector<foundation::Date>> reminderDays() override;

    bool setName(const QUuid &taskId, const std::optional<QString> &name, const objectstore::ContextPtr &context = nullptr,
                 bool save = true) override;
    bool setNote(const QUuid &taskId, const std::optional<QString> &note, const objectstore::ContextPtr &context = nullptr,
                 bool save = true) override;
    bool setPriority(const QUuid &taskId, PriorityType priority, const objectstore::ContextPtr &context = nullptr,
                     bool save = true) override;
    bool setReminderDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                         const objectstore::ContextPtr &context = nullptr, bool save = true) override;
    bool setHideDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                     const objectstore::ContextPtr &context = nullptr, bool save = true) override;
    bool setLocalNotificationDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                  const objectstore::ContextPtr &context = nullptr, bool save = true) override;
    bool updateTaskRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                          const std::optional<RepeatRuleModel> &rule, const std::optional<foundation::Date> &reminderDate,
                          const objectstore::ContextPtr &context = nullptr, bool save = true) override;
    bool moveTask(const QUuid &taskId, const std::optional<QUuid> &listId, const objectstore::ContextPtr &context = nullptr,
                  bool save = true) override;
    void scheduleReminder(const QUuid &taskId) override;
    void removeTask(const QUuid &taskId) override;
    bool reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks) override;
    bool reorderTodayTasks(const std::vector<std::shared_ptr<Task>> &tasks) override;
    bool placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                   const std::shared_ptr<Task> &next) override;

    objectstore::ContextPtr newDraftContext() override;
    void withTask(const QUuid &taskId, const objectstore::ContextPtr &context,
                  const std::function<void(std::shared_ptr<Task>)> &body) override;
    bool saveDraft(const objectstore::ContextPtr &context, const std::shared_ptr<Task> &task, QString *failure) override;

private:
    // The change on a background context, the notice, and once stored the analytics of a
    // completion and `saved` on the main queue. `properties` gives the analytics from the task as
    // it was (nullptr: not there); a task not there is passed over unless `reportMissing`.
    void writeDone(const QUuid &taskId, bool isDone, bool reportMissing,
                   std::function<std::optional<QVariantMap>(const Task *)> properties, std::function<void()> saved);

    std::shared_ptr<CoreDataService> localStorage_;
    std::shared_ptr<ITasksTrackingService> trackingService_;
};
