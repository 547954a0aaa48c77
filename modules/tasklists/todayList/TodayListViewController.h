#pragma once

#include "modules/tasklists/rowactions/PendingTicks.h"
#include "modules/tasklists/rowactions/UndoBanner.h"
#include "modules/editor/inputs/NewTaskViewControllerDelegate.h"
#include "modules/tasklists/todayList/ITodayListInteractor.h"
#include "modules/tasklists/todayList/ITodayListRouter.h"
#include "modules/tasklists/todayList/ITodayListViewController.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "modules/tasklists/todayList/TodayListViewControllerDelegate.h"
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
#include "store/ListSettingsType.h"
#include "store/SortModel.h"
#include "ui/panel/PanelTransition.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/ButtonsHeaderView.h"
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

// The Today screen: overdue tasks, tasks due today and tasks done today, read live from the
// store's main context through three fetched-results controllers (and a fourth for the Today
// settings). Every write goes through the interactor.
class TodayListViewController : public kit::ViewController,
                                public kit::TableViewDataSource,
                                public kit::TableViewDelegate,
                                public kit::TableViewDragDelegate,
                                public objectstore::FetchedResultsControllerDelegate,
                                public CheckCellOwner,
                                public ButtonsHeaderViewDelegate,
                                public IllustrationViewDelegate,
                                public NewTaskViewControllerDelegate,
                                public ITodayListViewController {
public:
    // Delays of the completion road, in seconds.
    static constexpr double tickUpdateDelay = 0.2;
    static constexpr double headerHeight = 64;

    TodayListViewController();
    ~TodayListViewController() override;

    std::shared_ptr<TodayListModuleInput> moduleInput;
    std::shared_ptr<ITodayListInteractor> interactor;
    std::shared_ptr<ITodayListRouter> router;
    objectstore::ContextPtr viewContext;
    std::weak_ptr<TodayListViewControllerDelegate> delegate;

    QPointer<kit::Button> dotsButton;
    QPointer<kit::Button> dotsButtonRegular;
    QPointer<kit::Button> closeButton;
    QPointer<kit::View> navbarContainerView;
    QPointer<kit::StackView> navbarStackView;
    QPointer<kit::ImageView> navbarIconImageView;
    QPointer<kit::Label> navbarTitleLabel;
    kit::LayoutConstraintPtr stackViewCenterY;
    kit::LayoutConstraintPtr navbarHeight;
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
    std::shared_ptr<objectstore::FetchedResultsController> overdueTasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> tasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> completedTasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    bool isReorderingCells = false;
    bool showAllTasksDidPress = false;
    SortModel sortModel;

    enum class Section { overdue = 0, today = 1, completed = 2 };

    // Controllers.
    void setupOverdueTasksFRC();
    void setupTasksFRC(std::shared_ptr<objectstore::FetchedResultsController> &field, bool isDone);
    void setupListSettingsFRC(ListSettingsType type);
    void applyListSettings();
    void reloadControllers();
    std::shared_ptr<Task> fetchTask(const kit::IndexPath &indexPath) const;
    std::vector<std::shared_ptr<Task>> tasksOf(const std::shared_ptr<objectstore::FetchedResultsController> &frc) const;
    int overdueCount() const;

    // Headers, banner, illustration.
    kit::View *sectionHeader(int section);
    double headerHeightFor(int section) const;
    void showIllustration(bool show, bool animated) override;
    void configureIllustration(const IllustrationViewModel &viewModel) override;
    void showUndoView(bool show, bool animated);

    // Actions.
    void close();
    void dotsAction();
    void createAction();
    void undoAction();
    void moveTask(const kit::IndexPath &from, const kit::IndexPath &to);
    void rescheduleOverdueTasks(const std::optional<foundation::Date> &date);
    // Whether a tick of the task waits for its store update.
    bool hasPendingTick(const QUuid &taskId) const { return pendingTicks.contains(taskId); }

    // Table data source, delegate and drag delegate.
    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    bool canEditRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    bool canMoveRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void moveRowAt(kit::TableView &tableView, const kit::IndexPath &from, const kit::IndexPath &to) override;
    kit::IndexPath targetIndexPathForMoveFromRowAt(kit::TableView &tableView, const kit::IndexPath &source,
                                                   const kit::IndexPath &proposedDestination) override;
    kit::View *viewForHeaderInSection(kit::TableView &tableView, int section) override;
    double heightForHeaderInSection(kit::TableView &tableView, int section) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    std::vector<kit::DragItem> itemsForBeginning(kit::TableView &tableView, kit::DragSession &session,
                                                 const kit::IndexPath &indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView &scrollView) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

    // Change reports of the controllers.
    void controllerWillChangeContent(objectstore::FetchedResultsController &controller) override;
    void controllerDidChangeObject(objectstore::FetchedResultsController &controller, const objectstore::ObjectPtr &object,
                                   std::optional<objectstore::IndexPath> indexPath,
                                   objectstore::FetchedResultsChangeType type,
                                   std::optional<objectstore::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

    // Rows, headers, illustration, editor.
    void didTapCheck(CheckCell &cell) override;
    void didTapCalendar(CheckCell &cell) override;
    void didTapBell(CheckCell &cell) override;
    void didTapRepeat(CheckCell &cell) override;
    void didTapNotes(CheckCell &cell) override;
    void didTapFlag(CheckCell &cell) override;
    void didTapDelete(CheckCell &cell) override;
    void didTapLeftButton() override;
    void didTapRightButton() override;
    void didTapButton() override;
    void newTaskDidSave() override;
    // Without a task id the answer is for every overdue task (the header's reschedule button).
    void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                      const std::optional<foundation::Date> &date) override;

    // The shared row actions.
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<TodayListViewController> self();
    void setupUserInterface();
    // Places the scene's views (defined with the storyboard).
    void layoutScene();
    void observeNotifications();
    void askForIllustration(bool animated);
    std::optional<int> tableSection(const objectstore::FetchedResultsController &controller) const;
    // The row's task for a hover button; none when the row or its id is gone, or (when asked) it is done.
    std::shared_ptr<Task> hoverTask(CheckCell &cell, bool skipDone) const;

    std::vector<foundation::NotificationCenter::Token> observers_;
    // Ticks whose store update waits out its delay, by task.
    PendingTicks pendingTicks;
    // The task whose tick put the banner up.
    std::optional<QUuid> bannerTaskId_;
};
