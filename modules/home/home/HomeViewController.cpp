/*
 * Runs the home screen: a collection with two fixed entries in its first section, then the lists
 * and an add-list entry in its second, under a date header. Fetched-results controllers,
 * notifications and a watch on task changes ask the interactor to load, and displayLoadData stores
 * the loaded view models and redraws the collection. Sizing needs those models, so they are stored
 * before the redraw. A chosen entry goes to the router, by way of the search when that is active,
 * and the screen then shown is matched back to an entry to keep the selection in step.
 */
#include "modules/home/home/HomeViewController.h"

#include <algorithm>
#include "platform/foundation/Strings.h"

#include "modules/home/home/HomeListCellViewModel.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/text/TextField.h"
#include "store/model/TaskQueries.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/DayWindow.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "modules/home/home/HomeLayout.h"
#include "modules/home/home/HomeRowsLayout.h"
#include "ui/cells/home/SearchView.h"
#include "ui/views/UiStyle.h"

#include <algorithm>
#include <utility>


using objectstore::Predicate;

namespace {

bool isTablet()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}

}  // namespace

HomeViewController::HomeViewController() = default;

// The notification closures capture a bare this and the controllers have this screen as their
// delegate, so both ties are cut before the members go. A controller still held elsewhere would
// otherwise report to a destroyed screen. The task watch needs no such step, as it holds a weak
// pointer.
HomeViewController::~HomeViewController()
{
    observers_.clear();
    for (const auto &frc : {listsSection_.controller, todayTasksFRC, openTasksFRC, listSettingsFRC})
        if (frc)
            frc->setDelegate(nullptr);
    foundation::print(QStringLiteral("deinit ") + className());
}

void HomeViewController::registerStoryboard()
{
    auto &registry = kit::NibRegistry::shared();
    // Registering again does nothing, so callers need not know whether it was done before.
    if (!registry.hasStoryboard(QStringLiteral("Home")))
        registry.registerStoryboard(QStringLiteral("Home"), [] { return std::make_shared<HomeViewController>(); });
}

// Works only while a shared pointer owns the screen, so it must not be called from the constructor
// or the destructor.
std::shared_ptr<HomeViewController> HomeViewController::self()
{
    return std::static_pointer_cast<HomeViewController>(shared_from_this());
}

// ---------------------------------------------------------------- the storyboard's view

void HomeViewController::loadView()
{
    auto *root = new kit::View;
    root->setAccessibilityIdentifier(QStringLiteral("HomeViewController"));
    root->resize(375, 700);

    auto *background = new kit::View;
    auto *weekday = new kit::Label;
    weekday->setAccessibilityIdentifier(QStringLiteral("HomeViewController.titleLabel"));
    auto *date = new kit::Label;
    date->setAccessibilityIdentifier(QStringLiteral("HomeViewController.dateLabel"));
    auto *settings = new kit::Button;
    settings->setAccessibilityIdentifier(QStringLiteral("HomeViewController.settingsButton"));
    auto *calendar = new kit::Button;
    calendar->setAccessibilityIdentifier(QStringLiteral("HomeViewController.calendarButton"));
    auto *separator = new kit::View;
    separator->setAccessibilityIdentifier(QStringLiteral("HomeViewController.topSeparatorView"));
    auto *collection = new kit::CollectionView(std::make_unique<kit::CollectionViewFlowLayout>());
    collection->setAccessibilityIdentifier(QStringLiteral("HomeViewController.collectionView"));
    collection->setAccessibleName(foundation::localized(QStringLiteral("kLists")));

    auto *texts = new kit::StackView({weekday, date});
    texts->setAxis(kit::StackView::Axis::vertical);
    texts->setSpacing(0);
    texts->setAlignment(kit::StackView::Alignment::leading);
    auto *buttons = new kit::StackView({settings, calendar});
    buttons->setSpacing(8);
    buttons->setAlignment(kit::StackView::Alignment::center);

    // Every piece is placed against the root view: the header's background is a plain backdrop.
    root->addSubview(background);
    root->addSubview(texts);
    root->addSubview(buttons);
    root->addSubview(collection);
    root->addSubview(separator);
    for (kit::View *v : std::initializer_list<kit::View *>{background, texts, buttons, collection, separator})
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (kit::Button *b : {settings, calendar})
        kit::LayoutConstraint::activate({b->widthAnchor().constraintEqualToConstant(32), b->heightAnchor().constraintEqualToConstant(32)});

    constexpr double dateHeaderHeight = 76;
    // Both constraints place the list's top, at 76 below the root's top or at 8, so only one may
    // be active at a time. The list starts with belowHeader; HomeSearch swaps them on the phone
    // idiom, which is why they are kept there.
    search_.belowHeader = collection->topAnchor().constraint(root->topAnchor(), dateHeaderHeight);
    search_.atTop = collection->topAnchor().constraint(root->topAnchor(), 8);
    topSeparatorViewHeight = separator->heightAnchor().constraintEqualToConstant(1);
    kit::LayoutConstraint::activate({
        background->topAnchor().constraint(root->topAnchor()),
        background->leadingAnchor().constraint(root->leadingAnchor()),
        background->trailingAnchor().constraint(root->trailingAnchor()),
        background->bottomAnchor().constraint(root->bottomAnchor()),
        texts->leadingAnchor().constraint(root->leadingAnchor(), 24),
        texts->topAnchor().constraint(root->topAnchor(), 14),
        buttons->trailingAnchor().constraint(root->trailingAnchor(), -18),
        buttons->topAnchor().constraint(root->topAnchor(), 22),
        search_.belowHeader,
        collection->leadingAnchor().constraint(root->leadingAnchor()),
        collection->trailingAnchor().constraint(root->trailingAnchor()),
        collection->bottomAnchor().constraint(root->bottomAnchor()),
        separator->topAnchor().constraint(collection->topAnchor()),
        separator->leadingAnchor().constraint(root->leadingAnchor()),
        separator->trailingAnchor().constraint(root->trailingAnchor()),
        topSeparatorViewHeight,
    });

    backgroundView = background;
    titleLabel = weekday;
    dateLabel = date;
    settingsButton = settings;
    calendarButton = calendar;
    topSeparatorView = separator;
    collectionView = collection;
    settings->addTarget([this] { openSettings(); });
    calendar->addTarget([this] { openCalendar(); });
    setView(root);
}

// ---------------------------------------------------------------- lifecycle

void HomeViewController::viewDidLoad()
{
    // The order matters: the views exist before anything draws into them, the controllers are made
    // before the watch so that it is added after them, and the loads come last. The interactor has
    // to be set before the view loads, as it is used here without a check.
    kit::ViewController::viewDidLoad();
    addObservers();
    setupViews();
    makeListFRC();
    makeTodayTasksFRC();
    makeListSettingsFRC();
    watchAllTasks();
    interactor->loadDate();
    interactor->loadData();
}

void HomeViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // Done again although setupViews did it: at load time there may have been no split view yet,
    // or its own view may not have been loaded, and setupSplitView skips whatever is missing.
    setupSplitView();
}

void HomeViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // A new window starts with the keyboard in the home list, on the entry that is shown,
    // rather than on whatever control comes first.
    if (QWidget *keyboard = collectionView ? collectionView->contentContainer()->parentWidget() : nullptr;
        keyboard && !keyboard->window()->focusWidget())
        keyboard->setFocus(Qt::OtherFocusReason);
    // A sheet presented over home is still open, so the state that would restore it is kept until
    // home appears without one.
    if (!presentedViewController())
        interactor->clearRestoredState();
    interactor->trackScreenShown(className());
}

void HomeViewController::addObservers()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    // One closure serves four notifications, each of which remakes the controllers and loads the
    // date anew. It captures a bare this, so the tokens in observers_ must not outlive the screen.
    const auto reload = [this](const foundation::Notification &n) { handleNotification(n); };
    observers_.push_back(center.addObserver(NotificationName::sharedGroupUpdated(), reload));
    observers_.push_back(center.addObserver(kit::NotificationNames::applicationWillEnterForeground, reload));
    observers_.push_back(center.addObserver(kit::NotificationNames::calendarDayChanged, reload));
    // A change the store could not save (a dragged list, say): what is stored is shown again.
    observers_.push_back(center.addObserver(NotificationName::storeSaveFailed(), reload));
    // Unlike the four above, a task update only asks for the data again and leaves the controllers
    // as they are.
    observers_.push_back(center.addObserver(NotificationName::taskUpdated(),
                                            [this](const foundation::Notification &n) { taskUpdated(n); }));
}

void HomeViewController::handleNotification(const foundation::Notification &)
{
    // The reload waits for a turn of the main queue instead of running inside the post. The weak
    // pointer does not keep the screen alive meanwhile: if it is gone by then, the block does
    // nothing.
    std::weak_ptr<HomeViewController> weak = self();
    dispatch::Queue::main().async([weak] {
        if (auto screen = weak.lock())
            screen->reloadOnNotification();
    });
}

void HomeViewController::taskUpdated(const foundation::Notification &)
{
    std::weak_ptr<HomeViewController> weak = self();
    dispatch::Queue::main().async([weak] {
        if (auto screen = weak.lock(); screen && screen->interactor)
            screen->interactor->loadData();
    });
}

void HomeViewController::setupViews()
{
    const kit::Color homeBg = uistyle::asset(QStringLiteral("homeBg"));
    backgroundView->setBackgroundColor(homeBg);
    view()->setBackgroundColor(homeBg);
    setupSplitView();
    titleLabel->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 13, kit::TextStyle::caption2));
    titleLabel->setTextColor(kit::Color::systemGray());
    dateLabel->setFont(uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 24, kit::TextStyle::title1));
    dateLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    dateLabel->setText(QString());
    for (auto [button, image] : {std::pair{settingsButton.data(), "settings-small"}, std::pair{calendarButton.data(), "calendar-small"}}) {
        button->setTintColor(kit::Color::systemGray());
        button->setImage(uistyle::templateImage(QString::fromLatin1(image)));
        // The 16-point picture centred in its 32-point button: the header's stack sizes itself
        // from what the buttons report, so they report their full size.
        button->setContentEdgeInsets({8, 8, 8, 8});
    }
    settingsButton->setAccessibleName(foundation::localized(QStringLiteral("kSettings")));
    calendarButton->setAccessibleName(foundation::localized(QStringLiteral("kCalendar")));
    topSeparatorView->setHidden(true);
    topSeparatorView->setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    // One device pixel rather than one point: at a scale of 2 the line is 0.5 points high. This
    // replaces the 1 that loadView gave it.
    topSeparatorViewHeight->setConstant(1.0 / kit::Screen::main().scale());
    setupCollectionView();
}

void HomeViewController::setupSplitView()
{
    if (const auto split = splitViewController()) {
        // The colour is set only on a view that is already there, so that asking for it here does
        // not make the split view load early.
        if (split->isViewLoaded())
            split->view()->setBackgroundColor(uistyle::asset(QStringLiteral("homeBg")));
        // Equal minimum and maximum hold the home column at 375 points, whatever the window's
        // width.
        split->setMinimumPrimaryColumnWidth(375);
        split->setMaximumPrimaryColumnWidth(375);
    }
}

void HomeViewController::setupCollectionView()
{
    collectionView->setBackgroundColor(backgroundView->backgroundColor());
    // Cells and the search header are registered before the data source is set, so that a type is
    // known by the time it is first dequeued.
    registerNibBindings(*collectionView, {cellBindingType<HomeGridCellBinding>(), cellBindingType<HomeRowCellBinding>(),
                                          cellBindingType<AddListGridCellBinding>(), cellBindingType<AddListRowCellBinding>()});
    registerSupplementaryNibBindings(*collectionView, {supplementaryBindingType<SearchViewBinding>()});
    const auto me = self();
    collectionView->setDataSource(me);
    collectionView->setDelegate(me);
    // A scroll bar would take its width from the two grid columns, which fill W exactly.
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setDragInteractionEnabled(true);
    collectionView->setDragDelegate(me);
    collectionView->setDropDelegate(me);
    // Before the first load the view type is unknown and rows stand in for it; displayLoadData
    // applies the loaded type.
    applyLayout(homeViewType.value_or(HomeViewType::row));
}

void HomeViewController::applyLayout(HomeViewType type)
{
    const HomeLayout &layout = HomeLayout::of(type);
    // Only a flow layout has these spacings, and the same value serves between lines and between
    // items. The content inset belongs to the collection and is set whatever its layout is.
    if (auto *flow = dynamic_cast<kit::CollectionViewFlowLayout *>(collectionView->collectionViewLayout())) {
        flow->minimumLineSpacing = layout.spacing();
        flow->minimumInteritemSpacing = layout.spacing();
        flow->invalidateLayout();
    }
    collectionView->setContentInset(layout.contentInset());
}

// ---------------------------------------------------------------- fetched-results controllers

std::shared_ptr<objectstore::FetchedResultsController> HomeViewController::makeController(
    std::shared_ptr<objectstore::FetchedResultsController> &field, objectstore::FetchRequest request)
{
    // The field is taken by reference, so one method replaces any of the four controllers. The old
    // one loses its delegate first: if something else still holds it, it no longer triggers loads
    // for a query that has been replaced.
    if (field)
        field->setDelegate(nullptr);
    field = objectstore::FetchedResultsController::create(std::move(request), viewContext);
    field->setDelegate(this);
    objectstore::Error error;
    // A failed fetch is only printed. The new controller stays in its field with its delegate set,
    // so callers get a controller either way and cannot tell the failure from the result.
    if (!field->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
    // The watch of the other tasks hears a change after every controller has.
    if (tasksObserver)
        watchAllTasks();
    return field;
}

void HomeViewController::makeListFRC() { makeController(listsSection_.controller, TaskQueries::listsInOrder()); }

void HomeViewController::makeTodayTasksFRC()
{
    // The day is fixed when the controller is made; a new day makes a new one.
    // The same half-open day as the Today screen and the store, so a task due at 23:59:59.5
    // counts here as it is shown there.
    makeController(todayTasksFRC, TaskQueries::openTasksDueWithin(DayWindow::today()));
}

void HomeViewController::makeListSettingsFRC() { makeController(listSettingsFRC, TaskQueries::todayAndInboxSettings()); }

void HomeViewController::makeOpenTasksFRC(const std::optional<QUuid> &listId)
{
    // No listId means the inbox, which is how openItem and openRestoredScreen ask for it. There is
    // one such controller, so opening another list drops the tasks followed until then; opening
    // today leaves it alone, as todayTasksFRC already covers that entry.
    makeController(openTasksFRC, TaskQueries::openTasksOf(listId));
}

void HomeViewController::watchAllTasks()
{
    // A task saved into a list that is not open (from another list's editor, a reminder or
    // search) touches none of the controllers, yet changes that list's count. The watch is told
    // of a change after the controllers (it is added again after each of them), so a change one
    // of them reported already is not loaded twice; the changes alone are watched, so no task is
    // fetched or kept in memory for them.
    std::weak_ptr<HomeViewController> weak = self();
    tasksObserver = viewContext->addChangeObserver({Task::entityName()}, [weak](const objectstore::ObjectsChange &change) {
        const auto screen = weak.lock();
        // Reads the flag and lowers it in one step. A task change that a controller has reported
        // finds it true, lowers it and stops, since that report already asked for a load. The next
        // change, if no controller reports it, finds false and goes on to the checks below.
        if (!screen || !screen->interactor || std::exchange(screen->controllerReported_, false))
            return;
        const auto isTask = [](const objectstore::ObjectPtr &o) { return o && o->entity().name() == Task::entityName(); };
        const auto isTaskId = [](const objectstore::ObjectID &id) { return id.entity && id.entity->name() == Task::entityName(); };
        // A change can carry objects or bare ids, so both forms are searched for a task. However
        // many tasks it holds, it leads to a single load.
        if (std::ranges::any_of(change.inserted, isTask) || std::ranges::any_of(change.updated, isTask)
            || std::ranges::any_of(change.deleted, isTask) || std::ranges::any_of(change.updatedIDs, isTaskId)
            || std::ranges::any_of(change.deletedIDs, isTaskId))
            screen->interactor->loadData();
    });
}

void HomeViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    // Heard by the watch at the end of this change; should the watch have been made again in the
    // middle of it, the next turn of the main queue forgets it all the same.
    if (!std::exchange(controllerReported_, true)) {
        std::weak_ptr<HomeViewController> weak = self();
        dispatch::Queue::main().async([weak] {
            if (const auto screen = weak.lock())
                screen->controllerReported_ = false;
        });
    }
    interactor->loadData();
}

void HomeViewController::reloadOnNotification()
{
    // A widget completion, a return to the foreground or a new day can change every count and
    // which tasks are today's: the lists and today's tasks are fetched anew and the counts reloaded.
    makeListFRC();
    makeTodayTasksFRC();
    interactor->loadDate();
    interactor->loadData();
    if (auto *layout = collectionView->collectionViewLayout())
        layout->invalidateLayout();
    // Search mode outlasts the reload, so its placement of the list and the stop on scrolling are
    // applied again.
    if (search_.isActive())
        search_.setActive(true);
}

// ---------------------------------------------------------------- display

void HomeViewController::displayLoadData(const HomeDTO::LoadData::ViewModel &viewModel)
{
    // The view type and the models are stored before reloadData, because sizeForItemAt and
    // rowHeight end in a fatal error without them.
    homeViewType = viewModel.homeViewType;
    applyLayout(viewModel.homeViewType);
    todayViewModel = viewModel.todayViewModel;
    inboxViewModel = viewModel.inboxViewModel;
    addListViewModel = viewModel.addListViewModel;
    // The cached height was measured from the previous today entry, so it is dropped here and
    // measured again when a row next needs it.
    rowHeight_.reset();
    collectionView->reloadData();
    reports_.focusRemovedListNeighbour();
    // The restored screen is opened once, after the first load only, and on the next turn of the
    // main queue so that this display finishes first. The settings are copied into the block
    // because the view model is only borrowed for this call. Later loads put the selection back on
    // its entry instead.
    if (isFirstLoad) {
        isFirstLoad = false;
        std::weak_ptr<HomeViewController> weak = self();
        const auto restored = viewModel.userStateSettings;
        dispatch::Queue::main().async([weak, restored] {
            if (auto screen = weak.lock())
                screen->openRestoredScreen(restored);
        });
    } else if (selectedIndexPath) {
        selectItem(*selectedIndexPath);
    }
}

void HomeViewController::displayDate(const QString &weekday, const QString &date)
{
    titleLabel->setText(weekday);
    dateLabel->setText(date);
}

void HomeViewController::routeToCalendar()
{
    if (router)
        router->openCalendar();
}

void HomeViewController::openSettings()
{
    if (router)
        router->openSettings(self());
}

void HomeViewController::openCalendar()
{
    // Takes the way through the interactor, unlike openSettings; routeToCalendar is the step that
    // reaches the router.
    interactor->openCalendar();
}

// ---------------------------------------------------------------- collection

int HomeViewController::numberOfSections(kit::CollectionView &)
{
    return 2;
}

int HomeViewController::numberOfItemsInSection(kit::CollectionView &, int section)
{
    if (section == 0)
        return 2;
    // The extra item is the add-list entry, always last: with 3 lists there are 4 items, rows 0 to
    // 2 being lists and row 3 the add-list entry. cellForItemAt, openItem and selectItem rely on
    // the same numbering.
    return listCount() + 1;
}

kit::CollectionViewCell *HomeViewController::cellForItemAt(kit::CollectionView &cv, const kit::IndexPath &indexPath)
{
    const HomeLayout &layout = HomeLayout::of(homeViewType);
    const auto cellFor = [&](const HomeCellViewModel &model) { return layout.entryCell(cv, model, indexPath); };
    const int n = listCount();
    // Until the first load the fixed entries have no model and are drawn from an empty one, so a
    // cell can be asked for at any time.
    if (indexPath.section == 0 && indexPath.row == 0)
        return cellFor(todayViewModel.value_or(HomeCellViewModel{}));
    if (indexPath.section == 0 && indexPath.row == 1)
        return cellFor(inboxViewModel.value_or(HomeCellViewModel{}));
    // A list's model is built from the stored list as its cell is made, while the today, inbox and
    // add-list models come from the last load.
    if (indexPath.section == 1 && indexPath.row < n)
        return cellFor(homeListCellViewModel(*lists()[std::size_t(indexPath.row)], layout.type()));
    if (indexPath.section == 1 && indexPath.row == n)
        return layout.addListCell(cv, addListViewModel.value_or(AddListCellViewModel{}), indexPath);
    // An index past the add-list entry gets a blank cell, never a null one.
    return new kit::CollectionViewCell;
}

kit::CollectionReusableView *HomeViewController::viewForSupplementaryElementOfKind(kit::CollectionView &cv, const QString &kind,
                                                                                   const kit::IndexPath &indexPath)
{
    // Only the first section has a header, the search field; referenceSizeForHeaderInSection gives
    // the other one a zero size to match.
    if (kind != kit::CollectionView::elementKindSectionHeader || indexPath.section != 0)
        return nullptr;
    return dequeueSupplementaryView(cv, SearchViewBinding(self(), homeViewType.value_or(HomeViewType::row)), indexPath);
}

double HomeViewController::rowHeight()
{
    // Every row shares the height measured from the today entry, so a pass over all items measures
    // once. displayLoadData clears the value.
    if (rowHeight_)
        return *rowHeight_;
    if (!todayViewModel)
        foundation::fatalError(QStringLiteral("Fatal error"));
    rowHeight_ = HomeRowsLayout::measureRowHeight(*todayViewModel);
    return *rowHeight_;
}

std::optional<QSizeF> HomeViewController::sizeForItemAt(kit::CollectionView &cv, const kit::IndexPath &indexPath)
{
    if (!homeViewType)
        foundation::fatalError(QStringLiteral("Fatal error"));
    // The height is handed over as a function, so a layout that does not call it never causes a
    // measurement.
    return HomeLayout::of(homeViewType).itemSize(cv.width(), indexPath, listCount(), [this] { return rowHeight(); });
}

std::optional<kit::EdgeInsets> HomeViewController::insetForSectionAt(kit::CollectionView &, int section)
{
    if (!homeViewType)
        foundation::fatalError(QStringLiteral("Fatal error"));
    return HomeLayout::of(homeViewType).sectionInset(section);
}

std::optional<QSizeF> HomeViewController::referenceSizeForHeaderInSection(kit::CollectionView &cv, int section)
{
    return section == 0 ? QSizeF(cv.width(), headerHeight) : QSizeF(0, 0);
}

void HomeViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    // The line appears once the search header has scrolled out of the way; at an offset of exactly
    // headerHeight it is still hidden.
    topSeparatorView->setHidden(scrollView.contentOffset().y() <= headerHeight);
}

void HomeViewController::didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    // While searching, the choice first ends search mode and tells the other screens. HomeSearch
    // then calls openItem itself on a tablet; on the phone idiom the tap only ends the search.
    if (search_.isActive())
        search_.close(true, indexPath);
    else
        openItem(indexPath);
}

// ---------------------------------------------------------------- opening items

void HomeViewController::openItem(const kit::IndexPath &indexPath)
{
    if (!router)
        return;
    // Counted once, so that the list rows and the add-list row are told apart by the same number
    // throughout.
    const int n = listCount();
    // Beside home the keyboard stays on its list: the reader is told which list opened.
    const auto tellOpened = [this](const QString &name) {
        if (isTablet())
            kit::announceNotice(collectionView, name);
    };
    if (indexPath.section == 0 && indexPath.row == 0) {
        router->openTodayList(ListSettingsType::today, self());
        tellOpened(foundation::localized(QStringLiteral("kToday")));
    } else if (indexPath.section == 0 && indexPath.row == 1) {
        router->openInboxList(ListSettingsType::inbox, self());
        // From here on, changes to the opened list's tasks are reported by a controller of their
        // own.
        makeOpenTasksFRC(std::nullopt);
        tellOpened(foundation::localized(QStringLiteral("kInbox")));
    } else if (indexPath.section == 1 && indexPath.row < n) {
        const auto list = lists()[std::size_t(indexPath.row)];
        const QUuid listId = list->listId();
        // A list without an id cannot be opened: nothing is routed or announced, and the
        // open-tasks controller stays as it was.
        if (listId.isNull())
            return;
        router->openList(listId, ListSettingsType::plain, self());
        makeOpenTasksFRC(listId);
        tellOpened(list->name().value_or(QString()));
    } else if (indexPath.section == 1 && indexPath.row == n) {
        // Has to come before the router, as the lists must be noted before the sheet can add one
        // to them.
        reports_.newListWillOpen();
        router->openNewList(self());
    }
}

void HomeViewController::openRestoredScreen(const std::optional<UserStateSettings> &settings)
{
    // Goes by the stored kind and id instead of a row, so a list is found even if its place in
    // home has changed since. Nothing is announced, unlike in openItem.
    if (!settings || !router)
        return;
    switch (settings->listSettingsType) {
    case ListSettingsType::today:
        router->openTodayList(ListSettingsType::today, self());
        break;
    case ListSettingsType::inbox:
        router->openInboxList(ListSettingsType::inbox, self());
        makeOpenTasksFRC(std::nullopt);
        break;
    case ListSettingsType::plain:
        // A plain list was stored without a usable id, so home stays as it is.
        if (!settings->listId || settings->listId->isNull())
            return;
        router->openList(*settings->listId, ListSettingsType::plain, self());
        makeOpenTasksFRC(*settings->listId);
        break;
    }
}

void HomeViewController::selectItem(const kit::IndexPath &indexPath)
{
    // Remembered before the checks, so the entry is known on the phone idiom too and
    // displayLoadData can select it again after a reload.
    selectedIndexPath = indexPath;
    if (!isTablet() || !listsSection_.controller)
        return;
    // The add-list entry is never highlighted, nor is a row beyond the lists there are now: with 3
    // lists, rows 0 to 2 pass and row 3 does not. The selection neither animates nor scrolls the
    // collection.
    if (indexPath.section == 0 || (indexPath.section == 1 && indexPath.row < listCount()))
        collectionView->selectItem(indexPath, false, kit::CollectionView::ScrollPosition::none);
}

void HomeViewController::deselectSelectedItem(const std::optional<kit::IndexPath> &indexPath)
{
    // On a tablet the mark stays, as it shows which entry is open beside home. On the phone idiom
    // both the highlight and the remembered entry go, so later loads do not select it again.
    if (isTablet() || !indexPath)
        return;
    collectionView->deselectItem(*indexPath, true);
    selectedIndexPath.reset();
}

void HomeViewController::selectItemForDetail(const kit::ViewController &viewController)
{
    if (!shownList)
        return;
    const auto shown = shownList(viewController);
    // A screen that stands for no list leaves the selection alone, so HomeSearch::close can still
    // return to the entry shown before.
    if (!shown)
        return;
    switch (shown->listSettingsType) {
    case ListSettingsType::today:
        selectItem(kit::IndexPath::forItem(0, 0));
        break;
    case ListSettingsType::inbox:
        selectItem(kit::IndexPath::forItem(1, 0));
        break;
    case ListSettingsType::plain: {
        const auto all = lists();
        // The list is looked up by id because its row depends on the current order; the third list
        // becomes item 2 of section 1. If no id matches, the selection stays as it was.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (shown->listId && all[i]->listId() == *shown->listId) {
                selectItem(kit::IndexPath::forItem(int(i), 1));
                return;
            }
        }
        break;
    }
    }
}

bool HomeViewController::splitViewControllerShow(kit::SplitViewController &, const std::shared_ptr<kit::ViewController> &viewController,
                                                 const std::any &)
{
    // Matching the selection here, from the screen being shown, keeps it right for screens that
    // were not opened by a tap in the collection, such as a restored one.
    if (viewController)
        selectItemForDetail(*viewController);
    // False leaves the actual showing to the split view; this method only updates the selection.
    return false;
}

// ---------------------------------------------------------------- search bar

void HomeViewController::searchBarSearchButtonClicked(kit::SearchBar &searchBar) { search_.run(searchBar.text()); }
