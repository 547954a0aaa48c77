/*
 * Declares the screen that takes search text from the home screen, reads matching tasks from the
 * store and shows them in a table. One object fills several roles: it is the table's data source
 * and delegate, the listener of the results controller, and the view on which the shared row
 * actions show their sheets. The collaborators are public members that have to be filled in before
 * the view loads. tasksFRC is the centre of the shared state: the search methods replace it, the
 * table methods read it, and the store callbacks follow its changes.
 */
#pragma once

#include "modules/home/home/HomeViewControllerDelegate.h"
#include "modules/home/search/ISearchInteractor.h"
#include "modules/home/search/ISearchRouter.h"
#include "modules/home/search/ISearchViewController.h"
#include "modules/home/search/SearchModuleInput.h"
#include "modules/common/taskrows/TaskRowsOwner.h"
#include "platform/dispatch/WorkItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "ui/panel/PanelTransition.h"
#include "ui/taskrow/CheckCellHoverDelegate.h"

#include "modules/common/rowactions/RowActionSheets.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

// Declared without its definition, since the header just names the type inside shared pointers.
class Task;

// The tasks whose name holds the text typed into the home column's search field, one section
// per list. Built once with the home screen, which embeds it and feeds it the text.
class SearchViewController : public kit::ViewController,
                             public HomeViewControllerDelegate,
                             public ISearchViewController,
                             public TaskRowsOwner,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate,
                             public objectstore::FetchedResultsControllerDelegate {
public:
    SearchViewController();
    ~SearchViewController() override;

    static QString className() { return QStringLiteral("SearchViewController"); }
    // Registers the storyboard "Search" (idempotent).
    static void registerStoryboard();

    // Owned by the screen, and copied into the tick handler when the view loads. Calls made from
    // the screen check it for null first.
    std::shared_ptr<ISearchInteractor> interactor;
    std::shared_ptr<ISearchRouter> router;
    std::shared_ptr<SearchModuleInput> moduleInput;
    // The store context that the fetches, the completed count and the tick pipeline work on.
    objectstore::ContextPtr viewContext;

    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> subtitleLabel;
    QPointer<kit::Button> showButton;
    QPointer<kit::TableView> tableView;

    // Null until the first search. fetchTasks puts a new controller here for each text and each
    // Show/Hide instead of altering the old one.
    std::shared_ptr<objectstore::FetchedResultsController> tasksFRC;
    // Kept for the life of the screen, so that the row actions get the same transition object each
    // time they ask.
    std::shared_ptr<PanelTransition> transition;
    std::shared_ptr<PanelTransition> repeatPreviewTransition;
    // Belongs to the screen and not to a text: a new search keeps the choice last made with
    // Show/Hide.
    bool isCompletedTasksHidden = true;
    // Without a value until the first search, which is not the same as an empty string: without
    // one, fetchTasks returns early and the completed count is 0.
    std::optional<QString> searchText;
    // The latest scheduled notice, kept so that a newer one can cancel it.
    dispatch::WorkItemPtr resultsNotice_;
    // The completed matches the subtitle counts.
    std::int64_t completedCount_ = 0;

    // HomeViewControllerDelegate
    void search(const QString &text) override;

    void toggleCompletedTasks();
    // Replaces tasksFRC but leaves the table alone, so a caller has to reload the table
    // afterwards.
    void fetchTasks(const std::optional<QString> &text, bool isCompletedTasksHidden);
    std::int64_t countCompletedMatches(const std::optional<QString> &text) const;
    // Runs a count query on the store; showCompletedCount is the cheaper way when the number is
    // already known.
    void updateSubtitle();
    void showCompletedCount(std::int64_t count);
    // What a screen reader hears of the results: the heading, how many tasks are listed and how
    // many are completed. Told once typing pauses for `resultsPause`, and after Show/Hide.
    QString spokenResults() const;
    // The notice's words; no completed matches are left unsaid rather than told as zero.
    static QString resultsNotice(const QString &heading, int listed, std::int64_t completed);
    void tellResultsLater();
    static constexpr double resultsPause = 0.3;
    void openTask(const kit::IndexPath &indexPath);
    void updateTask(const QUuid &taskId, bool isDone);

    void adjustForKeyboardShow(const foundation::Notification &notification);
    void adjustForKeyboardHide(const foundation::Notification &notification);

    // CheckCellDelegate and CheckCellHoverDelegate

    // The shared row actions
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }
    // This and the display methods below are where a row action comes back to the screen: each
    // passes its view model unchanged to rowSheets_, which opens the sheet.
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

    // Table
    int numberOfSections(kit::TableView &tableView) override;
    // In this and the other table methods the parameter has the same name as the tableView member
    // and would hide it in a body that kept the name.
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    QString identifierForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    kit::View *viewForHeaderInSection(kit::TableView &tableView, int section) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    kit::IndexPath targetIndexPathForMoveFromRowAt(kit::TableView &tableView, const kit::IndexPath &source,
                                                   const kit::IndexPath &proposedDestination) override;

    // Store changes
    void controllerWillChangeContent(objectstore::FetchedResultsController &controller) override;
    void controllerDidChangeSection(objectstore::FetchedResultsController &controller, const objectstore::SectionInfo &info,
                                    int sectionIndex, objectstore::FetchedResultsChangeType type) override;
    void controllerDidChangeObject(objectstore::FetchedResultsController &controller, const objectstore::ObjectPtr &object,
                                   std::optional<objectstore::IndexPath> indexPath, objectstore::FetchedResultsChangeType type,
                                   std::optional<objectstore::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupViews();
    void setupTableView();
    std::shared_ptr<Task> taskAt(const kit::IndexPath &indexPath) const;
    std::shared_ptr<Task> taskFor(CheckCell &cell) const override;
    // Lends a plain pointer: it is null when no interactor is set, and must not be kept longer
    // than the screen holds the interactor.
    ISwipeActionsInteractable *hoverInteractor() const override { return interactor.get(); }
    kit::View *makeSectionHeader(kit::TableView &tableView, int section);
    std::shared_ptr<SearchViewController> self();

    // Tokens of the two keyboard observers and the failed-save observer, held for as long as the
    // screen should be told.
    std::vector<foundation::NotificationCenter::Token> observers_;

private:
    // The sheets the rows' hover buttons open over this screen.
    RowActionSheets rowSheets_{*this};
};
