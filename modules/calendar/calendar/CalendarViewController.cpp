/*
 * Runs the calendar screen: a month grid above a table of tasks for the selected day or the month
 * on show. Grid events choose a day or month, reloadTasks turns it into a time window, and a
 * fetched results controller for that window feeds the table and reports store changes to it. Such
 * a change also asks for the reminder dates again, and their arrival redraws the grid's dots and
 * restores the selection. These paths share selectedDate, shouldDeselect and the fetched and shown
 * windows. The dependencies must be set before viewDidLoad.
 */
#include "modules/calendar/calendar/CalendarViewController.h"

#include "modules/common/taskrows/RowChanges.h"
#include "modules/common/taskrows/SectionedTasks.h"
#include "modules/calendar/calendar/DateCell.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/objectstore/Error.h"
#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/SortDescriptor.h"
#include "store/model/TaskQueries.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/DateFunctions.h"
#include "store/dates/DayWindow.h"
#include "store/model/RepeatRule.h"
#include "store/dates/RepeatRuleModel.h"
#include "store/model/Task.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/CheckCellViewModel.h"
#include "ui/views/NibLayout.h"
#include "ui/views/TitleView.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QVBoxLayout>

using foundation::Date;
using kit::IndexPath;

namespace {
using RowChanges::toKit;

// A line one device pixel thick (a point divided by the screen's scale) along the bottom of its
// slot, in the view's background colour. A view's height is whole points, so the line is
// painted to its thickness rather than sized to it.
class Hairline final : public kit::View {
public:
    // The slot is a whole point high; paintEvent fills only the bottom part of it.
    Hairline() { setFixedHeight(1); }

protected:
    // Only the line is painted, not the slot it lies in.
    bool paintsBackgroundOverBounds() const override { return false; }
    void paintEvent(QPaintEvent *) override
    {
        if (!backgroundColor())
            return;
        const double scale = kit::Screen::main().scale();
        // At a scale of 2 the line is 0.5 thick and is filled from y = 0.5 in the slot of height
        // 1. A scale of 1 or less gives the full point.
        const double thickness = scale > 1 ? 1.0 / scale : 1.0;
        QPainter p(this);
        p.fillRect(QRectF(0, height() - thickness, width(), thickness), resolvedColor(*backgroundColor()));
    }
};
}  // namespace

// The undo view is loaded here but gets a parent only in setupUndoView. self() must not be used in
// this constructor, because no shared pointer owns the object yet.
CalendarViewController::CalendarViewController()
{
    UndoView::registerNib();
    undoView = kit::NibRegistry::shared().loadView<UndoView>();
    transition = std::make_shared<PanelTransition>(0.5);
    repeatPreviewTransition = std::make_shared<PanelTransition>(0.8);
}

CalendarViewController::~CalendarViewController()
{
    // The controller holds a plain pointer to this screen as its delegate, so it is cleared before
    // the screen goes, in case the controller lives on.
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    // If the view was never loaded, the undo view has no parent to delete it. Once hosted, it
    // belongs to its parent and must not be deleted here.
    if (undoView && !undoView->parentWidget())
        delete undoView.data();
    foundation::print(QStringLiteral("deinit CalendarViewController"));
}

// Hands out this screen as a shared pointer to one of its interfaces; T must be the class itself
// or a base of it. It needs an owning shared pointer, which the storyboard factory provides
// through make_shared.
template <typename T>
std::shared_ptr<T> CalendarViewController::self()
{
    return std::static_pointer_cast<CalendarViewController>(shared_from_this());
}

void CalendarViewController::registerStoryboard()
{
    if (kit::NibRegistry::shared().hasStoryboard(QStringLiteral("Calendar")))
        return;
    kit::NibRegistry::shared().registerStoryboard(QStringLiteral("Calendar"), [] { return std::make_shared<CalendarViewController>(); });
}

// ---------------------------------------------------------------- the storyboard's views

void CalendarViewController::loadView()
{
    auto *root = new kit::View;
    root->setBackgroundColor(kit::Color::systemBackground());
    root->resize(700, 760);
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(makeNavigationBarContainer());
    column->addWidget(makeWeekdayRow(28, 12));
    column->addWidget(makeMonthGrid(QStringLiteral("calendarGrid"), 12));
    // 276 in all: room for six rows of 46, the most weeks a month can touch.
    calendarContainerView->setFixedHeight(6 * 46);

    topSeparatorView = new Hairline;
    column->addWidget(topSeparatorView);

    auto *tableArea = new kit::View;
    // The table, the empty label and the undo container share one grid cell and so overlap. The
    // undo container is added last and lies on top.
    auto *stack = new QGridLayout(tableArea);
    stack->setContentsMargins(0, 0, 0, 0);
    tableView = new kit::TableView;
    tableView->setAccessibilityIdentifier(QStringLiteral("calendarTableView"));
    stack->addWidget(tableView, 0, 0);
    emptyLabel = new kit::Label;
    emptyLabel->setAccessibilityIdentifier(QStringLiteral("calendarEmptyLabel"));
    emptyLabel->setTextAlignment(kit::TextAlignment::center);
    stack->addWidget(emptyLabel, 0, 0);
    undoViewContainer = new kit::View;
    undoViewContainer->setAccessibilityIdentifier(QStringLiteral("calendarUndoContainer"));
    undoViewContainer->setFixedSize(300, 48);
    stack->addWidget(undoViewContainer, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    // Replaces the zero margins set above; the 12 at the bottom lifts the banner off the line
    // under the table.
    stack->setContentsMargins(0, 0, 0, 12);
    // The only stretch factor in the column, so the table area takes up the spare height.
    column->addWidget(tableArea, 1);

    createButtonBorderView = new Hairline;
    column->addWidget(createButtonBorderView);
    createButton = new kit::Button;
    createButton->setAccessibilityIdentifier(QStringLiteral("calendarCreateButton"));
    createButton->setFixedHeight(52);
    createButton->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::leading);
    column->addWidget(createButton);
    setView(root);
}

void CalendarViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The assembly must supply all three before the view loads; the code below uses them without
    // further checks.
    if (!interactor || !router || !viewContext)
        foundation::fatalError(QStringLiteral("CalendarViewController was not built by its assembly"));
    setupUI();
    // Its sheet is named for the screen, not for the first text on it.
    view()->setAccessibleName(foundation::localized(QStringLiteral("kCalendar")));
    // The tick reaches the store through the interactor even when the screen closes within the delay;
    // the screen, while it is there, keeps the selected day through the change that follows.
    std::weak_ptr<CalendarViewController> weak = self<CalendarViewController>();
    // The callbacks hold the interactor strongly and the screen weakly, so a delayed tick can
    // still be written without keeping a closed screen alive.
    const auto writer = interactor;
    ticks.configure(
        viewContext,
        [weak, writer](const QUuid &taskId, bool isDone) {
            // Set before the write, since the store may report the change during the call.
            if (auto screen = weak.lock())
                screen->shouldDeselect = false;
            writer->updateTask({taskId, isDone});
        },
        [writer](const QUuid &taskId) {
            // undo takes no id, so the task to restore is recorded just before it.
            writer->setTaskIdForUndo(taskId);
            writer->undo();
        });
    ticks.setBannerView(undoViewContainer);
    // A change the store could not save: the rows are drawn from the store again.
    failedSaves_ = TickPipeline::observeFailedSaves([weak](const QList<QUuid> &taskIds) {
        if (auto screen = weak.lock()) {
            screen->ticks.saveFailed(taskIds);
            screen->reloadTasks({});
        }
    });
    // The month's tasks are listed at once, without waiting for the reminder dates, which arrive
    // separately through displayReminderDates.
    reloadTasks({.month = dispatch::now()});
    interactor->fetchReminderDates();
    // setupMonthGrid was called without dataSourceFirst, so the data source is set here, before
    // the grid is scrolled to today.
    calendarView->setDataSource(self<MonthGridDataSource>());
    calendarView->scroll(dispatch::now(), true, false);
}

void CalendarViewController::setupUI()
{
    // Runs before anything is fetched: the steps below prepare the views that reloadTasks and
    // updateEmptyState later change.
    setupNavigationBar();
    setupTableView();
    setupWeekdayLabels();

    createButton->setImage(uistyle::templateImage(QStringLiteral("add-plus-small")));
    createButton->setTitle(foundation::localized(QStringLiteral("kAddNewTask")));
    const kit::Font font = uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
    createButton->titleLabel()->setFont(font);
    createButton->setTitleColor(uistyle::asset(QStringLiteral("textColor")));
    createButton->setTintColor(kit::Color::systemGray());
    // The icon and the text swap sides in a right-to-left layout, so the 18-point gap moves from
    // the title to the image and stays between them.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        createButton->setTitleEdgeInsets({});
        createButton->setImageEdgeInsets({0, 18, 0, 0});
    } else {
        createButton->setTitleEdgeInsets({0, 18, 0, 0});
        createButton->setImageEdgeInsets({});
    }
    createButton->setContentEdgeInsets({0, 12, 0, 12});
    // The button lives in the screen's own view; a strong pointer in its target would keep the
    // screen alive in a cycle.
    std::weak_ptr<CalendarViewController> weak = self<CalendarViewController>();
    createButton->addTarget([weak] {
        if (auto s = weak.lock())
            s->createAction();
    });
    createButtonBorderView->setBackgroundColor(uistyle::asset(QStringLiteral("separator")));

    setupMonthGrid();

    emptyLabel->setFont(font);
    emptyLabel->setTextColor(kit::Color::systemGray());
    emptyLabel->setText(foundation::localized(QStringLiteral("kNoTasks")).toUpper());
    // Starts invisible, so "no tasks" does not show before updateEmptyState has counted the rows.
    emptyLabel->setAlpha(0);

    topSeparatorView->setHidden(true);
    topSeparatorView->setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    setupUndoView();
}

void CalendarViewController::setupNavigationBar()
{
    // Must come first: updateMonthTitle writes to the title button of the mounted bar.
    mountNavigationBar();
    updateMonthTitle(dispatch::now());
}

void CalendarViewController::setupTableView()
{
    tableView->registerNib(kit::Nib::named(QStringLiteral("CheckCell")), QStringLiteral("CheckCell"));
    tableView->registerHeaderFooterNib(kit::Nib::named(QStringLiteral("TitleView")), QStringLiteral("TitleView"));
    tableView->setDelegate(self<kit::TableViewDelegate>());
    tableView->setDataSource(self<kit::TableViewDataSource>());
    tableView->setTableFooterView(new kit::View);
    tableView->setSeparatorColor(uistyle::asset(QStringLiteral("separator")));
    tableView->setBackgroundColor(kit::Color::systemBackground());
    tableView->setRowHeight(kit::TableView::automaticDimension);
    tableView->setSectionHeaderHeight(kit::TableView::automaticDimension);
    tableView->setEstimatedSectionHeaderHeight(44);
}

void CalendarViewController::setupUndoView()
{
    // The banner starts both hidden and fully transparent; the tick pipeline, which is given this
    // container in viewDidLoad, handles showing it.
    undoViewContainer->setHidden(true);
    undoViewContainer->setAlpha(0);
    undoViewContainer->setBorderColor(kit::Color::systemGray());
    undoViewContainer->setBorderWidth(1.0 / kit::Screen::main().scale());
    undoViewContainer->setCornerRadius(10);
    undoViewContainer->setCornerCurve(kit::CornerCurve::continuous);
    undoViewContainer->setBackgroundColor(kit::Color::systemBackground());
    // Pinned to the container's four sides.
    niblayout::host(undoViewContainer, undoView);
    std::weak_ptr<CalendarViewController> weak = self<CalendarViewController>();
    undoView->cancelViewButton->addTarget([weak] {
        if (auto s = weak.lock())
            s->undoAction();
    });
}

void CalendarViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    // Layouts before the screen is on show come at sizes it does not keep: the first scroll is
    // made again at each of them, and the last time once it has appeared.
    if (!isInitialScrolledToToday)
        scrollToFirstTaskFromToday();
}

// Brings the first task due today or later to the top of the table. It takes the first match in
// the fetched order, so it relies on the tasks coming in order of their due dates.
void CalendarViewController::scrollToFirstTaskFromToday()
{
    if (!tasksFRC || tasksFRC->fetchedObjects().empty())
        return;
    // Only a scroll made after the screen has appeared counts as final. With no tasks the method
    // has already returned, so the flag stays unset and a later layout tries again.
    if (hasAppeared)
        isInitialScrolledToToday = true;
    const AppCalendar calendar = AppCalendar::current();
    const Date now = dispatch::now();
    for (const auto &object : tasksFRC->fetchedObjects()) {
        auto task = std::dynamic_pointer_cast<Task>(object);
        const auto due = task ? task->reminderDate() : std::nullopt;
        // A task from earlier today still counts: at 15:00, one due at 09:00 today is taken, one
        // from yesterday is passed over, and one due tomorrow is taken if today has none.
        if (!due || !(calendar.isDateInToday(*due) || *due > now))
            continue;
        // An object without an index path does not end the search; the next match is tried.
        if (const auto p = tasksFRC->indexPath(object)) {
            tableView->scrollToRow(toKit(*p), kit::TableView::ScrollPosition::top, false);
            break;
        }
    }
}

void CalendarViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // Set before the scroll below, so that scroll is the one that counts as final.
    hasAppeared = true;
    if (!isInitialScrolledToToday)
        scrollToFirstTaskFromToday();
    interactor->trackScreenShown(QStringLiteral("CalendarViewController"));
}

// ---------------------------------------------------------------- title and months

void CalendarViewController::updateMonthTitle(Date date)
{
    // The year is added only when it differs from the current one: during 2025, a date in March
    // 2025 gives "March" and one in March 2024 gives "March 2024".
    const AppCalendar calendar = AppCalendar::current();
    QString title = calendar.format(date, QStringLiteral("LLLL"));
    const QString year = calendar.format(date, QStringLiteral("yyyy"));
    if (year != calendar.format(dispatch::now(), QStringLiteral("yyyy")))
        title += QLatin1Char(' ') + year;
    // Every word capitalised.
    bool start = true;
    // A letter is raised only at the start or right after a space, so "märz 2024" becomes "März
    // 2024".
    for (QChar &c : title) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    navigationBarView->titleButton->setTitle(title);
}

// The selected day belongs to the month on show by its year and month, not by its month name alone.
bool CalendarViewController::isShownMonth(Date date, Date monthDate) const
{
    const auto a = AppCalendar::current().components(date), b = AppCalendar::current().components(monthDate);
    return a.year == b.year && a.month == b.month;
}

void CalendarViewController::didScrollToMonth(MonthGridView &, const MonthGridVisibleDates &visibleDates)
{
    // Nothing is on show, so the title and the rows stay as they are.
    if (visibleDates.monthDates.empty())
        return;
    const Date first = visibleDates.monthDates.front().first;
    updateMonthTitle(first);
    // Scrolling away does not clear the selected day. With 12 March selected, April lists the
    // whole of April, and scrolling back to March lists the 12th again.
    if (selectedDate && isShownMonth(*selectedDate, first))
        reloadTasks({.day = selectedDate});
    else
        reloadTasks({.month = first});
}

// ---------------------------------------------------------------- tasks

void CalendarViewController::reloadTasks(const TasksToShow &shown)
{
    // A month takes precedence over a day. With neither, the window stays and the rows are simply
    // drawn again, which is what a failed save needs.
    const auto &[month, day] = shown;
    // This copy keeps the old controller alive, so a new one cannot get the same address and the
    // comparison below is reliable.
    const auto before = tasksFRC;
    if (month) {
        fetchMonthTasks(*month);
    } else if (day) {
        const DayWindow window = DayWindow::containing(*day);
        fetchTasks(window.start, window.end);
    }
    // The rows follow the store through the controller; only another controller reloads them.
    if (tasksFRC != before || (!month && !day))
        tableView->reloadData();
    // Another day or month starts at its top; the same one, refetched after a change, stays put.
    if (fetchedWindow_ != shownWindow_) {
        shownWindow_ = fetchedWindow_;
        tableView->scrollToTop(false);
    }
    updateEmptyState();
}

void CalendarViewController::fetchMonthTasks(Date date)
{
    const AppCalendar calendar = AppCalendar::current();
    // The month is added to its first day, so the end is again a first day: any date in March
    // gives 1 March to 1 April. If the calendar cannot give either bound, the current tasks stay.
    const auto start = calendar.startOfMonth(date);
    const auto next = start ? calendar.adding(CalendarUnit::month, 1, *start) : std::nullopt;
    if (!start || !next)
        return;
    fetchTasks(*start, *next);
}

// Half-open: a task due at the first instant of the next day or month is not listed here.
void CalendarViewController::fetchTasks(Date from, Date to)
{
    // The controller keeps itself current: the same window is not fetched again.
    if (tasksFRC && fetchedWindow_ == std::make_pair(from, to))
        return;
    // The old controller may no longer report changes, since its index paths would not match the
    // rows of the new window.
    if (tasksFRC)
        tasksFRC->setDelegate(nullptr);
    fetchedWindow_ = {from, to};
    const objectstore::FetchRequest request = TaskQueries::tasksDueBetween(from, to);
    // One calendar for every section name of this fetch: the user's calendar is costly to read.
    // The name is the day's, so it is formatted once a day: the tasks come in their days' order.
    struct DayName {
        Date start, end;
        QString name;
    };
    // The callback names the section of each task by its day; a task without a due date gets an
    // empty name. It is mutable because it remembers the last day it formatted.
    tasksFRC = objectstore::FetchedResultsController::create(
        request, viewContext,
        [calendar = AppCalendar::current(), last = std::optional<DayName>()](const objectstore::Object &object) mutable {
            const auto *task = dynamic_cast<const Task *>(&object);
            const auto due = task ? task->reminderDate() : std::nullopt;
            if (!due)
                return QString();
            // Tasks at 09:00 and 18:00 on one day share one formatted name, while one at 00:00 the
            // next day reaches `end` and gets a new one. Tasks out of order would still be named
            // correctly, only with more formatting.
            if (!last || *due < last->start || *due >= last->end)
                last = DayName{calendar.startOfDay(*due), calendar.startOfNextDay(*due),
                               formattedReminderDate(due, calendar).value_or(QString())};
            return last->name;
        });
    // A plain pointer, which is why it is cleared when the controller is replaced and in the
    // destructor.
    tasksFRC->setDelegate(this);
    objectstore::Error error;
    if (!tasksFRC->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

void CalendarViewController::updateEmptyState()
{
    // Adds up the rows of all sections; having no controller counts as no tasks. The label and the
    // table overlap, so exactly one of them is made visible.
    std::size_t count = 0;
    if (tasksFRC)
        for (int s = 0; s < tasksFRC->sectionCount(); ++s)
            count += std::size_t(tasksFRC->numberOfObjects(s));
    emptyLabel->setAlpha(count > 0 ? 0 : 1);
    tableView->setAlpha(count > 0 ? 1 : 0);
}

std::shared_ptr<Task> CalendarViewController::taskAt(const IndexPath &indexPath) const
{
    return SectionedTasks::taskAt(tasksFRC.get(), indexPath);
}

std::shared_ptr<Task> CalendarViewController::taskFor(CheckCell &cell) const
{
    // A cell that is not in the table at the moment has no index path and gives null.
    const auto p = tableView->indexPath(&cell);
    return p ? taskAt(*p) : nullptr;
}

int CalendarViewController::numberOfSections(kit::TableView &)
{
    return SectionedTasks::sectionCount(tasksFRC.get());
}

int CalendarViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    return SectionedTasks::rowCount(tasksFRC.get(), section);
}

QString CalendarViewController::identifierForRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    const auto task = taskAt(indexPath);
    // A row is identified by its task's id, not by its position; an index path without a task
    // gives an empty string.
    return task ? task->taskId().toString() : QString();
}

kit::TableViewCell *CalendarViewController::cellForRowAt(kit::TableView &table, const IndexPath &indexPath)
{
    auto task = taskAt(indexPath);
    // The table must get a cell even when the index path has no task, so a blank one is returned.
    if (!task)
        return new kit::TableViewCell;
    // The flags must match those in controllerDidChangeObject, or a row would change its look when
    // its task is updated.
    CheckCellBinding binding(CheckCellViewModel(*task, true, false, false), self<CheckCellOwner>(), true);
    return dequeueReusableCell(table, binding, indexPath);
}

kit::View *CalendarViewController::viewForHeaderInSection(kit::TableView &table, int section)
{
    // The section may lie outside the current results; it then has no header.
    if (!tasksFRC || section < 0 || section >= tasksFRC->sectionCount())
        return nullptr;
    TitleViewBinding binding({tasksFRC->sectionName(section), kit::Color::systemBackground()});
    return dequeueReusableHeaderFooterView(table, binding);
}

void CalendarViewController::didSelectRowAt(kit::TableView &, const IndexPath &indexPath)
{
    openTask(indexPath);
}

IndexPath CalendarViewController::targetIndexPathForMoveFromRowAt(kit::TableView &, const IndexPath &source, const IndexPath &proposed)
{
    // A row may move only within its own day: dragged from section 1 to section 2, it goes back to
    // where it started.
    return proposed.section == source.section ? proposed : source;
}

void CalendarViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    // The line shows only while rows are scrolled up under the grid; at the top, or pulled down
    // beyond it, it is hidden.
    topSeparatorView->setHidden(scrollView.contentOffset().y() <= 0);
}

// ---------------------------------------------------------------- store changes

void CalendarViewController::controllerWillChangeContent(objectstore::FetchedResultsController &)
{
    // Opens a batch that controllerDidChangeContent closes. The section and row changes reported
    // in between are applied together, so the two calls must stay paired.
    tableView->beginUpdates();
}

void CalendarViewController::controllerDidChangeSection(objectstore::FetchedResultsController &, const objectstore::SectionInfo &,
                                                        int index, objectstore::FetchedResultsChangeType type)
{
    using Type = objectstore::FetchedResultsChangeType;
    const auto fade = kit::TableView::RowAnimation::fade;
    switch (type) {
    case Type::insert: tableView->insertSections({index}, fade); break;
    case Type::deletion: tableView->deleteSections({index}, fade); break;
    // Only one index is given for a moved section, so it is removed and inserted again at that
    // index.
    case Type::move:
        tableView->deleteSections({index}, fade);
        tableView->insertSections({index}, fade);
        break;
    case Type::update: tableView->reloadSections({index}, fade); break;
    }
}

void CalendarViewController::controllerDidChangeObject(objectstore::FetchedResultsController &, const objectstore::ObjectPtr &,
                                                       std::optional<objectstore::IndexPath> indexPath,
                                                       objectstore::FetchedResultsChangeType type,
                                                       std::optional<objectstore::IndexPath> newIndexPath)
{
    RowChanges::apply(*tableView, {.type = type, .from = indexPath, .to = newIndexPath}, std::nullopt, false);
    // An updated row is bound again in place, without the fade of a reload.
    if (type == objectstore::FetchedResultsChangeType::update && indexPath) {
        // The cell is looked up at its old path, because the table's batch is still open, and the
        // task at its new path if it has one, because the results have already changed. A row
        // without a cell is skipped.
        auto *cell = dynamic_cast<CheckCell *>(tableView->cellForRow(toKit(*indexPath)));
        if (auto task = taskAt(toKit(newIndexPath.value_or(*indexPath))); cell && task)
            CheckCellBinding(CheckCellViewModel(*task, true, false, false), self<CheckCellOwner>(), true).bind(*cell);
    }
}

void CalendarViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    // The batch is closed before anything else touches the table.
    tableView->endUpdates();
    updateEmptyState();
    // The dates come back through displayReminderDates, which asks reloadTasks for the window on
    // show; fetchTasks finds it unchanged and returns, so this does not loop.
    interactor->fetchReminderDates();
}

void CalendarViewController::displayReminderDates(const std::vector<Date> &dates)
{
    reminderDates = dates;
    // dayHasTasks uses a binary search, which needs the dates sorted before the grid is redrawn.
    std::sort(reminderDates.begin(), reminderDates.end());
    // Redraws the day cells, so their dots follow the new dates.
    calendarView->reload();
    const auto visible = calendarView->visibleMonthDates();
    if (visible.monthDates.empty())
        return;
    const Date first = visible.monthDates.front().first;
    // A selected day in another month is left alone, and the month on show is listed instead.
    if (selectedDate && isShownMonth(*selectedDate, first)) {
        calendarView->select({*selectedDate}, true);
        reloadTasks({.day = selectedDate});
    } else {
        reloadTasks({.month = first});
    }
}

// ---------------------------------------------------------------- grid

bool CalendarViewController::dayHasTasks(Date day) const
{
    // The match is exact: a reminder date counts only if it equals the date the grid passes for
    // that day.
    return std::binary_search(reminderDates.begin(), reminderDates.end(), day);
}

bool CalendarViewController::shouldSelectDate(MonthGridView &grid, Date date, MonthGridDayCell *, const MonthGridCellState &state,
                                              const IndexPath &)
{
    // A selection made by code is always accepted and never toggles the day off; it also ends any
    // pending exception for the next tap.
    if (state.selectionOrigin == MonthGridSelectionOrigin::programmatic) {
        shouldDeselect = true;
        return true;
    }
    // Tapping the selected day clears it. Returning false stops the grid from selecting it again
    // after the deselect.
    if (state.isSelected && shouldDeselect) {
        grid.deselect({date}, true);
        selectedDate.reset();
        return false;
    }
    // Reached for a new day, or for the selected day while shouldDeselect is false after a tick.
    // That exception holds for one selection, after which a tap on the selected day clears it
    // again.
    shouldDeselect = true;
    return true;
}

void CalendarViewController::didSelectDate(MonthGridView &, Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                                           const IndexPath &)
{
    // The cell may be null or of another type; the cast then gives null and only the styling is
    // skipped.
    if (auto *dateCell = dynamic_cast<DateCell *>(cell))
        configureDateCell(*dateCell, state);
    // Stored for later calls: scrolling, new reminder dates and the new-task form all read it.
    selectedDate = date;
    // Only a user's choice is a click: the re-selection after a store change logs nothing.
    if (state.selectionOrigin != MonthGridSelectionOrigin::programmatic)
        interactor->selectDate({date});
    reloadTasks({.day = date});
}

void CalendarViewController::didDeselectDate(MonthGridView &grid, Date date, MonthGridDayCell *cell, const MonthGridCellState &state,
                                             const IndexPath &indexPath)
{
    CalendarMonthScreen::didDeselectDate(grid, date, cell, state, indexPath);
    // With the day let go, the list widens to its whole month: 12 March gives 1 March to 1 April.
    reloadTasks({.month = date});
}

// ---------------------------------------------------------------- task actions

void CalendarViewController::updateTask(const QUuid &taskId, bool isDone)
{
    // Set before the write, so the selected day survives the next selection of it instead of being
    // toggled off. This path writes at once, without the delay of the tick pipeline.
    shouldDeselect = false;
    interactor->updateTask({taskId, isDone});
}

void CalendarViewController::showUndoView(bool show, bool animated)
{
    // `animated` matters only when hiding.
    if (show)
        ticks.showBanner();
    else
        ticks.hideBanner(animated);
}

void CalendarViewController::undoAction()
{
    // Read before the undo, after which the banner may no longer name the task.
    const auto bannered = ticks.bannerTaskId();
    if (!ticks.undo() || !bannered)
        return;
    // The tick had not reached the store yet: its row is drawn open again.
    for (kit::TableViewCell *c : tableView->visibleCells()) {
        // Only visible rows need redrawing by hand; other rows are bound to the stored task when
        // they next come on screen.
        auto *cell = dynamic_cast<CheckCell *>(c);
        auto task = cell ? taskFor(*cell) : nullptr;
        if (task && task->taskId() == *bannered) {
            cell->setChecked(false);
            cell->setTitle(task->name().value_or(QString()), false);
        }
    }
}

void CalendarViewController::displayRequestReview()
{
    // The callback captures nothing of the screen, so the request is still made if the screen
    // closes during the delay.
    dispatch::Queue::main().asyncAfter(reviewDelay, [] { kit::StoreReviewController::requestReviewInCurrentScene(); });
}

void CalendarViewController::createAction()
{
    // No task id is passed. The answer returns through the presenter to displayPrepareOpenNewTask,
    // which opens the form.
    interactor->prepareOpenNewTask({std::nullopt});
}

void CalendarViewController::displayPrepareOpenNewTask(const CalendarDTO::PrepareOpenNewTask::ViewModel &viewModel)
{
    // A new task starts on the selected day, or without a date if none is selected. The screen is
    // passed as delegate so that newTaskDidSave is called back.
    router->openNewTask(NewTaskModuleInput::make({.taskId = viewModel.taskId, .reminderDate = selectedDate},
                                                 self<NewTaskViewControllerDelegate>(), viewModel.source));
}

void CalendarViewController::openTask(const IndexPath &indexPath)
{
    auto task = taskAt(indexPath);
    if (!task)
        return;
    // An existing task is opened without a delegate: its changes reach the table through the
    // fetched results controller.
    router->openNewTask(NewTaskModuleInput::make({.taskId = task->taskId()}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                                 QStringLiteral("calendar")));
}

void CalendarViewController::newTaskDidSave()
{
    // A new task may fall outside the window on show, where the controller would not report it, so
    // the dates for the grid's dots are fetched here.
    interactor->fetchReminderDates();
}

