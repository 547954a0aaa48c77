/*
 * Exercises Home's search from the typed key to the result table, the navigation and the store.
 * Text goes into the search bar in the header of Home's collection, deliver() lets the store and
 * the main queue catch up, and the result screen held by Home is then read back. The store is
 * real, while time is virtual and navigation is merely recorded, so delays are stepped by hand and
 * opened screens are checked as recorded steps. Most tests select the mac idiom, where the results
 * are embedded in Home; the split view test runs without that override.
 */
#include "../home/HomeTestSupport.h"

#include "modules/home/search/SearchViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/text/TextField.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "ui/cells/home/SearchView.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"
#include "ui/views/TitleView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace hometest;

namespace {

// Builds the expected count line with the plural form chosen for n, so 1 and 2 may take different
// words.
QString completed(int n)
{
    return QString::number(n) + QLatin1Char(' ') + foundation::localizedPlural(QStringLiteral("completed tasks count"), n);
}

}  // namespace

class SearchScreen : public HomeModuleTest {
protected:
    // For "cafe" this gives three name matches: "Café au lait" in the Inbox and "cafe" in B, both
    // open, and "CAFE" in A, done. "Beans" matches by its note alone, and "Tea" serves the other
    // searches. A task without a listId lands in the Inbox.
    void addScenarioTasks()
    {
        const QUuid a = addList(QStringLiteral("A"));
        const QUuid b = addList(QStringLiteral("B"));
        addTask({.name = QStringLiteral("Café au lait")});
        cafeId = addTask({.name = QStringLiteral("cafe"), .listId = b});
        addTask({.name = QStringLiteral("CAFE"), .listId = a, .isDone = true});
        addTask({.name = QStringLiteral("Beans"), .note = QStringLiteral("from the café"), .isDone = true});
        addTask({.name = QStringLiteral("Tea"), .listId = a});
    }
    // Looked up anew on each call, since the bar belongs to the header of section 0. Gives null
    // when that header is absent or of another type.
    kit::SearchBar *searchBar() const
    {
        auto *header = dynamic_cast<SearchView *>(
            home->collectionView->supplementaryView(kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, 0)));
        return header ? header->searchBar.data() : nullptr;
    }
    // Adds to whatever the field already holds, so a test wanting a fresh word must empty the
    // field first.
    void type(const QString &text)
    {
        auto *bar = searchBar();
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(bar);
        if (!bar->isFirstResponder())
            bar->becomeFirstResponder();   // the user clicks into the field
        QTest::keyClicks(bar->searchTextField()->lineEdit(), text);
        deliver();
    }
    std::shared_ptr<SearchViewController> search() const { return home->search().screen; }
    // Describes each section as "header: row, row", for example "A: CAFE". Headers and cells are
    // requested from the screen itself, so rows scrolled out of sight are included. A "?" marks a
    // view of an unexpected type.
    QStringList sections() const
    {
        QStringList out;
        auto &table = *search()->tableView;
        for (int s = 0; s < table.numberOfSections(); ++s) {
            auto *header = dynamic_cast<TitleView *>(search()->viewForHeaderInSection(table, s));
            QStringList rows;
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                auto *cell = dynamic_cast<CheckCell *>(search()->cellForRowAt(table, kit::IndexPath::forRow(r, s)));
                rows << (cell ? cell->titleTextView->text() : QStringLiteral("?"));
            }
            out << (header ? header->titleLabel->text() : QStringLiteral("?")) + QStringLiteral(": ") + rows.join(", ");
        }
        return out;
    }
    // Finds the cell the table is really showing, which is the one to click. Callers lay the view
    // out first, or there may be no cell yet. The comparison is exact, so "cafe" and "CAFE" are
    // different rows.
    CheckCell *visibleRow(const QString &title) const
    {
        for (auto *cell : search()->tableView->visibleCells())
            if (auto *row = dynamic_cast<CheckCell *>(cell); row && row->titleTextView->text() == title)
                return row;
        return nullptr;
    }

    // The open task "cafe" in list B, kept so a test can look it up in the store; set by
    // addScenarioTasks().
    QUuid cafeId;
};

TEST_F(SearchScreen, TypingFindsNameMatchesIgnoringCaseAndAccentsGroupedByList)
{
    // Set before Home is built and held to the end of the test, so building and searching see the
    // same idiom.
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    type(QStringLiteral("cafe"));

    ASSERT_EQ(search()->parent(), home) << "embedded over Home's own collection";
    EXPECT_TRUE(home->search().isActive());
    EXPECT_EQ(search()->titleLabel->text(), foundation::localized("kSearchResults").arg("cafe"));
    // The completed name match is counted; the task whose note alone matches is never listed,
    // so it is not counted either.
    EXPECT_EQ(search()->subtitleLabel->text(), completed(1));
    // List A has no section yet, because its one match is completed and completed matches start
    // out hidden.
    EXPECT_EQ(sections(), (QStringList{foundation::localized("kInbox") + ": Café au lait", "B: cafe"}));

    // No deliver() follows: the table has to change within the click itself. Section A then
    // appears between the Inbox and B.
    search()->showButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(search()->showButton->title(), foundation::localized("kSearchHide"));
    EXPECT_EQ(sections(), (QStringList{foundation::localized("kInbox") + ": Café au lait", "A: CAFE", "B: cafe"}));
    EXPECT_EQ(search()->subtitleLabel->text(), completed(1)) << "toggling does not touch the count";
    search()->showButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(search()->showButton->title(), foundation::localized("kSearchShow"));
}

TEST_F(SearchScreen, TickingChecksAtOnceWritesAfterTheDelayAndCountsTheCompletion)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    type(QStringLiteral("cafe"));
    // Lays out the table so that visibleRow() has cells to search.
    search()->view()->layoutIfNeeded();
    CheckCell *row = visibleRow(QStringLiteral("cafe"));
    ASSERT_TRUE(row);
    // Starting from 4 tells an increment (5) from a counter simply set to 1.
    foundation::UserDefaults::standard().set(QStringLiteral("completedTasks"), 4);

    row->checkButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_TRUE(row->checkButton->isSelected());
    (*clock)->advance(0.19);
    deliver();
    // Starts as true so that a lookup that never runs its callback fails the check below. The two
    // clock steps, 0.19 and then 0.02, land on either side of 0.2 s.
    bool done = true;
    store->withTask(cafeId, store->persistentContainer()->viewContext(), [&](std::shared_ptr<Task> t) { done = t && t->isDone(); });
    EXPECT_FALSE(done) << "not before 0.2 s";
    (*clock)->advance(0.02);
    deliver();
    store->withTask(cafeId, store->persistentContainer()->viewContext(), [&](std::shared_ptr<Task> t) { done = t && t->isDone(); });
    EXPECT_TRUE(done);
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 5);

    // Completed tasks are hidden: the row leaves, the count follows.
    EXPECT_EQ(sections(), (QStringList{foundation::localized("kInbox") + ": Café au lait"}));
    // "CAFE" was done from the start and "cafe" has joined it, which makes two.
    EXPECT_EQ(search()->subtitleLabel->text(), completed(2));
}

TEST_F(SearchScreen, ReopeningADoneTaskWritesAtOnceAndLeavesTheCounter)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    type(QStringLiteral("cafe"));
    // The done row is hidden at first and must be shown before it can be clicked.
    search()->showButton->sendActions(kit::ControlEvent::touchUpInside);
    search()->view()->layoutIfNeeded();
    CheckCell *row = visibleRow(QStringLiteral("CAFE"));
    ASSERT_TRUE(row);
    row->checkButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_FALSE(row->checkButton->isSelected());
    // The clock is not advanced: reopening is written without the delay that completing has. The
    // completed count falls from 1 to 0.
    deliver();
    EXPECT_EQ(search()->subtitleLabel->text(), completed(0));
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 0);
}

TEST_F(SearchScreen, EmptyingTheFieldRemovesTheScreenButKeepsSearchModeUntilCancel)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    // Tells the end of a search from a field that was merely emptied: still 0 after Backspace, 1
    // after Cancel, 2 after the tap on an entry.
    int closed = 0;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(NotificationName::searchDidClosed(),
                                                                             [&](const foundation::Notification &) { ++closed; });
    type(QStringLiteral("c"));
    ASSERT_TRUE(search()->parent());
    QTest::keyClick(searchBar()->searchTextField()->lineEdit(), Qt::Key_Backspace);
    deliver();
    EXPECT_FALSE(search()->parent());
    EXPECT_TRUE(home->search().isActive());
    // Home's collection stays locked while search mode lasts, even with no results over it.
    EXPECT_FALSE(home->collectionView->isScrollEnabled());
    EXPECT_EQ(closed, 0);

    type(QStringLiteral("tea"));
    ASSERT_TRUE(search()->parent());
    // Shown explicitly, so pressing Cancel here does not depend on the bar having shown it by
    // itself.
    searchBar()->setShowsCancelButton(true);
    searchBar()->cancelButton()->sendActions(kit::ControlEvent::touchUpInside);
    deliver();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(search()->parent());
    EXPECT_FALSE(home->search().isActive());
    EXPECT_TRUE(home->collectionView->isScrollEnabled());
    EXPECT_EQ(searchBar()->text(), QString());
    EXPECT_FALSE(searchBar()->showsCancelButton());

    // A tap while searching only ends the search on this idiom.
    type(QStringLiteral("tea"));
    home->search().setActive(true);
    transitions->steps.clear();
    // Outside search mode a tap on an entry navigates; here no step may be recorded.
    home->collectionView->selectItemAsUser(kit::IndexPath::forItem(0, 1));
    EXPECT_TRUE(transitions->steps.empty());
    EXPECT_FALSE(search()->parent());
    EXPECT_EQ(closed, 2);
}

// Search mode, and Cancel with it, stays when the field gives up the keyboard, with what was
// found or with the field left empty; only Cancel ends it.
TEST_F(SearchScreen, SearchModeOutlastsTheFieldLosingTheKeyboard)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    auto *bar = searchBar();
    ASSERT_TRUE(bar);
    QLineEdit *field = bar->searchTextField()->lineEdit();

    type(QStringLiteral("tea"));
    EXPECT_TRUE(bar->showsCancelButton());
    // First way to lose the keyboard: the bar gives it up while the field still holds "tea".
    bar->resignFirstResponder();
    deliver();
    EXPECT_TRUE(home->search().isActive()) << "the results still show";
    EXPECT_TRUE(bar->showsCancelButton());

    bar->becomeFirstResponder();
    deliver();
    // Selecting everything lets one Backspace empty the field.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    deliver();
    // Second way: another widget takes the focus from an empty field.
    home->collectionView->setFocus(Qt::MouseFocusReason);
    deliver();
    // Makes sure the focus really left; otherwise the checks after it would prove nothing.
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(home->search().isActive()) << "an empty field that lost the keyboard";
    EXPECT_FALSE(home->collectionView->isScrollEnabled());
    EXPECT_TRUE(bar->showsCancelButton());

    bar->cancelButton()->sendActions(kit::ControlEvent::touchUpInside);
    deliver();
    EXPECT_FALSE(home->search().isActive());
    EXPECT_TRUE(home->collectionView->isScrollEnabled());
    EXPECT_FALSE(bar->showsCancelButton());
}

TEST_F(SearchScreen, OnTheTabletIdiomSearchTakesTheSecondColumnAndCancelReopensTheShownList)
{
    addScenarioTasks();
    // Built by hand instead of with showHome(), because Home has to be the first column of a split
    // view before the window shows it.
    auto built = homeAssembly->build(std::make_shared<HomeModuleInput>(), ModulePresentationStyle::child);
    // The fixture's own field is filled, since searchBar() and search() read it.
    home = std::dynamic_pointer_cast<HomeViewController>(built);
    auto split = std::make_shared<kit::SplitViewController>();
    auto detail = std::make_shared<kit::ViewController>();
    split->setViewControllers({home, detail});
    split->setDelegate(home);
    window.show(split, QSize(1000, 800));
    deliver();
    // The header with the search bar must exist before type() looks for it.
    home->collectionView->layoutIfNeeded();

    // Chooses the Inbox before searching; this is the list that Cancel must bring back.
    home->collectionView->selectItemAsUser(kit::IndexPath::forItem(1, 0));
    home->selectItem(kit::IndexPath::forItem(1, 0));
    type(QStringLiteral("cafe"));
    ASSERT_EQ(split->viewControllers().size(), 2u);
    // The results replace the plain detail controller instead of being embedded in Home.
    EXPECT_EQ(split->viewControllers()[1], search());
    // Choosing the Inbox may have recorded steps of its own, so the list is emptied to leave those
    // of Cancel.
    transitions->steps.clear();
    searchBar()->setShowsCancelButton(true);
    searchBar()->cancelButton()->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(transitions->described(), QStringList{"show inboxList inbox"});
}

TEST_F(SearchScreen, TappingAResultOpensItInTheEditor)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    type(QStringLiteral("cafe"));
    transitions->steps.clear();
    // The first row of the first section is "Café au lait", an Inbox task, which is why the input
    // below carries no list.
    search()->tableView->selectRowAsUser(kit::IndexPath::forRow(0, 0));
    ASSERT_EQ(transitions->steps.size(), 1u);
    EXPECT_EQ(transitions->steps[0].kind + " " + transitions->steps[0].module, QStringLiteral("present newTask"));
    const auto input = std::dynamic_pointer_cast<NewTaskModuleInput>(transitions->steps[0].input);
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->taskId.has_value());
    EXPECT_FALSE(input->listId.has_value()) << "an Inbox task";
    EXPECT_FALSE(input->reminderDate.has_value());
    EXPECT_EQ(input->source, QStringLiteral("search"));
}

TEST_F(SearchScreen, NoMatchShowsTheTitleAZeroCountAndNoSections)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    // Before any search the button only flips its title.
    search()->loadViewIfNeeded();
    search()->showButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(search()->showButton->title(), foundation::localized("kSearchHide"));
    // Flipping the button must not start a fetch when there is no search text yet.
    EXPECT_FALSE(search()->tasksFRC);
    // Back to hiding completed tasks before the real search starts.
    search()->showButton->sendActions(kit::ControlEvent::touchUpInside);

    type(QStringLiteral("zzz"));
    EXPECT_EQ(search()->titleLabel->text(), foundation::localized("kSearchResults").arg("zzz"));
    EXPECT_EQ(search()->subtitleLabel->text(), completed(0));
    EXPECT_EQ(search()->tableView->numberOfSections(), 0);
}

// Checks the wording alone, with no store or window. A listed count of zero is still spoken, a
// completed count of zero is dropped, and a count of one takes the singular: (2, 1) gives "2
// tasks, 1 completed task".
TEST(SearchResultsNotice, SaysTheListedCountAndLeavesOutNoCompletedMatches)
{
    const QString heading = foundation::localized("kSearchResults").arg("milk");
    struct Case {
        int listed;
        std::int64_t completed;
        QString said;
    } cases[] = {
        {1, 0, heading + ", 1 task"},
        {0, 0, heading + ", 0 tasks"},
        {3, 0, heading + ", 3 tasks"},
        {2, 1, heading + ", 2 tasks, 1 completed task"},
        {0, 4, heading + ", 0 tasks, 4 completed tasks"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SearchViewController::resultsNotice(heading, c.listed, c.completed), c.said)
            << c.listed << " listed, " << c.completed << " completed";
}

// The notice follows the searches: with completed matches it counts them, without it says none.
TEST_F(SearchScreen, TheSpokenResultsCountCompletedMatchesOnlyWhenThereAreSome)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    type(QStringLiteral("cafe"));
    EXPECT_EQ(search()->spokenResults(), foundation::localized("kSearchResults").arg("cafe") + ", 2 tasks, 1 completed task");
    // One Backspace for each letter of "cafe"; without them the next search would be for
    // "cafetea".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(searchBar()->searchTextField()->lineEdit(), Qt::Key_Backspace);
    type(QStringLiteral("tea"));
    EXPECT_EQ(search()->subtitleLabel->text(), completed(0)) << "the screen still shows the zero";
    EXPECT_EQ(search()->spokenResults(), foundation::localized("kSearchResults").arg("tea") + ", 1 task");
}

TEST_F(SearchScreen, KeyboardInsetsFollowTheKeyboard)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    showHome();
    search()->loadViewIfNeeded();
    auto &center = foundation::NotificationCenter::defaultCenter();
    // A top inset of its own shows whether the keyboard handling touches sides other than the
    // bottom.
    search()->tableView->setContentInset({5, 0, 0, 0});
    center.post(kit::NotificationNames::keyboardWillShow, nullptr, {});
    EXPECT_EQ(search()->tableView->contentInset().top, 5) << "no frame: unchanged";
    // The frame is 300 high, and that height becomes the bottom inset.
    center.post(kit::NotificationNames::keyboardWillShow, nullptr,
                {{kit::NotificationNames::keyboardFrameEndUserInfoKey, QVariant::fromValue(QRectF(0, 500, 400, 300))}});
    EXPECT_EQ(search()->tableView->contentInset().bottom, 300);
    EXPECT_EQ(search()->tableView->contentInset().top, 5);
    center.post(kit::NotificationNames::keyboardWillHide, nullptr, {});
    const kit::EdgeInsets after = search()->tableView->contentInset();
    // Hiding clears all four sides, including the top inset of 5 set above.
    EXPECT_EQ(after.top + after.bottom + after.left + after.right, 0);
}

TEST_F(SearchScreen, HoverButtonsGoThroughTheSharedRowActionsAndSkipDateButtonsOfDoneTasks)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::mac);
    addScenarioTasks();
    showHome();
    type(QStringLiteral("cafe"));
    // Brings the done row into the table, so a done and an open task can be compared side by side.
    search()->showButton->sendActions(kit::ControlEvent::touchUpInside);
    search()->view()->layoutIfNeeded();
    CheckCell *done = visibleRow(QStringLiteral("CAFE"));
    CheckCell *open = visibleRow(QStringLiteral("cafe"));
    ASSERT_TRUE(done && open);
    (*sink)->clear();
    transitions->steps.clear();
    // The strips are made first because the hover buttons used below belong to them.
    done->makeHoverStrip();
    open->makeHoverStrip();

    // For a done task the calendar and repeat buttons neither open a picker nor log an event,
    // while its notes button below still works.
    done->hoverCalendarButton->sendActions(kit::ControlEvent::touchUpInside);
    done->hoverRepeatButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_TRUE(transitions->steps.empty());
    EXPECT_TRUE(sent().isEmpty());

    done->hoverNotesButton->sendActions(kit::ControlEvent::touchUpInside);
    open->hoverFlagButton->sendActions(kit::ControlEvent::touchUpInside);
    open->hoverCalendarButton->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(transitions->described(), (QStringList{"present notes", "present priorityPreview", "present calendarPreview"}));
    // Three pickers open but only two are logged: the flag button sends no event.
    EXPECT_EQ(sent(), (QStringList{"usage Notes_Swipe_Action_Click", "product Notes_Swipe_Action_Click",
                                   "usage Calendar_Preview_Swipe_Action_Click", "product Calendar_Preview_Swipe_Action_Click"}));
    // The screen is the delegate of the picker it opened.
    const auto notes = std::dynamic_pointer_cast<NotesModuleInput>(transitions->steps[0].input);
    ASSERT_TRUE(notes);
    // The cast selects the screen's delegate base, whose address can differ from that of the
    // screen object.
    EXPECT_EQ(notes->delegate.get(), static_cast<NotesViewControllerDelegate *>(search().get()));

    // Delete asks nothing; the row goes with the task.
    const qint64 before = count(QStringLiteral("Task"));
    done->hoverDeleteButton->sendActions(kit::ControlEvent::touchUpInside);
    deliver();
    EXPECT_EQ(count(QStringLiteral("Task")), before - 1);
    // Section A goes as well, since its other task, "Tea", does not match the search.
    EXPECT_EQ(sections(), (QStringList{foundation::localized("kInbox") + ": Café au lait", "B: cafe"}));
}
