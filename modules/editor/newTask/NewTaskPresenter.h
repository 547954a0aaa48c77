#pragma once

#include "modules/editor/newTask/INewTaskPresenter.h"
#include "modules/editor/newTask/INewTaskViewController.h"
#include "store/dates/AppCalendar.h"

#include <memory>

// Turns the interactor's responses into what the editor shows. Holds its view weakly: a
// step that finds the view gone does nothing.
class NewTaskPresenter final : public INewTaskPresenter {
public:
    explicit NewTaskPresenter(std::weak_ptr<INewTaskViewController> view) : view(std::move(view)) {}

    void presentTitle(const NewTaskDTO::TaskValues &task) override;
    void presentTask(const NewTaskDTO::Task::Response &response) override;
    void presentPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::Response &response) override;
    void presentPrepareOpenLocalNotificationsPreview(
        const NewTaskDTO::PrepareOpenLocalNotificationsPreview::Response &response) override;
    void presentPrepareOpenRepeatPeriodPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::Response &response) override;
    void presentPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::Response &response) override;
    void presentPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::Response &response) override;
    void presentPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::Response &response) override;
    void presentSaved() override;
    void presentSaveFailed(const QString &message) override;

    static NewTaskDTO::Task::ViewModel makeViewModel(const NewTaskDTO::Task::Response &response);
    // The due-date button's text: none without a due date; the time (today) or date and time
    // (another day) for an hourly task; else the day's short text.
    static std::optional<QString> dateText(const NewTaskDTO::TaskValues &task, bool tablet,
                                           const AppCalendar &calendar = AppCalendar::current());
    static kit::Color flagColor(qint16 priority);
    // The spoken values of the reminder, repeat and priority buttons; none when unset.
    static std::optional<QString> reminderText(const NewTaskDTO::TaskValues &task,
                                               const AppCalendar &calendar = AppCalendar::current());
    static std::optional<QString> repeatText(const NewTaskDTO::TaskValues &task, bool hasRepeat,
                                             const AppCalendar &calendar = AppCalendar::current());
    static std::optional<QString> priorityText(qint16 priority);

    std::weak_ptr<INewTaskViewController> view;
};
