/*
 * Joins a sectioned task table to its collaborators: table callbacks, change reports from the
 * controllers and display calls for row actions all arrive at this one object. The collaborators
 * are public shared pointers that start out null, so whoever builds the screen has to assign them
 * before code that uses them runs. Requests to open a sheet pass straight to a single
 * RowActionSheets member. The accessors beside them lend this screen's router, interactor and
 * transitions to the shared row-action code.
 */
#pragma once

#include "modules/tasklists/core/TaskListScreen.h"
#include "modules/tasklists/todayList/ITodayListInteractor.h"
#include "modules/tasklists/todayList/ITodayListRouter.h"
#include "modules/tasklists/todayList/ITodayListViewController.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "modules/tasklists/todayList/TodayListViewControllerDelegate.h"
#include "store/model/ListSettingsType.h"
#include "ui/views/ButtonsHeaderView.h"

#include "modules/common/rowactions/RowActionSheets.h"

#include <memory>
#include <optional>
#include <vector>

// Forward declarations are enough because the header names these types only inside shared_ptr;
// code that dereferences them needs the full definitions.
class ListSettings;
class Task;

// The Today screen: overdue tasks, tasks due today and tasks done today, read live from the
// store's main context through three fetched-results controllers (and a fourth for the Today
// settings). Every write goes through the interactor.
class TodayListViewController : public TaskListScreen,
                                public ButtonsHeaderViewDelegate,
                                public ITodayListViewController {
public:
    static constexpr double headerHeight = 64;

    // rowSheets_ is initialised from *this before the constructor body runs, at a time when the
    // router, interactor and controllers are still null.
    TodayListViewController();
    ~TodayListViewController() override;

    // registerStoryboard registers under this same name, so the two have to change together.
    static QString storyboardName() { return QStringLiteral("TodayList"); }
    // Registers the storyboard "TodayList" (idempotent).
    static void registerStoryboard();

    std::shared_ptr<TodayListModuleInput> moduleInput;
    std::shared_ptr<ITodayListInteractor> interactor;
    std::shared_ptr<ITodayListRouter> router;
    // Weak, so the screen does not keep its delegate alive. Lock it and test the result at each
    // use, since the delegate may already be gone.
    std::weak_ptr<TodayListViewControllerDelegate> delegate;

    // Null until assigned, like the three controllers below; code that can run earlier has to
    // allow for that.
    std::shared_ptr<objectstore::FetchedResultsController> overdueTasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> tasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> completedTasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    bool showAllTasksDidPress = false;

    // The values are written out because sections travel as plain int through the table methods:
    // static_cast<int>(Section::completed) is 2. Reordering the names without keeping the numbers
    // would change which int each one stands for.
    enum class Section { overdue = 0, today = 1, completed = 2 };

    // Controllers.
    void setupOverdueTasksFRC();
    // The pointer is taken by non-const reference so that the caller's own member can be reseated;
    // a by-value parameter would leave that member unchanged.
    void setupTasksFRC(std::shared_ptr<objectstore::FetchedResultsController> &field, bool isDone);
    void setupListSettingsFRC(ListSettingsType type);
    // Applies the settings record; the task controllers are built again when asked or when the sort changed.
    void applyListSettings(bool rebuild);
    void rebuildTaskControllers();
    void updateHeader();
    void reloadControllers() override;
    std::shared_ptr<Task> fetchTask(const kit::IndexPath &indexPath) const override;
    // Takes the controller as an argument instead of reading a member, so one body can serve more
    // than one task list.
    std::vector<std::shared_ptr<Task>> tasksOf(const std::shared_ptr<objectstore::FetchedResultsController> &frc) const;
    int overdueCount() const;

    // Headers, illustration.
    kit::View *sectionHeader(int section);
    double headerHeightFor(int section) const;
    void showIllustration(bool show, bool animated) override;
    void configureIllustration(const IllustrationViewModel &viewModel) override;

    // Actions.
    void close() override;
    void dotsAction() override;
    void createAction() override;
    void moveTask(const kit::IndexPath &from, const kit::IndexPath &to);
    // Accepts the same optional date that calendarPreviewDidSelectDate receives, so an answer
    // without a date can be passed on as it is.
    void rescheduleOverdueTasks(const std::optional<foundation::Date> &date);

    // Table data source, delegate and drag delegate.
    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    bool canEditRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    bool canMoveRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void moveRowAt(kit::TableView &tableView, const kit::IndexPath &from, const kit::IndexPath &to) override;
    // The result is a path of its own, so the drop can land somewhere other than
    // proposedDestination.
    kit::IndexPath targetIndexPathForMoveFromRowAt(kit::TableView &tableView, const kit::IndexPath &source,
                                                   const kit::IndexPath &proposedDestination) override;
    kit::View *viewForHeaderInSection(kit::TableView &tableView, int section) override;
    double heightForHeaderInSection(kit::TableView &tableView, int section) override;
    // A stored task always has its id: a row's task without one is a programming error.
    void didTapCheck(CheckCell &cell) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    std::vector<kit::DragItem> itemsForBeginning(kit::TableView &tableView, kit::DragSession &session,
                                                 const kit::IndexPath &indexPath) override;

    // Change reports of the controllers.
    void controllerWillChangeContent(objectstore::FetchedResultsController &controller) override;
    // Several controllers can report here, and the controller argument is what tells them apart.
    // The paths are objectstore::IndexPath while the table methods take kit::IndexPath, so a
    // change has to be translated before it can address a row. Either path may be empty and needs
    // a test before it is read.
    void controllerDidChangeObject(objectstore::FetchedResultsController &controller, const objectstore::ObjectPtr &object,
                                   std::optional<objectstore::IndexPath> indexPath,
                                   objectstore::FetchedResultsChangeType type,
                                   std::optional<objectstore::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

    // Headers, illustration, editor.
    void didTapLeftButton() override;
    void didTapRightButton() override;
    void didTapButton() override;
    void newTaskDidSave() override;
    // Without a task id the answer is for every overdue task (the header's reschedule button).
    void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                      const std::optional<foundation::Date> &date) override;

    // The shared row actions.
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    // Both transitions are inherited members. Returning the shared pointer gives the caller a
    // share in ownership, so the object lasts as long as the caller holds it.
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    // The same interactor is returned here as ITasksActionsInteractable and by hoverInteractor as
    // ISwipeActionsInteractable; ITodayListInteractor has to keep converting to both.
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }
    void displayOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::ViewModel &m) override
    {
        // The view model goes through untouched and no state is kept here, so a change in how a
        // sheet opens belongs in RowActionSheets.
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

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // A borrowed pointer: null before interactor is assigned, and valid only while something still
    // owns that object, so it should not be stored.
    ISwipeActionsInteractable *hoverInteractor() const override { return interactor.get(); }

private:
    std::shared_ptr<TodayListViewController> self();
    std::shared_ptr<ListSettings> settingsRecord() const;
    void askForIllustration(bool animated);
    // The result is optional, so a caller has to handle a controller that has no table section
    // instead of assuming an index.
    std::optional<int> tableSection(const objectstore::FetchedResultsController &controller) const;

private:
    // The sheets the rows' hover buttons open over this screen.
    RowActionSheets rowSheets_{*this};
};
