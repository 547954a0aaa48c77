#pragma once

#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "modules/common/inputs/ListSettingsViewControllerDelegate.h"
#include "modules/tasklists/core/TaskListScreen.h"
#include "modules/tasklists/list/IListInteractor.h"
#include "modules/tasklists/list/IListRouter.h"
#include "modules/tasklists/list/IListViewController.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListViewControllerDelegate.h"
#include "platform/objectstore/Predicate.h"
#include "store/model/HomeCellViewModel.h"

#include "modules/common/rowactions/RowActionSheets.h"

#include <memory>
#include <optional>
#include <vector>

class Task;

// The tasks of one user list: open ones first, then the done ones, with the list's sort and
// "hide completed", a header, the create button, the undo banner and the empty state. It reads
// the store through two fetched-results controllers on the view context (the list's tasks and
// the record with its display settings) and writes only through its interactor.
//
// The Inbox is the same screen over another task predicate and another settings record: it
// derives from this class and replaces the few steps marked as such below.
class ListViewController : public TaskListScreen,
                           public IListViewController,
                           public ListSettingsViewControllerDelegate {
public:
    static constexpr double reviewDelay = 2.0;

    ListViewController();
    ~ListViewController() override;

    static QString storyboardName() { return QStringLiteral("List"); }
    // Registers the storyboard "List" (idempotent).
    static void registerStoryboard();
    virtual QString className() const { return QStringLiteral("ListViewController"); }

    std::shared_ptr<ListModuleInput> moduleInput;
    std::shared_ptr<IListInteractor> interactor;
    std::shared_ptr<IListRouter> router;
    std::weak_ptr<ListViewControllerDelegate> delegate;

    std::shared_ptr<objectstore::FetchedResultsController> tasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listFRC;
    bool isHideCompletedTasks = false;
    bool showOverdueTasks = false;

    // IListViewController
    void displayIllustration(const IllustrationViewModel &viewModel) override;
    void displayPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::ViewModel &viewModel) override;
    void displayReview() override;

    // The row layers
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }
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

    // Controllers
    void setupListFRC(const QUuid &listId);
    void setupTasksFRC();
    virtual void applyListSettings();
    void reloadControllers() override;
    bool hasNoTasks() const;
    // The open tasks the screen lists, read off the controller's sections.
    std::int64_t openTaskCount() const;

    // Actions
    void close() override;
    void dotsAction() override;
    void createAction() override;
    void moveTask(const kit::IndexPath &from, const kit::IndexPath &to);
    void openTask(const kit::IndexPath &indexPath);

    // ListSettingsViewControllerDelegate
    void listSettingsWillRemoveList() override;
    void listSettingsDidRemoveList() override;
    // NewTaskViewControllerDelegate: nothing to do, the controllers show the saved task.
    void newTaskDidSave() override {}
    // IllustrationViewDelegate: the list's empty state has no button.
    void didTapButton() override {}

    // Table
    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    bool canEditRowAt(kit::TableView &, const kit::IndexPath &) override { return true; }
    bool canMoveRowAt(kit::TableView &, const kit::IndexPath &) override { return true; }
    void moveRowAt(kit::TableView &tableView, const kit::IndexPath &from, const kit::IndexPath &to) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    kit::IndexPath targetIndexPathForMoveFromRowAt(kit::TableView &tableView, const kit::IndexPath &source,
                                                   const kit::IndexPath &proposedDestination) override;
    std::vector<kit::DragItem> itemsForBeginning(kit::TableView &tableView, kit::DragSession &session,
                                                 const kit::IndexPath &indexPath) override;

    // Store changes
    void controllerWillChangeContent(objectstore::FetchedResultsController &controller) override;
    void controllerDidChangeSection(objectstore::FetchedResultsController &controller, const objectstore::SectionInfo &info,
                                    int sectionIndex, objectstore::FetchedResultsChangeType type) override;
    void controllerDidChangeObject(objectstore::FetchedResultsController &controller, const objectstore::ObjectPtr &object,
                                   std::optional<objectstore::IndexPath> indexPath, objectstore::FetchedResultsChangeType type,
                                   std::optional<objectstore::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

    std::shared_ptr<Task> fetchTask(const kit::IndexPath &indexPath) const override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    ISwipeActionsInteractable *hoverInteractor() const override { return interactor.get(); }
    double listHeaderTop() const override { return 28; }
    void illustrationViewDidLoad(IllustrationView &illustration) override;

    // --- What the Inbox replaces ---------------------------------------------------------
    // The tasks this screen lists, before "hide completed" narrows them.
    virtual objectstore::Predicate tasksScopePredicate() const;
    // Builds the settings controller(s) and the tasks controller, in the order the screen needs.
    virtual void loadControllers();
    // The settings controller, whose changes never touch the rows.
    virtual objectstore::FetchedResultsController *settingsController() const { return listFRC.get(); }
    virtual std::optional<QUuid> newTaskListId() const;
    virtual void tellDelegateOfClose();
    // ----------------------------------------------------------------------------------------

    // The display settings of the record in force, then the header, title stack and create button.
    void applyDisplaySettings(bool hideCompleted, bool overdue, qint16 sort, bool ascending);
    void applyHeader(const HomeCellViewModel &model);
    std::shared_ptr<ListViewController> self();

    // The class named when the screen goes (className() no longer answers for a subclass then).
    QString deinitName_ = QStringLiteral("ListViewController");
    // What the empty state says, kept until its picture is built.
    std::optional<IllustrationViewModel> illustrationModel_;

private:
    // The sheets the rows' hover buttons open over this screen.
    RowActionSheets rowSheets_{*this};
};
