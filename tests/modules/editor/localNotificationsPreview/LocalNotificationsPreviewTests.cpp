// The reminder-time sheet: how it opens for past, present and future times, the switch and
// the picker, each change reported at once.

#include "../support/EditorModules.h"

#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "platform/kit/controls/DatePickerCalendar.h"
#include "store/dates/AppCalendar.h"

#include <QDateTimeEdit>
#include "ui/cells/common/CellLook.h"

#include <cstdint>
#include <functional>

using namespace editortest;

namespace {

// Drives the reminder-time sheet and checks what it shows on opening and what it reports to its
// delegate. The fixture presents the sheet for a given reminder and list and plays the user on the
// switch, and each change lands in the recorder as a task id with an optional date, where none
// means the reminder is off. Expected times are worked out from dispatch::now(), so a value taken
// after the clock is advanced can differ from one taken before. One test follows the chosen time
// through the editor into a stored task, and another checks on which day the picker's month starts
// its weeks.
class RecordingReminderDelegate final : public LocalNotificationsPreviewDelegate {
public:
    void localNotificationsPreviewDidSelectDate(const QUuid &taskId, const std::optional<foundation::Date> &date) override
    {
        answers.push_back({taskId, date});
    }
    std::vector<std::pair<QUuid, std::optional<foundation::Date>>> answers;
};

class LocalNotificationsPreviewTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }
    // The task id is the fixture's own and stays the same for a whole test, so a reported id can
    // be compared with it.
    std::shared_ptr<LocalNotificationsPreviewViewController> open(std::optional<foundation::Date> reminder,
                                                                  std::optional<QUuid> listId = std::nullopt)
    {
        present(QStringLiteral("localNotifications"),
                std::make_shared<LocalNotificationsPreviewModuleInput>(listId, taskId, reminder, delegate));
        return std::dynamic_pointer_cast<LocalNotificationsPreviewViewController>(top());
    }
    // The state is set before the event is sent, so whatever handles valueChanged finds the new
    // value.
    void flip(LocalNotificationsPreviewViewController &s, bool on)
    {
        s.switcher->setOn(on);
        s.switcher->sendActions(kit::ControlEvent::valueChanged);
    }
    // A minute from now, up to the whole minute: picked times keep no seconds.
    static foundation::Date upToMinute(const foundation::Date &d)
    {
        const std::int64_t us = d.microsecondsSince1970();
        // The division cuts to the whole minute and any rest moves the result to the next one:
        // 18:00:48 gives 18:01, while 18:00:00 stays as it is. It cuts toward zero, so this holds
        // for times from 1970 on.
        const std::int64_t down = us / 60'000'000 * 60'000'000;
        return foundation::Date::fromMicrosecondsSince1970(down == us ? us : down + 60'000'000);
    }
    // The minute is added before rounding, so the result is at least 60 and less than 120 seconds
    // ahead: 12:00:00 gives 12:01, and 12:00:48 gives 12:02.
    foundation::Date inAMinute() const { return upToMinute(dispatch::now().addingTimeInterval(60)); }

    QUuid taskId = QUuid::createUuid();
    std::shared_ptr<RecordingReminderDelegate> delegate = std::make_shared<RecordingReminderDelegate>();
};

TEST_F(LocalNotificationsPreviewTest, OpensOffForNoPastOrPresentReminderAndOnForAFutureOne)
{
    struct Case {
        std::optional<foundation::Date> reminder;
        bool on;
    };
    const auto future = local(2026, 6, 15, 18, 0);
    // No reminder, one earlier that day, one at the current instant and one still to come. The
    // third marks the border: a reminder equal to now already counts as over, so the sheet opens
    // off.
    for (const Case &c : {Case{std::nullopt, false}, Case{local(2026, 6, 15, 7, 0), false}, Case{dispatch::now(), false},
                          Case{future, true}}) {
        // Taken before the sheet is presented, so the expected minimum is counted from the opening
        // even if the clock moves on meanwhile.
        const auto opened = dispatch::now();
        auto s = open(c.reminder);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->switcher->isOn(), c.on);
        EXPECT_EQ(s->datePicker->isEnabled(), c.on);
        EXPECT_DOUBLE_EQ(s->datePicker->alpha(), c.on ? 1.0 : 0.5);
        // An opening in the off state shows the earliest time that can be picked, not the time of
        // the old reminder.
        EXPECT_EQ(s->datePicker->date(), c.on ? future : upToMinute(opened.addingTimeInterval(60)));
        EXPECT_EQ(s->datePicker->minimumDate(), upToMinute(opened.addingTimeInterval(60)));
        if (c.on)
            snapshot(QStringLiteral("reminder"), kit::UserInterfaceStyle::light), snapshot(QStringLiteral("reminder"), kit::UserInterfaceStyle::dark);
        s->close();
        settle();
    }
    // Opening and closing without a change reports nothing, whichever state the sheet began in.
    EXPECT_TRUE(delegate->answers.empty());
}

TEST_F(LocalNotificationsPreviewTest, TheSwitchReportsAMinuteAheadOrNone)
{
    auto s = open(local(2026, 6, 15, 20, 0));
    flip(*s, false);
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_FALSE(delegate->answers[0].second);
    // Switching off drops the 20:00 the sheet was opened with and puts the picker back to a minute
    // ahead.
    EXPECT_EQ(s->datePicker->date(), inAMinute());
    (*clock)->advance(30);
    flip(*s, true);
    ASSERT_EQ(delegate->answers.size(), 2u);
    // The reported time is counted from the moment of switching on. The 30 seconds in between may
    // have carried it into the next minute, so a time kept from the switching off could be too
    // early.
    EXPECT_EQ(delegate->answers[1].second, inAMinute());
    EXPECT_EQ(delegate->answers[1].first, taskId);
    EXPECT_TRUE(s->datePicker->isEnabled());
}

TEST_F(LocalNotificationsPreviewTest, EveryPickerChangeIsReportedAndTheMinimumMovesOn)
{
    auto s = open(local(2026, 6, 15, 20, 0));
    const auto first = local(2026, 6, 15, 21, 0);
    s->datePicker->setDateAsUser(first);
    (*clock)->advance(120);
    const auto second = local(2026, 6, 16, 7, 30);
    s->datePicker->setDateAsUser(second);
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_EQ(delegate->answers[0].second, first);
    EXPECT_EQ(delegate->answers[1].second, second);
    // Two minutes passed between the picks, so the minimum from the opening is out of date by now.
    // The one expected is counted from the second change.
    EXPECT_EQ(s->datePicker->minimumDate(), inAMinute());
}

// A picked time keeps no seconds: the earliest is the whole minute after "a minute from now",
// and what the wheel gives is reported at its minute.
TEST_F(LocalNotificationsPreviewTest, PickedTimesAreWholeMinutes)
{
    // Brings the clock to second 48 of a minute, wherever it stands. At second 10 it advances 38
    // seconds; at second 50 the difference is -2, and adding a minute before the last remainder
    // turns that into 58, so the clock is not asked to go back.
    const std::int64_t us = dispatch::now().microsecondsSince1970();
    const std::int64_t intoMinute = ((us % 60'000'000) + 60'000'000) % 60'000'000;
    (*clock)->advance(double(((48'000'000 - intoMinute) % 60'000'000 + 60'000'000) % 60'000'000) / 1e6);
    const auto earliest = inAMinute();
    // A minute after second 48 is second 48 of the next minute, and rounding up adds another 12
    // seconds: 72 in all.
    ASSERT_EQ(earliest.microsecondsSince1970() - dispatch::now().microsecondsSince1970(), 72'000'000) << "hh:mm:48 now";
    auto s = open(std::nullopt);
    EXPECT_EQ(s->datePicker->minimumDate(), earliest);
    flip(*s, true);
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].second, earliest);

    const auto half = local(2026, 6, 16, 9, 30);
    // A picked time is cut down to its minute, while the minimum is rounded up to one.
    s->datePicker->setDateAsUser(half.addingTimeInterval(48));
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_EQ(delegate->answers[1].second, half) << "09:30, not 09:30:48";
    EXPECT_EQ(s->datePicker->minimumDate(), inAMinute());
}

TEST_F(LocalNotificationsPreviewTest, TheSwitchTakesTheColourOfTheListItWasOpenedFor)
{
    const QUuid coloured = addList(QStringLiteral("Work"), QStringLiteral("p0color1"));
    const QUuid plain = addList(QStringLiteral("Home"));
    auto s = open(std::nullopt, coloured);
    EXPECT_EQ(s->switcher->onTintColor(), celllook::assetColor(QStringLiteral("p0color1")));
    s->close();
    settle();
    {
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] { store->updateListInContext(ctx, plain, {}); });
    }
    // No list at all, and an id that matches no stored list: both leave the switch without a tint
    // of its own.
    for (const std::optional<QUuid> &id : {std::optional<QUuid>(), std::optional<QUuid>(QUuid::createUuid())}) {
        s = open(std::nullopt, id);
        EXPECT_FALSE(s->switcher->onTintColor());
        s->close();
        settle();
    }
}

// In the editor, a task without a due date is due when the reminder the user ends up choosing
// fires: the sheet's opening writes nothing, and the due date follows the switch and the wheel.
// A reminder switched on and off again leaves the task without a due date.
TEST_F(LocalNotificationsPreviewTest, AReminderChosenForATaskWithoutADueDateIsItsDueDate)
{
    const auto chosen = local(2026, 6, 17, 9, 0);
    // Each case plays its steps on the open sheet, then names the due date and the reminder the
    // stored task must have after Save.
    const struct {
        const char *steps;
        std::function<void(LocalNotificationsPreviewViewController &)> choose;
        std::optional<foundation::Date> due, reminder;
    } cases[] = {
        {"on, then the wheel", [&](LocalNotificationsPreviewViewController &s) {
             // Three times are reported in turn: the minute ahead from the switch, 20:00 on the
             // 16th, and the chosen one. The due date must follow the last, so one set by an
             // earlier report has to be replaced.
             flip(s, true);
             (*clock)->advance(90);
             s.datePicker->setDateAsUser(local(2026, 6, 16, 20, 0));
             s.datePicker->setDateAsUser(chosen);
         }, chosen, chosen},
        {"on and off again", [&](LocalNotificationsPreviewViewController &s) {
             flip(s, true);
             s.datePicker->setDateAsUser(chosen);
             // The due date came from the reminder alone, so it has to go when the reminder does.
             flip(s, false);
         }, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.steps);
        present(QStringLiteral("newTask"),
                NewTaskModuleInput::make({}, std::weak_ptr<NewTaskViewControllerDelegate>(), QStringLiteral("inboxList")));
        auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->textView->typeText(QStringLiteral("Call the garage")));
        ASSERT_FALSE(editor->calendarButton->currentTitle()) << "no due date yet";
        tap(QStringLiteral("NewTaskViewController.localNotificationsButton"));
        auto sheet = std::dynamic_pointer_cast<LocalNotificationsPreviewViewController>(top());
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(editor->calendarButton->currentTitle()) << "opening the sheet sets no date";
        (*clock)->advance(600);   // the user looks for a while
        // Ten minutes have gone by since the opening, so the time the picker showed at first has
        // passed when the switch is turned on.
        c.choose(*sheet);
        sheet->close();
        settle();
        ASSERT_EQ(top(), editor);
        tap(QStringLiteral("NewTaskViewController.createButton"));
        deliver();

        const auto tasks = allTasks();
        ASSERT_EQ(tasks.size(), 1u);
        // In the stored task reminderDate is the due date, and localNotificationDate is the time
        // the reminder fires.
        EXPECT_EQ(tasks.front().reminderDate, c.due);
        EXPECT_EQ(tasks.front().localNotificationDate, c.reminder);
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        // Empties the store for the next case, which again expects to find exactly one task.
        ctx->performAndWait([&] { store->removeTask(ctx, tasks.front().taskId); });
        deliver();
    }
}

// The picker's month starts its weeks where the program's own calendar does, in the locale's way.
TEST_F(LocalNotificationsPreviewTest, ThePickersMonthStartsTheWeekAsTheCalendarDoes)
{
    // Weekdays are numbered from 1 for Sunday, so en_US gives 1 and de_DE gives 2 for Monday.
    for (const auto &[locale, weekday] : {std::pair{"en_US", 1}, std::pair{"de_DE", 2}}) {
        SCOPED_TRACE(locale);
        ScopedCalendarSettings settings(QStringLiteral("Europe/Berlin"), QString::fromLatin1(locale));
        // Makes sure the program's calendar has taken the locale first, so a failure further down
        // points to the picker.
        ASSERT_EQ(AppCalendar::current().firstWeekday(), weekday);
        auto s = open(std::nullopt);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->datePicker->firstWeekday(), weekday);
        // The month is reached through the picker's date editor. The cast gives null for a widget
        // of another class, so it is asserted before use.
        auto *month = qobject_cast<kit::DatePickerCalendar *>(s->datePicker->editor()->calendarWidget());
        ASSERT_TRUE(month);
        EXPECT_EQ(month->firstDayOfWeek(), weekday == 1 ? Qt::Sunday : Qt::Monday);
        s->close();
        settle();
    }
}

}  // namespace
