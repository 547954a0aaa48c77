#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/model/ListSettingsType.h"
#include "store/model/PriorityType.h"
#include "store/dates/RepeatRuleModel.h"
#include "store/model/SortType.h"
#include "store/services/ListChanges.h"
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
//
// Every change that saves says whether it was kept: true when it is stored (or there was nothing
// to store), false when the save failed. A failed save (see saveContext) rolls its context back,
// so what the screens read is what the file holds, tells the user once and asks the screens to
// show the stored state again; reminders and what an undo needs change only once a save went
// through.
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
    // Adds the pending reminder of every open task whose reminder time is after `since`, so that
    // a lost or damaged file of pending reminders loses none (the store is the truth). Main queue.
    void restorePendingReminders(foundation::Date since);
    // How long after the store opens that happens: after the window's first frame.
    static constexpr double remindersReturnDelay = 0.5;

    // --- Lists -------------------------------------------------------------------------------
    // Inserts and saves a list in `context` (the caller runs on its queue), then hands it over
    // on that same queue: nothing when the save failed. With `failure`, the caller tells the user
    // why (see FailedSave::keepForRetry).
    virtual bool createList(const objectstore::ContextPtr &context, const std::optional<QString> &name,
                            bool isHideCompletedTasks, bool showOverdueTasks, qint16 sort, bool sortAscending,
                            const std::function<void(std::shared_ptr<List>)> &completion, QString *failure = nullptr);
    // View context.
    virtual std::shared_ptr<List> getList(const QUuid &listId);
    // View context; ascending display order; empty on a failed fetch.
    virtual std::vector<std::shared_ptr<List>> getLists();
    // Writes the given values only and saves. With no context, a new background context is made
    // and waited for. A list that is gone is left alone.
    virtual bool updateList(const QUuid &listId, const ListChanges &changes, const objectstore::ContextPtr &context = nullptr);
    // The body of updateList, on a context the caller already runs on.
    bool updateListInContext(const objectstore::ContextPtr &context, const QUuid &listId, const ListChanges &changes);
    // View context, saved.
    virtual bool updateListSort(qint16 sort, bool ascending, const QUuid &listId);
    // View context: each list in turn gets a later display order than the one before; saved.
    virtual bool reorderLists(const std::vector<std::shared_ptr<List>> &lists);
    // Removes the list with its tasks; saved, then their pending reminders go.
    virtual bool removeList(const objectstore::ContextPtr &context, const QUuid &listId);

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
    // `before` sees the task as it is before the change; it is not called when there is no such
    // task (which changes nothing and answers true).
    virtual bool setDone(const objectstore::ContextPtr &context, const QUuid &taskId, bool isDone,
                         const std::function<void(const Task &)> &before = nullptr);
    // The follow-up of a completion made by the today widget; also marks the task done.
    virtual bool completeTaskFromExtension(const objectstore::ContextPtr &context, const QUuid &taskId);
    // Reverses the last completion of the task made by setDone: a repeating task loses the
    // occurrence it spawned (and that one's reminder) and gets its repeat, rule and reminder back;
    // any task is open again. Without a record of that completion the task is simply reopened.
    // An undo that cannot be saved keeps the record, for the next try.
    virtual bool undoCompletion(const objectstore::ContextPtr &context, const QUuid &taskId);

    // --- Task edits ------------------------------------------------------------------------------
    // Each takes (task id, value, context or none, save flag); with no context a new background
    // context is made. The caller waits for the work (and the save, if asked). False only when
    // the save was asked for and failed.
    virtual bool moveTask(const QUuid &taskId, const std::optional<QUuid> &listId,
                          const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual bool setName(const QUuid &taskId, const std::optional<QString> &name,
                         const objectstore::ContextPtr &context = nullptr, bool save = true);
    // No date also clears the repeat and the reminder time, and (when saved) removes the pending reminder.
    virtual bool setReminderDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                 const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual bool setHideDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                             const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual bool updateTaskRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                  const std::optional<RepeatRuleModel> &rule,
                                  const std::optional<foundation::Date> &reminderDate,
                                  const objectstore::ContextPtr &context = nullptr, bool save = true);
    // The attribute only: schedules and removes nothing.
    virtual bool setLocalNotificationDate(const QUuid &taskId, const std::optional<foundation::Date> &date,
                                          const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual bool setNote(const QUuid &taskId, const std::optional<QString> &note,
                         const objectstore::ContextPtr &context = nullptr, bool save = true);
    virtual bool setPriority(const QUuid &taskId, PriorityType priority,
                             const objectstore::ContextPtr &context = nullptr, bool save = true);
    // View context: each task in turn gets a later manual order than the one before; saved.
    virtual bool reorderTasks(const std::vector<std::shared_ptr<Task>> &tasks);
    virtual bool reorderTodayTasks(const std::vector<std::shared_ptr<Task>> &tasks);
    // View context: one task put between the tasks before and after it in its list's new order
    // (none at an end), the others untouched; saved. False, changing nothing, where the two
    // leave no room between them or the save failed: the whole order is then given to
    // reorderTasks, which tells how that went.
    virtual bool placeTask(const std::shared_ptr<Task> &task, const std::shared_ptr<Task> &previous,
                           const std::shared_ptr<Task> &next);
    // Removes the task; saved, then its pending reminder goes.
    virtual bool removeTask(const objectstore::ContextPtr &context, const QUuid &taskId);

    // The in-context bodies (the caller runs on the context's queue).
    enum class TaskTextAttribute { name, note };
    enum class TaskDateAttribute { hideDate, localNotificationDate };
    bool setTaskTextInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                              const std::optional<QString> &text, bool save, TaskTextAttribute attribute);
    bool setTaskDateInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                              const std::optional<foundation::Date> &date, bool save, TaskDateAttribute attribute);
    bool setPriorityInContext(const objectstore::ContextPtr &context, const QUuid &taskId, qint16 priority, bool save);
    bool setReminderDateInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                                  const std::optional<foundation::Date> &date, bool save);
    bool moveTaskInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                           const std::optional<QUuid> &listId, bool save);
    bool updateTaskRepeatInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                                   const std::optional<QString> &repeatPeriod,
                                   const std::optional<RepeatRuleModel> &rule,
                                   const std::optional<foundation::Date> &reminderDate, bool save);

    // --- Widget completions -------------------------------------------------------------------
    // Applies the task ids the today widget left in the app-group defaults, then announces it.
    virtual void syncCompletedTasksFromExtension();

    // --- Reminder queries -------------------------------------------------------------------------
    // Every task with a due date, done or open, by due date; nothing when the fetch fails.
    virtual std::optional<std::vector<std::shared_ptr<Task>>> getTasksWithReminder();
    // The start of each day (in the user's calendar) on which a task, done or open, is due, each
    // day once, in order; read without loading the tasks, one look-up of the due index a day.
    // Nothing when the read fails.
    virtual std::optional<std::vector<foundation::Date>> getReminderDays();

    // --- Reminder scheduling --------------------------------------------------------------------
    virtual void scheduleNotificationForTaskId(const objectstore::ContextPtr &context, const QUuid &taskId);
    // Schedules the task's reminder, or removes its pending request when it has no reminder time.
    // Reads the task on the caller's queue; the request is added later.
    virtual void scheduleNotification(const std::shared_ptr<Task> &task);
    // One removal call for all the ids (also for none).
    virtual void removePendingNotifications(const QList<QUuid> &taskIds);

    // --- List settings ----------------------------------------------------------------------------
    virtual bool createListSettings(const objectstore::ContextPtr &context, const QString &color, const QString &icon,
                                    bool isHideCompletedTasks, ListSettingsType type, bool showOverdueTasks,
                                    SortType sort, bool sortAscending);
    // The same record, left for the caller to save with others.
    void insertListSettings(const objectstore::ContextPtr &context, const QString &color, const QString &icon,
                            bool isHideCompletedTasks, ListSettingsType type, bool showOverdueTasks, SortType sort,
                            bool sortAscending);
    // View context. Extra records of Today or Inbox are deleted: the oldest record with a colour
    // and an icon stays (or the oldest of all, repaired, when none has both).
    virtual std::shared_ptr<ListSettings> getListSettings(ListSettingsType type);
    virtual bool updateListSettingsColor(ListSettingsType type, const objectstore::ContextPtr &context,
                                         const QString &color);
    virtual bool updateListSettingsIcon(ListSettingsType type, const objectstore::ContextPtr &context,
                                        const QString &icon);
    virtual bool updateListSettingsHideCompletedTasks(ListSettingsType type, const objectstore::ContextPtr &context,
                                                      bool value);
    virtual bool updateListSettingsShowOverdueTasks(ListSettingsType type, const objectstore::ContextPtr &context,
                                                    bool value);
    virtual bool updateListSettingsSort(ListSettingsType type, const objectstore::ContextPtr &context, SortType sort,
                                        bool ascending);

    enum class ListSettingsStringAttribute { color, icon };
    enum class ListSettingsFlagAttribute { isHideCompletedTasks, showOverdueTasks };
    bool updateListSettingsString(ListSettingsType type, const objectstore::ContextPtr &context, const QString &value,
                                  ListSettingsStringAttribute attribute);
    bool updateListSettingsFlag(ListSettingsType type, const objectstore::ContextPtr &context, bool value,
                                ListSettingsFlagAttribute attribute);

    // What a failed save does with the context's changes.
    enum class FailedSave {
        // Dropped: the context holds what the file holds again, the user is told (the scene's
        // alert, at most once until a save goes through) and the screens are asked to show the
        // stored state again (NotificationName::storeSaveFailed).
        rollBack,
        // Kept, for a form that shows what the user entered and saves it again on the next try
        // (the task editor, a new list). The caller tells the user: `failure` says why.
        keepForRetry,
    };
    // Saves the context when it has changes; never raises. Every failure (an I/O error, a file
    // that became read-only, a full disk, another program's lock, a refused change) prints
    // "Core Data Error: …" and is a StoreProblem of the kind that says why. True when nothing
    // was left unsaved.
    bool saveContext(const objectstore::ContextPtr &context, FailedSave onFailure = FailedSave::rollBack,
                     QString *failure = nullptr);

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
    bool performEdit(const objectstore::ContextPtr &context, const std::function<bool(const objectstore::ContextPtr &)> &body);
    // Fetch, apply, trace, save if asked: the shape of every task edit. `found` tells whether
    // the task was there.
    bool editTask(const objectstore::ContextPtr &context, const QUuid &taskId, bool save,
                  const std::function<void(Task &)> &apply, bool *found = nullptr);
    std::shared_ptr<Task> insertTask(foundation::Date createdDate, foundation::Date orderDate,
                                     const std::optional<foundation::Date> &reminderDate,
                                     const std::optional<QString> &name, bool isDone,
                                     const std::optional<QString> &note, qint16 priority,
                                     const objectstore::ContextPtr &context);
    std::shared_ptr<List> insertList(const std::optional<QString> &name, bool isHideCompletedTasks,
                                     bool showOverdueTasks, qint16 sort, bool sortAscending,
                                     const objectstore::ContextPtr &context);
    // Schedules the occurrence's reminder at once unless `scheduleNow` is false (a completion
    // schedules it once its save went through).
    std::shared_ptr<Task> createRepeatedTaskInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                                                      bool scheduleNow = true);
    void withTaskInContext(const objectstore::ContextPtr &context, const QUuid &taskId,
                           const std::function<void(std::shared_ptr<Task>)> &body);
    // Completion follow-up shared by setDone and the widget path, unsaved; returns what undo
    // needs and the spawned occurrence, if any. Reminders are left to afterCompletionSaved.
    CompletionRecord completeInContext(const objectstore::ContextPtr &context, Task &task,
                                       std::shared_ptr<Task> *occurrence);
    // The reminders of a saved completion: the task's goes, the occurrence's is scheduled.
    void afterCompletionSaved(const QUuid &taskId, const std::shared_ptr<Task> &occurrence);
    bool reorder(const std::vector<std::shared_ptr<Task>> &tasks, bool today);
    bool updateListSettingsInContext(ListSettingsType type, const objectstore::ContextPtr &context,
                                     const std::function<void(ListSettings &)> &apply);
    // What a failed save is told as.
    static StoreProblem saveProblem(const objectstore::Error &error, const QString &storePath);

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
