#include "modules/tasklists/todayList/TodayListViewController.h"

#include "modules/tasklists/rowactions/RowChanges.h"
#include "modules/tasklists/rowactions/IllustrationFade.h"
#include "modules/editor/inputs/NewTaskModuleInput.h"
#include "modules/settings/listSettings/ListSettingsModuleInput.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/AlertController.h"
#include "platform/kit/Device.h"
#include "platform/kit/NotificationNames.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/objectstore/Predicate.h"
#include "store/DayWindow.h"
#include "store/FrequencyPeriod.h"
#include "store/ListSettings.h"
#include "store/NotificationNames.h"
#include "store/RepeatRule.h"
#include "store/Task.h"
#include "store/TasksCountText.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

using foundation::localized;
using objectstore::FetchedResultsChangeType;
using objectstore::Key;
using objectstore::Predicate;

namespace {

bool isTabletIdiom()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}

objectstore::SortDescriptor sortDescriptor(const SortModel &model)
{
    switch (model.sortType) {
    case SortType::manual:
        return {QStringLiteral("todayDisplayOrderDate"), model.ascending};
    case SortType::dueDate:
        return {QStringLiteral("reminderDate"), model.ascending};
    case SortType::creationDate:
        return {QStringLiteral("createdDate"), model.ascending};
    case SortType::title:
        return {QStringLiteral("name"), model.ascending, objectstore::Comparator::localizedCaseInsensitive};
    case SortType::priority:
        return {QStringLiteral("priority"), model.ascending};
    }
    return {QStringLiteral("todayDisplayOrderDate"), model.ascending};
}

kit::Color colorAsset(const std::optional<QString> &name)
{
    if (name)
        if (auto color = kit::Color::named(*name))
            return *color;
    return kit::Color::systemGray();
}

double hairline()
{
    const double scale = kit::Screen::main().scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

// The date line shows for tasks not due today and for tasks that repeat every hour.
int countOf(const std::shared_ptr<objectstore::FetchedResultsController> &frc)
{
    if (!frc || frc->sections().empty())
        return 0;
    return frc->sections().front().numberOfObjects;
}

bool showsDate(const Task &task)
{
    const auto due = task.reminderDate();
    if (!due)
        return false;
    const auto rule = task.repeatRule();
    if (rule && rule->frequency() == rawValue(FrequencyPeriod::hourly))
        return true;
    if (!AppCalendar::current().isDateInToday(*due))
        return true;
    return task.repeatPeriod() == QStringLiteral("kHourly");
}

}  // namespace

TodayListViewController::TodayListViewController()
    : listHeaderView(kit::View::loadFromNib<ListHeaderView>()),
      undoView(kit::View::loadFromNib<UndoView>()),
      transition(std::make_shared<PanelTransition>(0.5)),
      repeatPreviewTransition(std::make_shared<PanelTransition>(0.8))
{
}

TodayListViewController::~TodayListViewController()
{
    for (auto *frc : {overdueTasksFRC.get(), tasksFRC.get(), completedTasksFRC.get(), listSettingsFRC.get()})
        if (frc)
            frc->setDelegate(nullptr);
    observers_.clear();
    // The header and the banner are loaded with the screen; one never placed has no parent to free it.
    if (listHeaderView && !listHeaderView->parent())
        delete listHeaderView.data();
    if (undoView && !undoView->parent())
        delete undoView.data();
    foundation::print(QStringLiteral("deinit TodayListViewController"));
}

std::shared_ptr<TodayListViewController> TodayListViewController::self()
{
    return std::static_pointer_cast<TodayListViewController>(shared_from_this());
}

// ------------------------------------------------------------------------------------- set-up

void TodayListViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("TodayListViewController: no module input"));
    setupUserInterface();
    observeNotifications();
    // Builds the three task controllers too, once the settings give their sort.
    setupListSettingsFRC(moduleInput->listSettingsType);
    askForIllustration(false);
}

void TodayListViewController::setupUserInterface()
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
    // The spacing follows the layout direction: image and title swap in right-to-left layouts.
    createButton->setImageTitleSpacing(18);
    createButtonBorderView->setBackgroundColor(separator);
    createButtonBorderHeight->setConstant(hairline());

    registerNibBindings(*tableView, {cellBindingType<CheckCellBinding>()});
    registerHeaderFooterNibBindings(*tableView, {cellBindingType<ButtonsHeaderViewBinding>()});
    auto me = self();
    tableView->setDelegate(me);
    tableView->setDataSource(me);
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
    undoViewContainer->addSubview(undoView);
    std::weak_ptr<TodayListViewController> weak = me;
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

    if (tablet) {
        // From the bar's leading edge to the dots button, 24 below the bar's top (layoutScene).
        navbarContainerView->addSubview(listHeaderView);
    }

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

void TodayListViewController::observeNotifications()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<TodayListViewController> weak = self();
    for (const QString &name : {NotificationName::sharedGroupUpdated(), NotificationName::willPresentNotification(),
                                kit::NotificationNames::applicationWillEnterForeground,
                                kit::NotificationNames::calendarDayChanged}) {
        // Posts may come from any thread; the refresh runs on the main queue.
        observers_.push_back(center.addObserver(name, [weak](const foundation::Notification &) {
            dispatch::Queue::main().async([weak] {
                if (auto screen = weak.lock())
                    screen->reloadControllers();
            });
        }));
    }
}

void TodayListViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    if (!interactor)
        foundation::fatalError(QStringLiteral("TodayListViewController: no interactor"));
    interactor->saveRestorationState();
    interactor->trackScreenShown();
}

void TodayListViewController::viewDidLayoutSubviews()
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

void TodayListViewController::setupOverdueTasksFRC()
{
    if (overdueTasksFRC)
        overdueTasksFRC->setDelegate(nullptr);
    const auto now = dispatch::now();
    const DayWindow today = DayWindow::today();
    auto request = Task::fetchRequest();
    request.predicate = Predicate::andPredicate({
        Key(QStringLiteral("reminderDate")) < today.start,
        (Key(QStringLiteral("hideDate")).isNil() || Key(QStringLiteral("hideDate")) < now) &&
            Key(QStringLiteral("isDone")) == false,
    });
    request.sortDescriptors = {sortDescriptor(sortModel)};
    overdueTasksFRC = objectstore::FetchedResultsController::create(request, viewContext);
    overdueTasksFRC->setDelegate(this);
    objectstore::Error error;
    if (!overdueTasksFRC->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

void TodayListViewController::setupTasksFRC(std::shared_ptr<objectstore::FetchedResultsController> &field, bool isDone)
{
    if (field)
        field->setDelegate(nullptr);
    const DayWindow today = DayWindow::today();
    auto request = Task::fetchRequest();
    request.predicate = Key(QStringLiteral("reminderDate")) >= today.start &&
                        Key(QStringLiteral("reminderDate")) < today.end && Key(QStringLiteral("isDone")) == isDone;
    request.sortDescriptors = {sortDescriptor(sortModel)};
    field = objectstore::FetchedResultsController::create(request, viewContext);
    field->setDelegate(this);
    objectstore::Error error;
    if (!field->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

void TodayListViewController::setupListSettingsFRC(ListSettingsType type)
{
    if (listSettingsFRC)
        listSettingsFRC->setDelegate(nullptr);
    auto request = ListSettings::fetchRequest();
    request.predicate = Predicate::format(QStringLiteral("listSettingsType = ") + QString::number(rawValue(type)));
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("createdDate"), true)};
    listSettingsFRC = objectstore::FetchedResultsController::create(request, viewContext);
    listSettingsFRC->setDelegate(this);
    objectstore::Error error;
    if (!listSettingsFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        // The sections still show, in the sort they had.
        setupOverdueTasksFRC();
        setupTasksFRC(tasksFRC, false);
        setupTasksFRC(completedTasksFRC, true);
        tableView->reloadData();
        return;
    }
    applyListSettings();
}

void TodayListViewController::applyListSettings()
{
    std::shared_ptr<ListSettings> settings;
    if (listSettingsFRC) {
        const auto rows = listSettingsFRC->fetchedObjects();
        if (!rows.empty())
            settings = std::dynamic_pointer_cast<ListSettings>(rows.front());
    }
    if (settings)
        sortModel = SortModel{settings->sortType(), settings->sortAscending()};

    // Rebuilt also while there is no settings record yet (Home creates it): the day bounds of the
    // overdue and done sections must follow the calendar day all the same.
    setupOverdueTasksFRC();
    setupTasksFRC(tasksFRC, false);
    setupTasksFRC(completedTasksFRC, true);
    tableView->reloadData();
    if (!settings)
        return;

    std::optional<QString> tasksText;
    if (tasksFRC) {
        const auto open = tasksOf(tasksFRC);
        tasksText = tasksCountText(std::count_if(open.begin(), open.end(), [](const auto &t) { return !t->isDone(); }));
    }
    const QString title = localized(QStringLiteral("kToday"));
    listHeaderView->configure(settings->homeCellViewModel(title, tasksText));

    navbarTitleLabel->setText(title);
    navbarIconImageView->setImage(uistyle::templateImage(settings->icon().value_or(QStringLiteral("tag"))));
    navbarIconImageView->setTintColor(colorAsset(settings->color()));
    createButton->setTintColor(colorAsset(settings->color()));
}

void TodayListViewController::reloadControllers()
{
    // Rebuilding the settings controller rebuilds the three task controllers and reloads the table.
    if (moduleInput)
        setupListSettingsFRC(moduleInput->listSettingsType);
    askForIllustration(true);
}

std::vector<std::shared_ptr<Task>>
TodayListViewController::tasksOf(const std::shared_ptr<objectstore::FetchedResultsController> &frc) const
{
    std::vector<std::shared_ptr<Task>> tasks;
    if (!frc)
        return tasks;
    for (const auto &o : frc->fetchedObjects())
        if (auto t = std::dynamic_pointer_cast<Task>(o))
            tasks.push_back(std::move(t));
    return tasks;
}

int TodayListViewController::overdueCount() const
{
    return countOf(overdueTasksFRC);
}

void TodayListViewController::askForIllustration(bool animated)
{
    if (interactor)
        interactor->updateIllustration(overdueCount(), showAllTasksDidPress, animated);
}

std::shared_ptr<Task> TodayListViewController::fetchTask(const kit::IndexPath &indexPath) const
{
    const std::shared_ptr<objectstore::FetchedResultsController> *frc = nullptr;
    switch (indexPath.section) {
    case 0:
        frc = &overdueTasksFRC;
        break;
    case 1:
        frc = &tasksFRC;
        break;
    case 2:
        frc = &completedTasksFRC;
        break;
    default:
        foundation::fatalError(QStringLiteral("fetchTask error: Can't fetch a task from indexPat = [%1, %2]")
                                   .arg(indexPath.section)
                                   .arg(indexPath.row));
    }
    if (!*frc)
        return nullptr;
    const auto &sections = (*frc)->sections();
    if (sections.empty() || indexPath.row < 0 || indexPath.row >= sections.front().numberOfObjects)
        return nullptr;
    return std::dynamic_pointer_cast<Task>((*frc)->object({0, indexPath.row}));
}

std::optional<int> TodayListViewController::tableSection(const objectstore::FetchedResultsController &controller) const
{
    if (&controller == overdueTasksFRC.get())
        return 0;
    if (&controller == tasksFRC.get())
        return 1;
    if (&controller == completedTasksFRC.get())
        return 2;
    return std::nullopt;
}

// ----------------------------------------------------------------------------------- data source

int TodayListViewController::numberOfSections(kit::TableView &)
{
    return 3;
}

int TodayListViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    switch (section) {
    case 0:
        return countOf(overdueTasksFRC);
    case 1:
        return countOf(tasksFRC);
    case 2:
        return countOf(completedTasksFRC);
    default:
        foundation::fatalError(QStringLiteral("tableView numberOfRowsInSection error: Unknown type of section"));
    }
}

kit::TableViewCell *TodayListViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    if (!task)
        foundation::fatalError(QStringLiteral("tableView cellForRowAt error: Can't create a task"));
    CheckCellViewModel model(*task, true, showsDate(*task), false);
    return dequeueReusableCell(table, CheckCellBinding(model, self(), true), indexPath);
}

bool TodayListViewController::canEditRowAt(kit::TableView &, const kit::IndexPath &)
{
    return true;
}

bool TodayListViewController::canMoveRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    return indexPath.section == 1 || indexPath.section == 2;
}

kit::IndexPath TodayListViewController::targetIndexPathForMoveFromRowAt(kit::TableView &, const kit::IndexPath &source,
                                                                        const kit::IndexPath &proposedDestination)
{
    return proposedDestination.section == source.section ? proposedDestination : source;
}

void TodayListViewController::moveRowAt(kit::TableView &, const kit::IndexPath &from, const kit::IndexPath &to)
{
    if (from == to || from.section != to.section)
        return;
    moveTask(from, to);
}

std::vector<kit::DragItem> TodayListViewController::itemsForBeginning(kit::TableView &, kit::DragSession &,
                                                                      const kit::IndexPath &indexPath)
{
    if (indexPath.section != 1)
        return {};
    const auto task = fetchTask(indexPath);
    if (!task || !task->name())
        return {};
    return {kit::DragItem{*task->name(), {}}};
}

void TodayListViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    if (!task)
        return;
    if (task->taskId().isNull())
        foundation::fatalError(QStringLiteral("TodayListViewController: a task without taskId"));
    router->openNewTask(std::make_shared<NewTaskModuleInput>(task->taskId(), std::nullopt, dispatch::now(), self(),
                                                             QStringLiteral("todayList")));
}

// --------------------------------------------------------------------------------------- headers

kit::View *TodayListViewController::sectionHeader(int section)
{
    if (overdueCount() == 0)
        return nullptr;
    if (section == 0) {
        ButtonsHeaderViewModel model{localized(QStringLiteral("kTodayOverdue")), localized(QStringLiteral("kTodayHide")),
                                     localized(QStringLiteral("kTodayReschedule")), false};
        return dequeueReusableHeaderFooterView(*tableView, ButtonsHeaderViewBinding(model, self()));
    }
    if (section == 1 && (countOf(tasksFRC) > 0 || countOf(completedTasksFRC) > 0)) {
        ButtonsHeaderViewModel model{localized(QStringLiteral("kToday")), localized(QStringLiteral("kTodayHide")),
                                     localized(QStringLiteral("kTodayReschedule")), true};
        return dequeueReusableHeaderFooterView(*tableView, ButtonsHeaderViewBinding(model, self()));
    }
    return nullptr;
}

double TodayListViewController::headerHeightFor(int section) const
{
    if (overdueCount() == 0)
        return 0;
    if (section == 0)
        return headerHeight;
    if (section == 1 && (countOf(tasksFRC) > 0 || countOf(completedTasksFRC) > 0))
        return headerHeight;
    return 0;
}

kit::View *TodayListViewController::viewForHeaderInSection(kit::TableView &, int section)
{
    return sectionHeader(section);
}

double TodayListViewController::heightForHeaderInSection(kit::TableView &, int section)
{
    return headerHeightFor(section);
}

// -------------------------------------------------------------------------------- change reports

void TodayListViewController::controllerWillChangeContent(objectstore::FetchedResultsController &)
{
    tableView->beginUpdates();
}

void TodayListViewController::controllerDidChangeObject(objectstore::FetchedResultsController &controller,
                                                        const objectstore::ObjectPtr &,
                                                        std::optional<objectstore::IndexPath> indexPath,
                                                        FetchedResultsChangeType type,
                                                        std::optional<objectstore::IndexPath> newIndexPath)
{
    if (isReorderingCells || &controller == listSettingsFRC.get())
        return;
    const auto section = tableSection(controller);
    if (!section)
        return;
    RowChanges::apply(*tableView, type, indexPath, newIndexPath, *section);
}

void TodayListViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    tableView->endUpdates();
    askForIllustration(true);
    // Rebuilding after every batch also moves the day bounds and picks up a changed sort, colour or icon.
    applyListSettings();
    if (isReorderingCells) {
        tableView->reloadData();
        isReorderingCells = false;
    }
}

// --------------------------------------------------------------------------------- illustration

void TodayListViewController::configureIllustration(const IllustrationViewModel &viewModel)
{
    if (!illustrationView)
        foundation::fatalError(QStringLiteral("TodayListViewController: no illustration view"));
    illustrationView->configure(viewModel, self());
    // Its texts and button set its height: the scene places it again.
    view()->setNeedsLayout();
}

void TodayListViewController::showIllustration(bool show, bool animated)
{
    IllustrationFade::apply(illustrationViewContainer, navbarStackView, stackViewCenterY, navbarHeight, show, animated);
}

void TodayListViewController::didTapButton()
{
    showIllustration(false, true);
    showAllTasksDidPress = true;
}

// ------------------------------------------------------------------------------ ticks and undo

void TodayListViewController::didTapCheck(CheckCell &cell)
{
    const auto indexPath = tableView->indexPath(&cell);
    if (!indexPath)
        return;
    const auto task = fetchTask(*indexPath);
    if (!task)
        return;
    const QUuid taskId = task->taskId();
    if (taskId.isNull())
        foundation::fatalError(QStringLiteral("TodayListViewController: a task without taskId"));

    // A second tap while the first still waits takes the tick back: nothing reaches the store.
    if (pendingTicks.cancel(taskId)) {
        cell.setChecked(false);
        cell.setTitle(task->name().value_or(QString()), false);
        if (bannerTaskId_ == taskId) {
            bannerTaskId_.reset();
            showUndoView(false, true);
        }
        return;
    }

    const bool wasDone = task->isDone();
    cell.setChecked(!wasDone);
    if (wasDone) {
        cell.setTitle(task->name().value_or(QString()), false);
        interactor->updateTask({taskId, false});
        return;
    }

    QPointer<CheckCell> row = &cell;
    kit::ViewAnimation::animate(tickUpdateDelay, [row] {
        if (row)
            row->dimTitle();
    });
    // The tick is the user's: it reaches the store even when the screen closes within the delay.
    auto writer = interactor;
    pendingTicks.schedule(taskId, tickUpdateDelay, [writer, taskId] { writer->updateTask({taskId, true}); });
    bannerTaskId_ = taskId;
    showUndoView(true, true);
}

void TodayListViewController::showUndoView(bool show, bool animated)
{
    if (show)
        undoBanner.show(undoViewContainer);
    else
        undoBanner.hide(undoViewContainer, animated);
}

void TodayListViewController::undoAction()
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

// ------------------------------------------------------------------------------ other actions

void TodayListViewController::didTapLeftButton()
{
    auto alert = std::make_shared<kit::AlertController>(localized(QStringLiteral("kTodayHideTasksMessage")), QString(),
                                                        kit::AlertController::Style::alert);
    std::weak_ptr<TodayListViewController> weak = self();
    alert->addAction(std::make_shared<kit::AlertAction>(localized(QStringLiteral("kTodayHide")),
                                                        kit::AlertAction::Style::defaultStyle, [weak](kit::AlertAction &) {
                                                            if (auto screen = weak.lock())
                                                                screen->interactor->hideTasks(
                                                                    screen->tasksOf(screen->overdueTasksFRC));
                                                        }));
    alert->addAction(std::make_shared<kit::AlertAction>(localized(QStringLiteral("kCancel")),
                                                        kit::AlertAction::Style::cancel));
    present(alert, true);
}

void TodayListViewController::didTapRightButton()
{
    interactor->prepareOpenCalendarPreview({std::nullopt, std::nullopt});
}

void TodayListViewController::rescheduleOverdueTasks(const std::optional<foundation::Date> &date)
{
    if (!date || !overdueTasksFRC)
        return;
    const auto tasks = tasksOf(overdueTasksFRC);
    if (tasks.empty())
        return;
    interactor->rescheduleTasks({tasks, *date});
}

void TodayListViewController::moveTask(const kit::IndexPath &from, const kit::IndexPath &to)
{
    std::shared_ptr<objectstore::FetchedResultsController> frc;
    if (from.section == 1)
        frc = tasksFRC;
    else if (from.section == 2)
        frc = completedTasksFRC;
    else
        return;
    auto tasks = tasksOf(frc);
    if (from.row < 0 || from.row >= int(tasks.size()) || to.row < 0 || to.row >= int(tasks.size()))
        return;
    auto moved = tasks[size_t(from.row)];
    tasks.erase(tasks.begin() + from.row);
    tasks.insert(tasks.begin() + to.row, moved);
    isReorderingCells = true;
    interactor->reorderTasks(tasks);
}

void TodayListViewController::createAction()
{
    router->openNewTask(std::make_shared<NewTaskModuleInput>(std::nullopt, std::nullopt, dispatch::now(), self(),
                                                             QStringLiteral("todayList")));
}

void TodayListViewController::newTaskDidSave()
{
    createButton->setHidden(false);
}

void TodayListViewController::close()
{
    if (auto owner = delegate.lock())
        owner->todayListDidClose();
    dismiss(true);
}

void TodayListViewController::dotsAction()
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("TodayListViewController: no module input"));
    router->openListSettings(std::make_shared<ListSettingsModuleInput>(
        std::nullopt, moduleInput->listSettingsType, std::weak_ptr<ListSettingsViewControllerDelegate>()));
}

// ------------------------------------------------------------------------------------- hover

std::shared_ptr<Task> TodayListViewController::hoverTask(CheckCell &cell, bool skipDone) const
{
    const auto indexPath = tableView->indexPath(&cell);
    if (!indexPath)
        return nullptr;
    auto task = fetchTask(*indexPath);
    if (!task || task->taskId().isNull())
        return nullptr;
    if (skipDone && task->isDone())
        return nullptr;
    return task;
}

void TodayListViewController::didTapCalendar(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, true))
        interactor->prepareOpenCalendarPreview({task->taskId(), task->reminderDate()});
}

void TodayListViewController::didTapBell(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, true))
        interactor->prepareOpenLocalNotificationsPreview({task->taskId(), task->localNotificationDate()});
}

void TodayListViewController::didTapRepeat(CheckCell &cell)
{
    const auto task = hoverTask(cell, true);
    if (!task)
        return;
    std::optional<RepeatRuleModel> rule;
    if (const auto stored = task->repeatRule())
        rule = RepeatRuleModel::fromStored(stored->frequency(), stored->interval(), stored->weekdaysStr());
    interactor->prepareOpenRepeatPreview({task->taskId(), task->repeatPeriod(), rule, task->reminderDate()});
}

void TodayListViewController::didTapNotes(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, false))
        interactor->prepareOpenNotes({task->taskId(), task->note()});
}

void TodayListViewController::didTapFlag(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, false))
        interactor->prepareOpenPriorityPreview({task->taskId(), task->priorityType()});
}

void TodayListViewController::didTapDelete(CheckCell &cell)
{
    if (const auto task = hoverTask(cell, false))
        interactor->removeTask({task->taskId()});
}

void TodayListViewController::calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                                           const std::optional<foundation::Date> &date)
{
    if (!taskId) {
        rescheduleOverdueTasks(date);
        return;
    }
    ITasksActionsViewable::calendarPreviewDidSelectDate(taskId, date);
}

// ------------------------------------------------------------------------------------- scroll

void TodayListViewController::scrollViewWillBeginDragging(kit::ScrollView &)
{
    foundation::NotificationCenter::defaultCenter().post(NotificationName::listScrollStarted());
}

void TodayListViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    const double y = scrollView.contentOffset().y();
    if (listHeaderView && listHeaderView->topContainerConstraint)
        topSeparatorView->setHidden(listHeaderView->topContainerConstraint->constant() >= y);
    stackViewCenterY->setConstant(std::max(navbarContainerView->height() - y, 0.0));
    layoutScene();
}
