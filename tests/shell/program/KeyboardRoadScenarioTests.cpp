/*
 * Drives the running program with simulated key presses, and a few clicks, then checks where the
 * focus, its mark and the highlight end up and what the store holds. A fixture fills a small
 * store, launches the program and supplies helpers that press keys, walk with Tab or arrows and
 * find the top sheet. Shorter scenarios are lambdas in a table, run one by one through a single
 * parameterized test; longer ones are tests of their own on the same fixture. Each test calls
 * start() first, because the helpers work on the window and controllers of a launched program.
 * Checks read the store as well as the screen, so a change that is only drawn does not pass.
 */
#include "ProgramTest.h"

#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/editor/notes/NotesViewController.h"
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "modules/editor/repeatPreview/RepeatPreviewViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/settings/settings/SettingsViewController.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/FocusMark.h"
#include "store/model/List.h"
#include "ui/cells/home/SearchView.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"
#include "ui/views/NavigationBarView.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"
#include "ui/views/UndoView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace programtests {
namespace {

// The program used by keyboard alone, in its shown and active window: each road starts a fresh
// program over the same small store, walks by keys only and checks where the keyboard is and what
// the store holds.
class KeyboardRoad : public ProgramTest {
public:
    using ProgramTest::advance;
    using ProgramTest::click;
    using ProgramTest::clickRow;
    using ProgramTest::closeSheet;
    using ProgramTest::find;
    using ProgramTest::allTasks;
    using ProgramTest::detail;
    using ProgramTest::home;
    using ProgramTest::homeTitles;
    using ProgramTest::readTask;
    using ProgramTest::rowCell;
    using ProgramTest::rowTitles;
    using ProgramTest::split;
    using ProgramTest::window;
    // Must run before any other helper. It stores six tasks, three due on 15 June 2026 and three
    // undated ones in the list "Work"; the checks for a task count of 6 and the expected row
    // orders rest on exactly this data.
    void start()
    {
        // The due times 10, 11 and 12 o'clock are distinct, which gives the Today rows a definite
        // order; roads rely on "Buy eggs" being the first open row.
        addTask({.name = "Buy eggs", .due = local(2026, 6, 15, 10, 0), .order = local(2026, 6, 1)});
        addTask({.name = "Call mum", .note = QStringLiteral("Sunday"), .due = local(2026, 6, 15, 11, 0),
                 .order = local(2026, 6, 2)});
        addTask({.name = "Pay rent", .due = local(2026, 6, 15, 12, 0), .order = local(2026, 6, 3)});
        workList = addList(QStringLiteral("Work"));
        // The order dates 1, 2 and 3 June make the list's starting order Report, Slides, Mail,
        // from which the Alt+arrow tests count their moves.
        addTask({.name = "Report", .listId = workList, .order = local(2026, 6, 1)});
        addTask({.name = "Slides", .listId = workList, .order = local(2026, 6, 2)});
        addTask({.name = "Mail", .listId = workList, .order = local(2026, 6, 3)});
        launch();
        // Focus widgets exist only in an active window, so the window is activated before any key
        // is sent; otherwise QApplication::focusWidget() could be null from the first press on.
        window()->activateWindow();
        QApplication::setActiveWindow(window().get());
        settle();
    }

    // A key as the user presses it: to the widget with the keyboard; what it starts settles.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An open menu takes keys without being the focus widget, so a popup comes first, then the
        // focus widget, and the window itself only when nothing has the focus. Sending to the
        // focus widget while a menu is open would bypass the menu.
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget() ? QApplication::focusWidget() : window().get();
        QTest::keyClick(target, key, modifiers);
        // The advance gives sheets and menus opened or closed by the key time to finish, so
        // callers can check the focus right after press() returns.
        advance(0.5);
    }
    // Needs a focus widget: unlike press() it has no fallback to a popup or the window. Callers
    // therefore first bring the keyboard to a text field or open a sheet that takes it.
    void type(const QString &text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
    // Tab until the keyboard is on `target`; false when Tab never gets there.
    bool tabTo(QWidget *target)
    {
        // The bound of 80 presses turns a Tab cycle that skips the target into a false result
        // instead of an endless loop. When the target already has the keyboard, no key is pressed.
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i)
            press(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

    // Follows the chain of presented controllers up from the split view. With no sheet open the
    // result is split() itself, so comparing with split() is how the tests ask whether everything
    // is closed.
    std::shared_ptr<kit::ViewController> topmost() const
    {
        std::shared_ptr<kit::ViewController> top = split();
        while (top && top->presentedViewController())
            top = top->presentedViewController();
        return top;
    }
    // Null when the detail side shows another controller, such as a list or the search results;
    // the cast doubles as the check that Today is showing.
    std::shared_ptr<TodayListViewController> today() const { return std::dynamic_pointer_cast<TodayListViewController>(detail()); }
    // The widget that holds the focus for a list is the parent of its content container, not the
    // list view or a row. A focus check therefore tells only that the list has the keyboard; the
    // selection or the mark tells which row.
    static QWidget *keyboardOf(kit::ScrollView *list) { return list->contentContainer()->parentWidget(); }
    // Home's arrows bring the highlight to the entry at `item`.
    void homeTo(const kit::IndexPath &item)
    {
        // The step direction comes from comparing paths: Up when the target lies before the
        // highlight, otherwise Down, which also covers having no highlight yet. The loop allows 8
        // steps, ample for the few entries of the test store.
        auto &home = *this->home()->collectionView;
        keyboardOf(&home)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 8 && home.indexPathsForSelectedItems() != std::vector<kit::IndexPath>{item}; ++i) {
            const auto at = home.indexPathsForSelectedItems();
            press(!at.empty() && item < at.front() ? Qt::Key_Up : Qt::Key_Down);
        }
        // A failed ASSERT here returns from this helper only; the calling test goes on with the
        // highlight elsewhere, so its later failures may just follow from this one.
        ASSERT_EQ(home.indexPathsForSelectedItems(), std::vector<kit::IndexPath>{item});
    }
    // Looks the bar up among the visible search views on each call, so a caller can ask again
    // after the home screen has been redrawn rather than keep an older pointer.
    kit::SearchBar *searchBar() const
    {
        for (auto *view : home()->collectionView->findChildren<SearchView *>())
            if (view->isVisible())
                return view->searchBar;
        return nullptr;
    }
    // The line edit inside the visible search bar is what takes the focus, so this is the widget
    // to compare with focusWidget(). Null when no search view is visible.
    QLineEdit *searchField() const
    {
        for (auto *view : home()->collectionView->findChildren<SearchView *>())
            if (view->isVisible())
                return view->searchBar->searchTextField()->lineEdit();
        return nullptr;
    }
    // The Today row showing `title` gets the keyboard, as the arrows bring it there.
    void arrowTo(const QString &title)
    {
        // Dereferences today() without a check, so Today must be on the detail side when this is
        // called.
        auto &table = *today()->tableView();
        keyboardOf(&table)->setFocus(Qt::TabFocusReason);
        // The row is checked before each press: five Downs, then five Ups. A highlight that starts
        // below the wanted row is thus carried to the end and back up, where a walk in one
        // direction would miss it.
        for (int i = 0; i < 10; ++i) {
            const auto row = table.indexPathForSelectedRow();
            // The title is compared rather than an index, as rows shift when tasks are ticked or
            // deleted. Having no selected row, or a selected cell that is not a CheckCell, just
            // leads to the next press.
            if (auto *cell = row ? dynamic_cast<CheckCell *>(table.cellForRow(*row)) : nullptr; cell && cell->titleTextView->text() == title)
                return;
            press(i < 5 ? Qt::Key_Down : Qt::Key_Up);
        }
        // Records a failure but does not stop the caller, which goes on with whatever row is
        // highlighted.
        ADD_FAILURE() << "no row " << title.toStdString();
    }
    // The work list's tasks in their stored manual order.
    QStringList workInStoredOrder()
    {
        auto tasks = allTasks();
        // Sorting runs over the tasks of both origins before the filter below. "Buy eggs" and
        // "Report" share the order date 1 June, but their relative place does not matter, since
        // only tasks of the work list are kept.
        std::sort(tasks.begin(), tasks.end(), [](const StoredTask &a, const StoredTask &b) {
            return a.displayOrderDate < b.displayOrderDate;
        });
        QStringList titles;
        for (const auto &t : tasks)
            if (t.listId == workList)
                titles << t.name.value_or(QString());
        // Comes from the store, not the table; paired with rowTitles() it shows that a move was
        // both drawn and saved.
        return titles;
    }
    // Returns the first match, or a null id when no task has the name. Tests use the null id as
    // proof that a task was deleted, and a non-null one as proof that it was stored.
    QUuid taskNamed(const QString &name)
    {
        for (const auto &t : allTasks())
            if (t.name == name)
                return t.taskId;
        return {};
    }

    // Id of the "Work" list, set by start(); until then it is null and workInStoredOrder() would
    // not pick out the work tasks.
    QUuid workList;
};

// One table entry: the name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
struct Road {
    const char *name;
    // The walk gets the fixture by reference because a lambda in the table is no member of it.
    // That is why the fixture lists the inherited helpers with using declarations in its public
    // part.
    std::function<void(KeyboardRoad &)> walk;
};

// Adds the parameter to the fixture in a separate class, so that the plain TEST_F tests can use
// KeyboardRoad without being given a Road.
class KeyboardRoads : public KeyboardRoad, public ::testing::WithParamInterface<Road> {};

// Puts the road's name in the test name instead of an index, so a single road can be picked with a
// filter and keeps its name when entries are added or reordered.
std::string roadName(const ::testing::TestParamInfo<Road> &info) { return info.param.name; }

// An ASSERT inside a walk leaves only that lambda, which is enough to end the test, since nothing
// follows the call. New roads can rely on start() having run and on Today showing.
const Road roads[] = {
    {"AtStartTheKeyboardIsOnTheHomeListWhoseMarkShowsAtOnce",
     [](KeyboardRoad &t) {
         QWidget *list = KeyboardRoad::keyboardOf(t.home()->collectionView);
         EXPECT_EQ(QApplication::focusWidget(), list);
         // Round the list, before the first key.
         kit::View *marked = kit::FocusMark::markedView();
         // This must be checked before any key is sent, as a key press could itself bring up the
         // mark and hide that it was absent at launch.
         ASSERT_NE(marked, nullptr) << "no mark before the first key";
         EXPECT_TRUE(marked == t.home()->collectionView || t.home()->collectionView->isAncestorOf(marked));
         t.press(Qt::Key_Down);
         EXPECT_EQ(QApplication::focusWidget(), list);
         ASSERT_NE(kit::FocusMark::markedView(), nullptr);
         // After the first arrow the mark has to lie within the widget that has the keyboard,
         // while the focus widget itself stays the same: arrows move the highlight, not the focus.
         EXPECT_TRUE(list->isAncestorOf(kit::FocusMark::markedView()));
     }},
    {"ASheetOpenedByKeyGivesItsFirstControlTheKeyboardAndTheMark",
     [](KeyboardRoad &t) {
         ASSERT_TRUE(t.tabTo(t.home()->settingsButton));
         t.press(Qt::Key_Return);
         const auto settings = t.find<SettingsViewController>();
         ASSERT_TRUE(settings);
         // find() alone does not show that the settings are on top; this confirms that a sheet is
         // really presented over the split view.
         ASSERT_NE(t.topmost(), t.split());
         QWidget *rows = KeyboardRoad::keyboardOf(settings->tableView);
         EXPECT_EQ(QApplication::focusWidget(), rows);
         ASSERT_NE(kit::FocusMark::markedView(), nullptr) << "no mark before the first Tab";
         EXPECT_TRUE(settings->view()->isAncestorOf(kit::FocusMark::markedView()));
         // The arrows work at once: Down and Return open the first row, the theme.
         t.press(Qt::Key_Down);
         EXPECT_EQ(settings->tableView->indexPathForSelectedRow(), (kit::IndexPath{0, 0}));
         t.press(Qt::Key_Return);
         const auto appearance = t.find<AppearanceViewController>();
         ASSERT_TRUE(appearance);
         // Any control inside the appearance screen will do here. What counts is that the focus
         // left the settings rows, which the new screen now covers.
         QWidget *focus = QApplication::focusWidget();
         ASSERT_TRUE(focus);
         EXPECT_TRUE(appearance->view()->isAncestorOf(focus)) << "the keyboard stayed behind";
         ASSERT_NE(kit::FocusMark::markedView(), nullptr);
         EXPECT_TRUE(appearance->view()->isAncestorOf(kit::FocusMark::markedView()));
         // Closed by Escape, the keyboard is back on the button that opened it, still marked.
         t.press(Qt::Key_Escape);
         // Two Escapes undo two openings: the first leaves the appearance screen, the second the
         // settings, after which the split view is on top again.
         t.press(Qt::Key_Escape);
         EXPECT_EQ(t.topmost(), t.split());
         EXPECT_EQ(QApplication::focusWidget(), t.home()->settingsButton.data());
         EXPECT_EQ(kit::FocusMark::markedView(), t.home()->settingsButton.data());
     }},
    {"TheNotesSheetKeepsTheTypedNoteOnEscapeWithoutAskingAsItStoresEveryChange",
     [](KeyboardRoad &t) {
         // The reference to Today's table is taken before the sheet opens and used again at the
         // end to check that the keyboard returned to the same list.
         auto &table = *t.today()->tableView();
         t.arrowTo(QStringLiteral("Call mum"));
         t.press(Qt::Key_Menu);
         auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
         ASSERT_TRUE(menu);
         // The menu opens with its first action highlighted, so three Downs go from index 0 to
         // index 3, which is Notes after due date, reminder and repeat.
         for (int step = 0; step < 3; ++step)
             t.press(Qt::Key_Down);
         t.press(Qt::Key_Return);
         auto notes = std::dynamic_pointer_cast<NotesViewController>(t.topmost());
         ASSERT_TRUE(notes);
         // A note opens to be read: Edit, then type at its end.
         ASSERT_TRUE(t.tabTo(notes->navigationBarView->leftTitleButton));
         t.press(Qt::Key_Space);
         ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(notes->textView->textEdit()));
         // Ctrl+End moves the cursor behind the existing "Sunday"; without it the typed text could
         // land in front and the stored note would not read "Sunday lunch".
         t.press(Qt::Key_End, Qt::ControlModifier);
         t.type(QStringLiteral(" lunch"));
         const QUuid mum = t.taskNamed(QStringLiteral("Call mum"));
         // Read while the sheet is still open, so the text cannot have been stored by the closing.
         // The same check after Escape shows that closing did not take it back.
         EXPECT_EQ(t.readTask(mum)->note, QStringLiteral("Sunday lunch")) << "stored as typed";
         t.press(Qt::Key_Escape);
         EXPECT_EQ(t.topmost(), t.split()) << "closed without a question";
         EXPECT_EQ(t.readTask(mum)->note, QStringLiteral("Sunday lunch"));
         EXPECT_EQ(QApplication::focusWidget(), KeyboardRoad::keyboardOf(&table));
     }},
    {"ReturnInSearchSearchesAndNeverOpensTheEarlierHomeHighlight",
     [](KeyboardRoad &t) {
         auto &home = *t.home()->collectionView;
         // Down to the add-list entry, the last of the list.
         t.homeTo(kit::IndexPath::forItem(1, 1));
         QLineEdit *field = t.searchField();
         ASSERT_TRUE(field);
         // Goes backwards with Shift+Tab from the home list to the field, at most ten presses,
         // leaving the list's highlight on the add-list entry. That leftover highlight is what
         // Return must not act on.
         for (int i = 0; i < 10 && QApplication::focusWidget() != field; ++i)
             t.press(Qt::Key_Backtab);
         ASSERT_EQ(QApplication::focusWidget(), field);
         t.type(QStringLiteral("egg"));
         t.press(Qt::Key_Return);
         // If Return reached the highlighted entry instead of the field, the new-list sheet would
         // be on top here.
         EXPECT_EQ(t.topmost(), t.split()) << "nothing opened";
         EXPECT_TRUE(std::dynamic_pointer_cast<SearchViewController>(t.detail())) << "the results show";
         EXPECT_EQ(KeyboardRoad::rowTitles(*t.home()->search().screen->tableView, 0), QStringList{"Buy eggs"});
         EXPECT_EQ(QApplication::focusWidget(), field);

         // Escape is Cancel: the field empties, the results go, the keyboard is back in the list.
         t.press(Qt::Key_Escape);
         EXPECT_EQ(field->text(), QString());
         // An empty field alone would not show that search ended, so the active state is checked
         // as well.
         EXPECT_FALSE(t.home()->search().isActive());
         EXPECT_EQ(QApplication::focusWidget(), KeyboardRoad::keyboardOf(&home));
         EXPECT_EQ(t.topmost(), t.split());
     }},
    {"SearchsCancelStaysAwayOnceSearchEndsAlsoAfterTheThemeChanges",
     [](KeyboardRoad &t) {
         QLineEdit *field = t.searchField();
         ASSERT_TRUE(field);
         kit::SearchBar *bar = t.searchBar();
         ASSERT_TRUE(bar);
         field->setFocus(Qt::TabFocusReason);
         t.type(QStringLiteral("egg"));
         // Confirms that Cancel does appear during a search; without this the later checks for its
         // absence would also pass on a bar that never shows it.
         EXPECT_TRUE(bar->showsCancelButton());
         t.press(Qt::Key_Escape);
         ASSERT_FALSE(t.home()->search().isActive());
         EXPECT_FALSE(bar->showsCancelButton());
         // Dark, then light again, from the theme screen.
         for (const int tile : {1, 0}) {
             SCOPED_TRACE(tile);
             t.click(t.home()->settingsButton);
             const auto settings = t.find<SettingsViewController>();
             ASSERT_TRUE(settings);
             t.clickRow(*settings->tableView, 0, 0);
             t.advance(0.5);
             const auto appearance = t.find<AppearanceViewController>();
             ASSERT_TRUE(appearance);
             // The switch is clicked only when it is on, since a click on one that is off would
             // turn it on. If the cell is not a SwitchSettingsCell the step is skipped.
             if (auto *system = dynamic_cast<SwitchSettingsCell *>(appearance->tableView->cellForRow({1, 0})); system && system->switcher->isOn())
                 t.click(system->switcher);
             auto *themes = dynamic_cast<ThemeCell *>(appearance->tableView->cellForRow({0, 0}));
             ASSERT_TRUE(themes);
             // The tile is picked by its position among the theme views, so this depends on their
             // order: index 1, then index 0.
             t.click(themes->findChildren<ThemeItemView *>().at(tile)->coverButton);
             t.click(appearance->navigationBarView->leftButton);
             t.advance(0.5);
             t.closeSheet(settings);
             t.advance(0.5);
             ASSERT_EQ(t.topmost(), t.split());
             // The bar is looked up again after the theme change, so the checks apply to the one
             // now visible and not to a view that may have been replaced.
             bar = t.searchBar();
             ASSERT_TRUE(bar);
             EXPECT_FALSE(t.home()->search().isActive());
             EXPECT_FALSE(bar->showsCancelButton());
             // The flag and the button are checked separately, because restyling could show the
             // button while the flag still says it is off.
             EXPECT_TRUE(bar->cancelButton()->isHidden());
         }
     }},
    {"EscapeClosesAnEmptyNewTaskSheetAndTheFocusGoesBackToAddATask",
     [](KeyboardRoad &t) {
         kit::Button *add = t.today()->createButton();
         ASSERT_TRUE(t.tabTo(add));
         t.press(Qt::Key_Space);
         auto editor = std::dynamic_pointer_cast<NewTaskViewController>(t.topmost());
         ASSERT_TRUE(editor);
         // The sheet opens with the keyboard already in its text, so typing can start without a
         // Tab; the roads below that type straight away depend on it.
         EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(editor->textView->textEdit()));
         t.press(Qt::Key_Escape);
         EXPECT_EQ(t.topmost(), t.split());
         // Six is the number start() stored, so a seventh would mean that the empty sheet had
         // saved a task.
         EXPECT_EQ(t.allTasks().size(), 6u);
         EXPECT_EQ(QApplication::focusWidget(), add);
     }},
    {"EscapeInATypedNewTaskSheetAsksAndKeepsTheTypingUntilDiscarded",
     [](KeyboardRoad &t) {
         kit::Button *add = t.today()->createButton();
         ASSERT_TRUE(t.tabTo(add));
         t.press(Qt::Key_Return);
         auto editor = std::dynamic_pointer_cast<NewTaskViewController>(t.topmost());
         ASSERT_TRUE(editor);
         t.type(QStringLiteral("Milk"));
         // Escape and Return on the question both go back to the task, as its default.
         for (const Qt::Key answer : {Qt::Key_Escape, Qt::Key_Return}) {
             SCOPED_TRACE(int(answer));
             t.press(Qt::Key_Escape);
             auto alert = std::dynamic_pointer_cast<kit::AlertController>(t.topmost());
             ASSERT_TRUE(alert);
             EXPECT_EQ(alert->alertTitle(), QStringLiteral("Close without saving the task?"));
             // The keyboard and its mark are on the default, going back to the task.
             ASSERT_TRUE(alert->defaultActionIndex());
             kit::Button *back = alert->buttonForAction(*alert->defaultActionIndex());
             // Guards the meaning of the default: if discarding were the default, a hasty Return
             // would lose the typed task.
             EXPECT_NE(alert->actions()[*alert->defaultActionIndex()]->title(), QStringLiteral("Discard changes"));
             EXPECT_EQ(QApplication::focusWidget(), back);
             EXPECT_EQ(kit::FocusMark::markedView(), back);
             t.press(answer);
             EXPECT_EQ(t.topmost(), editor);
             EXPECT_EQ(editor->textView->text(), QStringLiteral("Milk"));
             EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(editor->textView->textEdit()));
         }
         t.press(Qt::Key_Escape);
         auto alert = std::dynamic_pointer_cast<kit::AlertController>(t.topmost());
         ASSERT_TRUE(alert);
         // Pins down that action 0 is the discarding one before its button is used by that index;
         // a reordered alert fails here and not with a confusing result later.
         ASSERT_EQ(alert->actions().front()->title(), QStringLiteral("Discard changes"));
         ASSERT_TRUE(t.tabTo(alert->buttonForAction(0)));
         t.press(Qt::Key_Space);
         EXPECT_EQ(t.topmost(), t.split());
         // Still the six tasks from start(): "Milk" was typed but never reached the store.
         EXPECT_EQ(t.allTasks().size(), 6u) << "nothing stored";
         EXPECT_EQ(QApplication::focusWidget(), add);
     }},
    {"TheEditorClosedByReturnGivesTheFocusBackToAddATask",
     [](KeyboardRoad &t) {
         kit::Button *add = t.today()->createButton();
         ASSERT_TRUE(t.tabTo(add));
         t.press(Qt::Key_Space);
         ASSERT_TRUE(std::dynamic_pointer_cast<NewTaskViewController>(t.topmost()));
         t.type(QStringLiteral("Milk"));
         // Return in the editor's text saves and closes in one step, unlike Escape, which asks
         // first once something is typed.
         t.press(Qt::Key_Return);
         EXPECT_EQ(t.topmost(), t.split());
         EXPECT_FALSE(t.taskNamed(QStringLiteral("Milk")).isNull());
         EXPECT_EQ(QApplication::focusWidget(), add);
     }},
    {"TheEditorOpenedFromARowGivesTheFocusBackToTheRow",
     [](KeyboardRoad &t) {
         auto &table = *t.today()->tableView();
         t.arrowTo(QStringLiteral("Call mum"));
         t.press(Qt::Key_Return);
         auto editor = std::dynamic_pointer_cast<NewTaskViewController>(t.topmost());
         ASSERT_TRUE(editor);
         // One Escape is enough: the task was opened but not edited, so no question comes between.
         t.press(Qt::Key_Escape);
         EXPECT_EQ(t.topmost(), t.split());
         EXPECT_EQ(QApplication::focusWidget(), KeyboardRoad::keyboardOf(&table));
         ASSERT_NE(kit::FocusMark::markedView(), nullptr);
         // The focus check above shows only that the table has the keyboard; the marked cell's
         // title shows that it is back on the row the editor was opened from.
         auto *marked = dynamic_cast<CheckCell *>(kit::FocusMark::markedView());
         ASSERT_TRUE(marked);
         EXPECT_EQ(marked->titleTextView->text(), QStringLiteral("Call mum"));
     }},
    {"ATickKeepsTheFocusMarkAndTheScreenReaderOnOneRow",
     [](KeyboardRoad &t) {
         auto &table = *t.today()->tableView();
         // Section 1 holds the open tasks, and its row 0 is "Buy eggs", the one due first.
         auto *cell = KeyboardRoad::rowCell(table, 1, 0);
         ASSERT_TRUE(cell);
         ASSERT_TRUE(t.tabTo(cell->checkButton));
         t.press(Qt::Key_Space);
         t.advance(0.5);
         EXPECT_TRUE(t.readTask(t.taskNamed(QStringLiteral("Buy eggs")))->isDone);
         QWidget *keyboard = KeyboardRoad::keyboardOf(&table);
         EXPECT_EQ(QApplication::focusWidget(), keyboard);
         // The reader's current item is asked for separately and compared with the mark, so that
         // what is seen and what is spoken cannot drift onto different rows.
         QWidget *spoken = kit::AccessibleView::currentItem(&table);
         ASSERT_NE(kit::FocusMark::markedView(), nullptr);
         EXPECT_EQ(kit::FocusMark::markedView(), spoken);
         auto *marked = dynamic_cast<CheckCell *>(kit::FocusMark::markedView());
         ASSERT_TRUE(marked);
         // The ticked row itself, now among the done tasks, not the row that took its old place.
         EXPECT_EQ(marked->titleTextView->text(), QStringLiteral("Buy eggs"));
         // Index paths built with braces are section, then row: {2, 0} is the first row of the
         // done section, where the task moved from {1, 0}.
         EXPECT_EQ(table.indexPath(marked), (kit::IndexPath{2, 0}));
         EXPECT_TRUE(marked->checkButton->isSelected());
     }},
    {"ANewListsSheetClosingLeavesTheKeyboardOnTheNewListsRow",
     [](KeyboardRoad &t) {
         auto &home = *t.home()->collectionView;
         // forItem() takes the item first and the section second, so (1, 1) is the second entry of
         // section 1. At this point that is "New list", after "Work".
         t.homeTo(kit::IndexPath::forItem(1, 1));
         t.press(Qt::Key_Return);
         ASSERT_NE(t.topmost(), t.split()) << "the new-list sheet";
         t.type(QStringLiteral("Errands"));
         t.press(Qt::Key_Return);
         ASSERT_EQ(t.topmost(), t.split());
         ASSERT_EQ(t.homeTitles(1), (QStringList{"Work", "Errands", "New list"}));
         EXPECT_EQ(QApplication::focusWidget(), KeyboardRoad::keyboardOf(&home));
         // The same path (1, 1) now means another entry: "Errands" was inserted at index 1 and
         // pushed "New list" to index 2. The highlight has to be on the created list.
         EXPECT_EQ(home.indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(1, 1)});
         // Up goes to the list above; Return there opens it, not the new-list sheet.
         t.press(Qt::Key_Up);
         EXPECT_EQ(home.indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(0, 1)});
         t.press(Qt::Key_Return);
         EXPECT_EQ(t.topmost(), t.split());
         auto list = std::dynamic_pointer_cast<ListViewController>(t.detail());
         // Together with the check that no sheet is on top, this shows that Return acted on the
         // highlighted list and not on the add-list entry used before.
         ASSERT_TRUE(list);
     }},
    {"DeletingTheListBesideHomePutsTheKeyboardOnTheRowThatTookItsPlaceInHome",
     [](KeyboardRoad &t) {
         auto &home = *t.home()->collectionView;
         t.homeTo(kit::IndexPath::forItem(0, 1));
         t.press(Qt::Key_Return);
         auto list = std::dynamic_pointer_cast<ListViewController>(t.detail());
         ASSERT_TRUE(list);
         // The list's own settings open from its dots button; the focus walks there from home by
         // Tab, across both sides of the window.
         ASSERT_TRUE(t.tabTo(list->dotsButtonRegular()));
         t.press(Qt::Key_Return);
         const auto settings = t.find<ListSettingsViewController>();
         ASSERT_TRUE(settings);
         ASSERT_TRUE(t.tabTo(settings->removeListButton));
         t.press(Qt::Key_Return);
         const auto alert = std::dynamic_pointer_cast<kit::AlertController>(t.topmost());
         ASSERT_TRUE(alert);
         // The delete action is found by its localized title, so neither its position nor the
         // language matters. The value stays empty when no action matches, and the assertion below
         // then ends the walk.
         std::optional<std::size_t> remove;
         for (std::size_t i = 0; i < alert->actions().size(); ++i)
             if (alert->actions()[i]->title() == foundation::localized(QStringLiteral("kDelete")))
                 remove = i;
         ASSERT_TRUE(remove);
         ASSERT_TRUE(t.tabTo(alert->buttonForAction(*remove)));
         t.press(Qt::Key_Return);
         t.advance(1);

         // Today beside home, marked there; the keyboard and the reader on the Inbox, the row
         // above the only list, which was the one deleted.
         ASSERT_EQ(t.topmost(), t.split());
         ASSERT_EQ(t.homeTitles(1), QStringList{"New list"});
         EXPECT_TRUE(t.today()) << "Today shows beside home";
         // Selection and keyboard position part here: home selects Today at item 0, the list shown
         // beside it, while the reader and the mark are on the Inbox at item 1.
         EXPECT_EQ(home.indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(0, 0)});
         EXPECT_EQ(QApplication::focusWidget(), KeyboardRoad::keyboardOf(&home));
         EXPECT_EQ(kit::AccessibleView::currentItem(&home), home.cellForItem(kit::IndexPath::forItem(1, 0)));
         EXPECT_EQ(kit::FocusMark::markedView(), home.cellForItem(kit::IndexPath::forItem(1, 0)));
         // The arrows go on from there, and moving the keyboard opened nothing.
         t.press(Qt::Key_Down);
         // With "Work" gone, item 0 of section 1 is "New list". Had the arrows started from the
         // selected Today instead of the Inbox, one Down would have stopped at the Inbox.
         EXPECT_EQ(home.indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(0, 1)});
         EXPECT_EQ(kit::AccessibleView::currentItem(&home), home.cellForItem(kit::IndexPath::forItem(0, 1)));
         EXPECT_TRUE(t.today());
     }},
    {"AltDownMovesTheRowAndStoresTheOrder",
     [](KeyboardRoad &t) {
         t.homeTo(kit::IndexPath::forItem(0, 1));
         t.press(Qt::Key_Return);
         auto list = std::dynamic_pointer_cast<ListViewController>(t.detail());
         ASSERT_TRUE(list);
         auto &table = *list->tableView();
         KeyboardRoad::keyboardOf(&table)->setFocus(Qt::TabFocusReason);
         t.press(Qt::Key_Down);
         // The moves below are counted from here: row 0 is "Report", the task that Alt+Down
         // carries.
         ASSERT_EQ(table.indexPathForSelectedRow(), (kit::IndexPath{0, 0}));
         t.press(Qt::Key_Down, Qt::AltModifier);
         // Starting from Report, Slides, Mail, one step swaps the first two. The screen and the
         // store are both compared, as either could change without the other.
         EXPECT_EQ(KeyboardRoad::rowTitles(table, 0), (QStringList{"Slides", "Report", "Mail"}));
         EXPECT_EQ(t.workInStoredOrder(), (QStringList{"Slides", "Report", "Mail"}));
         // The keyboard stays on the moved row: a second Alt+Down takes it further.
         t.press(Qt::Key_Down, Qt::AltModifier);
         EXPECT_EQ(t.workInStoredOrder(), (QStringList{"Slides", "Mail", "Report"}));
         EXPECT_EQ(KeyboardRoad::rowTitles(table, 0), (QStringList{"Slides", "Mail", "Report"}));
         EXPECT_EQ(QApplication::focusWidget(), KeyboardRoad::keyboardOf(&table));
         // Past the last row it stays.
         t.press(Qt::Key_Down, Qt::AltModifier);
         EXPECT_EQ(t.workInStoredOrder(), (QStringList{"Slides", "Mail", "Report"}));
         // Moving up again shows that the refused move did not drop the row: "Report" still has
         // the keyboard and goes from index 2 back to index 1.
         t.press(Qt::Key_Up, Qt::AltModifier);
         EXPECT_EQ(t.workInStoredOrder(), (QStringList{"Slides", "Report", "Mail"}));
     }},
    {"CtrlZUndoesTheTickWhileTheBannerShows",
     [](KeyboardRoad &t) {
         auto &table = *t.today()->tableView();
         auto *cell = KeyboardRoad::rowCell(table, 1, 0);
         ASSERT_TRUE(t.tabTo(cell->checkButton));
         t.press(Qt::Key_Space);
         const QUuid eggs = t.taskNamed(QStringLiteral("Buy eggs"));
         ASSERT_TRUE(t.readTask(eggs)->isDone);
         // Undo applies only while the banner is up, so its presence is asserted before Ctrl+Z;
         // the second half asserts the opposite before pressing the same keys.
         ASSERT_FALSE(t.today()->undoViewContainer()->isHidden());
         t.press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_FALSE(t.readTask(eggs)->isDone);
         // Once the banner is gone the key takes back nothing.
         cell = KeyboardRoad::rowCell(table, 1, 0);
         ASSERT_TRUE(t.tabTo(cell->checkButton));
         t.press(Qt::Key_Space);
         ASSERT_TRUE(t.readTask(eggs)->isDone);
         // Lets enough time pass for the banner to leave; the next line confirms it, so the undo
         // key is really tried without one.
         t.advance(6);
         ASSERT_TRUE(t.today()->undoViewContainer()->isHidden());
         t.press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_TRUE(t.readTask(eggs)->isDone);
     }},
    {"CtrlWOverAnEditedTaskAsksAndCtrlQToo",
     [](KeyboardRoad &t) {
         ASSERT_TRUE(t.tabTo(t.today()->createButton()));
         t.press(Qt::Key_Space);
         auto editor = std::dynamic_pointer_cast<NewTaskViewController>(t.topmost());
         ASSERT_TRUE(editor);
         t.type(QStringLiteral("Half typed"));
         // Both shortcuts must lead to the same question. The second pass is possible only because
         // Return on the question goes back to the editor with the window still open.
         for (const auto &[key, mods] : {std::pair{Qt::Key_W, Qt::ControlModifier}, std::pair{Qt::Key_Q, Qt::ControlModifier}}) {
             t.press(key, mods);
             EXPECT_TRUE(t.window()->isVisible());
             auto alert = std::dynamic_pointer_cast<kit::AlertController>(t.topmost());
             ASSERT_TRUE(alert);
             EXPECT_EQ(alert->alertTitle(), QStringLiteral("Quit without saving the task?"));
             t.press(Qt::Key_Return);
             EXPECT_EQ(t.topmost(), editor);
             EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(editor->textView->textEdit()));
         }
         EXPECT_TRUE(t.window()->isVisible());
     }},
};

// The single test body behind the whole table; GoogleTest runs it once per road on a fresh
// fixture, so no road sees another's changes.
TEST_P(KeyboardRoads, Walk)
{
    start();
    // Many roads dereference today() without a check, so a program that starts on another screen
    // must fail here first.
    ASSERT_TRUE(today());
    GetParam().walk(*this);
}

// The names come out like ByKeyboard/KeyboardRoads.Walk/AltDownMovesTheRowAndStoresTheOrder, the
// form to use in a test filter.
INSTANTIATE_TEST_SUITE_P(ByKeyboard, KeyboardRoads, ::testing::ValuesIn(roads), roadName);

// Each of the six actions of a row by the menu key (and Shift+F10): the same pickers and the same
// removal as the row's hover buttons, and for a done task only what its strip offers.
TEST_F(KeyboardRoad, TheMenuKeyOffersTheRowsSixActions)
{
    start();
    // The title only labels failures; the predicate decides whether the controller that ended up
    // on top is the right picker.
    struct Action {
        const char *title;
        std::function<bool(const std::shared_ptr<kit::ViewController> &)> opens;
    };
    // Kept in the menu's order, since the index of an entry is also the number of Downs needed to
    // reach it. Five entries only: the sixth action, delete, opens no picker and is tested after
    // the loop.
    const std::vector<Action> actions{
        {"Due date", [](const auto &vc) { return bool(std::dynamic_pointer_cast<CalendarPreviewViewController>(vc)); }},
        {"Reminder", [](const auto &vc) { return bool(std::dynamic_pointer_cast<LocalNotificationsPreviewViewController>(vc)); }},
        {"Repeat", [](const auto &vc) {
             if (std::dynamic_pointer_cast<RepeatPreviewViewController>(vc))
                 return true;
             // The repeat picker may be on top itself or sit inside a containing controller, so
             // the direct children are searched too.
             for (const auto &child : vc->children())
                 if (std::dynamic_pointer_cast<RepeatPreviewViewController>(child))
                     return true;
             return false;
         }},
        {"Notes", [](const auto &vc) { return bool(std::dynamic_pointer_cast<NotesViewController>(vc)); }},
        {"Priority", [](const auto &vc) { return bool(std::dynamic_pointer_cast<PriorityPreviewViewController>(vc)); }},
    };
    auto &table = *today()->tableView();
    // Odd indexes use Shift+F10 and even ones the Menu key, so both ways in are covered without
    // running each action twice.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i].title);
        arrowTo(QStringLiteral("Call mum"));
        if (i % 2)
            press(Qt::Key_F10, Qt::ShiftModifier);
        else
            press(Qt::Key_Menu);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), 6);
        // For index 0 no Down is pressed, and the first action must already be highlighted; for
        // index 4, Priority, four Downs are needed.
        for (std::size_t step = 0; step < i; ++step)
            press(Qt::Key_Down);
        EXPECT_EQ(menu->activeAction(), menu->actions()[int(i)]);
        press(Qt::Key_Return);
        EXPECT_FALSE(QApplication::activePopupWidget());
        // Taken after the popup is gone, so this is the sheet the action opened.
        const auto picker = topmost();
        EXPECT_TRUE(actions[i].opens(picker));
        press(Qt::Key_Escape);
        EXPECT_EQ(topmost(), split());
        // Each pass must hand the keyboard back to the table, as the next one begins by walking
        // its rows with the arrows.
        EXPECT_EQ(QApplication::focusWidget(), keyboardOf(&table));
    }
    // Delete, the sixth: the task goes from the store at once.
    arrowTo(QStringLiteral("Call mum"));
    press(Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // Five Downs from the first action reach index 5, the last of six; the assertion after the
    // loop makes sure that Return hits delete.
    for (int step = 0; step < 5; ++step)
        press(Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), menu->actions().back());
    press(Qt::Key_Return);
    advance(1);
    EXPECT_TRUE(taskNamed(QStringLiteral("Call mum")).isNull());

    // A done task offers only what its strip shows: its note (it has none here) and delete.
    auto *cell = rowCell(table, 1, 0);
    ASSERT_TRUE(tabTo(cell->checkButton));
    press(Qt::Key_Space);
    // Waits until the tick has settled and the row has moved to the done section, which the next
    // line checks before the row is used.
    advance(6);
    ASSERT_EQ(rowTitles(table, 2), QStringList{"Buy eggs"});
    keyboardOf(&table)->setFocus(Qt::TabFocusReason);
    // Puts the keyboard straight on the done row, section 2 row 0, where arrowTo() would search by
    // title from the current highlight.
    table.focusRow({2, 0});
    press(Qt::Key_Menu);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    // The strip is built on demand, so it is made here before the name of its delete button is
    // read. Comparing the two texts ties the menu's only action to that button.
    rowCell(table, 2, 0)->makeHoverStrip();
    EXPECT_EQ(menu->actions().front()->text(), rowCell(table, 2, 0)->hoverDeleteButton->accessibleName());
    press(Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(QApplication::focusWidget(), keyboardOf(&table));
}

// The mouse and the keys act on the same row: a click makes its row the one Alt+Up, Return and
// the Menu key take, whatever the keys highlighted before.
TEST_F(KeyboardRoad, AClickedRowIsTheOneTheKeysActOn)
{
    start();
    // Item 0 of section 1 is "Work", whose three undated tasks can be moved by hand with Alt and
    // the arrows.
    homeTo(kit::IndexPath::forItem(0, 1));
    press(Qt::Key_Return);
    auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_TRUE(list);
    auto &table = *list->tableView();
    keyboardOf(&table)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    // The arrows leave "Report" highlighted on purpose: if the click below did not take over, the
    // following keys would act on this row instead of "Mail".
    ASSERT_EQ(table.indexPathForSelectedRow(), (kit::IndexPath{0, 0}));
    // "Mail" is clicked: its editor opens; Escape closes it and the list has the keyboard.
    clickRow(table, 0, 2);
    advance(0.5);
    ASSERT_NE(topmost(), split()) << "the click opened no editor";
    press(Qt::Key_Escape);
    ASSERT_EQ(topmost(), split());
    EXPECT_EQ(QApplication::focusWidget(), keyboardOf(&table));
    // Two moves take "Mail" from index 2 to the top: Report, Mail, Slides and then Mail, Report,
    // Slides. Acting on "Report" would have changed nothing, as it was already first.
    press(Qt::Key_Up, Qt::AltModifier);
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(workInStoredOrder(), (QStringList{"Mail", "Report", "Slides"}));
    EXPECT_EQ(rowTitles(table, 0), (QStringList{"Mail", "Report", "Slides"}));
    // A click on another row, without a sheet between: the keys follow it at once.
    clickRow(table, 0, 2);
    advance(0.5);
    press(Qt::Key_Escape);
    ASSERT_EQ(topmost(), split());
    // Row 2 is "Slides" by now, so one move gives Mail, Slides, Report. Had the keys still
    // followed "Mail", the order would have stayed as it was.
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(workInStoredOrder(), (QStringList{"Mail", "Slides", "Report"}));
    EXPECT_EQ(QApplication::focusWidget(), keyboardOf(&table));
    press(Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // The menu carries its row's title as accessible name, which tells whose menu it is; the
    // actions alone look alike for different rows.
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("Slides"));
    press(Qt::Key_Escape);
}

// A right click on a row opens the Menu key's six actions for that row, at the pointer.
TEST_F(KeyboardRoad, ARightClickOpensTheRowsSixActions)
{
    start();
    auto &table = *today()->tableView();
    arrowTo(QStringLiteral("Buy eggs"));
    press(Qt::Key_Menu);
    auto *keyMenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(keyMenu);
    // The texts are copied out as strings, because this menu is closed before the second one is
    // opened and its actions should not be used after that.
    QStringList byKey;
    for (QAction *action : keyMenu->actions())
        byKey << action->text();
    press(Qt::Key_Escape);
    ASSERT_FALSE(QApplication::activePopupWidget());

    // Found by title among the open tasks, so the test does not depend on the row's position. It
    // differs on purpose from "Buy eggs", where the keys left the highlight.
    CheckCell *mum = nullptr;
    for (int row = 0; row < table.numberOfRowsInSection(1); ++row)
        if (rowCell(table, 1, row)->titleTextView->text() == QStringLiteral("Call mum"))
            mum = rowCell(table, 1, row);
    ASSERT_TRUE(mum);
    // The desktop's right click: a mouse menu request to the widget under the pointer, which
    // passes it up to its row.
    const QPoint at = mum->rect().center();
    // childAt() gives null where the row has no child at that point; the row itself then receives
    // the event.
    QWidget *under = mum->childAt(at) ? mum->childAt(at) : mum;
    // The local position has to be in the coordinates of the receiving widget, hence mapFrom();
    // the global one is where the menu is expected to open.
    QContextMenuEvent request(QContextMenuEvent::Mouse, under->mapFrom(mum, at), mum->mapToGlobal(at));
    QApplication::sendEvent(under, &request);
    settle();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "a right click opened no menu";
    EXPECT_EQ(topmost(), split());
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("Call mum"));
    QStringList byMouse;
    for (QAction *action : menu->actions())
        byMouse << action->text();
    // Equal texts in equal order show that both ways lead to the same menu, although the two rows
    // are different tasks.
    EXPECT_EQ(byMouse, byKey);
    ASSERT_EQ(byMouse.size(), 6);
    // Allows a distance of 2 pixels, horizontal and vertical added together, between the menu's
    // corner and the point clicked.
    EXPECT_LE((menu->geometry().topLeft() - mum->mapToGlobal(mum->rect().center())).manhattanLength(), 2);
    // Four Downs reach index 4, Priority, only when the first action is already highlighted, so a
    // menu opened by the mouse has to start like one opened by key.
    for (int step = 0; step < 4; ++step)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(std::dynamic_pointer_cast<PriorityPreviewViewController>(topmost()));
    press(Qt::Key_Escape);
    EXPECT_EQ(topmost(), split());
    EXPECT_EQ(QApplication::focusWidget(), keyboardOf(&table));
    // The right-clicked row is the one the keys act on.
    press(Qt::Key_Menu);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // The last arrow keys had left the highlight on "Buy eggs"; a menu named "Call mum" shows that
    // the right click moved it.
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("Call mum"));
    press(Qt::Key_Escape);
}

// Tab from "Add a task" goes round the window without stopping on a row's hover buttons, whether
// or not the pointer rests on a row.
TEST_F(KeyboardRoad, TabNeverReachesAHoverButton)
{
    start();
    auto &table = *today()->tableView();
    CheckCell *hovered = rowCell(table, 1, 0);
    ASSERT_TRUE(hovered);
    // Reports the start of a hover directly to the cell in place of a real pointer, which makes
    // the strip of buttons appear.
    hovered->hovering(kit::GestureRecognizer::State::began);
    settle();
    // Without a visible strip the walk would pass trivially, as there would be no hover button for
    // Tab to stop on.
    ASSERT_TRUE(hovered->hoverDeleteButton && hovered->hoverDeleteButton->isVisible());
    kit::Button *add = today()->createButton();
    ASSERT_TRUE(tabTo(add));
    // Ends at the first return to the add button, which completes one round, or after 60 presses
    // at the latest.
    for (int i = 0; i < 60; ++i) {
        press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // The cells are collected anew after each Tab, so rows built or replaced meanwhile are
        // covered; those that have no strip yet are passed over.
        for (CheckCell *cell : table.findChildren<CheckCell *>())
            if (cell->hoverStackView)
                ASSERT_FALSE(focus == cell->hoverStackView || cell->hoverStackView->isAncestorOf(focus))
                    << "Tab reached a hover button of " << cell->titleTextView->text().toStdString();
        // The pointer still rests on the row.
        if (hovered->hoverStackView->isHidden())
            hovered->hovering(kit::GestureRecognizer::State::began);
        if (focus == add)
            break;
    }
}

// Ctrl+Q ends the program as closing its window does.
TEST_F(KeyboardRoad, CtrlQQuitsTheProgram)
{
    start();
    int status = -1;
    // exec() blocks until the program quits, so the key has to be queued beforehand; the zero
    // timer fires once the event loop is running.
    QTimer::singleShot(0, [this] { press(Qt::Key_Q, Qt::ControlModifier); });
    // A quit that does not come would hang the test: it gives up after a while.
    QTimer::singleShot(3000, [] { QCoreApplication::exit(2); });
    // The result tells the two endings apart: 0 when Ctrl+Q ended the loop, 2 when the timer gave
    // up waiting.
    status = QCoreApplication::exec();
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(window()->isVisible());
}

}  // namespace
}  // namespace programtests
