/*
 * Lists the tasks that match a text and keeps the table in step with the store. search() and
 * toggleCompletedTasks() have fetchTasks build a new results controller, then reload the table and
 * schedule a spoken notice. After that, the controller's callbacks turn store changes into table
 * updates and a fresh subtitle. Ticks travel the other way, from the pipeline set up in
 * viewDidLoad to the interactor. search() needs a loaded view, because loadView creates the labels
 * and the table it writes to.
 */
#include "modules/home/search/SearchViewController.h"

#include "modules/common/taskrows/RowChanges.h"
#include "modules/common/taskrows/SectionedTasks.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/ViewAnimation.h"
#include "store/model/List.h"
#include "store/model/Task.h"
#include "store/services/TaskSearch.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/TitleView.h"
#include "ui/views/UiStyle.h"

#include <QRectF>

using objectstore::FetchedResultsChangeType;
using objectstore::Predicate;

namespace {

using RowChanges::toKit;

constexpr auto fade = kit::TableView::RowAnimation::fade;

// "3 tasks", "1 completed task".
QString counted(const QString &pluralKey, std::int64_t n)
{
    // The digits are put in front here, so localizedPlural has to supply just the words that agree
    // with n.
    return QString::number(n) + QLatin1Char(' ') + foundation::localizedPlural(pluralKey, n);
}

}  // namespace

SearchViewController::SearchViewController()
    : transition(std::make_shared<PanelTransition>(0.5)), repeatPreviewTransition(std::make_shared<PanelTransition>(0.8))
{
}

SearchViewController::~SearchViewController()
{
    // The keyboard observers capture a plain this, so their tokens are dropped before anything
    // else is taken down. The results controller then loses its delegate, which is this object, in
    // case something else still holds the controller.
    observers_.clear();
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    foundation::print(QStringLiteral("deinit ") + className());
}

void SearchViewController::registerStoryboard()
{
    auto &registry = kit::NibRegistry::shared();
    if (!registry.hasStoryboard(QStringLiteral("Search")))
        registry.registerStoryboard(QStringLiteral("Search"), [] { return std::make_shared<SearchViewController>(); });
}

std::shared_ptr<SearchViewController> SearchViewController::self()
{
    // The cast needs no check, as the object is a SearchViewController. shared_from_this works
    // only while a shared_ptr owns the object, so this must not be called from the constructor or
    // the destructor.
    return std::static_pointer_cast<SearchViewController>(shared_from_this());
}

void SearchViewController::loadView()
{
    auto *root = new kit::View;
    root->setAccessibilityIdentifier(QStringLiteral("SearchViewController"));
    root->resize(375, 600);

    auto *title = new kit::Label;
    title->setNumberOfLines(2);
    title->setAccessibilityIdentifier(QStringLiteral("SearchViewController.titleLabel"));
    auto *subtitle = new kit::Label;
    subtitle->setAccessibilityIdentifier(QStringLiteral("SearchViewController.subtitleLabel"));
    auto *button = new kit::Button;
    button->setAccessibilityIdentifier(QStringLiteral("SearchViewController.showButton"));
    auto *table = new kit::TableView;
    table->setAccessibilityIdentifier(QStringLiteral("SearchViewController.tableView"));

    auto *texts = new kit::StackView({title, subtitle});
    texts->setAxis(kit::StackView::Axis::vertical);
    texts->setSpacing(2);
    // The texts take the header's width: sized to their own text, a title would keep the width
    // of the first letters typed and wrap the rest out of sight.
    texts->setAlignment(kit::StackView::Alignment::fill);
    root->addSubview(texts);
    root->addSubview(button);
    root->addSubview(table);
    // These three views are placed by the constraints below; constraints made from their
    // autoresizing masks would compete with those.
    for (kit::View *v : {static_cast<kit::View *>(texts), static_cast<kit::View *>(button), static_cast<kit::View *>(table)})
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    // With a root 375 wide, the texts start at 24, the button ends at 351, and the texts stop 8
    // before the button. The table hangs from the bottom of the texts, so its height is whatever
    // the header leaves over.
    kit::LayoutConstraint::activate({
        texts->topAnchor().constraint(root->topAnchor(), 12),
        texts->leadingAnchor().constraint(root->leadingAnchor(), 24),
        texts->trailingAnchor().constraint(button->leadingAnchor(), -8),
        button->trailingAnchor().constraint(root->trailingAnchor(), -24),
        button->centerYAnchor().constraint(texts->centerYAnchor()),
        table->topAnchor().constraint(texts->bottomAnchor(), 12),
        table->leadingAnchor().constraint(root->leadingAnchor()),
        table->trailingAnchor().constraint(root->trailingAnchor()),
        table->bottomAnchor().constraint(root->bottomAnchor()),
    });
    // The members are QPointers: they do not own the views and turn null when a view is destroyed,
    // which is why later code can test them.
    titleLabel = title;
    subtitleLabel = subtitle;
    showButton = button;
    tableView = table;
    button->addTarget([this] { toggleCompletedTasks(); });
    setView(root);
}

void SearchViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setupViews();
    // No banner here; the tick reaches the store through the interactor even when search closes.
    const auto writer = interactor;
    // The context and the interactor are taken as they are at this moment, so both must be set
    // before the view loads. One assigned later would not reach the pipeline, and with a null
    // writer the handler does nothing.
    ticks.configure(viewContext, [writer](const QUuid &taskId, bool isDone) {
        if (writer)
            writer->updateTask(SearchDTO::UpdateTask::Request{taskId, isDone});
    });
    // A change the store could not save: the rows are drawn from the store again.
    std::weak_ptr<SearchViewController> weak = std::static_pointer_cast<SearchViewController>(shared_from_this());
    // The callback holds the screen weakly, because the screen keeps the token: a strong pointer
    // could keep the screen alive through its own observer, and the destructor that clears the
    // tokens would not run.
    observers_.push_back(TickPipeline::observeFailedSaves([weak](const QList<QUuid> &taskIds) {
        if (auto screen = weak.lock()) {
            // The pipeline hears of the failed ids before the reload, so that the rows are rebuilt
            // after it has dealt with them.
            screen->ticks.saveFailed(taskIds);
            if (screen->tableView)
                screen->tableView->reloadData();
        }
    }));
}

void SearchViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // Runs on each appearance, not once per load, so a screen that comes back is tracked again.
    if (interactor)
        interactor->trackScreenShown(className());
}

void SearchViewController::setupViews()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(kit::NotificationNames::keyboardWillShow,
                                            [this](const foundation::Notification &n) { adjustForKeyboardShow(n); }));
    observers_.push_back(center.addObserver(kit::NotificationNames::keyboardWillHide,
                                            [this](const foundation::Notification &n) { adjustForKeyboardHide(n); }));
    if (!uistyle::isTablet())
        view()->setBackgroundColor(uistyle::asset(QStringLiteral("homeBg")));

    const kit::Color text = uistyle::asset(QStringLiteral("textColor"));
    showButton->titleLabel()->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote));
    showButton->setTitleColor(text);
    showButton->setTitleColor(text.withAlphaComponent(0.5), kit::ControlStateFlag::highlighted);
    showButton->setTitleColor(text.withAlphaComponent(0.2), kit::ControlStateFlag::disabled);
    // The starting title fits isCompletedTasksHidden, which begins as true; toggleCompletedTasks
    // changes the two together from then on.
    showButton->setTitle(foundation::localized(QStringLiteral("kSearchShow")));

    titleLabel->setFont(uistyle::scaled(QStringLiteral("AvenirNext-DemiBold"), 24, kit::TextStyle::title1));
    titleLabel->setTextColor(text);
    titleLabel->setText(QString());
    subtitleLabel->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote, 13,
                                            kit::TextStyle::caption2));
    subtitleLabel->setTextColor(kit::Color::secondaryLabel());
    subtitleLabel->setText(QString());
    setupTableView();
}

void SearchViewController::setupTableView()
{
    // Cells and headers are registered before the data source and delegate are set, because
    // cellForRowAt and makeSectionHeader dequeue by these bindings.
    registerNibBindings(*tableView, {cellBindingType<CheckCellBinding>()});
    registerHeaderFooterNibBindings(*tableView, {cellBindingType<TitleViewBinding>()});
    tableView->setDataSource(self());
    tableView->setDelegate(self());
    tableView->setTableFooterView(new kit::View);
    // Headers take their height from their content; 44 is the estimate used until one has been
    // measured.
    tableView->setSectionHeaderHeight(kit::TableView::automaticDimension);
    tableView->setEstimatedSectionHeaderHeight(44);
    tableView->setSeparatorColor(uistyle::asset(QStringLiteral("separator")));
}

// ---------------------------------------------------------------- search

void SearchViewController::search(const QString &text)
{
    titleLabel->setText(foundation::localized(QStringLiteral("kSearchResults")).arg(text));
    // The completed matches are counted in the same read of the store as the rows.
    fetchTasks(text, isCompletedTasksHidden);
    // Must follow fetchTasks, which puts the new controller in place: read earlier, the count
    // would belong to the previous text.
    showCompletedCount(tasksFRC ? tasksFRC->countedAlongside() : 0);
    // Kept for work that comes without a new text: toggleCompletedTasks fetches with it again, and
    // updateSubtitle recounts with it.
    searchText = text;
    tableView->reloadData();
    tellResultsLater();
    // The header's labels were empty until now: the table moves down below them.
    view()->setNeedsLayout();
}

void SearchViewController::fetchTasks(const std::optional<QString> &text, bool hidden)
{
    // Before the first search there is no text, so Show/Hide changes the flag and the title but
    // builds no controller. An empty string counts as a text and does run a fetch.
    if (!text)
        return;
    // The controller about to be replaced must stop calling back, since its section and row
    // numbers would no longer fit the table.
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    tasksFRC = objectstore::FetchedResultsController::create(TaskSearch::results(*text, hidden), viewContext,
                                                             TaskSearch::resultsSectionKey());
    // Only tasks the table can list: a completed task whose note alone holds the text is never
    // shown, so it is not counted either.
    tasksFRC->setCountedAlongside(TaskSearch::completedTasksMatching(*text));
    tasksFRC->setDelegate(this);
    objectstore::Error error;
    // A failed fetch is just logged: the new controller stays in tasksFRC, and the callers go on
    // to reload the table from it.
    if (!tasksFRC->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

std::int64_t SearchViewController::countCompletedMatches(const std::optional<QString> &text) const
{
    if (!text || !viewContext)
        return 0;
    // A count that fails is treated as 0, the same as having no text or no context.
    return viewContext->count(TaskSearch::completedResults(*text)).value_or(0);
}

void SearchViewController::updateSubtitle()
{
    // A store change comes without a new performFetch whose count could be reused, so the
    // completed matches are counted by a query of their own.
    showCompletedCount(countCompletedMatches(searchText));
}

void SearchViewController::showCompletedCount(std::int64_t count)
{
    // The number is stored as well as shown, so the spoken notice gives the same count as the
    // subtitle.
    completedCount_ = count;
    subtitleLabel->setText(counted(QStringLiteral("completed tasks count"), count));
}

void SearchViewController::toggleCompletedTasks()
{
    // The flag flips first, because the title and the fetch both read its new value. From the
    // starting value true, a press makes it false, the title becomes kSearchHide and the fetch
    // runs with hidden = false. The subtitle stays as it is, since the number of completed matches
    // does not depend on whether they are listed.
    isCompletedTasksHidden = !isCompletedTasksHidden;
    showButton->setTitle(foundation::localized(isCompletedTasksHidden ? QStringLiteral("kSearchShow")
                                                                      : QStringLiteral("kSearchHide")));
    fetchTasks(searchText, isCompletedTasksHidden);
    tableView->reloadData();
    tellResultsLater();
}

QString SearchViewController::spokenResults() const
{
    // Rows are added up over the sections: lists with 2, 1 and 4 rows are told as 7 tasks.
    // Completed tasks that are on show are part of this sum and of completedCount_ as well.
    int rows = 0;
    if (tasksFRC)
        for (int s = 0; s < tasksFRC->sectionCount(); ++s)
            rows += tasksFRC->numberOfObjects(s);
    return resultsNotice(titleLabel->text(), rows, completedCount_);
}

QString SearchViewController::resultsNotice(const QString &heading, int listed, std::int64_t completed)
{
    // With the heading "Results", 3 listed and 1 completed, the notice reads "Results, 3 tasks, 1
    // completed task"; with 0 completed it ends after "3 tasks".
    QString notice = heading + QStringLiteral(", ") + counted(QStringLiteral("tasks count"), listed);
    if (completed > 0)
        notice += QStringLiteral(", ") + counted(QStringLiteral("completed tasks count"), completed);
    return notice;
}

void SearchViewController::tellResultsLater()
{
    // A new call replaces the waiting notice. Three letters typed 0.1 apart schedule three items,
    // of which the first two are cancelled and the last one speaks, 0.3 after the third letter.
    if (resultsNotice_)
        resultsNotice_->cancel();
    std::weak_ptr<SearchViewController> weak = std::static_pointer_cast<SearchViewController>(shared_from_this());
    // The words are put together when the item runs, so they tell the rows and counts of that
    // moment. The weak pointer lets the screen go away while a notice is waiting, and the item
    // then does nothing.
    resultsNotice_ = dispatch::makeWorkItem([weak] {
        if (auto screen = weak.lock(); screen && screen->tableView)
            kit::announceNotice(screen->tableView, screen->spokenResults());
    });
    dispatch::Queue::main().asyncAfter(resultsPause, resultsNotice_);
}

// ---------------------------------------------------------------- table

std::shared_ptr<Task> SearchViewController::taskAt(const kit::IndexPath &indexPath) const
{
    // tasksFRC is null until the first search, so the SectionedTasks helpers used here and for the
    // section and row counts have to accept a null controller.
    return SectionedTasks::taskAt(tasksFRC.get(), indexPath);
}

std::shared_ptr<Task> SearchViewController::taskFor(CheckCell &cell) const
{
    if (!tableView)
        return nullptr;
    // The task is found through the cell's current position, because cells are reused for other
    // rows. A cell that has no index path in the table gives null.
    const auto indexPath = tableView->indexPath(&cell);
    return indexPath ? taskAt(*indexPath) : nullptr;
}

int SearchViewController::numberOfSections(kit::TableView &)
{
    return SectionedTasks::sectionCount(tasksFRC.get());
}

int SearchViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    return SectionedTasks::rowCount(tasksFRC.get(), section);
}

QString SearchViewController::identifierForRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    const auto task = taskAt(indexPath);
    // A row is identified by its task's id, which stays the same when the row moves, unlike its
    // index path. A row without a task gets an empty identifier.
    return task ? task->taskId().toString() : QString();
}

kit::TableViewCell *SearchViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const auto task = taskAt(indexPath);
    // The table expects a cell for a row it asks about, so a row whose task cannot be found gets a
    // blank one instead of null.
    if (!task)
        return new kit::TableViewCell;
    const CheckCellBinding binding(CheckCellViewModel(*task, false, true, std::nullopt), self(), true);
    return dequeueReusableCell(table, binding, indexPath);
}

kit::View *SearchViewController::viewForHeaderInSection(kit::TableView &table, int section)
{
    return makeSectionHeader(table, section);
}

kit::View *SearchViewController::makeSectionHeader(kit::TableView &table, int section)
{
    // Without a controller, or with a section number outside the current results, there is no
    // header; this keeps sectionName from being asked for a section that does not exist.
    if (!tasksFRC || section < 0 || section >= tasksFRC->sectionCount())
        return nullptr;
    const QString name = tasksFRC->sectionName(section);
    TitleViewModel model;
    model.title = name.isEmpty() ? foundation::localized(QStringLiteral("kInbox")) : name;
    // Off the tablet this is the same colour that setupViews gives the view, so the header blends
    // into the background; change the two together.
    model.backgroundColor = uistyle::isTablet() ? kit::Color::systemBackground() : uistyle::asset(QStringLiteral("homeBg"));
    return dequeueReusableHeaderFooterView(table, TitleViewBinding(model));
}

void SearchViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    openTask(indexPath);
}

void SearchViewController::openTask(const kit::IndexPath &indexPath)
{
    const auto task = taskAt(indexPath);
    if (!task || task->taskId().isNull() || !router)
        return;
    // Stays empty for a task that belongs to no list.
    std::optional<QUuid> listId;
    if (const auto list = task->list())
        listId = list->listId();
    // The delegate is left empty, so the opened screen reports nothing back here; changes to the
    // task arrive through the results controller's callbacks instead.
    router->openNewTask(NewTaskModuleInput::make({.taskId = task->taskId(), .listId = listId},
                                                 std::weak_ptr<NewTaskViewControllerDelegate>(), QStringLiteral("search")));
}

kit::IndexPath SearchViewController::targetIndexPathForMoveFromRowAt(kit::TableView &, const kit::IndexPath &source,
                                                                     const kit::IndexPath &proposedDestination)
{
    // A row can only land in its own section. Dragging from section 0 towards section 1 returns
    // the source path, which puts the row back where it was.
    return proposedDestination.section == source.section ? proposedDestination : source;
}

// ---------------------------------------------------------------- store changes

void SearchViewController::controllerWillChangeContent(objectstore::FetchedResultsController &)
{
    // Opens the batch that controllerDidChangeContent closes. The section and row changes reported
    // in between are applied to the table together, so the two calls must stay paired.
    tableView->beginUpdates();
}

void SearchViewController::controllerDidChangeSection(objectstore::FetchedResultsController &, const objectstore::SectionInfo &,
                                                      int sectionIndex, FetchedResultsChangeType type)
{
    switch (type) {
    case FetchedResultsChangeType::insert:
        tableView->insertSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::deletion:
        tableView->deleteSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::move:
        // A section change brings a single index, so a move is carried out as a delete and an
        // insert at that same index, which rebuilds the section within the batch.
        tableView->deleteSections({sectionIndex}, fade);
        tableView->insertSections({sectionIndex}, fade);
        break;
    case FetchedResultsChangeType::update:
        tableView->reloadSections({sectionIndex}, fade);
        break;
    }
}

void SearchViewController::controllerDidChangeObject(objectstore::FetchedResultsController &, const objectstore::ObjectPtr &,
                                                     std::optional<objectstore::IndexPath> indexPath, FetchedResultsChangeType type,
                                                     std::optional<objectstore::IndexPath> newIndexPath)
{
    // Must run inside the open batch. Both paths are optional, and the type of change tells the
    // helper how to use them.
    RowChanges::apply(*tableView, {.type = type, .from = indexPath, .to = newIndexPath});
}

void SearchViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    // The count follows once the batch is closed. It can change along with the rows: when
    // completed tasks are hidden, ticking one off takes its row out of the list and raises the
    // number by one.
    tableView->endUpdates();
    updateSubtitle();
}

// ---------------------------------------------------------------- rows

void SearchViewController::updateTask(const QUuid &taskId, bool isDone)
{
    if (interactor)
        interactor->updateTask(SearchDTO::UpdateTask::Request{taskId, isDone});
}

// ---------------------------------------------------------------- keyboard

void SearchViewController::adjustForKeyboardShow(const foundation::Notification &notification)
{
    const QVariant frame = notification.userInfo.value(kit::NotificationNames::keyboardFrameEndUserInfoKey);
    // canConvert alone would also accept values that merely convert, such as a QRect, so the exact
    // type is checked too. A notification without a usable frame leaves the insets alone.
    if (!frame.isValid() || !frame.canConvert<QRectF>() || frame.typeId() != QMetaType::QRectF || !tableView)
        return;
    const double height = frame.value<QRectF>().height();
    // A missing duration reads as 0.
    const double duration = notification.userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble();
    // The animation gets a QPointer instead of this, so it depends on neither the screen nor the
    // table still being there when it runs.
    QPointer<kit::TableView> table = tableView;
    kit::ViewAnimation::animate(duration, [table, height] {
        if (!table)
            return;
        // Starts from the current insets so that the other three edges survive. The bottom is
        // replaced, not added to: two notifications with a height of 300 leave it at 300, not 600.
        kit::EdgeInsets inset = table->contentInset();
        inset.bottom = height;
        table->setContentInset(inset);
    });
}

void SearchViewController::adjustForKeyboardHide(const foundation::Notification &notification)
{
    const double duration = notification.userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble();
    QPointer<kit::TableView> table = tableView;
    kit::ViewAnimation::animate(duration, [table] {
        // Resets the four edges, not just the bottom one, so an inset set on the table for another
        // purpose does not outlast the keyboard.
        if (table)
            table->setContentInset({0, 0, 0, 0});
    });
}
