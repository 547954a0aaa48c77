// The editor's interactor and presenter on a real store, with a view that records.

#include "../support/EditorTestSupport.h"

#include "modules/editor/newTask/NewTaskInteractor.h"
#include "modules/editor/newTask/NewTaskPresenter.h"
#include "modules/editor/newTask/NewTaskState.h"
#include "platform/objectstore/PersistentStore.h"
#include "shell/core/tracking/NewTaskTrackingService.h"

using namespace editortest;

namespace {

// Runs the editor's interactor and presenter against a real store, with a view that just keeps
// what it is told, and checks what is shown, stored, scheduled and tracked. A test opens an
// editor, calls the interactor's update and prepare methods, and reads the results from the
// recorder, where the last entry is the latest state of the screen. It then saves, or lets the
// editor go, and reads the task back from the store. Edits must stay out of the store until Save.
// Part of the work is finished later, so deliver() stands between such an action and its checks.
class RecordingView final : public INewTaskViewController {
public:
    void displayTitle(const QString &title) override { titles << title; }
    void displayTask(const NewTaskDTO::Task::ViewModel &vm) override { tasks.push_back(vm); }
    void displayPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::ViewModel &vm) override
    {
        calendar.push_back(vm);
    }
    void displayPrepareOpenLocalNotificationsPreview(const NewTaskDTO::PrepareOpenLocalNotificationsPreview::ViewModel &vm) override
    {
        reminders.push_back(vm);
    }
    void displayPrepareOpenRepeatPeriodPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::ViewModel &vm) override
    {
        repeats.push_back(vm);
    }
    void displayPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::ViewModel &vm) override { notes.push_back(vm); }
    void displayPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::ViewModel &vm) override
    {
        priorities.push_back(vm);
    }
    void displayPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::ViewModel &vm) override { lists.push_back(vm); }
    void showNotificationsPermissionAlert() override { ++permissionAlerts; }
    void showSaveFailedAlert(const QString &message) override { saveFailures << message; }
    // Runs the completion at once, as if the editor had already closed. Without this, whatever the
    // interactor leaves for after the closing would not happen in these tests.
    void dismissEditor(std::function<void()> completion) override
    {
        ++dismissals;
        if (completion)
            completion();
    }
    void notifyDelegateAfterSave() override { ++delegateCalls; }

    QStringList titles;
    std::vector<NewTaskDTO::Task::ViewModel> tasks;
    std::vector<NewTaskDTO::PrepareOpenCalendarPreview::ViewModel> calendar;
    std::vector<NewTaskDTO::PrepareOpenLocalNotificationsPreview::ViewModel> reminders;
    std::vector<NewTaskDTO::PrepareOpenRepeatPeriodPreview::ViewModel> repeats;
    std::vector<NewTaskDTO::PrepareOpenNotes::ViewModel> notes;
    std::vector<NewTaskDTO::PrepareOpenPriorityPreview::ViewModel> priorities;
    std::vector<NewTaskDTO::PrepareOpenListPreview::ViewModel> lists;
    int permissionAlerts = 0;
    QStringList saveFailures;
    // Counted rather than flagged, so that a second dismissal would show up as 2.
    int dismissals = 0;
    int delegateCalls = 0;
};

class NewTaskInteractorTest : public EditorStoreTest {
protected:
    // Puts a new recorder into view at each call, so after a second open() the first editor's
    // output can no longer be read there. The caller holds the editor through the returned
    // pointer, and letting that go is how these tests close it without saving.
    std::shared_ptr<NewTaskInteractor> open(std::optional<QUuid> taskId, std::optional<QUuid> listId,
                                            std::optional<foundation::Date> reminderDate, const QString &source)
    {
        view = std::make_shared<RecordingView>();
        // The source is a label for the place the editor was opened from. It comes back as the
        // "source" property of the Create_Task event.
        auto state = std::make_shared<NewTaskState>(
            NewTaskModuleInput::Opening{.taskId = taskId, .listId = listId, .reminderDate = reminderDate}, source);
        auto tracking = std::make_shared<NewTaskTrackingService>(adjust, amplitude, firebase);
        auto interactor = std::make_shared<NewTaskInteractor>(state, std::make_shared<NewTaskPresenter>(view),
                                                              listSettingsService, localNotificationsService, tracking,
                                                              tasksService, userService);
        // A new task is not there as soon as loadData() returns. The deliver() after it lets the
        // task arrive, so callers get an editor that can already save.
        interactor->loadData();
        deliver();
        return interactor;
    }

    // Held by the fixture, so it can still be read after the editor has gone.
    std::shared_ptr<RecordingView> view;
};

TEST_F(NewTaskInteractorTest, CreateFromAUserListWithEveryFieldStoresNothingUntilSave)
{
    const QUuid listId = addList(QStringLiteral("Errands"), QStringLiteral("red"), QStringLiteral("tag"));
    auto editor = open(std::nullopt, listId, std::nullopt, QStringLiteral("list"));
    ASSERT_TRUE(editor->state->taskId);
    // The id is fixed before anything is stored. The saved task and its reminder request must both
    // carry it.
    const QUuid taskId = *editor->state->taskId;
    EXPECT_EQ(view->titles, QStringList{QString()});
    ASSERT_EQ(view->tasks.size(), 1u);
    EXPECT_EQ(view->tasks.back().listTitle, QStringLiteral("Errands"));
    EXPECT_FALSE(view->tasks.back().dateText);

    // The due date and the reminder differ by nine hours, so a mix-up of the two fields would
    // show.
    const auto tomorrow = local(2026, 6, 16, 9, 0);
    const auto reminder = local(2026, 6, 16, 18, 0);
    editor->updateTaskSelectedDate({tomorrow});
    // The permission for notifications is looked at before this picker opens, so its view model is
    // there only after deliver().
    editor->prepareOpenLocalNotificationsPreview();
    deliver();
    ASSERT_EQ(view->reminders.size(), 1u);
    editor->updateTaskSelectedTime({reminder});
    editor->updateTaskRepeatPeriod({QStringLiteral("kWeekly"), std::nullopt, std::nullopt});
    editor->updateTaskPriority(PriorityType::high);
    editor->updateTaskNotes(QStringLiteral("milk, eggs"));
    deliver();

    // Every field is on screen, none in the store, and no reminder is waiting.
    const auto &shown = view->tasks.back();
    // The text is relative to the test clock, which stands on 15 June, so the 16th reads
    // "tomorrow".
    EXPECT_EQ(shown.dateText, QStringLiteral("tomorrow"));
    EXPECT_TRUE(shown.hasReminder && shown.hasRepeat && shown.hasNote);
    EXPECT_TRUE(allTasks().empty());
    EXPECT_TRUE(pendingReminders().isEmpty());
    // Drops the click recorded for the reminder picker, so the journal below holds just the events
    // of the Save.
    journal->events.clear();

    editor->saveTask(QStringLiteral("Buy groceries"));
    deliver();
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1u);
    const auto &t = tasks.front();
    EXPECT_EQ(t.taskId, taskId);
    EXPECT_EQ(t.name, QStringLiteral("Buy groceries"));
    EXPECT_EQ(t.listId, listId);
    // The due date is stored as reminderDate and the reminder as localNotificationDate; the names
    // are easy to confuse.
    EXPECT_EQ(t.reminderDate, tomorrow);
    EXPECT_EQ(t.localNotificationDate, reminder);
    EXPECT_EQ(t.repeatPeriod, QStringLiteral("kWeekly"));
    // PriorityType::high is stored as 3, and medium as 2 in a test further down.
    EXPECT_EQ(t.priority, 3);
    EXPECT_EQ(t.note, QStringLiteral("milk, eggs"));

    // The reminder is titled with the list's name.
    const auto added = center->addedRequests();
    ASSERT_FALSE(added.isEmpty());
    // The request is identified by the task's id in upper case without braces, so it can be found
    // again from the task alone.
    EXPECT_EQ(added.back().identifier, taskId.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(added.back().content.title, QStringLiteral("Errands"));
    EXPECT_EQ(added.back().content.body, QStringLiteral("Buy groceries"));

    // An event goes to two sinks, first usage and then product. One Save therefore leaves two
    // entries in the journal, while createdTasksCount goes up by one.
    EXPECT_EQ(journal->names(), (QStringList{"usage:Create_Task", "product:Create_Task"}));
    const QVariantMap props = journal->events.front().properties;
    EXPECT_EQ(props.value("source").toString(), QStringLiteral("list"));
    // These fields were all filled in above, so the event has to mention each of them.
    for (const char *key : {"date", "date_value", "note", "reminder", "repeat", "priority"})
        EXPECT_TRUE(props.contains(key)) << key;
    EXPECT_EQ(journal->createdTasksCount, 1);
    EXPECT_EQ(view->dismissals, 1);
    EXPECT_EQ(view->delegateCalls, 1);
}

TEST_F(NewTaskInteractorTest, EditEverythingThenCloseLeavesStoreAndReminderAsTheyWere)
{
    const QUuid listA = addList(QStringLiteral("A"));
    const QUuid listB = addList(QStringLiteral("B"));
    const QUuid id = addTask({.name = QStringLiteral("Dentist"), .note = QStringLiteral("call first"), .priority = 1,
                              .due = local(2026, 6, 17, 10, 0), .reminder = local(2026, 6, 17, 9, 30),
                              .period = QStringLiteral("kMonthly"), .listId = listA});
    // A request is waiting before the editor opens, so the end of the test can tell whether the
    // unsaved edits disturbed it.
    schedulePending(id);
    ASSERT_EQ(pendingReminders().size(), 1);
    // A copy of the stored task from before the edits, which the closing checks compare field by
    // field.
    const auto before = readTask(id);

    {
        auto editor = open(id, listA, std::nullopt, QStringLiteral("list"));
        EXPECT_EQ(view->titles, QStringList{QStringLiteral("Dentist")});
        // Every edit here differs from the stored value, and the note and the due date are
        // cleared, so any that leaked into the store would be noticed.
        editor->updateTaskPriority(PriorityType::high);
        editor->updateTaskNotes(std::nullopt);
        editor->updateTaskRepeatPeriod({QStringLiteral("kDaily"), std::nullopt, std::nullopt});
        editor->updateTaskSelectedTime({local(2026, 6, 17, 8, 0)});
        editor->updateTaskList({listB});
        editor->updateTaskSelectedDate({std::nullopt});
        deliver();
        EXPECT_FALSE(view->tasks.back().dateText);
        // The repeat was set to kDaily just before, but clearing the due date takes it away:
        // without a date nothing repeats.
        EXPECT_FALSE(view->tasks.back().hasRepeat);
        EXPECT_EQ(view->tasks.back().listTitle, QStringLiteral("B"));
    }   // Close: the editor and its context go.
    deliver();

    const auto after = readTask(id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->name, before->name);
    EXPECT_EQ(after->note, before->note);
    EXPECT_EQ(after->priority, before->priority);
    EXPECT_EQ(after->reminderDate, before->reminderDate);
    EXPECT_EQ(after->localNotificationDate, before->localNotificationDate);
    EXPECT_EQ(after->repeatPeriod, before->repeatPeriod);
    EXPECT_EQ(after->listId, listA);
    // The reminder was moved to 08:00 in the editor, yet the request that was waiting is still the
    // only one.
    EXPECT_EQ(pendingReminders(), QStringList{id.toString(QUuid::WithoutBraces).toUpper()});
    EXPECT_EQ(journal->count("Create_Task"), 0);
}

TEST_F(NewTaskInteractorTest, ANewTaskOpenedAndClosedLeavesNothing)
{
    {
        auto editor = open(std::nullopt, std::nullopt, dispatch::now(), QStringLiteral("todayList"));
        // The new task already has an id while the store stays empty, because it exists only
        // within the open editor.
        EXPECT_TRUE(editor->state->taskId);
        EXPECT_EQ(view->tasks.back().listTitle, QStringLiteral("Inbox"));
    }
    deliver();
    EXPECT_TRUE(allTasks().empty());
    EXPECT_TRUE(center->addedRequests().isEmpty());
    EXPECT_EQ(journal->count("Create_Task"), 0);
}

TEST_F(NewTaskInteractorTest, ACompletionMadeWhileTheEditorIsOpenSurvivesItsSave)
{
    const QUuid id = addTask({.name = QStringLiteral("Report"), .due = local(2026, 6, 15, 12, 0),
                              .reminder = local(2026, 6, 15, 11, 0)});
    auto editor = open(id, std::nullopt, std::nullopt, QStringLiteral("inboxList"));

    // Marks the task done through a second context, after the editor has already loaded it as not
    // done.
    const auto other = store->persistentContainer()->newBackgroundContext();
    other->performAndWait([&] { store->setDone(other, id, true); });
    deliver();
    ASSERT_TRUE(readTask(id)->isDone);
    // Waits for the notification center to finish, or a request still on its way from before would
    // be counted against the Save.
    center->waitUntilIdle();
    const int addedBefore = int(center->addedRequests().size());

    editor->updateTaskPriority(PriorityType::medium);
    editor->saveTask(QStringLiteral("Report"));
    deliver();
    const auto t = readTask(id);
    // Save must write what the editor changed and nothing else. The priority becomes 2, while the
    // completion made elsewhere stays; writing back the editor's older state would undo it.
    EXPECT_TRUE(t->isDone);
    EXPECT_EQ(t->priority, 2);
    // A done task gets no reminder from the save.
    EXPECT_EQ(int(center->addedRequests().size()), addedBefore);
    EXPECT_TRUE(pendingReminders().isEmpty());
}

TEST_F(NewTaskInteractorTest, AFailedSaveKeepsTheEditorOpenAndSchedulesNothing)
{
    auto editor = open(std::nullopt, std::nullopt, local(2026, 6, 15, 9, 0), QStringLiteral("todayList"));
    editor->updateTaskSelectedTime({local(2026, 6, 15, 18, 0)});
    // The error is set for one save only: the first attempt fails on it and the second goes
    // through.
    store->persistentContainer()->persistentStore()->failNextSave(
        objectstore::Error{QStringLiteral("objectstore"), objectstore::ErrorCode::injected, QStringLiteral("disk full"), {}});

    editor->saveTask(QStringLiteral("Pay rent"));
    deliver();
    // A failed save shows its message and leaves nothing else behind: no event, no count, no
    // request and no task. That is what lets a second attempt count as the first.
    EXPECT_EQ(view->saveFailures.size(), 1);
    EXPECT_EQ(view->dismissals, 0);
    EXPECT_EQ(view->delegateCalls, 0);
    EXPECT_EQ(journal->count("Create_Task"), 0);
    EXPECT_EQ(journal->createdTasksCount, 0);
    EXPECT_TRUE(center->addedRequests().isEmpty());
    EXPECT_TRUE(allTasks().empty());

    // Nothing the user entered is lost: the next Save stores it.
    editor->saveTask(QStringLiteral("Pay rent"));
    deliver();
    ASSERT_EQ(allTasks().size(), 1u);
    EXPECT_EQ(allTasks().front().localNotificationDate, local(2026, 6, 15, 18, 0));
    // Exactly one request, made by the attempt that succeeded.
    EXPECT_EQ(center->addedRequests().size(), 1);
    EXPECT_EQ(journal->count("Create_Task"), 2);   // one per sink
    EXPECT_EQ(view->dismissals, 1);
}

TEST_F(NewTaskInteractorTest, SaveRunsOnceAndNotBeforeTheTaskExists)
{
    // Built by hand, because open() runs deliver() and the moment before the task exists would
    // already be over.
    view = std::make_shared<RecordingView>();
    auto state = std::make_shared<NewTaskState>(NewTaskModuleInput::Opening{}, QStringLiteral("inboxList"));
    auto editor = std::make_shared<NewTaskInteractor>(state, std::make_shared<NewTaskPresenter>(view), listSettingsService,
                                                      localNotificationsService,
                                                      std::make_shared<NewTaskTrackingService>(adjust, amplitude, firebase),
                                                      tasksService, userService);
    editor->loadData();
    // This early call is dropped, not kept for later: nothing closes, and the name "Too early"
    // does not turn up in the store.
    editor->saveTask(QStringLiteral("Too early"));   // the temporary task is still on its way
    EXPECT_EQ(view->dismissals, 0);
    deliver();
    ASSERT_TRUE(state->taskId);

    editor->saveTask(QStringLiteral("First"));
    // No deliver() stands between the two calls, so the second comes while the first may still be
    // running. It must be ignored: the name stays "First", and the events, the count and the
    // delegate call come once.
    editor->saveTask(QStringLiteral("Second"));
    deliver();
    ASSERT_EQ(allTasks().size(), 1u);
    EXPECT_EQ(allTasks().front().name, QStringLiteral("First"));
    EXPECT_EQ(journal->count("Create_Task"), 2);
    EXPECT_EQ(journal->createdTasksCount, 1);
    EXPECT_EQ(view->delegateCalls, 1);
}

TEST_F(NewTaskInteractorTest, AnExistingTaskSavedUnchangedStillCountsAsCreated)
{
    const QUuid id = addTask({.name = QStringLiteral("Walk"), .due = local(2026, 6, 15, 19, 0),
                              .reminder = local(2026, 6, 15, 18, 30)});
    auto editor = open(id, std::nullopt, std::nullopt, QStringLiteral("search"));
    // The name is the stored one and no field was touched, so this checks that Save does not skip
    // its tracking when there is nothing to write.
    editor->saveTask(QStringLiteral("Walk"));
    deliver();
    EXPECT_EQ(journal->count("Create_Task"), 2);
    EXPECT_EQ(journal->createdTasksCount, 1);
    // The task's reminder is waiting after the Save, although schedulePending() was not called in
    // this test.
    EXPECT_EQ(pendingReminders(), QStringList{id.toString(QUuid::WithoutBraces).toUpper()});
    EXPECT_EQ(journal->events.front().properties.value("source").toString(), QStringLiteral("search"));
}

TEST_F(NewTaskInteractorTest, AReminderTimeOnATaskWithoutDueDateAlsoSetsTheDueDate)
{
    // Both tasks get the same reminder, 19 June at 07:00. The dated one stays due on the 20th,
    // while the dateless one takes the reminder's time as its due date.
    const QUuid dated = addTask({.due = local(2026, 6, 20, 9, 0)});
    const QUuid dateless = addTask({});
    auto a = open(dated, std::nullopt, std::nullopt, "list");
    a->updateTaskSelectedTime({local(2026, 6, 19, 7, 0)});
    a->saveTask("a");
    auto b = open(dateless, std::nullopt, std::nullopt, "list");
    b->updateTaskSelectedTime({local(2026, 6, 19, 7, 0)});
    b->saveTask("b");
    deliver();
    EXPECT_EQ(readTask(dated)->reminderDate, local(2026, 6, 20, 9, 0));
    EXPECT_EQ(readTask(dateless)->reminderDate, local(2026, 6, 19, 7, 0));
}

TEST_F(NewTaskInteractorTest, AnyRepeatOnADatelessTaskGetsNowAndARuleOnlyWithCustom)
{
    const QUuid id = addTask({});
    auto editor = open(id, std::nullopt, std::nullopt, "list");
    // Even kNever, which does not count as repeating, gives a task without a date a due date at
    // once.
    editor->updateTaskRepeatPeriod({QStringLiteral("kNever"), std::nullopt, std::nullopt});
    EXPECT_TRUE(view->tasks.back().dateText);
    // A rule reported with a preset is not kept: the preset alone decides.
    editor->updateTaskRepeatPeriod({QStringLiteral("kHourly"), RepeatRuleModel{2, 1, QList<int>{2}}, std::nullopt});
    editor->saveTask("t");
    deliver();
    const auto t = readTask(id);
    // The times can be compared exactly because this test does not advance the clock after opening
    // the editor.
    EXPECT_EQ(t->reminderDate, dispatch::now());
    EXPECT_EQ(t->repeatPeriod, QStringLiteral("kHourly"));
    // The rule handed over with kHourly has been dropped, so it cannot contradict the preset
    // later.
    EXPECT_FALSE(t->rule);
}

TEST_F(NewTaskInteractorTest, PickersOpenOnTheUnsavedValues)
{
    const QUuid listA = addList("A");
    const QUuid listB = addList("B");
    const QUuid id = addTask({.priority = 7, .due = local(2026, 6, 18, 9, 0), .listId = listA});
    auto editor = open(id, listA, std::nullopt, "list");
    // Leaves out anything recorded while opening, so the list at the end starts with the first
    // click.
    journal->events.clear();

    editor->prepareOpenPriorityPreview();
    ASSERT_EQ(view->priorities.size(), 1u);
    // A stored number that matches no known priority opens the picker on none instead of being
    // passed on.
    EXPECT_EQ(view->priorities.back().selectedPriority, PriorityType::none);   // 7 is no priority

    editor->updateTaskNotes(QStringLiteral("draft"));
    editor->prepareOpenNotes();
    // The note comes from the editor's unsaved state; the stored task still has none.
    EXPECT_EQ(view->notes.back().text, QStringLiteral("draft"));
    EXPECT_EQ(view->notes.back().taskId, id);

    // Moves the task to B without saving. The list picker must then open on B, although the store
    // still says A.
    editor->updateTaskList({listB});
    editor->prepareOpenListPreview();
    EXPECT_EQ(view->lists.back().listId, listB);
    // The reminder picker keeps the list the editor was opened with.
    editor->prepareOpenLocalNotificationsPreview();
    // Needed for the reminder picker, whose data comes after the permission check; the pickers
    // before it were checked without waiting.
    deliver();
    ASSERT_EQ(view->reminders.size(), 1u);
    EXPECT_EQ(view->reminders.back().listId, listA);

    editor->prepareOpenRepeatPeriodPreview();
    editor->prepareOpenCalendarPreview();
    EXPECT_EQ(view->calendar.back().selectedDate, local(2026, 6, 18, 9, 0));
    // Six pickers were asked for, and each click appears twice, for usage and then for product, in
    // the order of the calls.
    EXPECT_EQ(journal->names(),
              (QStringList{"usage:Priority_Preview_Click", "product:Priority_Preview_Click", "usage:Notes_Click",
                           "product:Notes_Click", "usage:List_Preview_Click", "product:List_Preview_Click",
                           "usage:Local_Notifications_Preview_Click", "product:Local_Notifications_Preview_Click",
                           "usage:Repeat_Period_Preview_Click", "product:Repeat_Period_Preview_Click",
                           "usage:Calendar_Preview_Click", "product:Calendar_Preview_Click"}));
}

TEST_F(NewTaskInteractorTest, RefusedNotificationsShowTheAlertInsteadOfThePicker)
{
    // Set before the editor asks, so the permission check finds the refusal when the picker is
    // requested.
    center->setAuthorizationStatus(usernotifications::AuthorizationStatus::denied);
    auto editor = open(std::nullopt, std::nullopt, std::nullopt, "inboxList");
    editor->prepareOpenLocalNotificationsPreview();
    deliver();
    EXPECT_EQ(view->permissionAlerts, 1);
    EXPECT_TRUE(view->reminders.empty());
    // The click is tracked even though the picker was refused: two entries, one per sink.
    EXPECT_EQ(journal->count("Local_Notifications_Preview_Click"), 2);
}

TEST_F(NewTaskInteractorTest, AMissingTaskSendsNoCalendarClickButTheOthersDo)
{
    // A random id matches no stored task, so nothing is loaded and no view model reaches the
    // screen.
    auto editor = open(QUuid::createUuid(), std::nullopt, std::nullopt, "search");
    EXPECT_TRUE(view->tasks.empty());
    editor->prepareOpenCalendarPreview();
    editor->prepareOpenNotes();
    // The calendar was asked for first and left no event, while the notes click is tracked without
    // a task. Neither call gives the view anything to open.
    EXPECT_EQ(journal->names(), (QStringList{"usage:Notes_Click", "product:Notes_Click"}));
    EXPECT_TRUE(view->calendar.empty() && view->notes.empty());
}

// hasRepeat() is static and takes just the period's name, so this needs neither a store nor an
// editor.
TEST(NewTaskRepeat, WhatCountsAsRepeating)
{
    EXPECT_FALSE(NewTaskInteractor::hasRepeat(std::nullopt));
    // kNever is a stored value like the others, so testing for a missing period alone would take
    // it for a repeat.
    EXPECT_FALSE(NewTaskInteractor::hasRepeat(QStringLiteral("kNever")));
    EXPECT_TRUE(NewTaskInteractor::hasRepeat(QStringLiteral("kRepeatCustom")));
    EXPECT_TRUE(NewTaskInteractor::hasRepeat(QStringLiteral("kDaily")));
}

}  // namespace
