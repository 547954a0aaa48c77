/*
 * Drives the home screen's navigation against a real store: taps, a restored screen, closing and
 * deleting lists, and reordering by drag. Each test seeds lists, builds the screen with showHome,
 * and then acts on the collection view or on the reports the screen offers to list screens. What
 * opened is read back as text from the recording transition handler. Tests that build several
 * screens in a loop drop the window and home at the end of each round, so the next round starts
 * with a new screen.
 */
#include "HomeTestSupport.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/foundation/Strings.h"
#include "store/services/ListService.h"
#include "shell/core/StateRestorationService.h"
#include "store/model/List.h"

#include <QApplication>

using namespace hometest;

namespace {

// The frame comes from the layout and not from a cell, so the point does not depend on a cell
// being loaded. An item without attributes records a failure and yields the origin.
QPointF centre(kit::CollectionView &cv, const kit::IndexPath &p)
{
    const auto a = cv.collectionViewLayout()->layoutAttributesForItem(p);
    EXPECT_TRUE(a.has_value());
    return a ? a->frame.center() : QPointF();
}

// Matches the form in which described() prints list ids, without braces and in upper case, because
// the tests compare whole strings.
QString upper(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// A detail screen the test composition can tell apart.
struct ShownScreen : kit::ViewController {
    // Read back by the shownList function that the closing test installs on home.
    UserStateSettings shows;
};

}  // namespace

class HomeNavigation : public HomeModuleTest {};

TEST_F(HomeNavigation, EachItemOpensItsScreenAndTheOpenedListsCountsFollowItsChanges)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    showHome();
    auto &cv = *home->collectionView;
    // Drops anything recorded while the screen was built, so that the expected list below holds
    // just the four taps.
    transitions->steps.clear();

    // forItem takes the item first and the section second. Section 0 holds Today and the Inbox; in
    // section 1 item 0 is Errands and item 1, after the only list, is the add-list item.
    cv.selectItemAsUser(kit::IndexPath::forItem(0, 0));
    cv.selectItemAsUser(kit::IndexPath::forItem(1, 0));
    // A task added while the Inbox is open shows in its count, and in Today's when it is due today.
    addTask({.name = "Milk", .due = dispatch::now()});
    // itemCount takes the section first, the reverse of forItem, so (0, 1) is the Inbox and (0, 0)
    // is Today. The task has no list and is due now, so it counts in both.
    EXPECT_EQ(itemCount(0, 1), QStringLiteral("1"));
    EXPECT_EQ(itemCount(0, 0), QStringLiteral("1"));
    cv.selectItemAsUser(kit::IndexPath::forItem(0, 1));
    cv.selectItemAsUser(kit::IndexPath::forItem(1, 1));
    EXPECT_EQ(transitions->described(), (QStringList{"show todayList today", "show inboxList inbox",
                                                     "show list plain " + upper(errands), "present newList"}));
    // An input refers to home weakly, so it has to be locked before it can be compared with the
    // screen that opened it.
    for (const auto &step : transitions->steps)
        EXPECT_EQ(std::dynamic_pointer_cast<LinkInput>(step.input)->home.lock(), home) << step.module.toStdString();

    // A change in the opened list reloads the counts.
    addTask({.name = "Stamps", .listId = errands});
    EXPECT_EQ(itemCount(1, 0), QStringLiteral("1"));
}

TEST_F(HomeNavigation, WithNoListsTheOnlyItemOfTheListsSectionIsTheNewList)
{
    showHome();
    transitions->steps.clear();
    // With no lists before it, the add-list item moves up to item 0 of section 1.
    home->collectionView->selectItemAsUser(kit::IndexPath::forItem(0, 1));
    EXPECT_EQ(transitions->described(), QStringList{"present newList"});
}

TEST_F(HomeNavigation, TheSavedInboxOpensOnceAfterTheFirstLoadAndTheEntryIsRemovedOnAppearing)
{
    // The stored entry and the value passed to showHome are separate: the argument is what makes
    // the Inbox open, and the entry is there to show that appearing removes it.
    restoration->saveRestorationState(QStringLiteral("inboxList"));
    ASSERT_TRUE(restoration->restorationState());
    showHome(UserStateSettings{std::nullopt, ListSettingsType::inbox});
    EXPECT_EQ(transitions->described(), QStringList{"show inboxList inbox"});
    ASSERT_TRUE(home->openTasksFRC) << "the reopened Inbox has its controller";
    // Predicates are compared by their descriptions. The Inbox is the open tasks that belong to no
    // list.
    EXPECT_EQ(home->openTasksFRC->fetchRequest().predicate->description(),
              objectstore::Predicate::format("list.listId == nil AND isDone == false").description());
    EXPECT_FALSE(restoration->restorationState()) << "Home appeared with nothing over it";
    // The reopened Inbox's count follows a task added to it.
    addTask({.name = "Milk"});
    EXPECT_EQ(itemCount(0, 1), QStringLiteral("1"));

    // A repeated load and a new list both reach the screen after the restored opening; the step
    // count staying at 1 shows that neither opens the Inbox again.
    home->interactor->loadData();
    addList(QStringLiteral("Later"));
    deliver();
    EXPECT_EQ(transitions->steps.size(), 1u);
}

TEST_F(HomeNavigation, SavedScreensMapToTheirOpenings)
{
    // An id that no stored list has. Its screen is expected to open all the same, while a plain
    // list saved without an id opens nothing.
    const QUuid gone = QUuid::createUuid();
    struct Case {
        std::optional<UserStateSettings> saved;
        QStringList expected;
    } cases[] = {
        {UserStateSettings{std::nullopt, ListSettingsType::today}, {"show todayList today"}},
        {UserStateSettings{gone, ListSettingsType::plain}, {"show list plain " + upper(gone)}},
        {UserStateSettings{std::nullopt, ListSettingsType::plain}, {}},
        {std::nullopt, {}},
    };
    for (const auto &c : cases) {
        // Cleared before showHome and not after it, because the opening under test happens while
        // the screen is being shown.
        transitions->steps.clear();
        showHome(c.saved);
        EXPECT_EQ(transitions->described(), c.expected);
        window.reset();
        home.reset();
    }
}

TEST_F(HomeNavigation, ClosingAListScreenDeselectsOnTheMacIdiomOnly)
{
    // Created once and used by both rounds, so Errands is item 0 of section 1 under each idiom.
    const QUuid errands = addList(QStringLiteral("Errands"));
    for (const auto idiom : {kit::UserInterfaceIdiom::mac, kit::UserInterfaceIdiom::pad}) {
        SCOPED_TRACE(int(idiom));
        // Set before showHome, so that the screen is built under the idiom being tested.
        kit::ScopedIdiom scoped(idiom);
        showHome();
        // Stands in for the lookup that tells home which list a screen shows. For a screen other
        // than ShownScreen it answers with nothing.
        home->shownList = [](const kit::ViewController &vc) -> std::optional<UserStateSettings> {
            if (const auto *shown = dynamic_cast<const ShownScreen *>(&vc))
                return shown->shows;
            return std::nullopt;
        };
        // The split view reports the list screen it shows.
        auto screen = std::make_shared<ShownScreen>();
        screen->shows = UserStateSettings{errands, ListSettingsType::plain};
        kit::SplitViewController split;
        // The point of the call is its side effect: home looks up what the screen shows and takes
        // over the matching row, here Errands at item 0 of section 1.
        EXPECT_FALSE(home->splitViewControllerShow(split, screen, {}));
        ASSERT_EQ(home->selectedIndexPath, kit::IndexPath::forItem(0, 1));
        const bool tablet = idiom == kit::UserInterfaceIdiom::pad;
        // Both idioms remember the path, but only on the tablet is the item also selected in the
        // collection view.
        EXPECT_EQ(home->collectionView->indexPathsForSelectedItems().size(), tablet ? 1u : 0u);

        restoration->saveRestorationState(QStringLiteral("list"), errands);
        // Closing clears the saved entry under both idioms. The remembered path stays on the
        // tablet and is dropped on the Mac.
        home->reports().listDidClose();
        EXPECT_FALSE(restoration->restorationState());
        EXPECT_EQ(home->selectedIndexPath.has_value(), tablet);

        transitions->steps.clear();
        // After a deletion the tablet fills the column with Today, and the Mac opens nothing.
        home->reports().listDidRemove();
        EXPECT_EQ(transitions->described(), tablet ? QStringList{"show todayList today"} : QStringList{});
        window.reset();
        home.reset();
    }
}

// Beside home the deleted list's column shows Today, and the keyboard goes to the home list on
// the row that took the list's place, whether the list left the home list before its screen
// reported the deletion or after; nothing else opens.
TEST_F(HomeNavigation, DeletingAListBesideHomeGivesTheKeyboardToTheRowThatTookItsPlace)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::pad);
    const QString inbox = foundation::localized(QStringLiteral("kInbox"));
    // Here deleted is the row before the removal and focused is the path after it. Deleting row 1
    // of A, B, C moves C from row 2 to row 1, so C is expected there. Deleting row 2 would leave
    // the add-list item in that place, so the row above, B, is expected instead.
    struct Case {
        QStringList lists;
        int deleted;
        bool goneBeforeTheReport;
        kit::IndexPath focused;
        QString focusedTitle;
    } cases[] = {
        {{"A", "B", "C"}, 1, true, kit::IndexPath::forItem(1, 1), "C"},
        {{"A", "B", "C"}, 0, false, kit::IndexPath::forItem(0, 1), "B"},
        {{"A", "B", "C"}, 2, true, kit::IndexPath::forItem(1, 1), "B"},  // the last: the one above
        {{"A", "B", "C"}, 2, false, kit::IndexPath::forItem(1, 1), "B"},
        {{"A"}, 0, true, kit::IndexPath::forItem(1, 0), inbox},  // none left: the Inbox
        {{"A"}, 0, false, kit::IndexPath::forItem(1, 0), inbox},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.lists.join(",") + " deleting " + QString::number(c.deleted) +
                      (c.goneBeforeTheReport ? " gone first" : " gone after"))
                         .toStdString());
        std::vector<QUuid> ids;
        for (const auto &name : c.lists)
            ids.push_back(addList(name));
        showHome();
        // Qt reports a focus widget only for an active window, so the focus checks below need this
        // wait.
        ASSERT_TRUE(window.waitUntilActive());
        auto &cv = *home->collectionView;
        // The keyboard focus sits on the widget around the content container and not on a cell.
        // Which row is current is checked separately, through AccessibleView.
        QWidget *keyboard = cv.contentContainer()->parentWidget();
        // The list is shown beside home; the keyboard is in its column's settings, not on home's list.
        home->selectItem(kit::IndexPath::forItem(c.deleted, 1));
        home->settingsButton->setFocus(Qt::TabFocusReason);
        ASSERT_NE(QApplication::focusWidget(), keyboard);

        // Sent while the list still has its row, before the store removes it.
        home->reports().listWillRemove();
        ASSERT_TRUE(listService->removeList(ids[std::size_t(c.deleted)]));
        // Delivering here takes the row off the home list before the report. In the other case the
        // row is still there when listDidRemove runs and goes with the deliver() after it.
        if (c.goneBeforeTheReport) {
            deliver();
            // The list's sheets close before it reports, giving the keyboard back to their buttons.
            home->settingsButton->setFocus(Qt::TabFocusReason);
        }
        // From here only what the report of the deletion opens is recorded.
        transitions->steps.clear();
        home->reports().listDidRemove();
        deliver();

        EXPECT_EQ(transitions->described(), QStringList{"show todayList today"}) << "only Today opens";
        EXPECT_EQ(QApplication::focusWidget(), keyboard);
        EXPECT_EQ(kit::AccessibleView::currentItem(&cv), cv.cellForItem(c.focused)) << "the row the reader is told of";
        EXPECT_EQ(itemTitle(c.focused.section, c.focused.row), c.focusedTitle);

        window.reset();
        home.reset();
        // Removes the lists left over from this case, so that the next one starts with an empty
        // lists section and its row numbers hold.
        for (const auto &id : ids)
            listService->removeList(id);
        deliver();
    }
}

TEST_F(HomeNavigation, DraggingTheFirstOfThreeListsToTheThirdPlaceStoresTheNewOrder)
{
    // addList moves the clock on after each list, so the three have rising order dates and start
    // as A, B, C.
    addList(QStringLiteral("A"));
    addList(QStringLiteral("B"));
    addList(QStringLiteral("C"));
    showHome();
    auto &cv = *home->collectionView;
    ASSERT_TRUE(cv.beginDrag(kit::IndexPath::forItem(0, 1)));
    // Item 2 is the third place. Taking A out and putting it there gives B, C, A.
    cv.dragTo(centre(cv, kit::IndexPath::forItem(2, 1)));
    EXPECT_TRUE(cv.endDrag());
    deliver();
    // The order is read from the store in a new context and then from the cells, so both the saved
    // order and the shown one are checked.
    EXPECT_EQ(listNamesInStoreOrder(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(itemTitle(1, 0), QStringLiteral("B"));
    EXPECT_EQ(itemTitle(1, 2), QStringLiteral("A"));
}

TEST_F(HomeNavigation, DropsOntoTheBuiltInsTheAddListItemOrFromOutsideAreRefused)
{
    addList(QStringLiteral("A"));
    addList(QStringLiteral("B"));
    addList(QStringLiteral("C"));
    showHome();
    auto &cv = *home->collectionView;
    // The targets are Today, the Inbox and, after the three lists at items 0 to 2, the add-list
    // item at 3. Each refused drop leaves the order as it was, so every round can pick up A from
    // item 0 again.
    for (const auto target : {kit::IndexPath::forItem(0, 0), kit::IndexPath::forItem(1, 0), kit::IndexPath::forItem(3, 1)}) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(target.section).arg(target.row).toStdString());
        ASSERT_TRUE(cv.beginDrag(kit::IndexPath::forItem(0, 1)));
        cv.dragTo(centre(cv, target));
        EXPECT_FALSE(cv.endDrag());
        deliver();
        EXPECT_EQ(listNamesInStoreOrder(), (QStringList{"A", "B", "C"}));
    }
    // Built-ins and the add-list item cannot be picked up at all.
    for (const auto source : {kit::IndexPath::forItem(0, 0), kit::IndexPath::forItem(3, 1)})
        EXPECT_FALSE(cv.beginDrag(source));

    // Text brought from another program.
    kit::DragSession outside;
    outside.items = {kit::DragItem{QStringLiteral("Shopping"), {}}};
    outside.isLocal = false;
    // Points at B's row, which is a list and neither a built-in nor the add-list item, and asks
    // the drop delegate directly.
    outside.location = centre(cv, kit::IndexPath::forItem(1, 1));
    EXPECT_EQ(home->dropSessionDidUpdate(cv, outside, kit::IndexPath::forItem(1, 1)).operation,
              kit::CollectionViewDropProposal::Operation::cancel);
}
