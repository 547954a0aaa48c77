/*
 * Checks how a stored task becomes a row on screen, in two stages: a CheckCellViewModel is worked
 * out from a Task, and a CheckCellBinding puts a view model into a CheckCell. The first tests
 * insert objects into a store in a temporary directory and read the view model's fields; the later
 * ones mostly fill a view model by hand, so that a failure there points at the row and not at the
 * store. The fixture holds time, zone, locale and light style fixed, because date texts and
 * colours are compared exactly. Several tests bind one cell repeatedly, as a list does with reused
 * rows, to show that nothing of the earlier task remains. Some also touch process-wide state, such
 * as the notification centre, the link opener, the accessibility switch and the nib registry, and
 * what one of them leaves there is met by the next.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/GestureRecognizer.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/View.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/dates/DateFunctions.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TaskRowWarmUp.h"
#include "ui/taskrow/TitleLinks.h"
#include "platform/kit/lists/ReuseQueue.h"
#include "platform/kit/views/Nib.h"
#include "platform/kit/views/NibRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// ---------------------------------------------------------------- view model

class TaskRowTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so no test sees another's tasks. The nibs
    // have to be registered before a test calls loadFromNib, and the context can be taken only
    // once the store exists.
    void SetUp() override
    {
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        registerInterfaceKitNibs();
        store = std::make_shared<CoreDataService>(nullptr, dir.path());
        context = store->persistentContainer()->viewContext();
    }
    // Sets only a name and a fresh id. Dates, repeat, note, priority and list stay as the store
    // creates them, and the tests rely on that for their "nothing set" cases.
    std::shared_ptr<Task> task(const QString &name)
    {
        auto t = context->insert<Task>();
        t->setName(name);
        t->setTaskId(QUuid::createUuid());
        return t;
    }
    // A missing name is allowed, since one test needs a list that has none.
    std::shared_ptr<List> list(std::optional<QString> name, bool showOverdue)
    {
        auto l = context->insert<List>();
        l->setName(name);
        l->setColor(QStringLiteral("p3color2"));
        l->setShowOverdueTasks(showOverdue);
        return l;
    }
    // A moment in June 2026 in the current calendar. Against the fixture's clock at(15, 8) is one
    // hour ago, at(14, 9) exactly a day ago and at(16, 9) exactly a day ahead. The result is
    // dereferenced unchecked, so the day and hour must exist.
    foundation::Date at(int day, int hour) { return *AppCalendar::current().date(2026, 6, day, hour, 0); }

    // Members are built in this order and destroyed in reverse: the calendar settings are in force
    // before the clock starts and are lifted after it ends.
    ScopedCalendarSettings calendar{QStringLiteral("Europe/Berlin"), QStringLiteral("en_US")};
    // Now is Monday 15 June 2026, 9:00 in Berlin. The start is worked out with a calendar of its
    // own, given the same zone and locale, and not with the current one. Time moves on when a test
    // calls advance.
    dispatch::ScopedVirtualClock clock{*AppCalendar("Europe/Berlin", "en_US").date(2026, 6, 15, 9, 0)};
    // Declared before the store, so that the fixture lets go of the context and the store before
    // the directory is removed from disk.
    QTemporaryDir dir;
    std::shared_ptr<CoreDataService> store;
    objectstore::ContextPtr context;
};

TEST_F(TaskRowTest, ListNameColourAndOverdueSetting)
{
    auto inbox = task("");
    // Clears the name again, so the view model has to turn a missing name into an empty title. A
    // null and an empty QString compare equal, so either would pass.
    inbox->setName(std::nullopt);
    CheckCellViewModel vm(*inbox, false, true, std::nullopt);
    EXPECT_EQ(vm.title, QString());
    EXPECT_EQ(vm.listName, foundation::localized("kInbox"));
    // A task without a list borrows the inbox's name but gets no colour, and its overdue state is
    // shown.
    EXPECT_FALSE(vm.listColor);
    EXPECT_TRUE(vm.showOverdue);

    auto inList = task("a");
    // The list says not to show overdue tasks, and with nothing in the fourth argument that
    // setting decides.
    inList->setList(list(QStringLiteral("Work"), false));
    CheckCellViewModel listed(*inList, true, true, std::nullopt);
    EXPECT_EQ(listed.listName, QStringLiteral("Work"));
    EXPECT_EQ(listed.listColor, QStringLiteral("p3color2"));
    EXPECT_FALSE(listed.showOverdue);
    // A value in the fourth argument wins over the list's own setting: the list says false, the
    // argument true, and the result is true.
    EXPECT_TRUE(CheckCellViewModel(*inList, true, true, true).showOverdue);

    auto unnamed = task("b");
    // A list without a name falls back to the same text as no list at all.
    unnamed->setList(list(std::nullopt, true));
    EXPECT_EQ(CheckCellViewModel(*unnamed, false, true, std::nullopt).listName, foundation::localized("kInbox"));
}

TEST_F(TaskRowTest, DueDatesExpiryAndHourlyTexts)
{
    auto early = task("early");
    // Due at 8:00 while the clock says 9:00. The hour has passed, yet the task is not expired,
    // because a time earlier on the current day does not count as overdue.
    early->setReminderDate(at(15, 8));
    CheckCellViewModel today(*early, false, true, std::nullopt);
    EXPECT_FALSE(today.isExpired);
    EXPECT_EQ(today.date, displayText(at(15, 8)));
    // The same task and the same moment, now with the hourly preset: the text changes from the day
    // to the time.
    early->setRepeatPeriod(QStringLiteral("kHourly"));
    // The time alone, in the locale's own form of hours and minutes.
    const auto hourlyToday = CheckCellViewModel(*early, false, true, std::nullopt).date;
    // An assertion and not an expectation, since the lines below dereference the optional.
    ASSERT_TRUE(hourlyToday);
    // Looks for a part of the text, so the test does not depend on how the locale writes the
    // morning marker or the space before it.
    EXPECT_TRUE(hourlyToday->contains(QStringLiteral("8:00"))) << hourlyToday->toStdString();
    EXPECT_FALSE(hourlyToday->contains(QStringLiteral("Jun")));

    auto yesterday = task("late");
    yesterday->setReminderDate(at(14, 9));
    EXPECT_TRUE(CheckCellViewModel(*yesterday, false, true, std::nullopt).isExpired);
    // The third argument switches off the date text alone. Expiry is still worked out from the
    // reminder date.
    CheckCellViewModel noDate(*yesterday, false, false, std::nullopt);
    EXPECT_TRUE(noDate.isExpired);
    EXPECT_FALSE(noDate.date);

    auto tomorrow = task("t");
    tomorrow->setReminderDate(at(16, 9));
    // On a day other than today the hour by itself would be ambiguous, so the hourly form carries
    // the date as well: both "Jun 16, 2026" and "9:00" have to appear.
    tomorrow->setRepeatPeriod(QStringLiteral("kHourly"));
    const auto hourly = CheckCellViewModel(*tomorrow, false, true, std::nullopt).date;
    ASSERT_TRUE(hourly);
    EXPECT_TRUE(hourly->contains(QStringLiteral("Jun 16, 2026"))) << hourly->toStdString();
    EXPECT_TRUE(hourly->contains(QStringLiteral("9:00"))) << hourly->toStdString();
}

// The row shows the time of day when the rule repeats hourly or the preset is "kHourly", either
// or both; a rule of another unit does not overrule the preset.
TEST_F(TaskRowTest, TheTimeFormFollowsAnHourlyRuleOrAnHourlyPreset)
{
    // An empty ruleFrequency means that no rule is attached, which differs from a rule with
    // frequency 0. The first case shows that 0 is enough for the time form without the preset; 2
    // stands for a rule of another unit.
    const struct {
        std::optional<qint64> ruleFrequency;
        const char *period;
        bool timeForm;
    } cases[] = {
        {0, "kRepeatCustom", true}, {0, "kHourly", true}, {2, "kHourly", true}, {2, "kRepeatCustom", false},
        {std::nullopt, "kHourly", true}, {std::nullopt, "kDaily", false},
    };
    for (const auto &c : cases) {
        // In the trace -1 marks a case without a rule.
        SCOPED_TRACE(testing::Message() << c.ruleFrequency.value_or(-1) << " " << c.period);
        auto t = task("t");
        // At 21:00 on the clock's own day the two forms differ plainly: "9:00 PM" as a time,
        // "today" as a day. The space before PM is U+202F, a narrow no-break space, and an
        // ordinary space would not compare equal.
        t->setReminderDate(at(15, 21));
        t->setRepeatPeriod(QString::fromLatin1(c.period));
        // The rule is inserted into the same context as the task before the two are joined.
        if (c.ruleFrequency) {
            auto rule = context->insert<RepeatRule>();
            rule->setFrequency(*c.ruleFrequency);
            rule->setInterval(1);
            t->setRepeatRule(rule);
        }
        EXPECT_EQ(CheckCellViewModel(*t, false, true, std::nullopt).date,
                  c.timeForm ? QStringLiteral("9:00\u202FPM") : QStringLiteral("today"));
    }
}

TEST_F(TaskRowTest, RepeatNotesPriorityAndReminderFlags)
{
    auto t = task("x");
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).showRepeat);
    // "kNever" is a stored preset like the others, so a set period is not enough to show the
    // repeat mark; this one has to count as no repeat.
    t->setRepeatPeriod(QStringLiteral("kNever"));
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).showRepeat);
    t->setRepeatPeriod(QStringLiteral("kDaily"));
    EXPECT_TRUE(CheckCellViewModel(*t, false, true, std::nullopt).showRepeat);
    // An empty note counts as none, but a single space counts as a note: the text is not trimmed.
    t->setNote(QString());
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).isNotesExist);
    t->setNote(QStringLiteral(" "));
    EXPECT_TRUE(CheckCellViewModel(*t, false, true, std::nullopt).isNotesExist);
    // Numbers outside the known priorities, here 7 and -1, give no priority and no failure, so an
    // odd stored value still yields a usable row.
    for (const auto &[raw, expected] : std::vector<std::pair<int, PriorityType>>{
             {0, PriorityType::none}, {1, PriorityType::low}, {3, PriorityType::high}, {7, PriorityType::none}, {-1, PriorityType::none}}) {
        t->setPriority(qint16(raw));
        EXPECT_EQ(CheckCellViewModel(*t, false, true, std::nullopt).priority, expected) << raw;
    }
    // The reminder lies a day ahead of the clock. Finishing the task below turns the flag off
    // although the date is still stored.
    t->setLocalNotificationDate(at(16, 9));
    EXPECT_TRUE(CheckCellViewModel(*t, false, true, std::nullopt).isLocalNotificationOn);
    t->setIsDone(true);
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).isLocalNotificationOn);
}

// ---------------------------------------------------------------- the row

class RecordingOwner : public CheckCellOwner {
public:
    // Each callback adds one word, so a single comparison checks which actions arrived, how often
    // and in what order. The cell passed in is ignored.
    QStringList calls;
    void didTapCheck(CheckCell &) override { calls << "check"; }
    void didTapCalendar(CheckCell &) override { calls << "calendar"; }
    void didTapBell(CheckCell &) override { calls << "bell"; }
    void didTapRepeat(CheckCell &) override { calls << "repeat"; }
    void didTapNotes(CheckCell &) override { calls << "notes"; }
    void didTapFlag(CheckCell &) override { calls << "flag"; }
    void didTapDelete(CheckCell &) override { calls << "delete"; }
};

// Text for failed expectations: it names the button and the row's width, as the same checks run
// for many buttons at many widths.
std::string describeButton(const CheckCell &cell, const kit::Button *button)
{
    return (button->accessibilityIdentifier() + QStringLiteral(" in a row %1 wide").arg(cell.width())).toStdString();
}

// The common starting point for row tests, filled by hand without a task behind it. It is open,
// expired and has overdue shown, so its date is red unless a test changes one of the three; fields
// not set here keep their defaults.
CheckCellViewModel rowModel()
{
    CheckCellViewModel vm;
    vm.title = "Buy milk";
    vm.listName = "Home";
    vm.date = "Yesterday";
    vm.isExpired = true;
    vm.showOverdue = true;
    return vm;
}

TEST_F(TaskRowTest, RedDateOnlyForAnOpenExpiredTaskWithOverdueShown)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto owner = std::make_shared<RecordingOwner>();
    struct Case { bool checked, expired, overdue, red; };
    // Red needs all three conditions: not checked, expired, and overdue shown. The first case
    // meets them and each of the others breaks exactly one. As one cell serves all four, the red
    // of the first also has to be taken back by the second.
    for (const Case c : {Case{false, true, true, true}, Case{false, true, false, false}, Case{true, true, true, false},
                         Case{false, false, true, false}}) {
        auto vm = rowModel();
        vm.isChecked = c.checked;
        vm.isExpired = c.expired;
        vm.showOverdue = c.overdue;
        CheckCellBinding{vm, owner, true}.bind(*cell);
        EXPECT_EQ(cell->dateLabel()->textColor() == kit::Color::systemRed(), c.red);
        // The view model holds "Yesterday" and the label shows it in lower case.
        EXPECT_EQ(cell->dateLabel()->text(), QStringLiteral("yesterday"));
    }
}

TEST_F(TaskRowTest, IndicatorIdentifiersBulletAndPriorityTints)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto vm = rowModel();
    vm.isNotesExist = true;
    vm.showListName = true;
    vm.priority = PriorityType::medium;
    vm.isChecked = true;
    // A binding without an owner is valid; tests that look only at the row's appearance pass null.
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    // The identifier ends in the view's state, so a test can tell shown from hidden by name alone.
    EXPECT_EQ(cell->notesIndicatorView()->accessibilityIdentifier(), QStringLiteral("CheckCell.notesIndicatorView.visible"));
    EXPECT_EQ(cell->repeatIndicatorView()->accessibilityIdentifier(), QStringLiteral("CheckCell.repeatIndicatorView.hidden"));
    EXPECT_EQ(cell->localNotificationIndicatorView()->accessibilityIdentifier(),
              QStringLiteral("CheckCell.localNotificationIndicatorView.hidden"));
    // The bullet separates the date from the list name, so it needs both. Further down it goes
    // when the date is removed, even though the list name is still shown.
    EXPECT_FALSE(cell->bulletLabel()->isHidden());
    EXPECT_TRUE(cell->checkButton->isSelected());
    // Medium priority tints the check orange, and being checked does not take the tint away.
    EXPECT_EQ(cell->checkButton->tintColor(), kit::Color::systemOrange());
    EXPECT_FALSE(cell->hoverStackView) << "no strip before it is wanted";
    cell->makeHoverStrip();
    EXPECT_EQ(cell->hoverFlagButton->tintColor(), kit::Color::systemOrange()) << "made with the tint bound before";
    vm.date.reset();
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    EXPECT_TRUE(cell->bulletLabel()->isHidden());
    vm.showListName = false;
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    EXPECT_TRUE(cell->listNameLabel()->isHidden());
}

// The date line and its indicators are made when a task first shows them: a row bound again
// with more shows them in the line's order and says them, and a row that had them and is bound
// with less is as tall as one that never had them.
TEST_F(TaskRowTest, AReusedRowShowsTheDateLinePartsItsTaskHasInOrder)
{
    // Gives the row the height it asks for at a width of 560, then lets pending events and layout
    // finish; positions read earlier could belong to the previous binding. The height is rounded
    // up because it may be fractional, and rounding down would cut the row short.
    const auto shown = [](CheckCell &cell) {
        cell.resize(560, int(std::ceil(cell.fittingHeight(560))));
        QCoreApplication::processEvents();
        cell.layoutIfNeeded();
    };
    CheckCellViewModel plain;
    plain.title = QStringLiteral("Water the plants");
    std::unique_ptr<CheckCell> fresh(kit::View::loadFromNib<CheckCell>());
    CheckCellBinding{plain, nullptr, true}.bind(*fresh);
    fresh->show();
    shown(*fresh);
    // The height of a row that never had a date line, to compare with a row that had one and lost
    // it.
    const double plainHeight = fresh->fittingHeight(560);

    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    cell->show();
    CheckCellViewModel notesOnly = plain;
    notesOnly.isNotesExist = true;
    CheckCellViewModel everything = plain;
    everything.date = QStringLiteral("Today, 14:00");
    everything.listName = QStringLiteral("Garden");
    everything.showListName = true;
    everything.isLocalNotificationOn = everything.showRepeat = everything.isNotesExist = true;
    // The order matters: the notes mark is needed one binding before the date, list and other
    // marks that belong to its left. A row that merely appended parts as they were made would put
    // it first and fail below.
    for (const CheckCellViewModel &vm : {plain, notesOnly, everything}) {
        CheckCellBinding{vm, nullptr, true}.bind(*cell);
        shown(*cell);
    }
    EXPECT_EQ(kit::AccessibleView::name(cell.get()),
              QStringLiteral("Water the plants, due today, 14:00, garden, not done, with a reminder, repeats, with a note"));
    kit::View *root = cell->contentView();
    // Listed in the order in which they must appear from left to right.
    const QList<kit::View *> line{cell->dateLabel(),           cell->bulletLabel(),
                                  cell->listNameLabel(),       cell->localNotificationIndicatorView(),
                                  cell->repeatIndicatorView(), cell->notesIndicatorView()};
    // Starts at -1 so that a first part at x = 0 still passes; from then on each part must begin
    // strictly to the right of the one before.
    int left = -1;
    for (kit::View *part : line) {
        ASSERT_TRUE(part->isVisible());
        // Mapped to the content view, since a part's own x counts from its parent and the parts
        // need not share one.
        const int x = part->mapTo(root, QPoint()).x();
        EXPECT_GT(x, left) << part->accessibilityIdentifier().toStdString();
        EXPECT_GT(part->width(), 0);
        left = x;
    }
    EXPECT_GT(cell->fittingHeight(560), plainHeight);

    // Back to the plain task: the parts made above may still exist, but they must neither take up
    // height nor be spoken.
    CheckCellBinding{plain, nullptr, true}.bind(*cell);
    shown(*cell);
    EXPECT_EQ(kit::AccessibleView::name(cell.get()), QStringLiteral("Water the plants, not done"));
    EXPECT_DOUBLE_EQ(cell->fittingHeight(560), plainHeight);
}

// A title draws itself until its editor is wanted; the row looks the same either way, through
// a run of rebindings as a reused row has (done and struck through, dimmed, long, back to open).
TEST_F(TaskRowTest, ATitleWithoutItsEditorLooksAsItDoesWithIt)
{
    std::unique_ptr<CheckCell> drawn(kit::View::loadFromNib<CheckCell>());
    std::unique_ptr<CheckCell> edited(kit::View::loadFromNib<CheckCell>());
    // Asking for the editor creates it, so this row has one from the start. hasEditor only looks,
    // which is why it is used for checking the other row.
    edited->titleTextView->textEdit();
    ASSERT_FALSE(drawn->titleTextView->hasEditor());
    CheckCellViewModel open;
    open.title = QStringLiteral("Call the plumber about the kitchen tap");
    CheckCellViewModel done = open;
    done.isChecked = true;
    CheckCellViewModel longer = open;
    longer.title = QString(QStringLiteral("Sort the photos of the summer by place and by day ")).repeated(3);
    longer.date = QStringLiteral("Tomorrow");
    int step = 0;
    // The sequence goes there and back, so each look must also be undone by the next binding, with
    // or without an editor.
    for (const CheckCellViewModel &vm : {open, done, longer, done, open}) {
        SCOPED_TRACE(step++);
        QImage shots[2];
        int i = 0;
        for (CheckCell *cell : {drawn.get(), edited.get()}) {
            // No strip: the pointer may rest over one of the two.
            CheckCellBinding{vm, nullptr, false}.bind(*cell);
            // The trace above has already raised step, so 4 means the fourth binding, the second
            // use of done, although its trace prints 3. Both rows are dimmed after binding, and
            // the last binding has to clear that.
            if (step == 4)
                cell->dimTitle();
            cell->resize(420, int(std::ceil(cell->fittingHeight(420))));
            cell->show();
            QCoreApplication::processEvents();
            cell->layoutIfNeeded();
            // The title alone: the window shown last has the keyboard, and its check the focus mark.
            shots[i++] = cell->titleTextView->grab().toImage();
        }
        // Binding, measuring and drawing must not have created an editor, or the comparison would
        // be between two editors and prove nothing.
        EXPECT_FALSE(drawn->titleTextView->hasEditor());
        ASSERT_EQ(shots[0].size(), shots[1].size());
        EXPECT_TRUE(shots[0] == shots[1]);
    }
}

// A screen reader that starts finds every title with its editor, named as the row's title, as
// it would had it run from the start.
TEST_F(TaskRowTest, AScreenReaderThatStartsFindsEachTitleWithItsEditor)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    CheckCellViewModel vm;
    vm.title = QStringLiteral("Renew the library books");
    CheckCellBinding{vm, nullptr, false}.bind(*cell);
    cell->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(cell->titleTextView->hasEditor());
    // The switch is process-wide. No events are processed before the next check, so the editor has
    // to be made within this call.
    QAccessible::setActive(true);
    EXPECT_TRUE(cell->titleTextView->hasEditor());
    // Turned off again for the tests that follow. The editor's existence was checked first,
    // because textEdit below would create a missing one and hide the failure.
    QAccessible::setActive(false);
    QTextEdit *edit = cell->titleTextView->textEdit();
    EXPECT_EQ(edit->toPlainText(), vm.title);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), cell->titleTextView->rect());
    EXPECT_EQ(edit->accessibleName(), vm.title);
    EXPECT_TRUE(edit->isReadOnly());
    // Rebinding goes on through the editor.
    vm.title = QStringLiteral("Return the library books");
    // The same editor pointer is read afterwards, so rebinding has to update the existing editor
    // and not replace it.
    CheckCellBinding{vm, nullptr, false}.bind(*cell);
    EXPECT_EQ(edit->toPlainText(), vm.title);
}

// A screen reader hears in words what the row shows: its title, due date and list, whether
// it is done, and whether it has a reminder, a repeat, a priority and a note; ticking it
// changes what it says.
TEST_F(TaskRowTest, TheRowSaysWhatItShowsInWords)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    // Builds a new view model on each call, so that what one case changes cannot leak into the
    // next.
    const auto plain = [] {
        CheckCellViewModel vm;
        vm.title = "Buy oat milk";
        vm.date = "Today";
        return vm;
    };
    struct Case {
        const char *what;
        std::function<void(CheckCellViewModel &)> change;
        QString name;
    };
    // Fixed order of the spoken parts: title, due date, list, done or not, reminder, repeat,
    // priority, note. A list name set without showListName stays unspoken, as the row does not
    // show it either.
    const Case cases[] = {
        {"plain", [](CheckCellViewModel &) {}, "Buy oat milk, due today, not done"},
        {"no date", [](CheckCellViewModel &vm) { vm.date.reset(); }, "Buy oat milk, not done"},
        {"list shown", [](CheckCellViewModel &vm) { vm.listName = "Groceries"; vm.showListName = true; },
         "Buy oat milk, due today, groceries, not done"},
        {"list not shown", [](CheckCellViewModel &vm) { vm.listName = "Groceries"; }, "Buy oat milk, due today, not done"},
        {"done", [](CheckCellViewModel &vm) { vm.isChecked = true; }, "Buy oat milk, due today, done"},
        {"everything", [](CheckCellViewModel &vm) {
             vm.isLocalNotificationOn = true;
             vm.showRepeat = true;
             vm.priority = PriorityType::high;
             vm.isNotesExist = true;
         }, "Buy oat milk, due today, not done, with a reminder, repeats, high priority, with a note"},
        {"low priority", [](CheckCellViewModel &vm) { vm.priority = PriorityType::low; }, "Buy oat milk, due today, not done, low priority"},
        {"medium priority and a note", [](CheckCellViewModel &vm) { vm.priority = PriorityType::medium; vm.isNotesExist = true; },
         "Buy oat milk, due today, not done, medium priority, with a note"},
    };
    // One cell bound again and again, as a reused row is: nothing of the last task stays.
    for (const Case &c : cases) {
        auto vm = plain();
        c.change(vm);
        CheckCellBinding{vm, nullptr, true}.bind(*cell);
        EXPECT_EQ(kit::AccessibleView::name(cell.get()), c.name) << c.what;
        // Among many rows, the check box says whose it is.
        EXPECT_EQ(kit::AccessibleView::name(cell->checkButton), QStringLiteral("Done, Buy oat milk")) << c.what;
    }
    // The tick animation: the row says it is done before it is bound again.
    CheckCellBinding{plain(), nullptr, true}.bind(*cell);
    // Changes the cell directly, with no binding in between, so the spoken name has to follow the
    // cell's present state and not the last view model.
    cell->setChecked(true);
    EXPECT_EQ(kit::AccessibleView::name(cell.get()), QStringLiteral("Buy oat milk, due today, done"));
    cell->setTitle(QStringLiteral("Buy oat milk and bread"), true);
    EXPECT_EQ(kit::AccessibleView::name(cell.get()), QStringLiteral("Buy oat milk and bread, due today, done"));
    EXPECT_EQ(kit::AccessibleView::name(cell->checkButton), QStringLiteral("Done, Buy oat milk and bread"));
}

TEST_F(TaskRowTest, HoverStripFollowsPointerAndHidesOnScrollAndResign)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto owner = std::make_shared<RecordingOwner>();
    auto vm = rowModel();
    vm.isChecked = true;
    vm.isNotesExist = true;
    CheckCellBinding{vm, owner, true}.bind(*cell);
    // Made after binding, so the strip must pick up the state bound before: for this done task
    // with a note the calendar button is hidden while notes and delete are available.
    cell->makeHoverStrip();
    EXPECT_TRUE(cell->hoverCalendarButton->isHidden());
    EXPECT_FALSE(cell->hoverNotesButton->isHidden());
    EXPECT_FALSE(cell->hoverDeleteButton->isHidden());
    cell->hovering(kit::GestureRecognizer::State::began);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    // The row is told through the notification centre and not by a direct call. Scrolling hides
    // the strip once; the next pointer report, below, brings it back.
    foundation::NotificationCenter::defaultCenter().post(NotificationName::listScrollStarted());
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    cell->hovering(kit::GestureRecognizer::State::changed);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    cell->hovering(kit::GestureRecognizer::State::ended);
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    // Unlike scrolling this lasts: while the window is not main, even a new hover shows nothing,
    // until windowDidBecomeMain arrives.
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::windowDidResignMain);
    cell->hovering(kit::GestureRecognizer::State::began);
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::windowDidBecomeMain);
    cell->hovering(kit::GestureRecognizer::State::began);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    cell->deleteAction();
    cell->checkAction();
    EXPECT_EQ(owner->calls, (QStringList{"delete", "check"}));
    // Drops the test's own pointer to the owner, while the cell lives on and can still be clicked.
    owner.reset();
    cell->checkAction();  // owner gone: nothing happens
}

// A window opening under a resting pointer: the row beneath it makes its strip only once the
// pointer moves, and from then on shows it on entering as before.
TEST_F(TaskRowTest, ARowUnderARestingPointerMakesItsStripWhenThePointerMoves)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    CheckCellBinding{rowModel(), nullptr, true}.bind(*cell);
    cell->setupHoverGesture();
    // Delivers a hover event straight to the cell, without a real pointer. The same point serves
    // as scene and global position, so the global one is not a true place on the screen.
    const auto send = [&](QEvent::Type type, QPointF at, QPointF before) {
        QHoverEvent event(type, at, at, before);
        QCoreApplication::sendEvent(cell.get(), &event);
    };
    const QPointF inside(40, 20), outside(-1, -1);
    send(QEvent::HoverEnter, inside, outside);
    EXPECT_FALSE(cell->hoverStackView) << "entered without moving";
    // A move of three points is enough to count as the pointer being in use.
    send(QEvent::HoverMove, inside + QPointF(3, 0), inside);
    ASSERT_TRUE(cell->hoverStackView);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    send(QEvent::HoverLeave, outside, inside);
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    send(QEvent::HoverEnter, inside, outside);
    EXPECT_FALSE(cell->hoverStackView->isHidden()) << "a row that has its strip shows it on entering";
}

// However narrow the row, the strip covers neither the date line nor the start of the title:
// its first buttons give way; a row with room shows every button the task has.
// The first buttons give way to the date line and the title; flag and delete show at any width,
// over a long title, behind the strip's fade.
TEST_F(TaskRowTest, TheHoverStripGivesWayToTheDateLineAndTheTitle)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto vm = rowModel();
    vm.date = QStringLiteral("Today, 14:00");
    vm.showListName = true;
    vm.isNotesExist = true;
    vm.isLocalNotificationOn = true;
    vm.showRepeat = true;
    // Here the strip exists before the first binding, the reverse of the other tests, so each
    // binding has to update it. It also lets the button pointers be collected once for all widths.
    cell->makeHoverStrip();
    const QList<kit::Button *> buttons{cell->hoverCalendarButton, cell->hoverLocalNotificationButton,
                                       cell->hoverRepeatButton,   cell->hoverNotesButton,
                                       cell->hoverFlagButton,     cell->hoverDeleteButton};
    const QString shortTitle = QStringLiteral("Prepare the quarterly report");
    // 47 characters three times make 141, cut to 120.
    const QString longTitle = QString(QStringLiteral("Prepare the quarterly report and send it round ")).repeated(3).left(120);
    // The title is a reference to one of the two strings above, which outlive the table. The count
    // is a lower bound: 6 means every button, 2 means flag and delete alone are promised.
    struct Case {
        int width;
        const QString &title;
        int atLeastShown;
    } cases[] = {{900, shortTitle, 6}, {560, shortTitle, 6}, {420, shortTitle, 2}, {360, shortTitle, 2},
                 {300, shortTitle, 2}, {265, longTitle, 2},  {700, longTitle, 2}};
    cell->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        vm.title = c.title;
        // The size is set before binding, and layout is settled once for the title and date line
        // and again after hovering, because the strip is fitted around them.
        cell->resize(c.width, 76);
        CheckCellBinding{vm, nullptr, true}.bind(*cell);
        QCoreApplication::processEvents();
        cell->layoutIfNeeded();
        cell->hovering(kit::GestureRecognizer::State::began);
        QCoreApplication::processEvents();
        cell->layoutIfNeeded();
        kit::View *root = cell->contentView();
        // Uses the size the date line asks for and not the one it was given, so that stretched
        // empty space does not count as covered.
        const QRect date(cell->actionsStackView()->mapTo(root, QPoint()), cell->actionsStackView()->sizeHint());
        const int titleLeft = cell->titleTextView->mapTo(root, QPoint()).x();
        const QFontMetrics metrics(cell->titleTextView->font().qfont());
        // A short title is protected to the end of its text, a long one only for its first
        // hoverTitleRoom points; beyond that the strip may lie over it.
        const int titleEnd = titleLeft + std::min(metrics.horizontalAdvance(vm.title), CheckCell::hoverTitleRoom);
        int shown = 0;
        for (kit::Button *b : buttons) {
            if (b->isHidden())
                continue;
            ++shown;
            const QRect r(b->mapTo(root, QPoint()), b->size());
            EXPECT_GE(r.left(), 0) << describeButton(*cell, b);
            EXPECT_LE(r.right(), root->width());
            // Flag and delete must stay within the row like the others but may cover the text, so
            // the two checks below do not apply to them.
            if (b == cell->hoverFlagButton || b == cell->hoverDeleteButton)
                continue;
            EXPECT_GE(r.left(), date.right()) << describeButton(*cell, b);
            EXPECT_GE(r.left(), titleEnd) << describeButton(*cell, b);
        }
        EXPECT_GE(shown, c.atLeastShown);
        // isVisible also requires the parents to be shown, which is why the cell was shown before
        // the loop.
        EXPECT_TRUE(cell->hoverFlagButton->isVisible());
        EXPECT_TRUE(cell->hoverDeleteButton->isVisible());
        EXPECT_TRUE(cell->hoverGradientView->isVisible());
        // Ends the hover so that the next width starts with the strip hidden.
        cell->hovering(kit::GestureRecognizer::State::ended);
    }
}

// A strip whose leave never arrived (the row moved under a still pointer) goes at the next
// pointer move outside the row.
TEST_F(TaskRowTest, TheHoverStripGoesWhenThePointerMovesElsewhere)
{
    QWidget window;
    window.resize(900, 300);
    // A plain pointer, as the window becomes the parent and deletes the cell with its other
    // children.
    auto *cell = kit::View::loadFromNib<CheckCell>();
    cell->setParent(&window);
    // The cell starts at x = 400 and the other widget ends before 380, so a point in one is never
    // inside the other.
    cell->setGeometry(400, 0, 500, 76);
    auto *elsewhere = new QWidget(&window);
    elsewhere->setGeometry(0, 0, 380, 300);
    window.show();
    CheckCellBinding{rowModel(), nullptr, true}.bind(*cell);
    cell->hovering(kit::GestureRecognizer::State::began);
    ASSERT_FALSE(cell->hoverStackView->isHidden());

    // A move with no button held. The global position is the real one here, since a row can judge
    // a move over another widget only by its place on the screen.
    const auto move = [](QWidget *target, QPoint local) {
        QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    move(cell, QPoint(100, 30));
    EXPECT_FALSE(cell->hoverStackView->isHidden()) << "a move inside the row keeps it";
    // This event goes to a sibling and not to the cell, so the row has to notice moves outside its
    // own widget.
    move(elsewhere, QPoint(100, 30));
    EXPECT_TRUE(cell->hoverStackView->isHidden());
}

TEST_F(TaskRowTest, TitleIsPlainTextAndOnlyWebAndMailLinksOpen)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto vm = rowModel();
    // Markup must appear as typed, tags included, and a file address must not become a link. With
    // no links the title takes no clicks, and asking for link 0 returns false.
    vm.title = "<b>x</b> file:///etc/passwd";
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    EXPECT_EQ(cell->titleTextView->text(), vm.title);
    EXPECT_EQ(cell->titleTextView->textEdit()->toPlainText(), vm.title);
    EXPECT_TRUE(cell->titleLinks().empty());
    EXPECT_FALSE(cell->titleTextView->isUserInteractionEnabled());
    EXPECT_FALSE(cell->openTitleLink(0));

    QList<QUrl> opened;
    // Replaces the process-wide opener with one that records the address and reports success, so
    // no browser starts. It refers to the local list, hence the reset to null at the end.
    kit::Application::shared().setURLOpener([&](const QUrl &url) { opened << url; return true; });
    // Exactly one link is expected: the comma after the address is not part of it, and the
    // javascript text is no link.
    vm.title = "see https://example.org/a, or javascript:alert(1)";
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    ASSERT_EQ(cell->titleLinks().size(), 1u);
    EXPECT_TRUE(cell->titleTextView->isUserInteractionEnabled());
    EXPECT_TRUE(cell->openTitleLink(0));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org/a")}));
    EXPECT_FALSE(isOpenableLink(QUrl("file:///etc/passwd")));
    EXPECT_TRUE(isOpenableLink(QUrl("mailto:me@example.org")));
    kit::Application::shared().setURLOpener(nullptr);
}

// Rows built ahead of the first list: none before the delay, then a few per turn until there
// are enough for a tall window, each a task row out of every window.
TEST_F(TaskRowTest, SpareRowsAreBuiltAFewPerTurnAfterTheDelay)
{
    // Registered anew: rows other tests left are of another kind.
    kit::NibRegistry::shared().unregister(QStringLiteral("CheckCell"));
    CheckCell::registerNib();
    // Read after registering anew, as the kind belongs to the registration.
    const QString kind = kit::Nib::named(QStringLiteral("CheckCell")).kind();
    const int before = kit::ReuseQueue::keptCount(kind);
    ASSERT_EQ(before, 0);
    TaskRowWarmUp::keepSparesSoon(1.0);
    // Stops just short of the one-second delay; the further 0.01 completes it and runs the first
    // turn.
    clock->advance(0.99);
    EXPECT_EQ(kit::ReuseQueue::keptCount(kind), before);
    clock->advance(0.01);
    EXPECT_EQ(kit::ReuseQueue::keptCount(kind), TaskRowWarmUp::sparesPerTurn);
    // With at least one row per turn, spareCount turns are more than enough, so the exact count
    // below also shows that building stops by itself.
    for (int turn = 0; turn < TaskRowWarmUp::spareCount; ++turn)
        clock->advance(TaskRowWarmUp::secondsBetweenSpares);
    EXPECT_EQ(kit::ReuseQueue::keptCount(kind), TaskRowWarmUp::spareCount);
    // Counts cells that lie in the queue's own window and are not visible. Rows of an earlier
    // registration may lie there too, so the check asks for at least spareCount.
    int hidden = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *cell = dynamic_cast<CheckCell *>(w); cell && cell->window()->objectName() == QStringLiteral("kit.ReuseQueue.kept"))
            hidden += cell->isVisible() ? 0 : 1;
    EXPECT_GE(hidden, TaskRowWarmUp::spareCount);
    // Enough: no more are built.
    TaskRowWarmUp::keepSpares();
    EXPECT_EQ(kit::ReuseQueue::keptCount(kind), TaskRowWarmUp::spareCount);
}

}  // namespace
