// Roads a keyboard user takes in a shown window: a day chosen in the month grid, digits typed
// into the reminder field, the custom-repeat wheel and weekdays, the theme's radio group, the
// list settings' rows. Each road ends with where the keyboard is and what was stored.
#include "ScreenTour.h"

#include "modules/calendar/calendar/CalendarViewController.h"
#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"
#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "modules/settings/colors/ColorsViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "platform/calendarview/MonthGridDayCell.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/FocusMark.h"
#include "store/dates/AppCalendar.h"
#include "store/model/List.h"
#include "support/seeding/TaskSeed.h"
#include "TaskRecords.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/views/NavigationBarView.h"
#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/editor/PickerCell.h"
#include "ui/cells/editor/RepeatPreviewCell.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "ui/cells/listsettings/SwitchCell.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>

namespace screentour {
namespace {

// Drives the shell's screens by key presses alone and checks, after each step, the focused widget,
// the focus mark, what a screen reader is told and what reached the store or the user defaults.
// The fixture adds helpers to ScreenTour for opening a screen, pressing keys, finding rows and
// reading stored values. Each entry of the roads table is a lambda that gets the fixture and uses
// those helpers, and the single test at the end runs the entries in order on one fixture. In a
// list the container keeps the keyboard while a current item moves inside it, so the roads check
// both. Keys need an active window, so a road activates it before its first press.
class DayAndFocusRoads : public ScreenTour {
public:
    using ScreenTour::local;
    using ScreenTour::open;
    void activate()
    {
        // Qt names a focus widget only while one of its windows is active. Without these calls
        // focusWidget() could be null, and the keys would go to the window instead of the control
        // under test.
        window()->activateWindow();
        QApplication::setActiveWindow(window());
        QCoreApplication::processEvents();
    }

    // A key on the focused widget, and what it starts run to its end.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up afresh for each key, as the key before may have moved the focus. The window
        // stands in when nothing has the focus yet, so a first Tab has somewhere to go.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        QTest::keyClick(target, key, modifiers);
        settleAll();
    }

    // Needs a widget that has the focus already; unlike press, it has no window to fall back on.
    // The screen is settled once, after the last character, not between characters.
    void type(const QString &text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settleAll();
    }

    // The names of the stored lists.
    QStringList listNames()
    {
        QStringList names;
        const auto ctx = store()->persistentContainer()->newBackgroundContext();
        // performAndWait comes back only after the block has run, so the block may fill a local by
        // reference and the result is complete at the return.
        ctx->performAndWait([&] {
            for (const auto &list : ctx->fetchAs<List>(List::fetchRequest()))
                names << list->name().value_or(QString());
        });
        return names;
    }

    // The colour of the stored list named `name`.
    QString listColor(const QString &name)
    {
        // Stays empty when no list has the name or the list has no colour. If several lists share
        // the name, the last one fetched that has a colour wins.
        QString color;
        const auto ctx = store()->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            for (const auto &list : ctx->fetchAs<List>(List::fetchRequest()))
                if (list->name() == name && list->color())
                    color = *list->color();
        });
        return color;
    }

    // Tab until `target` has the keyboard; false when it never comes.
    bool tabTo(QWidget *target)
    {
        // A control inside the target counts as reached too. That suits a compound control, but
        // for a list whose rows hold controls of their own it can stop too early; tabOnto is for
        // that case.
        const auto reached = [target] {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == target || target->isAncestorOf(focus));
        };
        // The test comes before the press, so a target that already has the keyboard costs no Tab.
        // Tab goes round in a circle, so the limit of 40 is what ends the search for a target that
        // is not on it.
        for (int i = 0; i < 40 && !reached(); ++i)
            press(Qt::Key_Tab);
        return reached();
    }

    // Tab until the keyboard is on `target` itself, not on a control inside it.
    bool tabOnto(QWidget *target)
    {
        // Same limit as tabTo, but only an exact match ends the loop. Roads that go on to use the
        // arrows on a list's rows need this, since a switch inside a row would take the arrows
        // itself.
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
            press(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

    // The widget that holds the focus for a whole list or month grid: the parent of its content
    // container. Rows and days do not take the focus when the arrows move; they become the current
    // item, which is read through AccessibleView::currentItem.
    static QWidget *keyboardOf(kit::ScrollView &list) { return list.contentContainer()->parentWidget(); }

    // The wheel a row of the table opened, if one shows.
    static kit::PickerView *shownWheel(kit::TableView &table)
    {
        // Picker cells may exist while hidden, so visibility decides, and the first visible one is
        // returned. The result is null before a row has been opened, so callers assert it.
        for (auto *cell : table.findChildren<PickerCell *>())
            if (cell->isVisible())
                return cell->pickerView;
        return nullptr;
    }

    // Picks the pad variant of a module, as the same module may be listed for other idioms too. An
    // unknown name gives an empty Stop, and the failure then shows up where the screen is opened.
    static Stop stopNamed(const QString &module)
    {
        for (const Stop &stop : stops())
            if (stop.module == module && stop.idiom == kit::UserInterfaceIdiom::pad)
                return stop;
        return Stop{};
    }

    // Opens the module's stop and casts it to the screen's class. The result is null if the screen
    // does not open or is of another class, so every caller asserts it before use.
    template <typename T>
    std::shared_ptr<T> openScreen(const char *module)
    {
        auto screen = std::dynamic_pointer_cast<T>(open(stopNamed(QString::fromLatin1(module))));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_TRUE(screen) << module;
        if (screen)
            activate();
        return screen;
    }

    // Returns once everything the new task set off has run, so a screen opened next finds it in
    // the store.
    QUuid seed(const testsupport::TaskSeed &task)
    {
        const QUuid id = testsupport::seedTask(*store(), task);
        settleAll();
        return id;
    }

    // The names of the task rows a table shows.
    static QStringList taskRows(kit::TableView &table)
    {
        QStringList names;
        for (int s = 0; s < table.numberOfSections(); ++s)
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                // Brings the row into view before asking for its cell, so rows below the visible
                // part are counted too. The table is left scrolled to wherever the last row took
                // it. Rows whose cell is not a CheckCell add nothing to the result.
                table.scrollToRow({s, r}, kit::TableView::ScrollPosition::none, false);
                if (auto *cell = dynamic_cast<CheckCell *>(table.cellForRow({s, r})))
                    names << cell->titleTextView->text();
            }
        return names;
    }

    // The accessible state a screen reader reads of a widget.
    static QAccessible::State stateOf(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessible interface gives a state with all flags clear. An
        // EXPECT_FALSE on one flag would then pass by itself, so pair it with a flag expected to
        // be set, as the first road does with focused and selected.
        return iface ? iface->state() : QAccessible::State();
    }

    // The editor's Save: what the roads through the editor end with.
    void save(const std::shared_ptr<NewTaskViewController> &editor)
    {
        // A failed ASSERT here leaves only save, not the road that called it. The road goes on and
        // its own checks of the stored value follow.
        ASSERT_TRUE(editor);
        tap(editor->createButton);
        // Moves the tour's clock on by hand, so that work the tap put off comes due without a real
        // wait; settleAll then runs it to its end.
        clock_->advance(0.5);
        settleAll();
    }

    // How many stored lists hide their completed tasks.
    int hidingCompleted()
    {
        // A count over all lists, so a road need not know which list the screen edits: it compares
        // the count before and after one flip, which must differ by one.
        int n = 0;
        const auto ctx = store()->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            for (const auto &list : ctx->fetchAs<List>(List::fetchRequest()))
                n += list->isHideCompletedTasks() ? 1 : 0;
        });
        return n;
    }

    // Both search the stored records by task name. An empty result means the task has no such
    // date; a missing task gives an empty result as well, but also records a failure, so the two
    // cannot be confused in the outcome.
    std::optional<foundation::Date> dueDateOf(const QString &name);
    std::optional<foundation::Date> reminderOf(const QString &name);
};

std::optional<foundation::Date> DayAndFocusRoads::dueDateOf(const QString &name)
{
    // The record keeps the due date in reminderDate, while the reminder itself is
    // localNotificationDate, which reminderOf reads. Swapping the two would still compile. The
    // first task with the name wins.
    for (const auto &task : moduletest::TaskRecords::all(*store()))
        if (task.name == name)
            return task.reminderDate;
    // Without this failure, a road that expects no due date would pass when the task itself had
    // vanished.
    ADD_FAILURE() << "no task " << name.toStdString();
    return std::nullopt;
}

std::optional<foundation::Date> DayAndFocusRoads::reminderOf(const QString &name)
{
    // Reads the store again at each call, so a road sees the value as it stands after its save and
    // not an earlier copy.
    for (const auto &task : moduletest::TaskRecords::all(*store()))
        if (task.name == name)
            return task.localNotificationDate;
    ADD_FAILURE() << "no task " << name.toStdString();
    return std::nullopt;
}

// The task that the due-date and reminder roads look up in the store after saving the editor.
const QString report = QStringLiteral("Prepare the quarterly report");
// A task of the month shown that no road moves.
const QString dentist = QStringLiteral("Call the dentist");

// The lambda returns nothing, which lets a walk use ASSERT macros. A failed one ends that walk and
// the test goes on to the next entry.
struct Road {
    const char *name;
    std::function<void(DayAndFocusRoads &)> walk;
};

// In the due-date picker: Tab to the month grid, the arrows, then Return or Space.
std::shared_ptr<CalendarPreviewViewController> openDatePicker(DayAndFocusRoads &t, MonthGridView *&grid)
{
    // The grid comes back through the reference and is null when the screen did not open. A caller
    // that asserts the grid has thereby checked the returned screen too, since the grid is only
    // set from a screen that exists.
    auto preview = t.openScreen<CalendarPreviewViewController>("calendarPreview");
    grid = preview ? preview->calendarView.data() : nullptr;
    EXPECT_TRUE(grid);
    if (grid)
        EXPECT_TRUE(t.tabTo(DayAndFocusRoads::keyboardOf(*grid))) << "Tab never reaches the month grid";
    return preview;
}

// To add a road, add an entry with a name that reads well in a failure message. Entries share the
// fixture and run from top to bottom, so a road should open its own screen and not count on where
// the one before it stopped.
const Road roads[] = {
    {"a due date two days ahead, by arrows and Return", [](DayAndFocusRoads &t) {
         MonthGridView *grid = nullptr;
         const auto preview = openDatePicker(t, grid);
         ASSERT_TRUE(grid);
         // Fetched while the picker is still presented. Return closes the picker, and the save at
         // the end needs the editor that was under it.
         const auto editor = std::dynamic_pointer_cast<NewTaskViewController>(preview->presentingViewController());
         // The day the tour takes as today, and the task's due date when the picker opens. Two
         // presses of Right lead from the 15th to the 17th.
         const foundation::Date today = DayAndFocusRoads::local(2026, 6, 15);
         EXPECT_EQ(grid->keyboardDate(), today) << "the keyboard starts on the chosen day";
         t.press(Qt::Key_Right);
         t.press(Qt::Key_Right);
         const foundation::Date ahead = DayAndFocusRoads::local(2026, 6, 17);
         EXPECT_EQ(grid->keyboardDate(), ahead);
         // The grid keeps two dates: keyboardDate moves with the arrows, selectedDate changes only
         // by Return or Space. At this point they are the 17th and the 15th.
         EXPECT_EQ(grid->selectedDate(), today) << "the arrows choose nothing";
         EXPECT_EQ(QApplication::focusWidget(), DayAndFocusRoads::keyboardOf(*grid));
         // The mark is round the keyboard's day, and the reader hears that day, not as chosen.
         MonthGridDayCell *cell = grid->cellForDate(ahead);
         // Both sides are cast to QWidget because the mark reports a general view and the grid a
         // day cell; the check is that they are the same object.
         EXPECT_EQ(static_cast<QWidget *>(kit::FocusMark::markedView()), static_cast<QWidget *>(cell));
         EXPECT_EQ(kit::AccessibleView::currentItem(grid), static_cast<QWidget *>(cell));
         EXPECT_TRUE(DayAndFocusRoads::stateOf(cell).focused);
         EXPECT_FALSE(DayAndFocusRoads::stateOf(cell).selected);
         EXPECT_TRUE(DayAndFocusRoads::stateOf(grid->cellForDate(today)).selected);
         t.press(Qt::Key_Return);
         // Either nothing is presented any more or something else is on top. Both count as closed.
         EXPECT_FALSE(t.presents() && t.topmost() == preview) << "the picker closes 0.2 s after the day";
         t.save(editor);
         ASSERT_TRUE(t.dueDateOf(report));
         // The stored date may carry a time of day, so it is cut back to the start of its day
         // before it is compared with the 17th.
         EXPECT_EQ(AppCalendar::current().startOfDay(*t.dueDateOf(report)), ahead);
     }},
    {"Return on the chosen day takes the date away, as a second click does", [](DayAndFocusRoads &t) {
         MonthGridView *grid = nullptr;
         const auto preview = openDatePicker(t, grid);
         ASSERT_TRUE(grid);
         const auto editor = std::dynamic_pointer_cast<NewTaskViewController>(preview->presentingViewController());
         // No arrow first: the keyboard starts on the chosen day, so Return lands on the day
         // already selected and clears it.
         t.press(Qt::Key_Return);
         EXPECT_FALSE(t.presents() && t.topmost() == preview);
         t.save(editor);
         // dueDateOf records a failure of its own for a missing task, so this passes only when the
         // task is there and has no date.
         EXPECT_FALSE(t.dueDateOf(report));
     }},
    {"tomorrow's tasks on the calendar, by an arrow and Return", [](DayAndFocusRoads &t) {
         // Seeded before the calendar opens, and due the day after today, so a single press of
         // Right reaches its day.
         t.seed({.name = QStringLiteral("Dentist tomorrow"), .due = DayAndFocusRoads::local(2026, 6, 16, 9, 0)});
         const auto calendar = t.openScreen<CalendarViewController>("calendar");
         ASSERT_TRUE(calendar);
         MonthGridView &grid = *calendar->calendarView;
         ASSERT_TRUE(t.tabTo(DayAndFocusRoads::keyboardOf(grid)));
         EXPECT_EQ(grid.keyboardDate(), DayAndFocusRoads::local(2026, 6, 15)) << "today, with no day chosen";
         t.press(Qt::Key_Right);
         // Until a day is chosen the table lists the whole month. The arrow alone must therefore
         // leave the selection empty and the other June task in the list.
         EXPECT_FALSE(grid.selectedDate());
         EXPECT_TRUE(DayAndFocusRoads::taskRows(*calendar->tableView).contains(dentist)) << "the month still listed";
         t.press(Qt::Key_Space);
         EXPECT_EQ(grid.selectedDate(), DayAndFocusRoads::local(2026, 6, 16));
         // Compares the whole list, not just one name, so a task of another day left in the table
         // would fail here.
         EXPECT_EQ(DayAndFocusRoads::taskRows(*calendar->tableView), QStringList{QStringLiteral("Dentist tomorrow")});
         EXPECT_EQ(QApplication::focusWidget(), DayAndFocusRoads::keyboardOf(grid));
         // Return again on the chosen day: the whole month again.
         t.press(Qt::Key_Return);
         // With the selection gone the table goes back to the month, which the return of the
         // dentist task shows.
         EXPECT_FALSE(grid.selectedDate());
         EXPECT_TRUE(DayAndFocusRoads::taskRows(*calendar->tableView).contains(dentist));
     }},
    {"Page Up and Down turn the month, Home and End go to its ends", [](DayAndFocusRoads &t) {
         const auto calendar = t.openScreen<CalendarViewController>("calendar");
         ASSERT_TRUE(calendar);
         MonthGridView &grid = *calendar->calendarView;
         ASSERT_TRUE(t.tabTo(DayAndFocusRoads::keyboardOf(grid)));
         t.press(Qt::Key_PageDown);
         // The day number is kept when the month turns: 15 June becomes 15 July.
         EXPECT_EQ(grid.keyboardDate(), DayAndFocusRoads::local(2026, 7, 15));
         // Checks that the grid itself has turned, and not only the date the keyboard stands on.
         EXPECT_EQ(grid.visibleMonthDates().monthDates.front().first, DayAndFocusRoads::local(2026, 7, 1));
         t.press(Qt::Key_End);
         EXPECT_EQ(grid.keyboardDate(), DayAndFocusRoads::local(2026, 7, 31));
         t.press(Qt::Key_Home);
         EXPECT_EQ(grid.keyboardDate(), DayAndFocusRoads::local(2026, 7, 1));
         // Starts from 1 July, where Home left the keyboard, so the same day number gives 1 June.
         t.press(Qt::Key_PageUp);
         EXPECT_EQ(grid.keyboardDate(), DayAndFocusRoads::local(2026, 6, 1));
         EXPECT_TRUE(DayAndFocusRoads::taskRows(*calendar->tableView).contains(dentist)) << "June's tasks listed again";
         EXPECT_FALSE(grid.selectedDate());
         // The cell is asked for after the month has come back, so the mark must sit on the cell
         // that shows 1 June now.
         EXPECT_EQ(static_cast<QWidget *>(kit::FocusMark::markedView()), static_cast<QWidget *>(grid.cellForDate(DayAndFocusRoads::local(2026, 6, 1))));
     }},
    {"the custom-repeat wheel keeps the keyboard while it turns", [](DayAndFocusRoads &t) {
         const auto custom = t.openScreen<CustomRepeatViewController>("customRepeat");
         ASSERT_TRUE(custom);
         kit::TableView &table = *custom->tableView;
         ASSERT_TRUE(t.tabTo(DayAndFocusRoads::keyboardOf(table)));
         // The second row is "Every": Return opens its wheel; Tab goes into it.
         t.press(Qt::Key_Down);
         // Tab gives the keyboard to the rows with none of them current, so the first Down takes
         // the first row and this one the second.
         t.press(Qt::Key_Down);
         t.press(Qt::Key_Return);
         kit::PickerView *wheel = DayAndFocusRoads::shownWheel(table);
         ASSERT_TRUE(wheel) << "no wheel opened";
         t.press(Qt::Key_Tab);
         ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(wheel)) << "Tab from the rows goes to the wheel under them";
         t.press(Qt::Key_Down);
         t.press(Qt::Key_Down);
         // The focus is read again after the turns and checked by its type, not against the
         // earlier pointer, since turning the wheel lays the rows out afresh.
         QWidget *focus = QApplication::focusWidget();
         ASSERT_TRUE(focus);
         EXPECT_TRUE(qobject_cast<kit::PickerView *>(focus)) << "the keyboard left the wheel for " << describe(focus).toStdString();
         // Rows count from 0 and row 0 is every 1, so two presses of Down must leave row 2
         // selected.
         EXPECT_EQ(qobject_cast<kit::PickerView *>(focus)->selectedRow(0), 2) << "two steps from every 1";
     }},
    {"a toggled weekday keeps the keyboard, and the rule has the day", [](DayAndFocusRoads &t) {
         const auto custom = t.openScreen<CustomRepeatViewController>("customRepeat");
         ASSERT_TRUE(custom);
         kit::TableView &table = *custom->tableView;
         QWidget *keyboard = DayAndFocusRoads::keyboardOf(table);
         ASSERT_TRUE(t.tabTo(keyboard));
         // The first row is "Frequency": Return opens its wheel, whose Down goes on to weekly.
         t.press(Qt::Key_Down);
         t.press(Qt::Key_Return);
         kit::PickerView *wheel = DayAndFocusRoads::shownWheel(table);
         ASSERT_TRUE(wheel) << "no wheel opened";
         ASSERT_TRUE(t.tabTo(wheel)) << "Tab never reaches the wheel";
         const QString weekly = foundation::localized(QStringLiteral("kWeekly"));
         // Looks for the frequency by its title, so the road does not depend on where it stands on
         // the wheel. The loop presses nothing if it is selected already, and gives up after six
         // steps.
         for (int i = 0; i < 6 && wheel->titleForRow(wheel->selectedRow(0), 0) != weekly; ++i)
             t.press(Qt::Key_Down);
         ASSERT_EQ(wheel->titleForRow(wheel->selectedRow(0), 0), weekly);
         // Back to the rows, down to a weekday not chosen yet, and Space on it.
         t.press(Qt::Key_Backtab);
         // The arrows must act on the rows again from here; with the focus left on the wheel, Down
         // would change the frequency instead.
         ASSERT_EQ(QApplication::focusWidget(), keyboard);
         const QString monday = QLocale().standaloneDayName(2);
         RepeatPreviewCell *row = nullptr;
         for (int i = 0; i < 16 && !row; ++i) {
             t.press(Qt::Key_Down);
             // Rows of other kinds on the way cast to null and are passed over. The weekday is
             // then matched by its label, so its position does not matter.
             auto *current = dynamic_cast<RepeatPreviewCell *>(kit::AccessibleView::currentItem(&table));
             if (current && current->titleLabel->text() == monday)
                 row = current;
         }
         ASSERT_TRUE(row) << "the arrows never reach Monday";
         // Noted before Space, so the road holds whether the day starts chosen or not. isHidden
         // tells whether the check mark itself was hidden, whatever the state of the views around
         // it.
         const bool wasChosen = !row->checkImageView->isHidden();
         t.press(Qt::Key_Space);
         EXPECT_EQ(QApplication::focusWidget(), keyboard);
         // The current item is fetched again instead of using row, because the toggle may have put
         // another cell in its place. The label then proves that it is still the same weekday.
         auto *after = dynamic_cast<RepeatPreviewCell *>(kit::AccessibleView::currentItem(&table));
         ASSERT_TRUE(after);
         EXPECT_EQ(after->titleLabel->text(), monday) << "the keyboard went to another weekday";
         EXPECT_NE(!after->checkImageView->isHidden(), wasChosen) << "Space toggles the day";
         EXPECT_EQ(static_cast<QWidget *>(kit::FocusMark::markedView()), static_cast<QWidget *>(after));
         // A second Space takes it back, on the same row again.
         t.press(Qt::Key_Space);
         after = dynamic_cast<RepeatPreviewCell *>(kit::AccessibleView::currentItem(&table));
         ASSERT_TRUE(after);
         EXPECT_EQ(after->titleLabel->text(), monday);
         EXPECT_EQ(!after->checkImageView->isHidden(), wasChosen);
     }},
    {"digits typed into the reminder field, the whole value checked when it is complete", [](DayAndFocusRoads &t) {
         const auto reminder = t.openScreen<LocalNotificationsPreviewViewController>("localNotifications");
         ASSERT_TRUE(reminder);
         // Kept from the start, as the reminder is stored only by the save of the editor that
         // presents this screen.
         const auto editor = std::dynamic_pointer_cast<NewTaskViewController>(reminder->presentingViewController());
         ASSERT_TRUE(editor);
         ASSERT_TRUE(t.tabTo(reminder->switcher)) << "Tab never reaches the switch";
         // Space would turn a switch that is on off again, so it is pressed only when needed; the
         // reminder field is used with the switch on.
         if (!reminder->switcher->isOn())
             t.press(Qt::Key_Space);
         ASSERT_TRUE(reminder->switcher->isOn());
         QDateTimeEdit *field = reminder->datePicker->editor();
         ASSERT_TRUE(t.tabTo(field)) << "Tab never reaches the reminder field";
         // Inside the field Left and Right go from part to part (Tab leaves it).
         const auto toSection = [&](QDateTimeEdit::Section section) {
             int wanted = -1;
             for (int i = 0; i < field->sectionCount(); ++i)
                 if (field->sectionAt(i) == section)
                     wanted = i;
             for (int i = 0; i < 6 && field->currentSectionIndex() != wanted; ++i)
                 t.press(field->currentSectionIndex() < wanted ? Qt::Key_Right : Qt::Key_Left);
             return QApplication::focusWidget() == field && field->currentSection() == section;
         };
         // The value that the refused entry must come back to, and the base for the date two days
         // ahead.
         const foundation::Date start = reminder->datePicker->date();
         ASSERT_TRUE(toSection(QDateTimeEdit::HourSection));
         // An hour before now: kept as typed, refused once the value is complete.
         const int hour = field->time().hour();
         // An hour of 0 would make the typed value -1, so the road needs a start after the first
         // hour of the day.
         ASSERT_GT(hour, 0);
         // Padded to two digits so that it fills the part: at 9 o'clock it types 08, not 8.
         const QString earlier = QStringLiteral("%1").arg(hour - 1, 2, 10, QLatin1Char('0'));
         t.type(earlier);
         // The text stays as typed at this stage, although it stands for a time in the past. The
         // check waits for Return, or an entry could be thrown out halfway through.
         EXPECT_EQ(field->sectionText(QDateTimeEdit::HourSection), earlier);
         t.press(Qt::Key_Return);
         EXPECT_EQ(reminder->datePicker->date(), start) << "a time in the past is refused";
         EXPECT_EQ(field->time().hour(), hour);
         // Two days ahead, typed over the day.
         ASSERT_TRUE(toSection(QDateTimeEdit::DaySection));
         // Typed as a plain number, so the month must have at least two more days after the
         // current one: the 15th gives 17.
         const QString ahead = QString::number(field->date().day() + 2);
         t.type(ahead);
         EXPECT_EQ(field->sectionText(QDateTimeEdit::DaySection), ahead);
         t.press(Qt::Key_Return);
         // Two days in seconds, 172800. Adding them keeps the time of day as long as no clock
         // change falls between the two dates.
         const foundation::Date wanted = start.addingTimeInterval(2 * 24 * 3600);
         EXPECT_EQ(reminder->datePicker->date(), wanted);
         EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(field));
         // Leaves the reminder screen first, as the Save that follows belongs to the editor
         // beneath it.
         t.press(Qt::Key_Escape);
         t.save(editor);
         EXPECT_EQ(t.reminderOf(report), wanted);
     }},
    {"Down walks the list settings' rows and edits no name", [](DayAndFocusRoads &t) {
         const auto settings = t.openScreen<ListSettingsViewController>("listSettings");
         ASSERT_TRUE(settings);
         kit::CollectionView &rows = *settings->collectionView;
         QWidget *keyboard = DayAndFocusRoads::keyboardOf(rows);
         // tabOnto, because items of this collection hold switches of their own, and tabTo would
         // accept one of those as reached.
         ASSERT_TRUE(t.tabOnto(keyboard));
         std::vector<kit::IndexPath> walked;
         for (int i = 0; i < 6; ++i) {
             SCOPED_TRACE(i);
             t.press(Qt::Key_Down);
             EXPECT_EQ(QApplication::focusWidget(), keyboard) << "the keyboard left the rows for " << describe(QApplication::focusWidget()).toStdString();
             auto *cell = qobject_cast<kit::CollectionViewCell *>(kit::AccessibleView::currentItem(&rows));
             ASSERT_TRUE(cell);
             EXPECT_EQ(static_cast<QWidget *>(kit::FocusMark::markedView()), static_cast<QWidget *>(cell));
             // Keeps the position and not the cell, since a collection may use a cell again for
             // another item as it scrolls.
             walked.push_back(*rows.indexPath(cell));
         }
         // Each step must go forward, unless the walk has come to its end and Down has nowhere
         // left to go. Sections 0, 1, 2, 2 pass, because the repeated 2 is also the last; 0, 2, 1
         // fail at the step from 2 to 1.
         for (std::size_t i = 1; i < walked.size(); ++i)
             EXPECT_TRUE(walked[i - 1] < walked[i] || walked[i - 1] == walked.back()) << "Down went back up";
         // Up comes back over the same rows.
         t.press(Qt::Key_Up);
         EXPECT_EQ(QApplication::focusWidget(), keyboard);
         EXPECT_TRUE(t.listNames().contains(QStringLiteral("Work"))) << "no name changed";
     }},
    {"a colour chosen by Space keeps the keyboard on it; Down from a pack's title enters at its first item", [](DayAndFocusRoads &t) {
         const auto settings = t.openScreen<ListSettingsViewController>("listSettings");
         ASSERT_TRUE(settings);
         kit::CollectionView &rows = *settings->collectionView;
         QWidget *keyboard = DayAndFocusRoads::keyboardOf(rows);
         ASSERT_TRUE(t.tabOnto(keyboard));
         // A function and not a stored pointer, so every use sees the item that is current at that
         // moment, even after the collection has been laid out again.
         const auto current = [&rows] { return qobject_cast<kit::CollectionViewCell *>(kit::AccessibleView::currentItem(&rows)); };
         // Down until it goes from the colours' title into their swatches (past the icons).
         std::optional<kit::IndexPath> title, first;
         // Several packs have a title, so the caption's text picks out the one of the colours. The
         // search ends at the first Down that leads from that title to something that is not a
         // title.
         for (int i = 0; i < 20 && !first; ++i) {
             const auto *caption = dynamic_cast<TitleSubtitleCell *>(current());
             const bool fromTitle = caption && caption->titleLabel->text() == foundation::localized(QStringLiteral("kListSettingsColors"));
             // Taken before the press, because afterwards the current item is already the next
             // one.
             const auto from = current() ? rows.indexPath(current()) : std::nullopt;
             t.press(Qt::Key_Down);
             if (fromTitle && current() && !dynamic_cast<TitleSubtitleCell *>(current())) {
                 title = from;
                 first = rows.indexPath(current());
             }
         }
         // title is set together with first, so this check covers both.
         ASSERT_TRUE(first) << "Down never enters a pack";
         EXPECT_EQ(first->item(), 0) << "Down from the title enters the pack at its first item";
         // A title has a section to itself and its pack is the section right after it.
         EXPECT_EQ(first->section, title->section + 1);
         t.press(Qt::Key_Right);
         t.press(Qt::Key_Right);
         ASSERT_TRUE(current());
         const kit::IndexPath chosen = *rows.indexPath(current());
         // From item 0 two presses of Right lead to item 2 of the same pack.
         EXPECT_EQ(chosen, kit::IndexPath::forItem(2, first->section));
         // The last check expects a different colour, so the swatch at item 2 must not be the one
         // the list already has.
         const QString before = t.listColor(QStringLiteral("Work"));
         t.press(Qt::Key_Space);
         EXPECT_EQ(QApplication::focusWidget(), keyboard);
         ASSERT_TRUE(current()) << "the highlight went with the choice";
         EXPECT_EQ(*rows.indexPath(current()), chosen);
         EXPECT_EQ(static_cast<QWidget *>(kit::FocusMark::markedView()), static_cast<QWidget *>(current()));
         t.press(Qt::Key_Escape);
         // Read after the screen has been left, so the road asks only that the choice is stored by
         // then, not at the press itself.
         EXPECT_NE(t.listColor(QStringLiteral("Work")), before) << "the colour is stored";
     }},
    {"the theme is one radio group: one Tab stop, arrows inside", [](DayAndFocusRoads &t) {
         auto appearance = t.open(DayAndFocusRoads::stopNamed(QStringLiteral("appearance")));
         ASSERT_TRUE(appearance);
         // This road opens the stop directly, without openScreen, so it has to activate the window
         // itself.
         t.activate();
         QList<ThemeItemView *> tiles = appearance->view()->findChildren<ThemeItemView *>();
         // The first tile is Light and the second Dark; the checks below use them by index.
         ASSERT_EQ(tiles.size(), 2);
         ASSERT_TRUE(t.tabTo(tiles[0]->coverButton)) << "Tab reaches the chosen theme, Light";
         t.press(Qt::Key_Tab);
         QWidget *next = QApplication::focusWidget();
         EXPECT_NE(next, tiles[1]->coverButton.data()) << "Dark is no Tab stop of its own";
         t.press(Qt::Key_Tab, Qt::ShiftModifier);
         // Going back must land on the chosen tile again, which shows that the group is a stop in
         // both directions.
         ASSERT_EQ(QApplication::focusWidget(), tiles[0]->coverButton.data());
         t.press(Qt::Key_Right);
         // The arrow both moves the keyboard and chooses: the new style is stored with no Space
         // pressed.
         EXPECT_EQ(foundation::UserDefaults::standard().string(QStringLiteral("userInterfaceStyle")), QStringLiteral("systemDark"));
         QWidget *focus = QApplication::focusWidget();
         ASSERT_TRUE(focus);
         // Name, role and checked state are read as a screen reader gets them, so the road tests
         // what is announced and not only which tile has the focus.
         EXPECT_EQ(kit::AccessibleView::name(focus), foundation::localized(QStringLiteral("kSettingsThemeDark")));
         EXPECT_EQ(kit::AccessibleView::role(focus), QAccessible::RadioButton);
         EXPECT_TRUE(DayAndFocusRoads::stateOf(focus).checked);
     }},
    {"the switches of list settings come out from under the fade as Tab reaches them", [](DayAndFocusRoads &t) {
         const auto settings = t.openScreen<ListSettingsViewController>("listSettings");
         ASSERT_TRUE(settings);
         // A small window makes the content taller than the view, so that reaching a switch calls
         // for scrolling. It is settled before anything is measured.
         t.window()->resize(900, 700);
         t.settleAll();
         kit::CollectionView &rows = *settings->collectionView;
         int seen = 0;
         for (auto *toggle : settings->view()->findChildren<kit::Switch *>()) {
             if (!toggle->isVisible())
                 continue;
             ASSERT_TRUE(t.tabTo(toggle)) << "Tab never reaches a switch";
             ++seen;
             // The switch's rectangle in the content container's coordinates, taken after Tab so
             // that any scrolling has been done.
             const QRect shown(toggle->mapTo(rows.contentContainer(), QPoint()), toggle->size());
             // The lowest 40 pixels belong to the fade, except at the end of the content, where
             // the whole height is clear; the 1 allows for rounding. In a viewport 600 high a
             // switch must end by 560, or by 600 once scrolled to the end.
             const double clearBottom = rows.viewportSize().height() - (rows.contentOffset().y() >= rows.maximumContentOffset().y() - 1 ? 0 : 40);
             EXPECT_LE(shown.bottom(), clearBottom) << "a switch with the keyboard lies under the fade";
             EXPECT_GE(shown.top(), 0);
         }
         // Guards against a loop that skipped every switch and so checked nothing.
         EXPECT_EQ(seen, 2);
     }},
    {"Tab follows the custom-repeat screen's reading order: back, the rows, the wheel under them", [](DayAndFocusRoads &t) {
         const auto custom = t.openScreen<CustomRepeatViewController>("customRepeat");
         ASSERT_TRUE(custom);
         kit::TableView &table = *custom->tableView;
         QWidget *rows = DayAndFocusRoads::keyboardOf(table);
         ASSERT_TRUE(t.tabOnto(rows));
         t.press(Qt::Key_Down);
         t.press(Qt::Key_Down);
         t.press(Qt::Key_Return);
         QWidget *wheel = DayAndFocusRoads::shownWheel(table);
         ASSERT_TRUE(wheel) << "no wheel opened";
         QWidget *back = custom->navigationBarView->leftButton;
         // Starting from the rows, one full round has three stops, and the fourth entry shows that
         // it begins again at the wheel.
         const std::vector<QWidget *> expected{wheel, back, rows, wheel};
         std::vector<QWidget *> seen;
         for (std::size_t i = 0; i < expected.size(); ++i) {
             t.press(Qt::Key_Tab);
             seen.push_back(QApplication::focusWidget());
         }
         // Compared as a whole, so a wrong order is reported with all four stops and not just the
         // first that differs.
         EXPECT_EQ(seen, expected);
         // A turn of the wheel lays the rows out afresh; the order stays.
         t.press(Qt::Key_Down);
         // The loop above ended on the wheel, so Down turned it, and Shift-Tab must now go through
         // the stops in reverse: rows, then back.
         t.press(Qt::Key_Backtab);
         EXPECT_EQ(QApplication::focusWidget(), rows);
         t.press(Qt::Key_Backtab);
         EXPECT_EQ(QApplication::focusWidget(), back);
     }},
    {"Space and Return on a switch's row flip it and store it; the keyboard stays on the row", [](DayAndFocusRoads &t) {
         const auto appearance = t.openScreen<AppearanceViewController>("appearance");
         ASSERT_TRUE(appearance);
         kit::TableView &table = *appearance->tableView;
         QWidget *rows = DayAndFocusRoads::keyboardOf(table);
         ASSERT_TRUE(t.tabOnto(rows));
         SwitchSettingsCell *row = nullptr;
         for (int i = 0; i < 4 && !row; ++i) {
             t.press(Qt::Key_Down);
             // The row is found by its cell type; rows of other kinds give null and the loop moves
             // on, for at most four steps.
             row = dynamic_cast<SwitchSettingsCell *>(kit::AccessibleView::currentItem(&table));
         }
         ASSERT_TRUE(row) << "the arrows never reach the switch's row";
         const auto stored = [] { return foundation::UserDefaults::standard().string(QStringLiteral("userInterfaceStyle")); };
         // Both starting values are read and not assumed, as an earlier road in the table also
         // changes this setting.
         const bool wasOn = row->switcher->isOn();
         const auto before = stored();
         t.press(Qt::Key_Space);
         auto *now = dynamic_cast<SwitchSettingsCell *>(kit::AccessibleView::currentItem(&table));
         ASSERT_TRUE(now);
         EXPECT_NE(now->switcher->isOn(), wasOn);
         EXPECT_NE(stored(), before) << "the flip is stored";
         EXPECT_EQ(QApplication::focusWidget(), rows);
         EXPECT_EQ(static_cast<QWidget *>(kit::FocusMark::markedView()), static_cast<QWidget *>(now));
         // The second flip tests Return as well as Space, and puts the setting back to where this
         // road found it.
         t.press(Qt::Key_Return);
         now = dynamic_cast<SwitchSettingsCell *>(kit::AccessibleView::currentItem(&table));
         ASSERT_TRUE(now);
         EXPECT_EQ(now->switcher->isOn(), wasOn);
         EXPECT_EQ(stored(), before);

         // The list settings' switches, items of a collection, the same.
         const auto settings = t.openScreen<ListSettingsViewController>("listSettings");
         ASSERT_TRUE(settings);
         kit::CollectionView &items = *settings->collectionView;
         QWidget *keyboard = DayAndFocusRoads::keyboardOf(items);
         ASSERT_TRUE(t.tabOnto(keyboard));
         const QString hide = foundation::localized(QStringLiteral("kListSettingsHideCompletedTasks"));
         SwitchCell *item = nullptr;
         for (int i = 0; i < 30 && !item; ++i) {
             t.press(Qt::Key_Down);
             // This screen has more than one switch row, so the title is compared as well as the
             // type.
             if (auto *cell = dynamic_cast<SwitchCell *>(kit::AccessibleView::currentItem(&items)); cell && cell->titleLabel->text() == hide)
                 item = cell;
         }
         ASSERT_TRUE(item) << "the arrows never reach " << hide.toStdString();
         const int hiding = t.hidingCompleted();
         t.press(Qt::Key_Space);
         // The expected change follows the state after the press: if no list hid its completed
         // tasks and the switch is now on, the count must be 1; if it was turned off, one less
         // than before.
         EXPECT_EQ(t.hidingCompleted(), hiding + (item->switcher->isOn() ? 1 : -1));
         EXPECT_NE(t.hidingCompleted(), hiding);
         EXPECT_EQ(QApplication::focusWidget(), keyboard);
     }},
    {"the switch of the theme screen shows its ring round the outside of its track", [](DayAndFocusRoads &t) {
         const auto appearance = t.openScreen<AppearanceViewController>("appearance");
         ASSERT_TRUE(appearance);
         // Row 0 of section 1 is the row with the switch. Here the switch itself is reached by
         // Tab, not its row by the arrows.
         auto *row = dynamic_cast<SwitchSettingsCell *>(appearance->tableView->cellForRow({1, 0}));
         ASSERT_TRUE(row);
         kit::Switch *toggle = row->switcher;
         ASSERT_TRUE(t.tabTo(toggle));
         // The view that carries the ring need not be the switch; it may be a larger view around
         // it, which is why the ring's position has to be converted below.
         kit::View *host = kit::FocusMark::markedView();
         ASSERT_TRUE(host) << "no ring on the switch";
         // Brings the ring into the switch's own coordinates, where the track starts at 0, 0. A
         // ring that begins 3 pixels outside has its corner at -3, -3 and so contains the whole
         // track.
         const QRectF ring(QPointF(toggle->mapFrom(host, kit::FocusMark::markedRect().topLeft().toPoint())), kit::FocusMark::markedRect().size());
         EXPECT_TRUE(ring.contains(QRectF(QPointF(), toggle->size()))) << "the ring lies on or inside the track";
         // A widget's painting is clipped to its bounds, so the view that carries the ring must be
         // large enough for all of it.
         EXPECT_TRUE(host->bounds().contains(kit::FocusMark::markedRect())) << "the ring is cut off";
     }},
    {"the arrows pass over the colour packs' titles", [](DayAndFocusRoads &t) {
         const auto colors = t.openScreen<ColorsViewController>("colors");
         ASSERT_TRUE(colors);
         kit::CollectionView &grid = *colors->collectionView;
         ASSERT_TRUE(t.tabTo(DayAndFocusRoads::keyboardOf(grid)));
         std::vector<kit::IndexPath> walked;
         // Six steps, each of which must enter a new pack, so the screen needs at least six packs.
         // Unlike in the list settings, Down does not stop on the titles here.
         for (int i = 0; i < 6; ++i) {
             t.press(Qt::Key_Down);
             auto *cell = qobject_cast<kit::CollectionViewCell *>(kit::AccessibleView::currentItem(&grid));
             ASSERT_TRUE(cell);
             EXPECT_FALSE(dynamic_cast<TitleSubtitleCell *>(cell)) << "a title took the highlight";
             walked.push_back(*grid.indexPath(cell));
         }
         // One pack a step: the first swatch of each pack in turn, never back to an earlier one.
         for (std::size_t i = 1; i < walked.size(); ++i)
             EXPECT_GT(walked[i].section, walked[i - 1].section);
         // Six steps through the packs must leave the focus where it was, on the grid's container
         // and not on a swatch.
         EXPECT_EQ(QApplication::focusWidget(), DayAndFocusRoads::keyboardOf(grid));
     }},
};

}  // namespace

TEST_F(DayAndFocusRoads, EachRoadEndsWithTheKeyboardWhereTheUserIsAndTheResultStored)
{
    // One test for all roads, so a later road also runs on whatever stored data and settings the
    // earlier ones left.
    for (const Road &road : roads) {
        // Adds the road's name to every failure reported while it runs, since the helpers' own
        // lines do not tell which road called them.
        SCOPED_TRACE(road.name);
        road.walk(*this);
    }
}

}  // namespace screentour
