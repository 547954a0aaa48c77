#pragma once

#include "modules/tasklists/rowactions/PendingTicks.h"
#include "modules/tasklists/rowactions/UndoBanner.h"
#include "modules/editor/inputs/NewTaskViewControllerDelegate.h"
#include "modules/settings/listSettings/ListSettingsModuleInput.h"
#include "modules/settings/listSettings/ListSettingsViewControllerDelegate.h"
#include "modules/tasklists/list/IListInteractor.h"
#include "modules/tasklists/list/IListRouter.h"
#include "modules/tasklists/list/IListViewController.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListViewControllerDelegate.h"
#include "platform/dispatch/WorkItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/StackView.h"
#include "platform/kit/TableView.h"
#include "platform/kit/TableViewDataSource.h"
#include "platform/kit/TableViewDelegate.h"
#include "platform/kit/TableViewDragDelegate.h"
#include "platform/kit/ViewController.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/Predicate.h"
#include "store/HomeCellViewModel.h"
#include "store/SortModel.h"
#include "ui/panel/PanelTransition.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/IllustrationViewDelegate.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/UndoView.h"

#include <QPointer>
#include <QUuid>

#include <map>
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
class ListViewController : public kit::ViewController,
                           public IListViewController,
                           public CheckCellOwner,
                           public ListSettingsViewControllerDelegate,
                           public NewTaskViewControllerDelegate,
                           public IllustrationViewDelegate,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public kit::TableViewDragDelegate,
                           public objectstore::FetchedResultsControllerDelegate {
public:
    static constexpr double tickUpdateDelay = 0.2;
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
    objectstore::ContextPtr viewContext;
    std::weak_ptr<ListViewControllerDelegate> delegate;

    QPointer<kit::Button> dotsButton;
    QPointer<kit::Button> dotsButtonRegular;
    QPointer<kit::Button> closeButton;
    QPointer<kit::View> navbarContainerView;
    QPointer<kit::StackView> navbarStackView;
    QPointer<kit::ImageView> navbarIconImageView;
    QPointer<kit::Label> navbarTitleLabel;
    kit::LayoutConstraintPtr stackViewCenterY;
    QPointer<kit::View> topSeparatorView;
    kit::LayoutConstraintPtr topSeparatorViewHeight;
    QPointer<ListHeaderView> listHeaderView;
    QPointer<kit::TableView> tableView;
    QPointer<kit::Button> createButton;
    QPointer<kit::View> createButtonBorderView;
    kit::LayoutConstraintPtr createButtonBorderHeight;
    QPointer<kit::View> undoViewContainer;
    QPointer<UndoView> undoView;
    QPointer<kit::View> illustrationViewContainer;
    QPointer<IllustrationView> illustrationView;
    UndoBanner undoBanner;
    std::shared_ptr<PanelTransition> transition;
    std::shared_ptr<PanelTransition> repeatPreviewTransition;
    std::shared_ptr<objectstore::FetchedResultsController> tasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listFRC;
    bool isReorderingCells = false;
    bool isHideCompletedTasks = false;
    bool showOverdueTasks = false;
    SortModel sortModel;
    kit::LayoutConstraintPtr navbarHeight;   // the bar's height, which the title stack slides within

    // IListViewController
    void displayIllustration(const IllustrationViewModel &viewModel) override;
    void displayPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::ViewModel &viewModel) override;
    void displayReview() override;

    // The row layers
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }

    // Controllers
    void setupListFRC(const QUuid &listId);
    void setupTasksFRC();
    virtual void applyListSettings();
    virtual void reloadControllers();
    void showIllustration(bool show, bool animated);
    bool hasNoTasks() const;

    // Actions
    void close();
    virtual void dotsAction();
    void createAction();
    void undoAction();
    void showUndoView(bool show, bool animated);
    void moveTask(const kit::IndexPath &from, const kit::IndexPath &to);
    void openTask(const kit::IndexPath &indexPath);

    // CheckCellDelegate and CheckCellHoverDelegate
    void didTapCheck(CheckCell &cell) override;
    void didTapCalendar(CheckCell &cell) override;
    void didTapBell(CheckCell &cell) override;
    void didTapRepeat(CheckCell &cell) override;
    void didTapNotes(CheckCell &cell) override;
    void didTapFlag(CheckCell &cell) override;
    void didTapDelete(CheckCell &cell) override;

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
    void scrollViewWillBeginDragging(kit::ScrollView &scrollView) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

    // Store changes
    void controllerWillChangeContent(objectstore::FetchedResultsController &controller) override;
    void controllerDidChangeSection(objectstore::FetchedResultsController &controller, const objectstore::SectionInfo &info,
                                    int sectionIndex, objectstore::FetchedResultsChangeType type) override;
    void controllerDidChangeObject(objectstore::FetchedResultsController &controller, const objectstore::ObjectPtr &object,
                                   std::optional<objectstore::IndexPath> indexPath, objectstore::FetchedResultsChangeType type,
                                   std::optional<objectstore::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

    std::shared_ptr<Task> fetchTask(const kit::IndexPath &indexPath) const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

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

private:
    void setupUserInterface();
    // Places the scene's views from the bar down.
    void layoutScene();
    void observeNotifications();
    std::shared_ptr<Task> taskFor(CheckCell &cell) const;

    std::vector<foundation::NotificationCenter::Token> observers_;
    int laidOutTableWidth_ = -1;
    // Ticks waiting for their 0.2 s, by task: a second tap on the same task takes the tick back.
    PendingTicks pendingTicks;
    // The task whose tick showed the banner: the undo acts on it.
    std::optional<QUuid> bannerTaskId_;
};
