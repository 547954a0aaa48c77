#include "modules/tasklists/list/ListViewController.h"

#include "modules/tasklists/rowactions/RowChanges.h"
#include "modules/tasklists/rowactions/IllustrationFade.h"
#include "modules/editor/inputs/NewTaskModuleInput.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/Color.h"
#include "platform/kit/Device.h"
#include "platform/kit/NibRegistry.h"
#include "platform/kit/NotificationNames.h"
#include "platform/kit/Screen.h"
#include "platform/kit/StoreReviewController.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/foundation/Strings.h"
#include "store/List.h"
#include "store/NotificationNames.h"
#include "store/RepeatRule.h"
#include "store/SortType.h"
#include "store/Task.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

using foundation::localized;
using objectstore::FetchedResultsChangeType;
using objectstore::Key;
using objectstore::Predicate;

namespace {

constexpr double tabletNavbarHeight = 120;
constexpr double otherNavbarHeight = 56;
constexpr double createButtonHeight = 48;
constexpr auto fade = kit::TableView::RowAnimation::fade;

bool isTabletIdiom()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}

double hairline()
{
    const double scale = kit::Screen::main().scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

// A named colour asset; a name that names none gives no tint (the kit's default), no name gray.
std::optional<kit::Color> tintFor(const std::optional<QString> &name)
{
    if (!name)
        return kit::Color::systemGray();
    return kit::Color::named(*name);
}

objectstore::SortDescriptor sortDescriptor(const SortModel &model)
{
    switch (model.sortType) {
    case SortType::manual:
        return {QStringLiteral("displayOrderDate"), model.ascending};
    case SortType::dueDate:
        return {QStringLiteral("reminderDate"), model.ascending};
    case SortType::creationDate:
        return {QStringLiteral("createdDate"), model.ascending};
    case SortType::title:
        return {QStringLiteral("name"), model.ascending, objectstore::Comparator::localizedCaseInsensitive};
    case SortType::priority:
        return {QStringLiteral("priority"), model.ascending};
    }
    return {QStringLiteral("displayOrderDate"), model.ascending};
}

template <typename T>
T *placed(kit::View *parent, T *child, const QString &identifier)
{
    parent->addSubview(child);
    child->setAccessibilityIdentifier(identifier);
    return child;
}

void place(QWidget *view, double x, double y, double width, double height)
{
    if (view)
        view->setGeometry(QRectF(x, y, std::max(width, 0.0), std::max(height, 0.0)).toRect());
}

using RowChanges::toKit;

}  // namespace

ListViewController::ListViewController()
    : listHeaderView((registerInterfaceKitNibs(), kit::View::loadFromNib<ListHeaderView>())),
      undoView(kit::View::loadFromNib<UndoView>()),
      transition(std::make_shared<PanelTransition>(0.5)),
      repeatPreviewTransition(std::make_shared<PanelTransition>(0.8)),
      sortModel(SortModel::defaultModel())
{
}

ListViewController::~ListViewController()
{
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    if (listFRC)
        listFRC->setDelegate(nullptr);
    pendingTicks.cancelAll();
    observers_.clear();
    // Loaded with the screen; one never placed in the view tree has no parent to free it.
    if (listHeaderView && !listHeaderView->parent())
        delete listHeaderView.data();
    if (undoView && !undoView->parent())
        delete undoView.data();
    foundation::print(QStringLiteral("deinit ") + deinitName_);
}

void ListViewController::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &registry = kit::NibRegistry::shared();
    if (!registry.hasStoryboard(storyboardName()))
        registry.registerStoryboard(storyboardName(), [] { return std::make_shared<ListViewController>(); });
}

std::shared_ptr<ListViewController> ListViewController::self()
{
    return std::static_pointer_cast<ListViewController>(shared_from_this());
}

// ------------------------------------------------------------------------------------- the scene

void ListViewController::loadView()
{
    const bool tablet = isTabletIdiom();
    const QString id = className() + QLatin1Char('.');
    auto *root = new kit::View;
    root->resize(720, 640);
    root->setBackgroundColor(kit::Color::systemBackground());
    root->setAccessibilityIdentifier(className());

    auto *navbar = placed(root, new kit::View, id + QStringLiteral("navbarContainerView"));
    auto *close = placed(navbar, new kit::Button, id + QStringLiteral("closeButton"));
    auto *dots = placed(navbar, new kit::Button, id + QStringLiteral("dotsButton"));
    auto *dotsRegular = placed(navbar, new kit::Button, id + QStringLiteral("dotsButtonRegular"));
    auto *icon = new kit::ImageView;
    icon->setFixedSize(20, 20);
    auto *title = new kit::Label;
    title->setAccessibilityIdentifier(id + QStringLiteral("navbarTitleLabel"));
    auto *stack = placed(navbar, new kit::StackView({icon, title}), id + QStringLiteral("navbarStackView"));
    stack->setSpacing(8);
    stack->setAlignment(kit::StackView::Alignment::center);
    auto *separator = placed(root, new kit::View, id + QStringLiteral("topSeparatorView"));
    auto *table = placed(root, new kit::TableView, id + QStringLiteral("tableView"));
    auto *border = placed(root, new kit::View, id + QStringLiteral("createButtonBorderView"));
    auto *create = placed(root, new kit::Button, id + QStringLiteral("createButton"));
    auto *illustration = placed(root, new kit::View, id + QStringLiteral("illustrationViewContainer"));
    auto *undo = placed(root, new kit::View, id + QStringLiteral("undoViewContainer"));

    navbarHeight = navbar->heightAnchor().constraintEqualToConstant(tablet ? tabletNavbarHeight : otherNavbarHeight);
    stackViewCenterY = stack->centerYAnchor().constraint(navbar->centerYAnchor());
    topSeparatorViewHeight = separator->heightAnchor().constraintEqualToConstant(1);
    createButtonBorderHeight = border->heightAnchor().constraintEqualToConstant(1);
    // The scene is placed by layoutScene(); the constraints above hold the constants the screen reads and moves.
    (void)close, (void)dots, (void)dotsRegular, (void)table, (void)create, (void)illustration, (void)undo;
    create->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::leading);

    dotsButton = dots;
    dotsButtonRegular = dotsRegular;
    closeButton = close;
    navbarContainerView = navbar;
    navbarStackView = stack;
    navbarIconImageView = icon;
    navbarTitleLabel = title;
    topSeparatorView = separator;
    tableView = table;
    createButton = create;
    createButtonBorderView = border;
    undoViewContainer = undo;
    illustrationViewContainer = illustration;
    setView(root);
}

void ListViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    if (!interactor)
        foundation::fatalError(className() + QStringLiteral(": no interactor"));
    setupUserInterface();
    observeNotifications();
    interactor->updateIllustration();
    loadControllers();
    showIllustration(hasNoTasks(), true);
}

void ListViewController::loadControllers()
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ListViewController: no module input"));
    const auto built = tasksFRC;
    setupListFRC(moduleInput->listId);
    // Applying the list's settings has built the tasks controller already; a missing list has not.
    if (tasksFRC == built)
        setupTasksFRC();
}

void ListViewController::setupUserInterface()
{
    const bool tablet = isTabletIdiom();
    const kit::Color textColor = uistyle::asset(QStringLiteral("textColor"));
    const kit::Color separator = uistyle::asset(QStringLiteral("separator"));

    for (kit::Button *button : {dotsButton.data(), dotsButtonRegular.data()}) {
        button->setTintColor(textColor);
        button->setImage(uistyle::templateImage(QStringLiteral("more-vertical")));
        button->setAccessibleName(foundation::localized(QStringLiteral("kListSettings")));
    }
    dotsButton->setHidden(tablet);
    dotsButtonRegular->setHidden(!tablet);
    uistyle::setCloseImage(*closeButton);
    closeButton->setHidden(tablet);

    createButton->setImage(uistyle::templateImage(QStringLiteral("add-plus-small")));
    createButton->setTitle(localized(QStringLiteral("kAddNewTask")));
    createButton->titleLabel()->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15,
                                                         kit::TextStyle::footnote));
    createButton->setTitleColor(textColor);
    createButton->setTintColor(kit::Color::systemGray());
    // The kit swaps image and title in right-to-left layouts; the gap stays 18.
    createButton->setImageTitleSpacing(18);
    createButtonBorderView->setBackgroundColor(separator);
    createButtonBorderHeight->setConstant(hairline());

    registerNibBindings(*tableView, {cellBindingType<CheckCellBinding>()});
    const auto me = self();
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    tableView->setDragDelegate(me);
    tableView->setDragInteractionEnabled(true);
    tableView->setTableFooterView(new kit::View);
    tableView->setSeparatorColor(separator);
    tableView->setBackgroundColor(view()->backgroundColor());
    if (!tablet)
        tableView->setTableHeaderView(listHeaderView);

    navbarTitleLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 15));
    navbarTitleLabel->setTextColor(textColor);

    topSeparatorView->setHidden(true);
    topSeparatorView->setBackgroundColor(separator);
    topSeparatorViewHeight->setConstant(hairline());

    undoViewContainer->setHidden(true);
    undoViewContainer->setAlpha(0);
    undoViewContainer->setBorderColor(kit::Color::systemGray());
    undoViewContainer->setBorderWidth(hairline());
    undoViewContainer->setCornerRadius(10);
    undoViewContainer->addSubview(undoView);   // fills the container (layoutScene)
    std::weak_ptr<ListViewController> weak = me;
    undoView->cancelViewButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->undoAction();
    });

    illustrationViewContainer->setHidden(true);
    illustrationView = kit::View::loadFromNib<IllustrationView>();
    // Centred in the container, 24 from its sides (layoutScene).
    illustrationViewContainer->addSubview(illustrationView);

    navbarStackView->setHidden(tablet);
    stackViewCenterY->setConstant(navbarHeight->constant());

    // From the bar's leading edge to the wide dots button, 4 below its top (layoutScene).
    if (tablet)
        navbarContainerView->addSubview(listHeaderView);

    closeButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->close();
    });
    for (kit::Button *button : {dotsButton.data(), dotsButtonRegular.data()})
        button->addTarget([weak] {
            if (auto screen = weak.lock())
                screen->dotsAction();
        });
    createButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->createAction();
    });
}

void ListViewController::observeNotifications()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<ListViewController> weak = self();
    for (const QString &name : {NotificationName::sharedGroupUpdated(), NotificationName::willPresentNotification(),
                                kit::NotificationNames::applicationWillEnterForeground,
                                kit::NotificationNames::calendarDayChanged}) {
        observers_.push_back(center.addObserver(name, [weak](const foundation::Notification &) {
            dispatch::Queue::main().async([weak] {
                if (auto screen = weak.lock())
                    screen->reloadControllers();
            });
        }));
    }
}

void ListViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The rows were measured before the window gave the table its final width.
    tableView->reloadData();
    interactor->saveRestorationState();
    interactor->trackScreenShown(className());
}

void ListViewController::layoutScene()
{
    kit::View *root = viewIfLoaded();
    if (!root || !navbarContainerView)
        return;
    const double w = root->width();
    const double h = root->height();
    const double bar = navbarHeight->constant();
    const double hair = topSeparatorViewHeight->constant();
    const double border = createButtonBorderHeight->constant();
    const double bottom = h - createButtonHeight;

    place(navbarContainerView, 0, 0, w, bar);
    place(topSeparatorView, 0, bar, w, hair);
    place(tableView, 0, bar, w, bottom - border - bar);
    // Rows measured before the table had its width keep wrong heights: measure them again.
    if (tableView && tableView->width() != laidOutTableWidth_) {
        laidOutTableWidth_ = tableView->width();
        tableView->reloadData();
    }
    place(createButtonBorderView, 0, bottom - border, w, border);
    place(createButton, 16, bottom, w - 32, createButtonHeight);
    place(illustrationViewContainer, 0, bar, w, bottom - border - bar);
    place(undoViewContainer, (w - 320) / 2, bottom - border - 16 - 48, 320, 48);
    if (undoView)
        place(undoView, 0, 0, 320, 48);
    if (illustrationView) {
        const double iw = std::max(w - 48, 0.0);
        illustrationView->invalidateLayoutCaches();
        const double ih = std::max(double(illustrationView->sizeHint().height()), 240.0);
        place(illustrationView, 24, (illustrationViewContainer->height() - ih) / 2, iw, ih);
    }
    place(closeButton, 12, bar / 2 - 16, 32, 32);
    place(dotsButton, w - 44, bar / 2 - 16, 32, 32);
    place(dotsButtonRegular, w - 48, 24, 32, 32);
    const QSize stack = navbarStackView->sizeHint();
    place(navbarStackView, (w - stack.width()) / 2, bar / 2 + stackViewCenterY->constant() - stack.height() / 2.0,
          stack.width(), stack.height());
    if (listHeaderView && listHeaderView->parentWidget() == navbarContainerView)
        place(listHeaderView, 0, 28, w - 48, listHeaderView->height());
}

void ListViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    layoutScene();
    if (!tableView)
        return;
    if (kit::View *header = tableView->tableHeaderView()) {
        const QSize fitting = header->sizeHint();
        if (fitting.isValid() && fitting.height() > 0 && fitting.height() != header->height())
            header->setFrame(QRectF(header->frame().topLeft(), QSizeF(header->width(), fitting.height())));
    }
}

// ---------------------------------------------------------------------------------- controllers

void ListViewController::setupListFRC(const QUuid &listId)
{
    if (listFRC)
        listFRC->setDelegate(nullptr);
    auto request = List::fetchRequest();
    request.predicate = Key(QStringLiteral("listId")) == listId;
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("createdDate"), true)};
    listFRC = objectstore::FetchedResultsController::create(request, viewContext);
    listFRC->setDelegate(this);
    objectstore::Error error;
    if (!listFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        return;
    }
    applyListSettings();
}

objectstore::Predicate ListViewController::tasksScopePredicate() const
{
    return Key(QStringLiteral("list.listId")) == (moduleInput ? moduleInput->listId : QUuid());
}

void ListViewController::setupTasksFRC()
{
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    auto request = Task::fetchRequest();
    Predicate predicate = tasksScopePredicate();
    if (isHideCompletedTasks)
        predicate = predicate && Key(QStringLiteral("completedDate")).isNil();
    request.predicate = predicate;
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("isDone"), true), sortDescriptor(sortModel)};
    tasksFRC = objectstore::FetchedResultsController::create(request, viewContext, QStringLiteral("isDone"));
    tasksFRC->setDelegate(this);
    objectstore::Error error;
    if (!tasksFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        return;
    }
    tableView->reloadData();
}

void ListViewController::applyListSettings()
{
    if (!listFRC)
        return;
    const auto objects = listFRC->fetchedObjects();
    const auto list = objects.empty() ? nullptr : objectstore::objectAs<List>(objects.front());
    if (!list)
        return;
    applyDisplaySettings(list->isHideCompletedTasks(), list->showOverdueTasks(), list->sort(), list->sortAscending());
    applyHeader(list->homeCellViewModel());
}

void ListViewController::applyDisplaySettings(bool hideCompleted, bool overdue, qint16 sort, bool ascending)
{
    isHideCompletedTasks = hideCompleted;
    showOverdueTasks = overdue;
    // A stored value outside the known sorts reads as manual; its direction still holds.
    sortModel = SortModel{sortTypeFromRawValue(sort).value_or(SortType::manual), ascending};
    setupTasksFRC();
}

void ListViewController::applyHeader(const HomeCellViewModel &model)
{
    listHeaderView->configure(model);
    navbarTitleLabel->setText(model.title.value_or(QString()));
    navbarIconImageView->setImage(uistyle::templateImage(model.icon.value_or(QStringLiteral("tag"))));
    const auto tint = tintFor(model.color);
    navbarIconImageView->setTintColor(tint);
    createButton->setTintColor(tint);
}

void ListViewController::reloadControllers()
{
    loadControllers();
    showIllustration(hasNoTasks(), true);
}

bool ListViewController::hasNoTasks() const
{
    return tasksFRC && tasksFRC->fetchedObjects().empty();
}

// ------------------------------------------------------------------------------------ the table

std::shared_ptr<Task> ListViewController::fetchTask(const kit::IndexPath &indexPath) const
{
    if (!tasksFRC)
        return nullptr;
    const auto &sections = tasksFRC->sections();
    if (indexPath.section < 0 || indexPath.section >= int(sections.size()) || indexPath.row < 0
        || indexPath.row >= sections[std::size_t(indexPath.section)].numberOfObjects)
        return nullptr;
    return objectstore::objectAs<Task>(tasksFRC->object(objectstore::IndexPath{indexPath.section, indexPath.row}));
}

std::shared_ptr<Task> ListViewController::taskFor(CheckCell &cell) const
{
    const auto indexPath = tableView ? tableView->indexPath(&cell) : std::nullopt;
    return indexPath ? fetchTask(*indexPath) : nullptr;
}

int ListViewController::numberOfSections(kit::TableView &)
{
    return tasksFRC ? int(tasksFRC->sections().size()) : 0;
}

int ListViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    if (!tasksFRC || section < 0 || section >= int(tasksFRC->sections().size()))
        return 0;
    return tasksFRC->sections()[std::size_t(section)].numberOfObjects;
}

kit::TableViewCell *ListViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    if (!task)
        return new kit::TableViewCell;
    const CheckCellBinding binding(CheckCellViewModel(*task, false, true, showOverdueTasks), self(), true);
    return dequeueReusableCell(table, binding, indexPath);
}

kit::IndexPath ListViewController::targetIndexPathForMoveFromRowAt(kit::TableView &, const kit::IndexPath &source,
                                                                   const kit::IndexPath &proposedDestination)
{
    return proposedDestination.section == source.section ? proposedDestination : source;
}

void ListViewController::moveRowAt(kit::TableView &, const kit::IndexPath &from, const kit::IndexPath &to)
{
    if (from.section != to.section || from.row == to.row)
        return;
    moveTask(from, to);
}

std::vector<kit::DragItem> ListViewController::itemsForBeginning(kit::TableView &, kit::DragSession &,
                                                                 const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    if (!task || !task->name())
        return {};
    return {kit::DragItem{*task->name(), {}}};
}

void ListViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    openTask(indexPath);
}

void ListViewController::openTask(const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    if (!task)
        return;
    interactor->prepareOpenNewTask({task->taskId()});
}

void ListViewController::moveTask(const kit::IndexPath &from, const kit::IndexPath &to)
{
    if (!tasksFRC)
        return;
    const auto &sections = tasksFRC->sections();
    if (from.section < 0 || from.section >= int(sections.size()))
        return;
    auto objects = sections[std::size_t(from.section)].objects;
    if (objects.empty() || from.row < 0 || from.row >= int(objects.size()) || to.row < 0 || to.row >= int(objects.size()))
        return;
    const auto moved = objects[std::size_t(from.row)];
    objects.erase(objects.begin() + from.row);
    objects.insert(objects.begin() + to.row, moved);
    const auto tasks = Task::fromObjects(objects);
    if (tasks.size() != objects.size())
        return;
    // The save's row changes are not animated in; the end of that change reloads the table.
    isReorderingCells = true;
    interactor->reorderTasks(tasks);
}

void ListViewController::scrollViewWillBeginDragging(kit::ScrollView &)
{
    foundation::NotificationCenter::defaultCenter().post(NotificationName::listScrollStarted());
}

void ListViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    const double y = scrollView.contentOffset().y();
    if (listHeaderView && listHeaderView->topContainerConstraint)
        topSeparatorView->setHidden(listHeaderView->topContainerConstraint->constant() >= y);
    stackViewCenterY->setConstant(std::max(navbarHeight->constant() - y, 0.0));
    layoutScene();
}

// ---------------------------------------------------------------------------- store changes

// The settings controller never touches rows, so it opens no batch of table updates: the tasks
// controller may already hold the merged rows while the settings controller reports, and a batch
// around no row changes would not match them.
void ListViewController::controllerWillChangeContent(objectstore::FetchedResultsController &controller)
{
    if (&controller == settingsController())
        return;
    tableView->beginUpdates();
}

void ListViewController::controllerDidChangeSection(objectstore::FetchedResultsController &controller,
                                                    const objectstore::SectionInfo &, int sectionIndex,
                                                    FetchedResultsChangeType type)
{
    if (isReorderingCells || &controller == settingsController())
        return;
    switch (type) {
    case FetchedResultsChangeType::insert:
        tableView->insertSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::deletion:
        tableView->deleteSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::move:
        tableView->deleteSections({sectionIndex}, fade);
        tableView->insertSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::update:
        tableView->reloadSections({sectionIndex}, fade);
        break;
    }
}

void ListViewController::controllerDidChangeObject(objectstore::FetchedResultsController &controller,
                                                   const objectstore::ObjectPtr &,
                                                   std::optional<objectstore::IndexPath> indexPath,
                                                   FetchedResultsChangeType type,
                                                   std::optional<objectstore::IndexPath> newIndexPath)
{
    if (isReorderingCells || &controller == settingsController())
        return;
    RowChanges::apply(*tableView, type, indexPath, newIndexPath);
}

void ListViewController::controllerDidChangeContent(objectstore::FetchedResultsController &controller)
{
    if (&controller != settingsController())
        tableView->endUpdates();
    // Rebuilds the tasks controller from inside its own callback: the store allows it.
    applyListSettings();
    showIllustration(hasNoTasks(), true);
    if (isReorderingCells) {
        tableView->reloadData();
        isReorderingCells = false;
    }
}

// --------------------------------------------------------------------------------- empty state

void ListViewController::displayIllustration(const IllustrationViewModel &viewModel)
{
    if (!illustrationView)
        foundation::fatalError(className() + QStringLiteral(": no illustration view"));
    illustrationView->configure(viewModel, nullptr);
    // Its texts and button set its height: the scene places it again.
    view()->setNeedsLayout();
}

void ListViewController::showIllustration(bool show, bool animated)
{
    IllustrationFade::apply(illustrationViewContainer, navbarStackView, stackViewCenterY, navbarHeight, show, animated);
}

// ------------------------------------------------------------------------------ ticks and undo

void ListViewController::didTapCheck(CheckCell &cell)
{
    const auto task = taskFor(cell);
    if (!task)
        return;
    const QUuid taskId = task->taskId();
    const QString name = task->name().value_or(QString());

    // A second tap while the tick still waits takes it back: nothing reaches the store.
    if (pendingTicks.cancel(taskId)) {
        cell.setChecked(false);
        cell.setTitle(name, false);
        if (bannerTaskId_ == taskId) {
            bannerTaskId_.reset();
            showUndoView(false, true);
        }
        return;
    }

    const bool wasDone = task->isDone();
    cell.setChecked(!wasDone);
    if (wasDone) {
        cell.setTitle(name, false);
        interactor->updateTask({taskId, false});
        return;
    }

    QPointer<CheckCell> row = &cell;
    kit::ViewAnimation::animate(tickUpdateDelay, [row] {
        if (row)
            row->dimTitle();
    });
    // The pending update holds the screen, so the tick lands even if the screen closes meanwhile.
    const auto screen = self();
    pendingTicks.schedule(taskId, tickUpdateDelay,
                          [screen, taskId] { screen->interactor->updateTask({taskId, true}); });
    bannerTaskId_ = taskId;
    showUndoView(true, true);
}

void ListViewController::showUndoView(bool show, bool animated)
{
    if (show)
        undoBanner.show(undoViewContainer);
    else
        undoBanner.hide(undoViewContainer, animated);
}

void ListViewController::undoAction()
{
    showUndoView(false, false);
    const auto bannered = bannerTaskId_;
    bannerTaskId_.reset();
    // The tick has not reached the store yet: taking it back is the whole undo.
    if (bannered && pendingTicks.cancel(*bannered)) {
        tableView->reloadData();
        return;
    }
    interactor->undoAction();
}

// ------------------------------------------------------------------------------------ actions

void ListViewController::displayPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::ViewModel &viewModel)
{
    router->openNewTask(std::make_shared<NewTaskModuleInput>(viewModel.taskId, newTaskListId(), std::nullopt, self(),
                                                             viewModel.source));
}

std::optional<QUuid> ListViewController::newTaskListId() const
{
    // The screen's own list, found or not.
    return moduleInput ? std::optional<QUuid>(moduleInput->listId) : std::nullopt;
}

void ListViewController::displayReview()
{
    // Holds nothing of the screen: the prompt is asked for even if the screen closes meanwhile.
    dispatch::Queue::main().asyncAfter(reviewDelay, [] { kit::StoreReviewController::requestReviewInCurrentScene(); });
}

void ListViewController::createAction()
{
    interactor->prepareOpenNewTask({std::nullopt});
}

void ListViewController::dotsAction()
{
    router->openListSettings(std::make_shared<ListSettingsModuleInput>(moduleInput->listId, moduleInput->listSettingsType,
                                                                       self()));
}

void ListViewController::tellDelegateOfClose()
{
    if (const auto owner = delegate.lock())
        owner->listDidClose();
}

void ListViewController::close()
{
    tellDelegateOfClose();
    dismiss(true);
}

void ListViewController::listSettingsWillRemoveList()
{
    if (const auto owner = delegate.lock())
        owner->listWillRemove();
}

void ListViewController::listSettingsDidRemoveList()
{
    std::weak_ptr<ListViewController> weak = self();
    dismiss(true, [weak] {
        if (auto screen = weak.lock())
            if (const auto owner = screen->delegate.lock())
                owner->listDidRemove();
    });
}

// ---------------------------------------------------------------------------------- hover buttons

void ListViewController::didTapCalendar(CheckCell &cell)
{
    const auto task = taskFor(cell);
    if (!task || task->isDone())
        return;
    interactor->prepareOpenCalendarPreview({task->taskId(), task->reminderDate()});
}

void ListViewController::didTapBell(CheckCell &cell)
{
    const auto task = taskFor(cell);
    if (!task || task->isDone())
        return;
    interactor->prepareOpenLocalNotificationsPreview({task->taskId(), task->localNotificationDate()});
}

void ListViewController::didTapRepeat(CheckCell &cell)
{
    const auto task = taskFor(cell);
    if (!task || task->isDone())
        return;
    std::optional<RepeatRuleModel> rule;
    if (const auto stored = task->repeatRule())
        rule = RepeatRuleModel::fromStored(stored->frequency(), stored->interval(), stored->weekdaysStr());
    interactor->prepareOpenRepeatPreview({task->taskId(), task->repeatPeriod(), rule, task->reminderDate()});
}

void ListViewController::didTapNotes(CheckCell &cell)
{
    if (const auto task = taskFor(cell))
        interactor->prepareOpenNotes({task->taskId(), task->note()});
}

void ListViewController::didTapFlag(CheckCell &cell)
{
    // A stored priority outside 0…3 opens the picker with none selected.
    if (const auto task = taskFor(cell))
        interactor->prepareOpenPriorityPreview({task->taskId(), task->priorityType()});
}

void ListViewController::didTapDelete(CheckCell &cell)
{
    if (const auto task = taskFor(cell))
        interactor->removeTask({task->taskId()});
}
