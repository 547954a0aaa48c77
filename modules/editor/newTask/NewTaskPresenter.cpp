/*
 * Translates task values into texts, colours and flags for the editor's buttons, and passes picker
 * requests on to the view. The interactor's responses come in through the present methods;
 * makeViewModel gathers the static text helpers into one view model, so a refresh replaces what
 * the buttons show as a whole. The helpers take the calendar as a parameter and keep no state. In
 * the task values reminderDate is the due date, while localNotificationDate is the reminder.
 */
#include "modules/editor/newTask/NewTaskPresenter.h"

#include "modules/editor/repeatPreview/RepeatPreviewPresenter.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Device.h"
#include "store/dates/DateFunctions.h"
#include "store/dates/RepeatPeriod.h"

namespace {

bool isTabletIdiom()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}

// A done task has no reminder to show, whatever its date. The comparison is strict: at 10:00 a
// reminder for 10:01 counts, one for 10:00 does not. The lit bell and its spoken text both rest on
// this test, so they should not be given separate rules.
bool hasFutureReminder(const NewTaskDTO::TaskValues &task)
{
    return !task.isDone && task.localNotificationDate && *task.localNotificationDate > dispatch::now();
}

}  // namespace

std::optional<QString> NewTaskPresenter::dateText(const NewTaskDTO::TaskValues &task, bool tablet,
                                                  const AppCalendar &calendar)
{
    if (!task.reminderDate)
        return std::nullopt;
    const foundation::Date due = *task.reminderDate;
    // An hourly task can fall due several times in a day, so the day alone would not tell which
    // time is meant. Due today it shows the time alone; due tomorrow it shows date and time. The
    // tablet flag matters only in that second case.
    if (repeatsHourly(task.repeatRuleModel, task.repeatPeriod)) {
        if (calendar.isDateInToday(due))
            return calendar.formatTemplate(due, QStringLiteral("hh:mm"));
        // Short date (medium on the tablet idiom) with a short time.
        return calendar.formatTemplate(due, tablet ? QStringLiteral("yMMMd jmm") : QStringLiteral("yyMd jmm"));
    }
    return displayText(due, calendar);
}

kit::Color NewTaskPresenter::flagColor(qint16 priority)
{
    // The same 1 to 3 scale as in priorityText: 0 or an unknown value gives gray here and no text
    // there, so a new level needs a case in both.
    switch (priority) {
    case 1:
        return kit::Color::systemBlue();
    case 2:
        return kit::Color::systemOrange();
    case 3:
        return kit::Color::systemRed();
    default:
        return kit::Color::systemGray();
    }
}

std::optional<QString> NewTaskPresenter::reminderText(const NewTaskDTO::TaskValues &task, const AppCalendar &calendar)
{
    if (!hasFutureReminder(task))
        return std::nullopt;
    return calendar.formatTemplate(*task.localNotificationDate, QStringLiteral("MMMd jmm"));
}

std::optional<QString> NewTaskPresenter::repeatText(const NewTaskDTO::TaskValues &task, bool hasRepeat,
                                                    const AppCalendar &calendar)
{
    // Both are needed: a task may hold a period key that does not count as a repeat, and then
    // hasRepeat is false.
    if (!hasRepeat || !task.repeatPeriod)
        return std::nullopt;
    // A preset is read as the rule it stands for ("Every week"), as a custom rule is.
    std::optional<RepeatRuleModel> rule;
    // Only the custom key reads the rule stored with the task; a preset's rule is built from its
    // key, so a stored rule left beside a preset has no effect on the text.
    if (*task.repeatPeriod == QLatin1String("kRepeatCustom"))
        rule = task.repeatRuleModel;
    else
        rule = RepeatRuleModel::fromPresetKey(*task.repeatPeriod, std::nullopt, std::nullopt);
    if (rule) {
        const QString text = RepeatPreviewPresenter::ruleText(*rule, QString(), calendar);
        if (!text.isEmpty())
            return text;
    }
    // Reached when no rule came out or its text is empty. The period keys are also localization
    // keys, so "kRepeatCustom" without a stored rule still gives a readable name.
    return foundation::localized(*task.repeatPeriod);
}

std::optional<QString> NewTaskPresenter::priorityText(qint16 priority)
{
    switch (priority) {
    case 1:
        return foundation::localized(QStringLiteral("kPriorityLow"));
    case 2:
        return foundation::localized(QStringLiteral("kPriorityMedium"));
    case 3:
        return foundation::localized(QStringLiteral("kPriorityHigh"));
    default:
        return std::nullopt;
    }
}

// The idiom is asked for here and passed down, which leaves dateText free of device state.
NewTaskDTO::Task::ViewModel NewTaskPresenter::makeViewModel(const NewTaskDTO::Task::Response &response)
{
    const auto &task = response.task;
    NewTaskDTO::Task::ViewModel vm;
    vm.dateText = dateText(task, isTabletIdiom());
    vm.hasRepeat = response.hasRepeat;
    vm.hasReminder = hasFutureReminder(task);
    vm.reminderText = reminderText(task);
    vm.repeatText = repeatText(task, response.hasRepeat);
    vm.priorityText = priorityText(task.priority);
    vm.hasNote = task.note && !task.note->isEmpty();
    vm.flagColor = flagColor(task.priority);
    // Both an id and a name are needed: a list id whose name is missing is shown as the inbox, as
    // is a task without a list.
    vm.listTitle = (task.listId && task.listName) ? *task.listName : foundation::localized(QStringLiteral("kInbox"));
    // Without settings listColor keeps its default, and the view falls back to gray when it finds
    // no colour.
    if (response.listSettings)
        vm.listColor = response.listSettings->color;
    return vm;
}

// Kept apart from presentTask, so refreshing the buttons after a picker's answer does not touch
// the title being typed. A task without a name gives an empty title.
void NewTaskPresenter::presentTitle(const NewTaskDTO::TaskValues &task)
{
    if (auto v = view.lock())
        v->displayTitle(task.name.value_or(QString()));
}

void NewTaskPresenter::presentTask(const NewTaskDTO::Task::Response &response)
{
    if (auto v = view.lock())
        v->displayTask(makeViewModel(response));
}

void NewTaskPresenter::presentPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::Response &response)
{
    if (auto v = view.lock())
        v->displayPrepareOpenCalendarPreview(response);
}

void NewTaskPresenter::presentPrepareOpenLocalNotificationsPreview(
    const NewTaskDTO::PrepareOpenLocalNotificationsPreview::Response &response)
{
    auto v = view.lock();
    if (!v)
        return;
    // Without permission the alert takes the picker's place, so no reminder can be chosen from
    // here until notifications are allowed.
    if (response.isLocalNotificationsAllowed)
        v->displayPrepareOpenLocalNotificationsPreview({response.listId, response.taskId, response.localNotificationDate});
    else
        v->showNotificationsPermissionAlert();
}

void NewTaskPresenter::presentPrepareOpenRepeatPeriodPreview(
    const NewTaskDTO::PrepareOpenRepeatPeriodPreview::Response &response)
{
    if (auto v = view.lock())
        v->displayPrepareOpenRepeatPeriodPreview(response);
}

void NewTaskPresenter::presentPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::Response &response)
{
    if (auto v = view.lock())
        v->displayPrepareOpenNotes(response);
}

void NewTaskPresenter::presentPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::Response &response)
{
    if (auto v = view.lock())
        v->displayPrepareOpenPriorityPreview(response);
}

void NewTaskPresenter::presentPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::Response &response)
{
    if (auto v = view.lock())
        v->displayPrepareOpenListPreview(response);
}

void NewTaskPresenter::presentSaved()
{
    auto v = view.lock();
    if (!v)
        return;
    // The dismissal may release the editor; it is held until it has told its delegate.
    v->dismissEditor([v] { v->notifyDelegateAfterSave(); });
}

void NewTaskPresenter::presentSaveFailed(const QString &message)
{
    if (auto v = view.lock())
        v->showSaveFailedAlert(message);
}
