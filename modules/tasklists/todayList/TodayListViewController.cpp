/*
 * Runs the Today screen as a table of three fixed sections: overdue, open and completed tasks,
 * each fed by its own fetched results controller. A fourth controller watches the list settings
 * and supplies the sort, so it is set up first and builds the other three. User actions go to the
 * interactor or router; the resulting store changes return as controller reports, which update the
 * rows, header and illustration. A manual drag is the exception: its row reports are skipped and
 * the table is reloaded at the end.
 */
#include "modules/tasklists/todayList/TodayListViewController.h"

#include "modules/common/taskrows/RowChanges.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/objectstore/Predicate.h"
#include "store/dates/DayWindow.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"
#include "store/model/TaskQueries.h"
#include "store/model/TasksCountText.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/views/ListTint.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

using foundation::localized;
using objectstore::FetchedResultsChangeType;
using objectstore::Key;
using objectstore::Predicate;

namespace {

// Each controller's rows are read from its section 0; a controller that has not been built counts
// as empty.
int countOf(const std::shared_ptr<objectstore::FetchedResultsController> &frc)
{
    return frc ? frc->numberOfObjects(0) : 0;
}

// The date line shows for tasks not due today and for tasks that repeat every hour.
bool showsDate(const Task &task)
{
    // A task without a due date shows no line. One due yesterday does, and one due today at 18:00
    // does only if it repeats hourly.
    const auto due = task.reminderDate();
    return due && (task.repeatsHourly() || !AppCalendar::current().isDateInToday(*due));
}

}  // namespace

TodayListViewController::TodayListViewController() = default;

TodayListViewController::~TodayListViewController()
{
    // The controllers hold this screen as a plain pointer, so it is taken back before the screen's
    // memory goes, in case something else still keeps a controller alive.
    for (auto *frc : {overdueTasksFRC.get(), tasksFRC.get(), completedTasksFRC.get(), listSettingsFRC.get()})
        if (frc)
            frc->setDelegate(nullptr);
    foundation::print(QStringLiteral("deinit TodayListViewController"));
}

void TodayListViewController::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &registry = kit::NibRegistry::shared();
    if (!registry.hasStoryboard(storyboardName()))
        registry.registerStoryboard(storyboardName(), [] { return std::make_shared<TodayListViewController>(); });
}

std::shared_ptr<TodayListViewController> TodayListViewController::self()
{
    // shared_from_this works only while a shared_ptr owns the screen, so this must not be called
    // from the constructor or destructor.
    return std::static_pointer_cast<TodayListViewController>(shared_from_this());
}

// The storyboard's scene: the task-list scene under this screen's identifiers.
void TodayListViewController::loadView()
{
    buildScene(QStringLiteral("TodayListViewController"));
}

// ------------------------------------------------------------------------------------- set-up

void TodayListViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("TodayListViewController: no module input"));
    // The scene comes first because the calls below use its table view.
    setupScene();
    registerHeaderFooterNibBindings(*tableView(), {cellBindingType<ButtonsHeaderViewBinding>()});
    // The tick reaches the store through the interactor even when the screen closes within the delay.
    const auto writer = interactor;
    // Both callbacks hold the interactor itself and not the screen. It is copied at this point, so
    // it has to be assigned before the view loads.
    ticks.configure(
        viewContext, [writer](const QUuid &taskId, bool isDone) { writer->updateTask({taskId, isDone}); },
        [writer](const QUuid &taskId) { writer->undoCompletion(taskId); });
    observeRefreshes();
    // Builds the three task controllers too, once the settings give their sort.
    setupListSettingsFRC(moduleInput->listSettingsType);
    // Asked after the controllers are built, since the answer depends on the overdue count. Not
    // animated, because this is the first state of the screen.
    askForIllustration(false);
}

void TodayListViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    if (!interactor)
        foundation::fatalError(QStringLiteral("TodayListViewController: no interactor"));
    // Runs on each appearance, so the saved restoration state names Today again after the user
    // returns to it.
    interactor->saveRestorationState();
    interactor->trackScreenShown();
}

// ---------------------------------------------------------------------------------- controllers

void TodayListViewController::setupOverdueTasksFRC()
{
    // The old controller is detached before it is replaced, so it cannot report changes for rows
    // the table no longer takes from it.
    if (overdueTasksFRC)
        overdueTasksFRC->setDelegate(nullptr);
    // The time and the day bounds are fixed when the query is made. A task that becomes overdue
    // later is not picked up by the clock alone; the controller has to be rebuilt.
    const auto now = dispatch::now();
    const DayWindow today = DayWindow::today();
    overdueTasksFRC =
        objectstore::FetchedResultsController::create(TaskQueries::overdueTasks(today, now, sortModel), viewContext);
    overdueTasksFRC->setDelegate(this);
    objectstore::Error error;
    // A failed fetch is printed and the controller stays in place, so the screen goes on working
    // with whatever rows it holds.
    if (!overdueTasksFRC->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

// Serves both the open and the completed section. The field is passed by reference because the new
// controller has to land in the member itself: tableSection later recognises controllers by
// comparing them with those members.
void TodayListViewController::setupTasksFRC(std::shared_ptr<objectstore::FetchedResultsController> &field, bool isDone)
{
    if (field)
        field->setDelegate(nullptr);
    const DayWindow today = DayWindow::today();
    field = objectstore::FetchedResultsController::create(TaskQueries::dueTasks(today, isDone, sortModel), viewContext);
    field->setDelegate(this);
    objectstore::Error error;
    if (!field->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

void TodayListViewController::setupListSettingsFRC(ListSettingsType type)
{
    // Same replacement steps as for the task controllers: detach, create, set the delegate, fetch.
    if (listSettingsFRC)
        listSettingsFRC->setDelegate(nullptr);
    listSettingsFRC = objectstore::FetchedResultsController::create(TaskQueries::settingsOfType(type), viewContext);
    listSettingsFRC->setDelegate(this);
    objectstore::Error error;
    if (!listSettingsFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        // The sections still show, in the sort they had.
        rebuildTaskControllers();
        return;
    }
    // Forces a rebuild even when the sort is unchanged, which is how reloadControllers gets fresh
    // day bounds.
    applyListSettings(true);
}

std::shared_ptr<ListSettings> TodayListViewController::settingsRecord() const
{
    // The section list is checked before front(), which is undefined on an empty list. Null means
    // that there is no settings record at the moment, and callers must expect it.
    if (!listSettingsFRC || listSettingsFRC->sections().empty())
        return nullptr;
    const auto &rows = listSettingsFRC->sections().front();
    return rows.numberOfObjects > 0 ? std::dynamic_pointer_cast<ListSettings>(listSettingsFRC->object({0, 0})) : nullptr;
}

void TodayListViewController::applyListSettings(bool rebuild)
{
    const auto settings = settingsRecord();
    // Without a record the previous sort stays in force.
    if (settings) {
        const SortModel sort{settings->sortType(), settings->sortAscending()};
        // A change of only the colour or icon leaves the sort equal, so the rows stay and just the
        // header is refreshed. A switch to manual order after a drag differs and rebuilds the
        // sections.
        rebuild = rebuild || sort != sortModel;
        sortModel = sort;
    }
    // Rebuilt also while there is no settings record yet (Home creates it): the day bounds of the
    // overdue and done sections must follow the calendar day all the same.
    if (rebuild || !tasksFRC)
        rebuildTaskControllers();
    updateHeader();
}

void TodayListViewController::rebuildTaskControllers()
{
    // The three are replaced together so that they share one sort. The reload comes last because
    // new controllers do not report how their rows differ from the old ones, and the table has to
    // ask for counts and cells again.
    setupOverdueTasksFRC();
    setupTasksFRC(tasksFRC, false);
    setupTasksFRC(completedTasksFRC, true);
    tableView()->reloadData();
}

void TodayListViewController::updateHeader()
{
    const auto settings = settingsRecord();
    // Without a settings record the header, icon and tints keep what they showed before.
    if (!settings)
        return;
    // The today controller holds the open tasks only.
    const std::optional<QString> tasksText = tasksFRC ? tasksCountText(countOf(tasksFRC)) : std::nullopt;
    const QString title = localized(QStringLiteral("kToday"));
    listHeaderView()->configure(settings->homeCellViewModel({.title = title, .tasksTitle = tasksText}));

    navbarTitleLabel()->setText(title);
    navbarIconImageView()->setImage(uistyle::templateImage(settings->icon().value_or(QStringLiteral("tag"))));
    navbarIconImageView()->setTintColor(uistyle::listTint(settings->color()));
    createButton()->setTintColor(uistyle::listTint(settings->color()));
}

void TodayListViewController::reloadControllers()
{
    // Rebuilding the settings controller rebuilds the three task controllers and reloads the table.
    if (moduleInput)
        setupListSettingsFRC(moduleInput->listSettingsType);
    // The overdue count may have changed with the new day bounds, so the illustration is decided
    // again after the rebuild.
    askForIllustration(true);
}

std::vector<std::shared_ptr<Task>>
TodayListViewController::tasksOf(const std::shared_ptr<objectstore::FetchedResultsController> &frc) const
{
    // Returns a separate list. Hiding or rescheduling writes task by task, and each write may
    // change the controller's own rows while the caller is still looping.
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
    // The interactor adds today's counts and the presenter answers through configureIllustration
    // and showIllustration, all before this call returns.
    if (interactor)
        interactor->updateIllustration(overdueCount(), showAllTasksDidPress, animated);
}

std::shared_ptr<Task> TodayListViewController::fetchTask(const kit::IndexPath &indexPath) const
{
    // Maps a table section to its controller; tableSection is the reverse, and the two must keep
    // the same numbering. Table row [2, 3] is row 3 in section 0 of the completed controller.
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
        // A section outside 0 to 2 is a programming error and stops the program, while a missing
        // controller or a row out of range gives null.
        foundation::fatalError(QStringLiteral("fetchTask error: Can't fetch a task from indexPat = [%1, %2]")
                                   .arg(indexPath.section)
                                   .arg(indexPath.row));
    }
    if (!*frc)
        return nullptr;
    if (indexPath.row < 0 || indexPath.row >= (*frc)->numberOfObjects(0))
        return nullptr;
    return std::dynamic_pointer_cast<Task>((*frc)->object({0, indexPath.row}));
}

std::optional<int> TodayListViewController::tableSection(const objectstore::FetchedResultsController &controller) const
{
    // Compares addresses, so the settings controller and controllers that have been replaced give
    // no section, and their reports touch no rows.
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
    // Constant even when sections are empty, so that the section numbers used throughout this
    // class keep their meaning.
    return 3;
}

int TodayListViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    switch (section) {
    case 0:
        // The counts come straight from the controllers, so the row changes applied between
        // beginUpdates and endUpdates have to match them.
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
    // The table asks only for rows it was told about, so a missing task here means that table and
    // controllers disagree, and the program stops.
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
    // Overdue rows cannot be moved; moveTask ignores section 0 as well.
    return indexPath.section == 1 || indexPath.section == 2;
}

kit::IndexPath TodayListViewController::targetIndexPathForMoveFromRowAt(kit::TableView &, const kit::IndexPath &source,
                                                                        const kit::IndexPath &proposedDestination)
{
    // A drop proposed in another section is sent back to where the row came from, because a manual
    // order is written for one section at a time.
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
    // Only a named task from the open section gives a drag item, with the name as its content.
    if (indexPath.section != 1)
        return {};
    const auto task = fetchTask(indexPath);
    if (!task || !task->name())
        return {};
    return {kit::DragItem{*task->name(), {}}};
}

void TodayListViewController::didTapCheck(CheckCell &cell)
{
    // The id is how the tick reaches the store, so its absence is caught before the shared
    // handling starts.
    if (const auto task = taskFor(cell); task && task->taskId().isNull())
        foundation::fatalError(QStringLiteral("TodayListViewController: a task without taskId"));
    TaskListScreen::didTapCheck(cell);
}

void TodayListViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    if (!task)
        return;
    if (task->taskId().isNull())
        foundation::fatalError(QStringLiteral("TodayListViewController: a task without taskId"));
    // The screen passes itself as the editor's delegate and is called back through newTaskDidSave.
    router->openNewTask(NewTaskModuleInput::make({.taskId = task->taskId(), .reminderDate = dispatch::now()}, self(),
                                                 QStringLiteral("todayList")));
}

// --------------------------------------------------------------------------------------- headers

kit::View *TodayListViewController::sectionHeader(int section)
{
    // Headers exist to set overdue tasks apart from today's, so without overdue tasks no section
    // has one. With 2 overdue, 0 open and 3 completed tasks, sections 0 and 1 both get a header;
    // section 2 never does and its rows follow on under the second one.
    if (overdueCount() == 0)
        return nullptr;
    if (section == 0) {
        ButtonsHeaderViewModel model{localized(QStringLiteral("kTodayOverdue")), localized(QStringLiteral("kTodayHide")),
                                     localized(QStringLiteral("kTodayReschedule")), false};
        return dequeueReusableHeaderFooterView(*tableView(), ButtonsHeaderViewBinding(model, self()));
    }
    if (section == 1 && (countOf(tasksFRC) > 0 || countOf(completedTasksFRC) > 0)) {
        ButtonsHeaderViewModel model{localized(QStringLiteral("kToday")), localized(QStringLiteral("kTodayHide")),
                                     localized(QStringLiteral("kTodayReschedule")), true};
        return dequeueReusableHeaderFooterView(*tableView(), ButtonsHeaderViewBinding(model, self()));
    }
    return nullptr;
}

double TodayListViewController::headerHeightFor(int section) const
{
    // These conditions must stay the same as in sectionHeader, or the table would reserve space
    // for a missing header or give no height to an existing one.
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
    // Opens the batch that controllerDidChangeContent closes. This happens for the settings
    // controller too, whose batch carries no row changes.
    tableView()->beginUpdates();
}

void TodayListViewController::controllerDidChangeObject(objectstore::FetchedResultsController &controller,
                                                        const objectstore::ObjectPtr &,
                                                        std::optional<objectstore::IndexPath> indexPath,
                                                        FetchedResultsChangeType type,
                                                        std::optional<objectstore::IndexPath> newIndexPath)
{
    // During a manual move the table already shows the row in its new place, so applying the
    // reported move would shift it a second time. The settings record is not a table row.
    if (isReorderingCells || &controller == listSettingsFRC.get())
        return;
    const auto section = tableSection(controller);
    if (!section)
        return;
    // The controllers count in their own section 0; the section passed here places the change in
    // the right part of the table.
    RowChanges::apply(*tableView(), {.type = type, .from = indexPath, .to = newIndexPath}, *section);
}

void TodayListViewController::controllerDidChangeContent(objectstore::FetchedResultsController &controller)
{
    // The batch is closed first, because the steps below may rebuild the controllers and reload
    // the table. A rebuild from here replaces the task controllers but not the settings controller
    // that is reporting.
    tableView()->endUpdates();
    askForIllustration(true);
    // The rows have had their changes; only a new sort asks for new controllers. The day bounds
    // move with the day-change refresh.
    if (&controller == listSettingsFRC.get())
        applyListSettings(false);
    else
        updateHeader();
    // The row reports were skipped during the move, so the reload brings the table in line with
    // the controllers. The flag is cleared afterwards so that later changes are applied row by row
    // again.
    if (isReorderingCells) {
        tableView()->reloadData();
        isReorderingCells = false;
    }
}

// --------------------------------------------------------------------------------- illustration

void TodayListViewController::configureIllustration(const IllustrationViewModel &viewModel)
{
    if (!illustrationView())
        foundation::fatalError(QStringLiteral("TodayListViewController: no illustration view"));
    // The screen becomes the illustration's delegate, so its button arrives at didTapButton.
    illustrationView()->configure(viewModel, self());
    // Its texts and button set its height: the scene places it again.
    view()->setNeedsLayout();
}

void TodayListViewController::showIllustration(bool show, bool animated)
{
    // Forwards to the shared screen's version; the qualified name keeps this from calling itself.
    TaskListScreen::showIllustration(show, animated);
}

void TodayListViewController::didTapButton()
{
    showIllustration(false, true);
    // Sent along with later illustration requests, so the presenter keeps the completed-day
    // illustration hidden. The one for a day without tasks does not depend on it.
    showAllTasksDidPress = true;
}

// ------------------------------------------------------------------------------------ actions

void TodayListViewController::didTapLeftButton()
{
    auto alert = std::make_shared<kit::AlertController>(localized(QStringLiteral("kTodayHideTasksMessage")), QString(),
                                                        kit::AlertController::Style::alert);
    // The alert's action holds the screen weakly, so an open alert does not keep it alive. The
    // overdue tasks are read when the user confirms, so changes made while the alert was up are
    // included.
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
    // No single task is named, and calendarPreviewDidSelectDate takes an answer without a task id
    // as meant for the whole overdue section.
    interactor->prepareOpenCalendarPreview({std::nullopt, std::nullopt});
}

void TodayListViewController::rescheduleOverdueTasks(const std::optional<foundation::Date> &date)
{
    // No date means there is nothing to apply, and the tasks keep their due dates.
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
    // Both rows are checked against the full list before it is changed; the erase and insert below
    // rely on that.
    if (from.row < 0 || from.row >= int(tasks.size()) || to.row < 0 || to.row >= int(tasks.size()))
        return;
    auto moved = tasks[size_t(from.row)];
    // The target row counts positions after the removal. Moving row 0 to row 2 in A, B, C first
    // leaves B, C, and inserting at 2, now the end, gives B, C, A.
    tasks.erase(tasks.begin() + from.row);
    tasks.insert(tasks.begin() + to.row, moved);
    // Set before the write, because the store's change reports may arrive while reorderTasks is
    // still running and have to find the flag raised.
    isReorderingCells = true;
    interactor->reorderTasks(tasks);
}

void TodayListViewController::createAction()
{
    // No task id is given, so the editor starts a new task with the current time as its reminder
    // date.
    router->openNewTask(NewTaskModuleInput::make({.reminderDate = dispatch::now()}, self(), QStringLiteral("todayList")));
}

void TodayListViewController::newTaskDidSave()
{
    createButton()->setHidden(false);
}

void TodayListViewController::close()
{
    // The owner is told before the dismissal starts, and only if it still exists.
    if (auto owner = delegate.lock())
        owner->todayListDidClose();
    dismiss(true);
}

void TodayListViewController::dotsAction()
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("TodayListViewController: no module input"));
    // The settings sheet gets no delegate: changes to the settings record come back through
    // listSettingsFRC.
    router->openListSettings(std::make_shared<ListSettingsModuleInput>(
        std::nullopt, moduleInput->listSettingsType, std::weak_ptr<ListSettingsViewControllerDelegate>()));
}

void TodayListViewController::calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                                           const std::optional<foundation::Date> &date)
{
    // Without a task id the date comes from the overdue header's button and goes to the whole
    // section; with one it belongs to a single row's action and the shared handling takes over.
    if (!taskId) {
        rescheduleOverdueTasks(date);
        return;
    }
    ITasksActionsViewable::calendarPreviewDidSelectDate(taskId, date);
}
