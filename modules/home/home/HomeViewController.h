/*
 * Gathers the platform callbacks of the home column in one controller and passes many of them on:
 * drag, drop and list order go to listsSection_, search bar events to search_, and dismissals to
 * reports_. Loaded data and the date come in through the IHomeViewController methods, and store
 * changes through controllerDidChangeContent. User requests leave through the interactor and the
 * router, which are public fields filled from outside after construction. Several fields start out
 * empty, so code that runs early has to allow for missing values.
 */
#pragma once

#include "modules/home/home/HomeDTO.h"
#include "modules/home/home/HomeListsSection.h"
#include "modules/home/home/HomeModuleLinks.h"
#include "modules/home/home/HomeScreenReports.h"
#include "modules/home/home/HomeSearch.h"
#include "modules/home/home/IHomeInteractor.h"
#include "modules/home/home/IHomeRouter.h"
#include "modules/home/home/IHomeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/controls/SearchBarDelegate.h"
#include "platform/kit/presentation/SplitViewControllerDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "store/model/HomeViewType.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

// A forward declaration is enough, because lists pass through this header only as shared pointers.
class List;

// The home column: the date header with the settings and calendar buttons, the search field,
// then Today and Inbox, the user's lists and the add-list entry, as rows or a two-column grid.
// It opens the list screens; their reports (the composition forwards them) are heard by its
// HomeScreenReports, and its search by its HomeSearch.
class HomeViewController : public kit::ViewController,
                           public IHomeViewController,
                           public kit::CollectionViewDataSource,
                           public kit::CollectionViewDelegate,
                           public kit::CollectionViewDelegateFlowLayout,
                           public kit::CollectionViewDragDelegate,
                           public kit::CollectionViewDropDelegate,
                           public kit::SearchBarDelegate,
                           public kit::SplitViewControllerDelegate,
                           public kit::AdaptivePresentationControllerDelegate,
                           public objectstore::FetchedResultsControllerDelegate {
public:
    HomeViewController();
    ~HomeViewController() override;

    static QString className() { return QStringLiteral("HomeViewController"); }
    // Registers the storyboard "Home" (idempotent).
    static void registerStoryboard();
    static constexpr double headerHeight = 60;

    // Must be set before a list can be reordered: the callback given to listsSection_ calls
    // reorderLists through it directly.
    std::shared_ptr<IHomeInteractor> interactor;
    // Its calls that need this controller take it as a weak_ptr, so the router is not made an
    // owner of the screen that owns it.
    std::shared_ptr<IHomeRouter> router;
    objectstore::ContextPtr viewContext;
    // Empty until a layout has been set. It is handed to the drag preview still as an optional, so
    // the unset case has to be handled there too.
    std::optional<HomeViewType> homeViewType;
    // Which screen a shown detail controller is (filled by the composition).
    std::function<std::optional<UserStateSettings>(const kit::ViewController &)> shownList;

    // The view fields are QPointers: they do not own the view and turn null when it is destroyed,
    // so test them before use outside the time the view is known to exist.
    QPointer<kit::View> backgroundView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> dateLabel;
    QPointer<kit::Button> settingsButton;
    QPointer<kit::Button> calendarButton;
    QPointer<kit::View> topSeparatorView;
    QPointer<kit::CollectionView> collectionView;
    kit::LayoutConstraintPtr topSeparatorViewHeight;

    bool isFirstLoad = true;
    // An empty value stands for no recorded item, which differs from a path to section 0, item 0.
    std::optional<kit::IndexPath> selectedIndexPath;
    // Open tasks due today, and the open tasks of the opened Inbox or list: their changes recount.
    std::shared_ptr<objectstore::FetchedResultsController> todayTasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> openTasksFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    // Any other task's change, in any list, recounts the entries.
    std::shared_ptr<void> tasksObserver;
    // The three entry models start empty, so code that builds or counts cells from them has to
    // allow for a missing one.
    std::optional<HomeCellViewModel> todayViewModel;
    std::optional<HomeCellViewModel> inboxViewModel;
    std::optional<AddListCellViewModel> addListViewModel;

    // IHomeViewController
    void displayLoadData(const HomeDTO::LoadData::ViewModel &viewModel) override;
    void displayDate(const QString &weekday, const QString &date) override;
    void routeToCalendar() override;

    void applyLayout(HomeViewType type);
    void makeListFRC();
    void makeTodayTasksFRC();
    void makeListSettingsFRC();
    void makeOpenTasksFRC(const std::optional<QUuid> &listId);
    void watchAllTasks();
    void reloadOnNotification();
    // Returned by value: the caller can reorder or trim its own vector without touching the
    // section, but the List objects in it are shared.
    std::vector<std::shared_ptr<List>> lists() const { return listsSection_.lists(); }
    int listCount() const { return listsSection_.count(); }

    // Navigation
    void openItem(const kit::IndexPath &indexPath);
    void selectItem(const kit::IndexPath &indexPath);
    // An empty path is accepted, so selectedIndexPath can be passed as it is, without a check by
    // the caller.
    void deselectSelectedItem(const std::optional<kit::IndexPath> &indexPath);
    // Takes the same optional type that IHomeState hands out, so having nothing to restore is a
    // normal input and not an error.
    void openRestoredScreen(const std::optional<UserStateSettings> &settings);
    void selectItemForDetail(const kit::ViewController &viewController);
    // Only the lists section knows the order, so the move is made there and the controller keeps
    // no second copy to update.
    void moveList(const kit::IndexPath &from, const kit::IndexPath &to) { listsSection_.move(from, to); }

    // Reports of the screens Home opened, and its search.
    HomeScreenReports &reports() { return reports_; }
    // A reference to the controller's own member: calls change the live search, and the reference
    // must not be kept longer than the controller.
    HomeSearch &search() { return search_; }
    // The presentation controller is not looked at, so any dismissal this delegate hears counts as
    // the opened screen having closed.
    void presentationControllerDidDismiss(kit::PresentationController &) override { reports_.screenDidClose(); }

    void openSettings();
    void openCalendar();

    // Collection
    int numberOfSections(kit::CollectionView &collectionView) override;
    int numberOfItemsInSection(kit::CollectionView &collectionView, int section) override;
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    kit::CollectionReusableView *viewForSupplementaryElementOfKind(kit::CollectionView &collectionView, const QString &kind,
                                                                   const kit::IndexPath &indexPath) override;
    void didSelectItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView &collectionView, int section) override;
    std::optional<QSizeF> referenceSizeForHeaderInSection(kit::CollectionView &collectionView, int section) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

    // Drag and drop: the lists section's
    std::vector<kit::DragItem> itemsForBeginning(kit::CollectionView &, kit::DragSession &,
                                                 const kit::IndexPath &indexPath) override
    {
        // Only the path is passed on, so the section decides from it whether that entry can be
        // dragged; the collection view and the session play no part.
        return listsSection_.itemsForBeginning(indexPath);
    }
    std::optional<kit::DragPreviewParameters> dragPreviewParametersForItemAt(kit::CollectionView &collectionView,
                                                                             const kit::IndexPath &indexPath) override
    {
        // The section's function is static and cannot see the current layout, so homeViewType is
        // handed in with the call.
        return HomeListsSection::dragPreviewParameters(collectionView, indexPath, homeViewType);
    }
    bool canHandle(kit::CollectionView &, const kit::DragSession &session) override
    {
        // Judged from the session alone: the static call has no access to the current lists or to
        // the place under the finger.
        return HomeListsSection::canHandle(session);
    }
    kit::CollectionViewDropProposal dropSessionDidUpdate(kit::CollectionView &collectionView, const kit::DragSession &session,
                                                         const std::optional<kit::IndexPath> &) override
    {
        // The suggested destination path is left out, so the section works out its proposal from
        // the session and the collection view.
        return listsSection_.dropSessionDidUpdate(collectionView, session);
    }
    void performDrop(kit::CollectionView &collectionView, const kit::CollectionViewDropCoordinator &coordinator) override
    {
        // The section holds the callback that hands a list order to the interactor, so a drop
        // needs no further step here.
        listsSection_.performDrop(collectionView, coordinator);
    }

    // Search bar: forwarded to the search
    void searchBarTextDidBeginEditing(kit::SearchBar &searchBar) override { search_.beginEditing(searchBar); }
    // The text is passed on as it is, empty text included, so it is up to search_ to tell an
    // emptied field from a query.
    void textDidChange(kit::SearchBar &, const QString &searchText) override { search_.run(searchText); }
    void searchBarSearchButtonClicked(kit::SearchBar &searchBar) override;
    void searchBarCancelButtonClicked(kit::SearchBar &) override { search_.close(true, std::nullopt); }
    // Search mode outlives the field's keyboard: it ends with Cancel, Escape or a tap on an item.
    void searchBarTextDidEndEditing(kit::SearchBar &) override {}

    // Split view
    bool splitViewControllerShow(kit::SplitViewController &splitViewController,
                                 const std::shared_ptr<kit::ViewController> &viewController, const std::any &sender) override;

    // Store changes
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void addObservers();
    void setupViews();
    void setupCollectionView();
    void setupSplitView();
    void handleNotification(const foundation::Notification &notification);
    void taskUpdated(const foundation::Notification &notification);
    // `field` is a reference to the owning pointer, so the helper can replace the controller that
    // a member holds, and the old one is released when nothing else owns it. `request` is taken by
    // value, so changing it does not affect the caller.
    std::shared_ptr<objectstore::FetchedResultsController> makeController(
        std::shared_ptr<objectstore::FetchedResultsController> &field, objectstore::FetchRequest request);
    double rowHeight();
    // The router wants a weak_ptr to this controller, and that can come only from a shared_ptr
    // that already owns it; a plain `this` would not do. Do not call it from the constructor, when
    // no such owner exists yet.
    std::shared_ptr<HomeViewController> self();

    std::vector<foundation::NotificationCenter::Token> observers_;
    // An optional and not a plain number, so a height that has not been set cannot be mistaken for
    // a height of 0.
    std::optional<double> rowHeight_;
    // A controller reported the change the watch of the other tasks is about to hear.
    bool controllerReported_ = false;
    // The user's lists: their query, and their order changed by drag and drop.
    HomeListsSection listsSection_{[this](const std::vector<std::shared_ptr<List>> &lists) { interactor->reorderLists(lists); }};
    // Receives *this while the controller is still being built, so the constructor of HomeSearch
    // may keep the reference but must not count on a finished controller. The same holds for
    // reports_.
    HomeSearch search_{*this};
    // Members are destroyed in reverse order of declaration: reports_ goes first, then search_,
    // then listsSection_, so the public fields above are still alive while these three are torn
    // down. Keep them last when adding fields.
    HomeScreenReports reports_{*this};
};
