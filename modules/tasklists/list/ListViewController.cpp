/*
 * Runs a task list on two fetched-results controllers: one for the list record with its display
 * settings, one for the tasks, sectioned by done state. The settings are fetched first because
 * they decide the filter and sort of the tasks controller, which is rebuilt when either changes.
 * Ticks and moves go out through the interactor, and the store's changes come back through the
 * controller callbacks, which update the table in one batch. A drag sets isReorderingCells until
 * the resulting change ends, because the table has already moved that row itself.
 */
#include "modules/tasklists/list/ListViewController.h"

#include "modules/common/taskrows/RowChanges.h"
#include "modules/common/taskrows/SectionedTasks.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/foundation/Strings.h"
#include "store/model/List.h"
#include "store/services/NotificationNames.h"
#include "store/model/RepeatRule.h"
#include "store/model/SortType.h"
#include "store/model/Task.h"
#include "store/model/TaskQueries.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/views/ListTint.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

using foundation::localized;
using objectstore::FetchedResultsChangeType;
using objectstore::Predicate;

namespace {

constexpr auto fade = kit::TableView::RowAnimation::fade;

}  // namespace

ListViewController::ListViewController() = default;

ListViewController::~ListViewController()
{
    // The controllers are shared and know the screen by a raw pointer, so one that outlives the
    // screen must not call back into it.
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    if (listFRC)
        listFRC->setDelegate(nullptr);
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
    // Works only while a shared pointer owns the screen, so it cannot be called from the
    // constructor or the destructor.
    return std::static_pointer_cast<ListViewController>(shared_from_this());
}

// ------------------------------------------------------------------------------------- the scene

void ListViewController::loadView()
{
    buildScene(className());
}

void ListViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The interactor has to be set before the view loads; loadControllers() demands the same of
    // moduleInput.
    if (!interactor)
        foundation::fatalError(className() + QStringLiteral(": no interactor"));
    setupScene();
    // The tick reaches the store through the interactor even when the screen closes within the delay.
    const auto writer = interactor;
    ticks.configure(
        viewContext, [writer](const QUuid &taskId, bool isDone) { writer->updateTask({taskId, isDone}); },
        [writer](const QUuid &taskId) { writer->undoCompletion(taskId); });
    observeRefreshes();
    interactor->updateIllustration();
    loadControllers();
    showIllustration(hasNoTasks(), true);
}

void ListViewController::loadControllers()
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ListViewController: no module input"));
    // Kept to tell whether setupListFRC() replaces the tasks controller. On a first load it is
    // null, and a list that is found builds one. On a reload with unchanged settings nothing is
    // rebuilt, the pointers match, and the tasks are fetched anew below. Holding the old
    // controller also keeps its address from being reused by the new one, which would spoil the
    // comparison.
    const auto built = tasksFRC;
    setupListFRC(moduleInput->listId);
    // Applying the list's settings has built the tasks controller already; a missing list has not.
    if (tasksFRC == built)
        setupTasksFRC();
}

void ListViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // No second reload: the table measures its rows again itself when the window gives it
    // another width.
    interactor->saveRestorationState();
    interactor->trackScreenShown(className());
}

// ---------------------------------------------------------------------------------- controllers

void ListViewController::setupListFRC(const QUuid &listId)
{
    // A replaced settings controller that still reported would no longer equal
    // settingsController() and would be taken for the tasks controller.
    if (listFRC)
        listFRC->setDelegate(nullptr);
    listFRC = objectstore::FetchedResultsController::create(TaskQueries::listWithId(listId), viewContext);
    listFRC->setDelegate(this);
    objectstore::Error error;
    // After a failed fetch the settings stay as they were, and loadControllers() goes on to build
    // the tasks controller with them.
    if (!listFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        return;
    }
    applyListSettings();
}

objectstore::Predicate ListViewController::tasksScopePredicate() const
{
    return TaskQueries::inList(moduleInput ? moduleInput->listId : QUuid());
}

void ListViewController::setupTasksFRC()
{
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    // Reads isHideCompletedTasks and sortModel as they stand now, so both must be up to date
    // before this call. Sectioning by done state is what openTaskCount() and the ban on moves
    // between sections rely on.
    tasksFRC = objectstore::FetchedResultsController::create(
        TaskQueries::listScreenTasks(tasksScopePredicate(), isHideCompletedTasks, sortModel), viewContext,
        TaskQueries::doneSectionKey());
    tasksFRC->setDelegate(this);
    objectstore::Error error;
    if (!tasksFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        return;
    }
    // The table still shows the previous controller's rows, so it is read again as a whole instead
    // of row by row.
    tableView()->reloadData();
}

void ListViewController::applyListSettings()
{
    if (!listFRC)
        return;
    const auto objects = listFRC->fetchedObjects();
    const auto list = objects.empty() ? nullptr : objectstore::objectAs<List>(objects.front());
    // With no list record the last settings and the last header stay in force.
    if (!list)
        return;
    applyDisplaySettings(list->isHideCompletedTasks(), list->showOverdueTasks(), list->sort(), list->sortAscending());
    applyHeader(list->homeCellViewModel());
}

// Picks the cheapest way to bring the table in line with the settings. If only the overdue flag
// goes from false to true, rebuild is false and redraw is true, so the rows are just drawn again.
// If "hide completed" changes as well, setupTasksFRC() runs and its own reload covers the overdue
// flag too.
void ListViewController::applyDisplaySettings(bool hideCompleted, bool overdue, qint16 sort, bool ascending)
{
    // A stored value outside the known sorts reads as manual; its direction still holds.
    const SortModel model{sortTypeFromRawValue(sort).value_or(SortType::manual), ascending};
    // The controller depends on the sort and on "hide completed" only; the rows have had their
    // changes already. The overdue mark is drawn by the rows themselves.
    const bool rebuild = !tasksFRC || hideCompleted != isHideCompletedTasks || model != sortModel;
    const bool redraw = overdue != showOverdueTasks;
    // Stored before setupTasksFRC(), which builds its query from these fields; the differences had
    // to be worked out above, while the old values were still there.
    isHideCompletedTasks = hideCompleted;
    showOverdueTasks = overdue;
    sortModel = model;
    if (rebuild)
        setupTasksFRC();
    else if (redraw)
        tableView()->reloadData();
}

void ListViewController::applyHeader(const HomeCellViewModel &model)
{
    listHeaderView()->configure(model);
    navbarTitleLabel()->setText(model.title.value_or(QString()));
    navbarIconImageView()->setImage(uistyle::templateImage(model.icon.value_or(QStringLiteral("tag"))));
    const auto tint = uistyle::listTint(model.color);
    navbarIconImageView()->setTintColor(tint);
    createButton()->setTintColor(tint);
}

void ListViewController::reloadControllers()
{
    loadControllers();
    showIllustration(hasNoTasks(), true);
}

bool ListViewController::hasNoTasks() const
{
    // No controller means the answer is not known yet, which counts as "not empty". Tasks left out
    // by "hide completed" are not in the controller, so a list of done tasks alone then counts as
    // empty.
    if (!tasksFRC)
        return false;
    for (int s = 0; s < tasksFRC->sectionCount(); ++s)
        if (tasksFRC->numberOfObjects(s) > 0)
            return false;
    return true;
}

std::int64_t ListViewController::openTaskCount() const
{
    if (!tasksFRC)
        return 0;
    // Sectioned by "isDone": the open tasks, when there are any, are the first section.
    if (tasksFRC->numberOfObjects(0) == 0)
        return 0;
    // The first section may just as well hold done tasks, so its first task decides. With 3 open
    // and 2 done tasks, section 0 has 3 rows and the result is 3; with only the 2 done ones,
    // section 0 has 2 rows but the result is 0.
    const auto first = objectstore::objectAs<Task>(tasksFRC->object({0, 0}));
    return first && !first->isDone() ? tasksFRC->numberOfObjects(0) : 0;
}

// ------------------------------------------------------------------------------------ the table

std::shared_ptr<Task> ListViewController::fetchTask(const kit::IndexPath &indexPath) const
{
    return SectionedTasks::taskAt(tasksFRC.get(), indexPath);
}

int ListViewController::numberOfSections(kit::TableView &)
{
    return SectionedTasks::sectionCount(tasksFRC.get());
}

int ListViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    return SectionedTasks::rowCount(tasksFRC.get(), section);
}

kit::TableViewCell *ListViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    // The table expects a cell for any row it asks about, so a row whose task cannot be read gets
    // a blank one.
    if (!task)
        return new kit::TableViewCell;
    // The overdue flag is fixed in the cell's model here, which is why a change of that setting
    // needs the rows drawn again but no new fetch.
    const CheckCellBinding binding(CheckCellViewModel(*task, false, true, showOverdueTasks), self(), true);
    return dequeueReusableCell(table, binding, indexPath);
}

kit::IndexPath ListViewController::targetIndexPathForMoveFromRowAt(kit::TableView &, const kit::IndexPath &source,
                                                                   const kit::IndexPath &proposedDestination)
{
    // The sections stand for open and done, and a drag must not change that state. A drop aimed at
    // the other section goes back to the source row, which moveRowAt() then ignores as no move.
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
    // The name is the drag's content, so a task without one yields no item.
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

// Moves a task inside one section; to.row is its final row, counted after it has been taken out of
// its old place. Under the manual ascending sort only the moved task gets a new value, if one
// fits; otherwise the whole section is written in its new order.
void ListViewController::moveTask(const kit::IndexPath &from, const kit::IndexPath &to)
{
    if (!tasksFRC)
        return;
    if (from.section < 0 || from.section >= tasksFRC->sectionCount())
        return;
    const int count = tasksFRC->numberOfObjects(from.section);
    // Both rows index a vector further down, so they are held to 0..count-1 here.
    if (count == 0 || from.row < 0 || from.row >= count || to.row < 0 || to.row >= count)
        return;
    // The save's row changes are not animated in; the end of that change redraws the rows.
    isReorderingCells = true;
    // Manual order shown descending does not qualify and takes the whole-section path below.
    if (sortModel == SortModel{SortType::manual, true}) {
        // The order the rows show is the stored one: the moved task's new value comes from the
        // tasks it now stands between (counted in the section without it), the rest stay.
        auto without = [&](int j) -> std::shared_ptr<Task> {
            if (j < 0 || j >= count - 1)
                return nullptr;
            // Skips the moved row. With 5 rows and a move from 1 to 3, without(2) gives row 3 and
            // without(3) gives row 4, the new neighbours. For a move from 3 to 1 they are rows 0
            // and 1. At either end of the section one neighbour is null.
            return SectionedTasks::taskAt(tasksFRC.get(), kit::IndexPath::forRow(j < from.row ? j : j + 1, from.section));
        };
        const auto moved = SectionedTasks::taskAt(tasksFRC.get(), kit::IndexPath::forRow(from.row, from.section));
        if (!moved)
            return;
        if (interactor->placeTask(moved, without(to.row - 1), without(to.row)))
            return;
    }
    // Another order, or no room between the neighbours: the section's whole new order.
    auto objects = tasksFRC->sections()[std::size_t(from.section)].objects;
    // Copied out before the erase. Moving row 0 to 2 in A, B, C, D leaves B, C, D and then gives
    // B, C, A, D. Since to.row is at most count-1, inserting at the shortened vector's end is the
    // furthest it can go.
    const auto moved = objects[std::size_t(from.row)];
    objects.erase(objects.begin() + from.row);
    objects.insert(objects.begin() + to.row, moved);
    const auto tasks = Task::fromObjects(objects);
    // Fewer tasks than objects means some did not convert, and an order with gaps must not be
    // written. The flag is cleared here because no save follows whose end would clear it.
    if (tasks.size() != objects.size()) {
        isReorderingCells = false;
        return;
    }
    interactor->reorderTasks(tasks);
}

// ---------------------------------------------------------------------------- store changes

// The settings controller never touches rows, so it opens no batch of table updates: the tasks
// controller may already hold the merged rows while the settings controller reports, and a batch
// around no row changes would not match them.
void ListViewController::controllerWillChangeContent(objectstore::FetchedResultsController &controller)
{
    if (&controller == settingsController())
        return;
    tableView()->beginUpdates();
}

void ListViewController::controllerDidChangeSection(objectstore::FetchedResultsController &controller,
                                                    const objectstore::SectionInfo &, int sectionIndex,
                                                    FetchedResultsChangeType type)
{
    // During a reorder the changes are dropped, while the batch around them still opens and
    // closes, empty.
    if (isReorderingCells || &controller == settingsController())
        return;
    switch (type) {
    case FetchedResultsChangeType::insert:
        tableView()->insertSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::deletion:
        tableView()->deleteSections({sectionIndex}, fade);
        break;
    // Only one index is reported for a section, so a move is played as a removal and an insertion
    // at that same index.
    case FetchedResultsChangeType::move:
        tableView()->deleteSections({sectionIndex}, fade);
        tableView()->insertSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::update:
        tableView()->reloadSections({sectionIndex}, fade);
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
    RowChanges::apply(*tableView(), {.type = type, .from = indexPath, .to = newIndexPath});
}

void ListViewController::controllerDidChangeContent(objectstore::FetchedResultsController &controller)
{
    // The batch has to be closed before applyListSettings(), which may reload the whole table.
    if (&controller != settingsController())
        tableView()->endUpdates();
    // Rebuilds the tasks controller from inside its own callback: the store allows it.
    applyListSettings();
    // Comes after the settings are applied, since that may have replaced the very controller
    // hasNoTasks() counts. It runs for both controllers: new tasks and a new "hide completed" can
    // each fill or empty the list.
    showIllustration(hasNoTasks(), true);
    if (isReorderingCells) {
        isReorderingCells = false;
        // The table already shows the new order (it moved the row itself on the drop): the
        // rows on screen are drawn again, unless the counts tell of other changes too.
        bool same = tableView()->numberOfSections() == numberOfSections(*tableView());
        // Compares what the table shows with what the data source now reports, stopping at the
        // first difference. If the table has sections of 3 and 2 rows and a task was ticked
        // meanwhile, the source says 2 and 3, and the whole table is reloaded. The section counts
        // are compared first, so s is a section on both sides.
        for (int s = 0; same && s < tableView()->numberOfSections(); ++s)
            same = tableView()->numberOfRowsInSection(s) == numberOfRowsInSection(*tableView(), s);
        if (same)
            tableView()->reloadRows(tableView()->indexPathsForVisibleRows(), kit::TableView::RowAnimation::none);
        else
            tableView()->reloadData();
    }
}

// --------------------------------------------------------------------------------- empty state

void ListViewController::displayIllustration(const IllustrationViewModel &viewModel)
{
    // Kept because the picture may not be built yet: illustrationViewDidLoad() then applies it.
    // Whichever comes second, the texts or the view, does the configuring.
    illustrationModel_ = viewModel;
    if (IllustrationView *shown = illustrationViewIfLoaded()) {
        shown->configure(viewModel, nullptr);
        // Its texts and button set its height: the scene places it again.
        view()->setNeedsLayout();
    }
}

void ListViewController::illustrationViewDidLoad(IllustrationView &illustration)
{
    if (illustrationModel_)
        illustration.configure(*illustrationModel_, nullptr);
}

// ------------------------------------------------------------------------------------ actions

void ListViewController::displayPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::ViewModel &viewModel)
{
    // The list comes from newTaskListId() and not from the view model, so a subclass chooses it by
    // overriding that method.
    router->openNewTask(
        NewTaskModuleInput::make({.taskId = viewModel.taskId, .listId = newTaskListId()}, self(), viewModel.source));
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
    // No task id asks for a new task; openTask() takes the same path with the id of the tapped
    // one.
    interactor->prepareOpenNewTask({std::nullopt});
}

void ListViewController::dotsAction()
{
    // Passing the screen itself lets the settings sheet report a removal through the two
    // listSettings callbacks below.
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
    // The owner hears of the close before the dismissal starts, unlike a removal, which is
    // reported in two steps around it.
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
    // Second step of a removal: listWillRemove() was sent beforehand, and listDidRemove() follows
    // from the dismissal's completion. The weak pointer keeps the closure from holding the screen
    // alive, so the owner is told only if the screen still exists by then.
    dismiss(true, [weak] {
        if (auto screen = weak.lock())
            if (const auto owner = screen->delegate.lock())
                owner->listDidRemove();
    });
}
