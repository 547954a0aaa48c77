#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/model/ListSettingsType.h"
#include "store/model/PriorityType.h"
#include "store/dates/RepeatRuleModel.h"
#include "store/model/SortType.h"
#include "store/services/StoreProblemLog.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class ILocalNotificationsService;
class List;
class ListSettings;
class Task;

// A fetch request together with the context it is meant to run on.
using ContextFetchRequest = std::pair<objectstore::FetchRequest, objectstore::ContextPtr>;

// The program's one store object ("localStorage"): the persistent container and the store
// operations. The container part lives in CoreDataService.cpp; the operations are declared
// below it and defined in further CoreDataService+*.cpp files.
//
// Operations that name a record by id fetch it again in the context they run in; an id that
// matches nothing makes a change a no-op (no trace, no save) and a read return nothing.
class CoreDataService {
public:
    static constexpr const char *appGroupIdentifier = "group.com.palvertin.quillory.sharingForTodayExtension";
    static constexpr const char *storeFileName = "Quillory.sqlite";
    static constexpr const char *cloudContainerIdentifier = "iCloud.com.palvertin.quillorycontainer";

    explicit CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService);
    // Keeps the store in `storeDirectory` instead of the app-group container (tests, tools).
    CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService, QString storeDirectory);
    virtual ~CoreDataService();
    CoreDataService(const CoreDataService &) = delete;
    CoreDataService &operator=(const CoreDataService &) = delete;

    std::shared_ptr<ILocalNotificationsService> localNotificationsService;

    // Built and loaded on the first read, then the same object for the life of this service.
    // A file that is not a readable database is kept aside and a new one made; a read-only,
    // full or busy file is opened as far as it can be (reading only, or an empty store in memory
    // for this run). Each such case is a StoreProblem; none stops the program.
    std::shared_ptr<objectstore::PersistentContainer> persistentContainer();

    // How long an open or a save waits for another program's write to finish; before the first
    // read of persistentContainer (tests, tools).
    void setBusyTimeoutMilliseconds(int milliseconds) { busyTimeoutMilliseconds_ = milliseconds; }

    // What the store ran into in this run, oldest first (see StoreProblemLog for how each is told).
    std::vector<StoreProblem> storeProblems() const;
    // The user's answer to a damagedPages problem: at the next start the tasks that can still be
    // read are copied into a new file, which takes the damaged one's place; that one is kept.
    void repairDamagedStoreAtNextStart();
    // At quit: every connection to the store's file ends, and a sound file is left without its
    // log beside it (see PersistentStore::close). Builds nothing when the store was never opened.
    void closeStore();
    // Adds the pending reminder of every open task whose reminder time is still to come, so that
    // a lost or damaged file of pending reminders loses none (the store is the truth). Main queue.
    void restorePendingReminders();

    // --- Lists -------------------------------------------------------------------------------
    // Inserts and saves a list in `context` (the caller runs on its queue), then hands it over
    // on that same queue.
    virtual void createList(const objectstore::ContextPtr &context, const std::optional<QString> &name,
                            bool isHideCompletedTasks, bool showOverdueTasks, qint16 sort, bool sortAscending,
                            const std::function<void(std::shared_ptr<List>)> &completion);
    // View context.
    virtual std::shared_ptr<List> getList(const QUuid &listId);
    // View context; ascending display order; empty on a failed fetch.
    virtual std::vector<std::shared_ptr<List>> getLists();
    // Writes the given values only and saves. With no context, a new background context is made
    // and waited for. A list that is gone is left alone.
    virtual void updateList(const std::optional<QString> &name, const std::optional<QString> &color,
                            const std::optional<QString> &icon, std::optional<bool> isHideCompletedTasks,
                            std::optional<bool> showOverdueTasks, const QUuid &listId,
                            const objectstore::ContextPtr &context = nullptr);
    // The body of updateList, on a context the caller already runs on.
    void updateListInContext(const objectstore::ContextPtr &context, const QUuid &listId,
                             const std::optional<QString> &color, const std::optional<QString> &name,
                             const std::optional<QString> &icon, std::optional<bool> isHideCompletedTasks,
                             std::optional<bool> showOverdueTasks);
    // View context, saved.
    virtual void updateListSort(qint16 sort, bool ascending, const QUuid &listId);
    // View context: each list in turn gets a later display order than the one before; saved.
    virtual void reorderLists(const std::vector<std::shared_ptr<List>> &lists);
    // Removes the pending reminders of the list's tasks, then the list with its tasks; saved.
    virtual void removeList(const objectstore::ContextPtr &context, const QUuid &listId);

    // --- Repetition ----------------------------------------------------------------------------
    // Creates the next occurrence of a repeating task in `context` (not saved).
    virtual void createRepeatedTask(const QUuid &taskId, const objectstore::ContextPtr &context);

    // --- Temporary task --------------------------------------------------------------------------
    // Inserts an unsaved task for the editor in `context` (the caller runs on its queue) and hands
    // it to `completion` on the main queue.
    virtual void createTemporaryTask(const std::optional<QUuid> &listId, const objectstore::ContextPtr &context,
                                     const std::optional<foundation::Date> &reminderDate,
                                     const std::function<void(std::shared_ptr<Task>)> &completion);

    // --- Queries -------------------------------------------------------------------------------
    // Tasks without a list, done or open; executed by the caller on the returned (view) context.
    virtual ContextFetchRequest inboxFetchRequest(bool isDone, SortType sortType, bool ascending);
    // Tasks due today (the current calendar day, half-open), done or open.
    virtual ContextFetchRequest todayFetchRequest(bool isDone, SortType sortType, bool ascending);

    // --- Task access ------------------------------------------------------------------------------
    // Calls `body` with the task (or nothing) inside performAndWait of `context`; does not save.
    virtual void withTask(const QUuid &taskId, const objectstore::ContextPtr &context,
                          const std::function<void(std::shared_ptr<Task>)> &body);

    // --- Completion ------------------------------------------------------------------------------
    // Completes or reopens a task in `context` (the caller runs on its queue), then saves.
    virtual void setDone(const objectstore::ContextPtr &context, const QUuid &taskId, bool isDone);
    // The follow-up of a completion made by the today widget; also marks the task done.
    virtual void completeTaskFromExtension(const objectstore::ContextPtr &context, const QUuid &taskId);
    // Reverses the last completion of the task made by setDone: a repeating task loses the
    // occurrence it spawned (and that one's reminder) and gets its repeat, rule and reminder back;
    // any task is open again. Without a record of that completion the task is simply reopened.
    virtual void undoCompletion(const objectstore::ContextPtr &context, const QUuid &taskId);

    // --- Task edits ------------------------------------------------------------------------------
    // Each takes (task id, value, context or none, save flag); with no context a new background
    // context is made. The caller waits for the work (and the save, if asked).
    virtual void moveTask(const QUuid &taskId, const std::optional<QUuid> &listId,
                          const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual void setName(const QUuid &taskId, const std::optional<QString> &name,
                         const objectstore::ContextPtr &context = nullptr, bool save = true);
    // No date also clears the repeat and the reminder time, and (when saved) removes the pending reminder.
    virtual void setReminderDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                 const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual void setHideDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                             const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual void updateTaskRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                  const std::optional<RepeatRuleModel> &rule,
                                  const std::optional<foundation::Date> &reminderDate,
                                  const objectstore::ContextPtr &context = nullptr, bool save = true);
    // The attribute only: schedules and removes nothing.
    virtual void setLocalNotificationDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                          const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual void setNote(const QUuid &taskId, const std::optional<QString> &note,
                         const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual void setPriority(const QUuid &taskId, PriorityType priority,
                             const objectstore::ContextPtr &context = nullptr, bool save = true);
    // View context: each task in turn gets a later manual order than the one before; saved.
    virtual void reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks);
    virtual void reorderTodayTasks(const std::vector<std::shared_ptr<Task>> &tasks);
    // View context: one task put between the tasks before and after it in its list's new order
    // (none at an end), the others untouched; saved. False, changing nothing, where the two
    // leave no room between them: the whole order is then given to reorderTasks.
    virtual bool placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                           const std::shared_ptr<Task> &next);
    // Removes the pending reminder, then the task; saved.
    virtual void removeTask(const objectstore::ContextPtr &context, const QUuid &taskId);

    // The in-context bodies (the caller runs on the context's queue).
    enum class TaskTextAttribute { name, note };
    enum class TaskDateAttribute { hideDate, localNotificationDate };
    void setTaskTextInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                              const std::optional<QString> &text, bool save, TaskTextAttribute attribute);
    void setTaskDateInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                              const std::optional<foundation::Date> &date, bool save, TaskDateAttribute attribute);
    void setPriorityInContext(const objectstore::ContextPtr &context, const QUuid &taskId, qint16 priority, bool save);
    void setReminderDateInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                                  const std::optional<foundation::Date> &date, bool save);
    void moveTaskInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                           const std::optional<QUuid> &listId, bool save);
    void updateTaskRepeatInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                                   const std::optional<QString> &repeatPeriod,
                                   const std::optional<RepeatRuleModel> &rule,
                                   const std::optional<foundation::Date> &reminderDate, bool save);

    // --- Widget completions -------------------------------------------------------------------
    // Applies the task ids the today widget left in the app-group defaults, then announces it.
    virtual void syncCompletedTasksFromExtension();

    // --- Reminder queries -------------------------------------------------------------------------
    // Every task with a due date, done or open, by due date; nothing when the fetch fails.
    virtual std::optional<std::vector<std::shared_ptr<Task>>> getTasksWithReminder();
    // The start of every day (in the user's calendar) on which a task, done or open, is due,
    // ascending and each once; read without loading the tasks. Nothing when the read fails.
    virtual std::optional<std::vector<foundation::Date>> getReminderDays();

    // --- Reminder scheduling --------------------------------------------------------------------
    virtual void scheduleNotificationForTaskId(const objectstore::ContextPtr &context, const QUuid &taskId);
    // Schedules the task's reminder, or removes its pending request when it has no reminder time.
    // Reads the task on the caller's queue; the request is added later.
    virtual void scheduleNotification(const std::shared_ptr<Task> &task);
    // One removal call for all the ids (also for none).
    virtual void removePendingNotifications(const QList<QUuid> &taskIds);

    // --- List settings ----------------------------------------------------------------------------
    virtual void createListSettings(const objectstore::ContextPtr &context, const QString &color, const QString &icon,
                                    bool isHideCompletedTasks, ListSettingsType type, bool showOverdueTasks,
                                    SortType sort, bool sortAscending);
    // View context. Extra records of Today or Inbox are deleted: the oldest record with a colour
    // and an icon stays (or the oldest of all, repaired, when none has both).
    virtual std::shared_ptr<ListSettings> getListSettings(ListSettingsType type);
    virtual void updateListSettingsColor(ListSettingsType type, const objectstore::ContextPtr &context,
                                         const QString &color);
    virtual void updateListSettingsIcon(ListSettingsType type, const objectstore::ContextPtr &context,
                                        const QString &icon);
    virtual void updateListSettingsHideCompletedTasks(ListSettingsType type, const objectstore::ContextPtr &context,
                                                      bool value);
    virtual void updateListSettingsShowOverdueTasks(ListSettingsType type, const objectstore::ContextPtr &context,
                                                    bool value);
    virtual void updateListSettingsSort(ListSettingsType type, const objectstore::ContextPtr &context, SortType sort,
                                        bool ascending);

    enum class ListSettingsStringAttribute { color, icon };
    enum class ListSettingsFlagAttribute { isHideCompletedTasks, showOverdueTasks };
    void updateListSettingsString(ListSettingsType type, const objectstore::ContextPtr &context, const QString &value,
                                  ListSettingsStringAttribute attribute);
    void updateListSettingsFlag(ListSettingsType type, const objectstore::ContextPtr &context, bool value,
                                ListSettingsFlagAttribute attribute);

    // Saves the context when it has changes. A failure prints "Core Data Error: …" and keeps the
    // changes in the context; it is never raised. True when nothing was left unsaved.
    bool saveContext(const objectstore::ContextPtr &context);

    // The settings records of one type, oldest first (the first is the one in force).
    static objectstore::FetchRequest listSettingsRequest(ListSettingsType type);

private:
    // What undoing one completion needs, recorded by setDone.
    struct CompletionRecord {
        std::optional<QString> repeatPeriod;
        std::optional<RepeatRuleModel> rule;
        std::optional<QUuid> occurrenceId;
    };

    std::shared_ptr<objectstore::PersistentContainer> makeContainer();
    void loadStore(objectstore::PersistentContainer &container, objectstore::StoreDescription description);
    void watchForDamage(objectstore::PersistentContainer &container);
    // Deletes the rule records no task refers to (left behind by earlier versions, which kept
    // a replaced rule); finds none, and writes nothing, once they are gone.
    static void removeOrphanRepeatRules(objectstore::PersistentContainer &container);
    void repairIfAsked(const QString &storePath);
    std::shared_ptr<Task> fetchTask(const objectstore::ContextPtr &context, const QUuid &taskId);
    std::shared_ptr<List> fetchList(const objectstore::ContextPtr &context, const QUuid &listId);
    std::vector<std::shared_ptr<ListSettings>> fetchListSettings(const objectstore::ContextPtr &context,
                                                                 ListSettingsType type, bool *failed = nullptr);
    // Runs `body` inside performAndWait of the given context, or of a new background context.
    void performEdit(const objectstore::ContextPtr &context, const std::function<void(const objectstore::ContextPtr &)> &body);
    // Fetch, apply, trace, save if asked: the shape of every task edit.
    void editTask(const objectstore::ContextPtr &context, const QUuid &taskId, bool save,
                  const std::function<void(Task &)> &apply);
    std::shared_ptr<Task> insertTask(foundation::Date createdDate, foundation::Date orderDate,
                                     const std::optional<foundation::Date> &reminderDate,
                                     const std::optional<QString> &name, bool isDone,
                                     const std::optional<QString> &note, qint16 priority,
                                     const objectstore::ContextPtr &context);
    std::shared_ptr<List> insertList(const std::optional<QString> &name, bool isHideCompletedTasks,
                                     bool showOverdueTasks, qint16 sort, bool sortAscending,
                                     const objectstore::ContextPtr &context);
    std::shared_ptr<Task> createRepeatedTaskInContext(const objectstore::ContextPtr &context, const QUuid &taskId);
    void withTaskInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                           const std::function<void(std::shared_ptr<Task>)> &body);
    // Completion follow-up shared by setDone and the widget path; returns what undo needs.
    CompletionRecord completeInContext(const objectstore::ContextPtr &context, Task &task);
    void reorder(const std::vector<std::shared_ptr<Task>> &tasks, bool today);
    void updateListSettingsInContext(ListSettingsType type, const objectstore::ContextPtr &context,
                                     const std::function<void(ListSettings &)> &apply);

    QString storeDirectory_;
    std::shared_ptr<StoreProblemLog> problems_;
    int busyTimeoutMilliseconds_ = 5000;
    // Work queued for later holds this weakly: it does nothing once the service is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::once_flag built_;
    std::shared_ptr<objectstore::PersistentContainer> persistentContainer_;

    std::mutex completionsMutex_;
    std::map<QUuid, CompletionRecord> completions_;
};
