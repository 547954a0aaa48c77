/*
 * Declares the screen that joins a month grid, a table of tasks and a fetched results controller.
 * A day chosen or a month scrolled to comes in through the grid callbacks and decides which tasks
 * are wanted. The table then asks for its rows through the data source methods, while changes in
 * the store come in through the controller callbacks. The interactor and the router are held here
 * as shared pointers, and answers return through the display methods. Row actions take a side
 * path, in which the screen lends out its collaborators and leaves the sheets to a helper.
 */
#pragma once

#include "modules/common/taskrows/TaskRowsOwner.h"
#include "modules/calendar/calendar/CalendarModuleInput.h"
#include "modules/calendar/calendar/CalendarMonthScreen.h"
#include "modules/calendar/calendar/ICalendarInteractor.h"
#include "modules/calendar/calendar/ICalendarRouter.h"
#include "modules/calendar/calendar/ICalendarViewController.h"
#include "modules/common/inputs/NewTaskViewControllerDelegate.h"
#include "platform/dispatch/WorkItem.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/FetchedResultsControllerDelegate.h"
#include "ui/panel/PanelTransition.h"
#include "ui/taskrow/CheckCellHoverDelegate.h"
#include "ui/views/UndoView.h"

#include "modules/common/rowactions/RowActionSheets.h"

#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// Only references and shared pointers to these two types appear below, so a declaration is enough
// here. Code that looks inside a Task or a CheckCell has to include its header.
class CheckCell;
class Task;

// The month calendar of tasks: a grid with a dot on every day that has tasks and, below it, the
// tasks of the selected day or, with no day selected, of the month on show.
class CalendarViewController : public CalendarMonthScreen,
                               public ICalendarViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate,
                               public objectstore::FetchedResultsControllerDelegate,
                               public TaskRowsOwner,
                               public NewTaskViewControllerDelegate {
public:
    static constexpr double tickDelay = 0.2;
    static constexpr double reviewDelay = 2.0;

    CalendarViewController();
    ~CalendarViewController() override;

    // These pointers start null, so they must be set before code that uses them runs. The row
    // action accessors below read the router and the interactor at each call, so replacing one
    // takes effect from the next call.
    std::shared_ptr<CalendarModuleInput> moduleInput;
    std::shared_ptr<ICalendarInteractor> interactor;
    std::shared_ptr<ICalendarRouter> router;
    objectstore::ContextPtr viewContext;
    // A QPointer does not own its view and turns null once the view is destroyed, so test it
    // before use in callbacks that may come when the views are gone.
    QPointer<kit::Label> emptyLabel;
    QPointer<kit::TableView> tableView;
    QPointer<kit::View> topSeparatorView;
    kit::LayoutConstraintPtr topSeparatorViewHeight;
    QPointer<kit::Button> createButton;
    QPointer<kit::View> createButtonBorderView;
    kit::LayoutConstraintPtr createButtonBorderHeight;
    QPointer<kit::View> undoViewContainer;
    QPointer<UndoView> undoView;
    // Starts null, so code that counts rows or looks up a task has to allow for there being no
    // results yet.
    std::shared_ptr<objectstore::FetchedResultsController> tasksFRC;
    bool isInitialScrolledToToday = false;
    bool hasAppeared = false;
    std::vector<foundation::Date> reminderDates;
    std::optional<foundation::Date> selectedDate;
    bool shouldDeselect = true;
    // Kept apart from the repeat preview's transition because row actions ask for the two through
    // separate accessors.
    std::shared_ptr<PanelTransition> transition;
    std::shared_ptr<PanelTransition> repeatPreviewTransition;

    // Module.
    void displayPrepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::ViewModel &viewModel) override;
    void displayReminderDates(const std::vector<foundation::Date> &dates) override;
    void displayRequestReview() override;
    // The pointer converts to the base interface and still shares ownership, so a caller that
    // keeps the result keeps the router alive after this screen drops it. With no router set the
    // result is null.
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    // The interactor implements both row action interfaces, so this accessor and hoverInteractor
    // hand out the same object seen through different bases.
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }
    // This and the other row action display methods down to displayOpenPriorityPreview only
    // forward to rowSheets_, so a change in how a sheet opens belongs in RowActionSheets. That
    // helper is built from this controller as its last member, so it is constructed after the
    // other members and destroyed before them.
    void displayOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::ViewModel &m) override
    {
        rowSheets_.openCalendarPreview(m);
    }
    void displayOpenLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::ViewModel &m) override
    {
        rowSheets_.openLocalNotificationsPreview(m);
    }
    void showNotificationsPermissionAlert() override { rowSheets_.showNotificationsPermissionAlert(); }
    void displayOpenRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::ViewModel &m) override
    {
        rowSheets_.openRepeatPreview(m);
    }
    void displayOpenNotes(const SwipeActionsDTO::PrepareOpenNotes::ViewModel &m) override { rowSheets_.openNotes(m); }
    void displayOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::ViewModel &m) override
    {
        rowSheets_.openPriorityPreview(m);
    }

    // Actions.
    void createAction();
    void undoAction();
    void openTask(const kit::IndexPath &indexPath);
    void updateMonthTitle(foundation::Date date);
    // The tasks of the month of `month`, else of the day of `day`; with neither, the same ones again.
    struct TasksToShow {
        // Both dates start empty, so a plain TasksToShow{} is the request for the same tasks
        // again, and a caller fills in just the date it means. If both are set, the month wins.
        std::optional<foundation::Date> month{};
        std::optional<foundation::Date> day{};
    };
    void reloadTasks(const TasksToShow &shown);
    void showUndoView(bool show, bool animated);

    // Rows.
    void newTaskDidSave() override;

    // Grid: the day chosen, or the month on show, decides the tasks below.
    bool shouldSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                          const kit::IndexPath &indexPath) override;
    // The cell comes as a pointer while the grid and the state are references, so allow for null
    // and take what is needed from the date and the state.
    void didSelectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                       const kit::IndexPath &indexPath) override;
    void didDeselectDate(MonthGridView &grid, foundation::Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                         const kit::IndexPath &indexPath) override;
    void didScrollToMonth(MonthGridView &grid, const MonthGridVisibleDates &visibleDates) override;

    // Table.
    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    QString identifierForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    kit::View *viewForHeaderInSection(kit::TableView &tableView, int section) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    kit::IndexPath targetIndexPathForMoveFromRowAt(kit::TableView &tableView, const kit::IndexPath &source,
                                                   const kit::IndexPath &proposed) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

    // Store changes.
    void controllerWillChangeContent(objectstore::FetchedResultsController &controller) override;
    void controllerDidChangeSection(objectstore::FetchedResultsController &controller, const objectstore::SectionInfo &info,
                                    int sectionIndex, objectstore::FetchedResultsChangeType type) override;
    // Either index path can be empty, so look at the change type and check the path before reading
    // it.
    void controllerDidChangeObject(objectstore::FetchedResultsController &controller, const objectstore::ObjectPtr &object,
                                   std::optional<objectstore::IndexPath> indexPath, objectstore::FetchedResultsChangeType type,
                                   std::optional<objectstore::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

    // Static, so it can run before an instance of the screen exists.
    static void registerStoryboard();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Today's first task, or the first later one, scrolled to the top.
    void scrollToFirstTaskFromToday();
    void viewDidAppear(bool animated) override;

private:
    void setupUI();
    void setupNavigationBar();
    void setupTableView();
    void setupUndoView();
    void updateEmptyState();
    void fetchMonthTasks(foundation::Date date);
    void fetchTasks(foundation::Date from, foundation::Date to);
    // Being private here does not shut out base class code: access is checked against the base's
    // declaration, and the virtual call still lands in this override.
    bool dayHasTasks(foundation::Date day) const override;
    // Takes the task's id and not an index path, because a row's position can change when the
    // store does while the id still names the same task.
    void updateTask(const QUuid &taskId, bool isDone);
    bool isShownMonth(foundation::Date date, foundation::Date monthDate) const;
    std::shared_ptr<Task> taskAt(const kit::IndexPath &indexPath) const;
    std::shared_ptr<Task> taskFor(CheckCell &cell) const override;
    // A borrowed pointer, valid only while the interactor is held elsewhere, and null when none is
    // set. Use rowActionsInteractor where the object has to be kept.
    ISwipeActionsInteractable *hoverInteractor() const override { return interactor.get(); }
    template <typename T>
    std::shared_ptr<T> self();

    // Both windows start empty, which is different from a window with no tasks in it, so check for
    // a value before comparing dates.
    std::optional<std::pair<foundation::Date, foundation::Date>> fetchedWindow_;
    std::optional<std::pair<foundation::Date, foundation::Date>> shownWindow_;
    foundation::NotificationCenter::Token failedSaves_;

private:
    // The sheets the rows' hover buttons open over this screen.
    RowActionSheets rowSheets_{*this};
};
