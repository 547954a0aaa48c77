/*
 * Checks what the home screen shows and logs: the built-in items, the counts of open tasks, sizes
 * and spacing in both layouts, the theme and the analytics records. Tests seed the store, call
 * showHome and read the texts of the cells. The clock starts on Monday 15 June 2026 at 08:00,
 * which is the day that Today means until a test moves it. addTask and addList deliver their
 * changes themselves, while a test that posts a notification or starts work in another way has to
 * call deliver() before reading. The layout is a stored default and is set before the screen is
 * built.
 */
#include "HomeTestSupport.h"

#include "modules/home/home/HomeCountText.h"
#include "modules/home/home/IHomeInteractor.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/views/AccessibleView.h"
#include "shell/core/ErrorBuilder.h"
#include "store/services/GroupDataManager.h"
#include "store/model/ListSettings.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"

#include <QTest>

using namespace hometest;

namespace {

// Builds the count text expected in the grid: the number, a space and the localized plural word
// for that number.
QString tasks(int n)
{
    return QString::number(n) + QLatin1Char(' ') + foundation::localizedPlural(QStringLiteral("tasks count"), n);
}

// Call it before showHome, as the tests here do. SetUp removes the key, so a test that does not
// call it runs with the default layout.
void setLayout(const char *raw)
{
    foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), QString::fromLatin1(raw));
}

}  // namespace

class HomeScreen : public HomeModuleTest {};

TEST_F(HomeScreen, FirstStartShowsTheBuiltInDefaultsAtOnceThenStoresOneSettingsRowEach)
{
    // Each change of the records the screen watches loads it again: both rows come in one.
    int settingsChanges = 0;
    // Registered before the screen is shown, so that the save which creates the settings rows is
    // counted too.
    const auto watch = store->persistentContainer()->viewContext()->addChangeObserver(
        {ListSettings::entityName()}, [&](const objectstore::ObjectsChange &) { ++settingsChanges; });
    showHome();
    EXPECT_EQ(itemTitle(0, 0), foundation::localized("kToday"));
    EXPECT_EQ(itemTitle(0, 1), foundation::localized("kInbox"));
    EXPECT_EQ(home->todayViewModel->color, QStringLiteral("p1color3"));
    EXPECT_EQ(home->todayViewModel->icon, QStringLiteral("bookmark"));
    EXPECT_EQ(home->inboxViewModel->icon, QStringLiteral("inbox"));
    // itemCount gives an empty string when the count is hidden, which is how an item without open
    // tasks looks.
    EXPECT_EQ(itemCount(0, 0), QString());
    EXPECT_EQ(itemCount(0, 1), QString());

    // Further loads before and after the creation add no second row.
    home->interactor->loadData();
    deliver();
    home->interactor->loadData();
    deliver();
    // One row for Today and one for the Inbox, however many loads ran. A single observed change
    // means that both were saved together.
    ASSERT_EQ(count(QStringLiteral("ListSettings")), 2);
    EXPECT_EQ(settingsChanges, 1);
    // The stored rows must carry the same colour and icons that the screen showed before they
    // existed, or the items would change their look after the first load.
    for (const auto type : {ListSettingsType::today, ListSettingsType::inbox}) {
        const auto settings = store->getListSettings(type);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->color(), QStringLiteral("p1color3"));
        EXPECT_EQ(settings->icon(), type == ListSettingsType::today ? QStringLiteral("bookmark") : QStringLiteral("inbox"));
        EXPECT_FALSE(settings->isHideCompletedTasks());
        EXPECT_TRUE(settings->showOverdueTasks());
        EXPECT_EQ(settings->sort(), 0);
        EXPECT_TRUE(settings->sortAscending());
    }

    // An open Inbox task due today counts for both.
    addTask({.name = "Milk", .due = local(2026, 6, 15, 18, 0)});
    // The task has no list, so it belongs to the Inbox, and it is due at 18:00 on the clock's day,
    // so it belongs to Today as well.
    EXPECT_EQ(itemCount(0, 0), QStringLiteral("1"));
    EXPECT_EQ(itemCount(0, 1), QStringLiteral("1"));
}

TEST_F(HomeScreen, CountTextsFollowTheLayout)
{
    struct Case {
        const char *layout;
        int open;
        int done;
        QString expected;
    } cases[] = {
        {"row", 3, 2, QStringLiteral("3")},
        {"grid", 3, 2, tasks(3)},
        {"row", 0, 2, QString()},
        {"grid", 0, 2, QString()},
    };
    // Only open tasks count. Three open and two done give "3" in the rows and the number with its
    // word in the grid; none open and two done give no text at all.
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2+%3").arg(c.layout).arg(c.open).arg(c.done).toStdString());
        setLayout(c.layout);
        const QUuid list = addList(QStringLiteral("Home"));
        for (int i = 0; i < c.open; ++i)
            addTask({.name = "Open", .listId = list});
        for (int i = 0; i < c.done; ++i)
            addTask({.name = "Done", .listId = list, .isDone = true});
        showHome();
        EXPECT_EQ(itemCount(1, 0), c.expected);
        window.reset();
        home.reset();
        // Removes this case's list, so that the next case's list is again item 0 of section 1.
        store->removeList(store->persistentContainer()->newBackgroundContext(), list);
        deliver();
    }
    // The function is also called directly, for the singular word and for a number of two digits.
    EXPECT_EQ(homeCountText(1, HomeViewType::grid), tasks(1));
    EXPECT_EQ(homeCountText(12, HomeViewType::row), QStringLiteral("12"));
}

TEST_F(HomeScreen, TodayCountsOnlyOpenTasksDueTodayAndFollowsTheDayChange)
{
    // The due times sit at the edges of the day: 23:59:59 on the 14th is out, 23:59:59 on the 15th
    // is in, and 00:00 on the 16th is out. With the completed task left out as well, one remains.
    addTask({.name = "Yesterday", .due = local(2026, 6, 14, 23, 59, 59)});
    addTask({.name = "Done today", .due = local(2026, 6, 15, 9, 0), .isDone = true});
    addTask({.name = "Today", .due = local(2026, 6, 15, 23, 59, 59)});
    addTask({.name = "Tomorrow", .due = local(2026, 6, 16, 0, 0)});
    addTask({.name = "Tomorrow night", .due = local(2026, 6, 16, 23, 0)});
    showHome();
    EXPECT_EQ(itemCount(0, 0), QStringLiteral("1"));
    EXPECT_EQ(home->titleLabel->text(), QStringLiteral("MONDAY"));

    // Midnight: the new day's tasks count, and the header shows the new date.
    (*clock)->setNow(local(2026, 6, 16, 0, 0, 1));
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::calendarDayChanged);
    deliver();
    EXPECT_EQ(itemCount(0, 0), QStringLiteral("2"));
    EXPECT_EQ(home->titleLabel->text(), QStringLiteral("TUESDAY"));
    EXPECT_EQ(home->dateLabel->text(), QStringLiteral("June 16"));

    // The controller made for the new day hears of the new day's tasks.
    addTask({.name = "Later today", .due = local(2026, 6, 16, 12, 0)});
    EXPECT_EQ(itemCount(0, 0), QStringLiteral("3"));
}

TEST_F(HomeScreen, AWidgetCompletionInAListThatIsNotOpenUpdatesItsCount)
{
    const QUuid list = addList(QStringLiteral("Errands"));
    const QUuid stamps = addTask({.name = "Stamps", .listId = list});
    addTask({.name = "Bread", .listId = list});
    showHome();
    ASSERT_EQ(itemCount(1, 0), QStringLiteral("2"));

    // The widget leaves the id in the shared defaults; the store applies it and announces it.
    GroupDataManager::shared().sharedDefaults()->set(QString::fromLatin1(GroupDataManager::taskIdsKey),
                                                      QStringList{stamps.toString(QUuid::WithoutBraces).toUpper()});
    // Completing Stamps leaves Bread as the only open task, so the count falls from 2 to 1.
    store->syncCompletedTasksFromExtension();
    deliver();
    EXPECT_EQ(itemCount(1, 0), QStringLiteral("1"));

    // Returning to the foreground reloads as well.
    addTask({.name = "Glue", .listId = list});
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::applicationWillEnterForeground);
    deliver();
    EXPECT_EQ(itemCount(1, 0), QStringLiteral("2"));
}

TEST_F(HomeScreen, ATaskSavedIntoAListThatIsNotOpenUpdatesItsCount)
{
    addList(QStringLiteral("Open"));
    const QUuid other = addList(QStringLiteral("Other"));
    showHome();
    // Opens the first list, which leaves Other, at item 1, as the one that is not open.
    home->collectionView->selectItemAsUser(kit::IndexPath::forItem(0, 1));
    deliver();
    ASSERT_EQ(itemCount(1, 1), QString());

    // Saved from the open list's editor with another target list: no day, not the open list.
    addTask({.name = "Elsewhere", .listId = other});
    // With no due date and a list that is not open, the task is in neither Today's controller nor
    // the opened list's, so the count has to follow by another way.
    EXPECT_EQ(itemCount(1, 1), QStringLiteral("1"));
    EXPECT_EQ(itemCount(1, 0), QString());
}

namespace {

// The screen's interactor, counting the loads it is asked for.
struct CountingInteractor final : IHomeInteractor {
    // Holds the real interactor, which keeps it alive once home->interactor points at this wrapper
    // instead.
    explicit CountingInteractor(std::shared_ptr<IHomeInteractor> inner) : inner(std::move(inner)) {}
    void trackScreenShown(const QString &screenClass) override { inner->trackScreenShown(screenClass); }
    // Counts the request before passing it on, so the number is of loads asked for, whatever comes
    // of them.
    void loadData() override
    {
        ++loads;
        inner->loadData();
    }
    // This call and the others besides loadData pass straight through, so the screen behaves as it
    // does without the wrapper.
    void loadDate() override { inner->loadDate(); }
    void openCalendar() override { inner->openCalendar(); }
    void clearRestoredState() override { inner->clearRestoredState(); }
    void reorderLists(const std::vector<std::shared_ptr<List>> &lists) override { inner->reorderLists(lists); }
    std::shared_ptr<IHomeInteractor> inner;
    int loads = 0;
};

// The names are sorted so that a comparison does not depend on the controller's own order. The
// cast needs a controller that fetches Task objects.
QStringList names(const std::shared_ptr<objectstore::FetchedResultsController> &frc)
{
    QStringList out;
    for (const auto &o : frc->fetchedObjects())
        out << std::static_pointer_cast<Task>(o)->name().value_or(QString());
    out.sort();
    return out;
}

}  // namespace

// Today's open tasks and the opened list's have their controllers; a change one of them holds
// loads the counts once, and so does a change of a task in a list that is not open.
TEST_F(HomeScreen, TodayAndTheOpenedListHaveControllersAndEachChangeLoadsTheCountsOnce)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    const QUuid other = addList(QStringLiteral("Other"));
    addTask({.name = "Due today", .due = local(2026, 6, 15, 23, 59, 59)});
    addTask({.name = "Done today", .due = local(2026, 6, 15, 9, 0), .isDone = true});
    addTask({.name = "Tomorrow", .due = local(2026, 6, 16, 0, 0)});
    addTask({.name = "Stamps", .listId = errands});
    addTask({.name = "Glue", .listId = errands, .isDone = true});
    showHome();
    ASSERT_TRUE(home->todayTasksFRC);
    // The controller keeps what is open and due on the 15th. The completed task drops out, and so
    // does the one due at midnight, which already belongs to the 16th.
    EXPECT_EQ(names(home->todayTasksFRC), QStringList{"Due today"});
    EXPECT_FALSE(home->openTasksFRC) << "nothing is open yet";

    auto &cv = *home->collectionView;
    // Today has a controller of its own from the start, so opening it leaves the controller of the
    // opened list empty.
    cv.selectItemAsUser(kit::IndexPath::forItem(0, 0));
    EXPECT_FALSE(home->openTasksFRC) << "Today rebuilds nothing";
    cv.selectItemAsUser(kit::IndexPath::forItem(1, 0));
    ASSERT_TRUE(home->openTasksFRC);
    // The Inbox has the open tasks without a list. Done today is completed, and Stamps and Glue
    // belong to Errands.
    EXPECT_EQ(names(home->openTasksFRC), (QStringList{"Due today", "Tomorrow"}));
    cv.selectItemAsUser(kit::IndexPath::forItem(0, 1));
    // The same field now follows Errands, where Glue is completed and therefore missing.
    EXPECT_EQ(names(home->openTasksFRC), QStringList{"Stamps"});
    deliver();

    // Put in place only after the openings above, so that their loads are not counted.
    auto counting = std::make_shared<CountingInteractor>(home->interactor);
    home->interactor = counting;
    struct Step {
        const char *what;
        TaskSeed seed;
        int section, item;
        const char *count;
    };
    // Errands goes from Stamps alone to 2, Other from nothing to 1, and Today from Due today to 2.
    // The last task touches both Today's controller and a list that is not open, and must still
    // cause a single load.
    const Step steps[] = {
        {"into the opened list", {.name = "Bread", .listId = errands}, 1, 0, "2"},
        {"into a list that is not open", {.name = "Nails", .listId = other}, 1, 1, "1"},
        {"due today, into a list that is not open", {.name = "Call", .due = local(2026, 6, 15, 12, 0), .listId = other}, 0, 0, "2"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        counting->loads = 0;
        addTask(step.seed);
        // Exactly one: none would leave the counts stale, and two would mean that one change was
        // picked up along two ways.
        EXPECT_EQ(counting->loads, 1);
        EXPECT_EQ(itemCount(step.section, step.item), QString::fromLatin1(step.count));
    }
    // Nails and Call went into Other, so the opened list gains only Bread. Call is due on the 15th
    // and so joins Today.
    EXPECT_EQ(names(home->openTasksFRC), (QStringList{"Bread", "Stamps"}));
    EXPECT_EQ(names(home->todayTasksFRC), (QStringList{"Call", "Due today"}));

    // The new day makes a controller of the new day's tasks.
    (*clock)->setNow(local(2026, 6, 16, 0, 0, 1));
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::calendarDayChanged);
    deliver();
    EXPECT_EQ(names(home->todayTasksFRC), QStringList{"Tomorrow"});
    // The change of day may ask for loads itself, so the counter starts again before the new task.
    counting->loads = 0;
    addTask({.name = "Later", .due = local(2026, 6, 16, 12, 0), .listId = other});
    EXPECT_EQ(counting->loads, 1);
    // Tomorrow and Later are both due on the 16th.
    EXPECT_EQ(itemCount(0, 0), QStringLiteral("2"));
}

TEST_F(HomeScreen, ItemSizesOfBothLayouts)
{
    struct Case {
        const char *layout;
        int lists;
        kit::IndexPath item;
        QSizeF expected;   // zero height: a row, as high as a row cell needs
    };
    // The grid numbers follow from the width of 400: less 24 at each side and 24 between two
    // tiles, 328 is left, or 164 for each tile. The add-list item halves one side: after 3 lists
    // it is 82 wide, after 0 or 2 it is 82 high.
    const Case cases[] = {
        {"grid", 0, kit::IndexPath::forItem(0, 0), {164, 164}},
        {"grid", 0, kit::IndexPath::forItem(0, 1), {164, 82}},
        {"grid", 3, kit::IndexPath::forItem(2, 1), {164, 164}},
        {"grid", 3, kit::IndexPath::forItem(3, 1), {82, 164}},
        {"grid", 2, kit::IndexPath::forItem(2, 1), {164, 82}},
        {"row", 0, kit::IndexPath::forItem(0, 1), {400, 0}},
        {"row", 3, kit::IndexPath::forItem(1, 0), {400, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2 lists, item %3.%4").arg(c.layout).arg(c.lists).arg(c.item.section).arg(c.item.row).toStdString());
        setLayout(c.layout);
        std::vector<QUuid> ids;
        for (int i = 0; i < c.lists; ++i)
            ids.push_back(addList(QStringLiteral("L%1").arg(i)));
        // The expected sizes hold for this width only.
        showHome(std::nullopt, 400);
        const auto size = home->sizeForItemAt(*home->collectionView, c.item);
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width(), c.expected.width());
        if (c.expected.height() > 0) {
            EXPECT_DOUBLE_EQ(size->height(), c.expected.height());
        } else {
            // A row's height depends on its content, so a cell bound to Today's view model is
            // measured in place of a fixed number. The larger of its size hint and 44 is expected.
            std::unique_ptr<HomeRowCell> probe(kit::NibRegistry::shared().loadView<HomeRowCell>());
            HomeRowCellBinding(*home->todayViewModel).bind(*probe);
            EXPECT_DOUBLE_EQ(size->height(), std::max(44, probe->contentView()->sizeHint().height()));
            EXPECT_GE(size->height(), 44);
        }
        // The laid-out frame is what the delegate asked for.
        if (auto *cell = home->collectionView->cellForItem(c.item))
            EXPECT_EQ(cell->frame().size(), *size);
        window.reset();
        home.reset();
        // Lists left behind would change whether the next case's number of lists is odd or even,
        // and with it the add-list size.
        for (const auto &id : ids)
            store->removeList(store->persistentContainer()->newBackgroundContext(), id);
        deliver();
    }
}

// The add-list tile beside an odd number of lists is half a list tile wide and as high; after an
// even number it is as wide and half as high. It shows only its plus, and is named by its caption.
TEST_F(HomeScreen, TheAddListTileShowsNoCaptionAndIsNamedByIt)
{
    setLayout("grid");
    // One odd and one even number of lists, as the two shapes of the tile depend on that.
    for (const int n : {3, 2}) {
        SCOPED_TRACE(n);
        std::vector<QUuid> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(addList(QStringLiteral("L%1").arg(i)));
        showHome(std::nullopt, 400);
        // The lists are items 0 to n - 1 of section 1, so item n is the add-list tile and n - 1 is
        // the last list.
        auto *add = dynamic_cast<AddListGridCell *>(home->collectionView->cellForItem(kit::IndexPath::forItem(n, 1)));
        auto *list = home->collectionView->cellForItem(kit::IndexPath::forItem(n - 1, 1));
        ASSERT_TRUE(add && list);
        EXPECT_EQ(add->size(), n % 2 == 1 ? QSize(82, 164) : QSize(164, 82));
        EXPECT_EQ(list->size(), QSize(164, 164));
        if (n % 2 == 1)
            EXPECT_EQ(add->y(), list->y()) << "the tile sits beside the last list";
        // A label may exist as long as it is empty or hidden. isVisibleTo asks about the label
        // relative to the tile, so a hidden window or parent further up cannot make the check
        // pass.
        for (const auto *label : add->findChildren<kit::Label *>())
            EXPECT_TRUE(label->text().isEmpty() || !label->isVisibleTo(add)) << label->text().toStdString();
        EXPECT_TRUE(add->plusImageView->isVisible());
        EXPECT_EQ(kit::AccessibleView::name(add), foundation::localized("kNewList"));
        window.reset();
        home.reset();
        for (const auto &id : ids)
            store->removeList(store->persistentContainer()->newBackgroundContext(), id);
        deliver();
    }
}

TEST_F(HomeScreen, SpacingInsetsAndHeaderOfBothLayouts)
{
    for (const char *layout : {"row", "grid"}) {
        SCOPED_TRACE(layout);
        // Selects the expected numbers below: the grid has gaps and side insets of 24, and the
        // rows run edge to edge without any.
        const bool grid = QLatin1String(layout) == QLatin1String("grid");
        setLayout(layout);
        showHome(std::nullopt, 400);
        auto &cv = *home->collectionView;
        const auto *flow = dynamic_cast<kit::CollectionViewFlowLayout *>(cv.collectionViewLayout());
        ASSERT_TRUE(flow);
        EXPECT_EQ(flow->minimumLineSpacing, grid ? 24 : 0);
        EXPECT_EQ(flow->minimumInteritemSpacing, grid ? 24 : 0);
        const kit::EdgeInsets inset = cv.contentInset();
        EXPECT_EQ(inset.top, 6);
        EXPECT_EQ(inset.left, grid ? 24 : 0);
        EXPECT_EQ(inset.bottom, 24);
        EXPECT_EQ(inset.right, grid ? 24 : 0);
        // In the grid this inset is the gap between the built-in items and the lists. The last
        // section has none, since the content inset already leaves 24 below it.
        EXPECT_EQ(home->insetForSectionAt(cv, 0)->bottom, grid ? 24 : 0);
        EXPECT_EQ(home->insetForSectionAt(cv, 1)->bottom, 0);
        // Only the first section has a header, 60 high over the full width. A zero size for the
        // second means that it gets none.
        EXPECT_EQ(*home->referenceSizeForHeaderInSection(cv, 0), QSizeF(400, 60));
        EXPECT_EQ(*home->referenceSizeForHeaderInSection(cv, 1), QSizeF(0, 0));
        EXPECT_TRUE(cv.supplementaryView(kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, 0)));
        window.reset();
        home.reset();
    }
}

TEST_F(HomeScreen, TopSeparatorShowsOnlyBeyondTheHeader)
{
    // Thirty rows of at least 44 need 1320 or more, well over the window's height of 800, so the
    // view can scroll past the header.
    for (int i = 0; i < 30; ++i)
        addList(QStringLiteral("List %1").arg(i));
    showHome();
    auto &cv = *home->collectionView;
    EXPECT_TRUE(home->topSeparatorView->isHidden());
    // The header is 60 high, so 61 is the first whole offset beyond it. Going back to exactly 60
    // has to hide the separator again.
    cv.setContentOffset(QPointF(0, 61));
    EXPECT_FALSE(home->topSeparatorView->isHidden());
    cv.setContentOffset(QPointF(0, 60));
    EXPECT_TRUE(home->topSeparatorView->isHidden());
}

TEST_F(HomeScreen, BuildRefusesAForeignInputAndTakesTheStoredTheme)
{
    // A valid module input of a type that the assembly does not know.
    struct Other : ModuleInput {};
    // Written out as a try block because the text of the error is checked, which EXPECT_THROW
    // cannot do.
    try {
        homeAssembly->build(std::make_shared<Other>(), ModulePresentationStyle::child);
        ADD_FAILURE() << "no error";
    } catch (const ErrorBuilder &error) {
        EXPECT_EQ(error.errorDescription, QStringLiteral("Incorrect module input type for HomeAssembly"));
    }
    EXPECT_THROW(homeAssembly->navigationHandler(), ErrorBuilder);

    // The last entry is a stored text that matches neither of the two themes above, and it leaves
    // the style unspecified.
    const std::pair<const char *, kit::UserInterfaceStyle> themes[] = {
        {"systemDark", kit::UserInterfaceStyle::dark},
        {"systemLight", kit::UserInterfaceStyle::light},
        {"Dark", kit::UserInterfaceStyle::unspecified},
    };
    for (const auto &[raw, style] : themes) {
        // Stored before each build, and the style is checked on the built controller without
        // showing it.
        foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), QString::fromLatin1(raw));
        const auto vc = homeAssembly->build(std::make_shared<HomeModuleInput>(), ModulePresentationStyle::child);
        EXPECT_EQ(vc->overrideUserInterfaceStyle(), style) << raw;
    }
}

TEST_F(HomeScreen, AppearingLogsTheScreenThenTheLayoutAndTheCalendarButtonLogsBeforeOpening)
{
    setLayout("grid");
    showHome();
    // The comparison is of the whole list in order: the screen's two records come first, then the
    // layout's two, and in each pair the usage record precedes the product one.
    EXPECT_EQ(sent(), (QStringList{
                          R"(usage screen_view {"screen_class":"HomeViewController","screen_name":"Home"})",
                          "product Home_Screen_Shown",
                          R"(usage Selected_Home_View_Type {"homeViewType":"grid"})",
                          R"(product Selected_Home_View_Type {"homeViewType":"grid"})",
                      }));
    (*sink)->clear();
    // Clears the steps as well as the records, so that the taps below are counted from zero.
    transitions->steps.clear();
    home->calendarButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(sent(), (QStringList{"usage Open_Calendar_Click", "product Open_Calendar_Click"}));
    EXPECT_EQ(transitions->described(), QStringList{"present calendar"});
    home->settingsButton->sendActions(kit::ControlEvent::touchUpInside);
    // The calendar was the first step and settings is the second.
    ASSERT_EQ(transitions->steps.size(), 2u);
    EXPECT_EQ(transitions->described().last(), QStringLiteral("present settings"));
    // Settings gets a way back to home, unlike the calendar, whose input is built without one.
    EXPECT_EQ(std::dynamic_pointer_cast<LinkInput>(transitions->steps.back().input)->home.lock(), home);
}
