// What the editor shows of a task: the due-date text in two locales and the other fields.

#include "../support/EditorTestSupport.h"

#include "modules/editor/newTask/NewTaskPresenter.h"
#include "platform/kit/application/Device.h"

using namespace editortest;

namespace {

// Feeds task values to the static functions of NewTaskPresenter and compares the texts, colours
// and flags they return; no screen is opened. The date text is table-driven: each DateTextCase
// sets locale, due date, repeat and idiom, and the test body fixes time zone and clock before it
// builds the task. The view model and the spoken button texts are checked by two tests that change
// one task step by step, so their later checks depend on the values set earlier.
struct DateTextCase {
    const char *locale;
    // Day 0 leaves the task without a due date, and hour and minute are then ignored.
    int day, hour, minute;            // June 2026, Berlin; "now" is Monday 15 June, 08:00
    const char *period;               // nullptr: none
    // Becomes a rule with interval 1 and no weekdays; without a value the task has no rule. In the
    // table 0 is the hourly unit and 2 is another one.
    std::optional<std::int64_t> ruleFrequency;
    bool tablet;
    // Decoded as UTF-8 because the times hold U+202F, a narrow no-break space, which Latin-1
    // decoding would split into several characters.
    const char *expected;             // nullptr: no text
};

class NewTaskDateTextTest : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(NewTaskDateTextTest, Text)
{
    const auto &c = GetParam();
    // Must come before the first use of AppCalendar::current(), since both the clock and the due
    // date below are computed in this zone.
    ScopedCalendarSettings settings(QStringLiteral("Europe/Berlin"), QString::fromLatin1(c.locale));
    dispatch::ScopedVirtualClock clock;
    clock->setNow(*AppCalendar::current().date(2026, 6, 15, 8, 0, 0));
    NewTaskDTO::TaskValues task;
    if (c.day)
        task.reminderDate = AppCalendar::current().date(2026, 6, c.day, c.hour, c.minute, 0);
    if (c.period)
        task.repeatPeriod = QString::fromLatin1(c.period);
    if (c.ruleFrequency)
        task.repeatRuleModel = RepeatRuleModel{*c.ruleFrequency, 1, std::nullopt};
    const auto text = NewTaskPresenter::dateText(task, c.tablet);
    // A null expectation asks for no value at all; an empty string would fail.
    if (!c.expected)
        EXPECT_FALSE(text) << text.value_or(QString()).toStdString();
    else
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
}

// The day words follow calendar days, not elapsed hours: 23:59 on the 15th is almost 16 hours
// after now and still "today", while 09:00 on the 16th is "tomorrow". The time-only form keeps AM
// and PM under de_DE, whereas date and time together follow the locale.
INSTANTIATE_TEST_SUITE_P(
    Table, NewTaskDateTextTest,
    ::testing::Values(
        DateTextCase{"en_US", 0, 0, 0, "kHourly", std::nullopt, true, nullptr},
        // Hourly today: the time alone.
        DateTextCase{"en_US", 15, 9, 15, "kHourly", std::nullopt, true, "9:15\u202FAM"},
        DateTextCase{"de_DE", 15, 9, 15, "kHourly", std::nullopt, true, "9:15\u202FAM"},
        // Hourly another day: date and time, medium on the tablet idiom, short elsewhere.
        DateTextCase{"en_US", 16, 9, 15, "kHourly", std::nullopt, true, "Jun 16, 2026, 9:15\u202FAM"},
        DateTextCase{"en_US", 16, 9, 15, "kHourly", std::nullopt, false, "6/16/26, 9:15\u202FAM"},
        DateTextCase{"de_DE", 16, 9, 15, "kHourly", std::nullopt, true, "16. Juni 2026, 09:15"},
        DateTextCase{"de_DE", 16, 9, 15, "kHourly", std::nullopt, false, "16.6.26, 09:15"},
        // The time form when the rule is hourly or the preset is "kHourly", either or both;
        // a rule of another unit does not overrule the preset.
        DateTextCase{"en_US", 15, 21, 0, "kRepeatCustom", 0, true, "9:00\u202FPM"},
        DateTextCase{"en_US", 15, 21, 0, "kHourly", 0, true, "9:00\u202FPM"},
        DateTextCase{"en_US", 15, 21, 0, "kHourly", 2, true, "9:00\u202FPM"},
        DateTextCase{"en_US", 16, 21, 0, "kRepeatCustom", 2, true, "tomorrow"},
        DateTextCase{"en_US", 16, 9, 0, "kDaily", std::nullopt, true, "tomorrow"},
        DateTextCase{"en_US", 14, 9, 0, nullptr, std::nullopt, true, "yesterday"},
        DateTextCase{"en_US", 15, 23, 59, nullptr, std::nullopt, true, "today"},
        DateTextCase{"en_US", 24, 9, 0, nullptr, std::nullopt, true, "Jun 24"},
        DateTextCase{"de_DE", 24, 9, 0, nullptr, std::nullopt, true, "24. Juni"}));

class NewTaskViewModelTest : public EditorStoreTest {};

TEST_F(NewTaskViewModelTest, FlagReminderNoteAndList)
{
    NewTaskDTO::Task::Response r;
    r.task.taskId = QUuid::createUuid();
    // Only 1, 2 and 3 have a colour of their own; 0 and the out-of-range values 4 and -1 all give
    // gray.
    for (const auto &[priority, color] : std::vector<std::pair<qint16, kit::Color>>{
             {0, kit::Color::systemGray()}, {1, kit::Color::systemBlue()}, {2, kit::Color::systemOrange()},
             {3, kit::Color::systemRed()}, {4, kit::Color::systemGray()}, {-1, kit::Color::systemGray()}}) {
        r.task.priority = priority;
        EXPECT_EQ(NewTaskPresenter::makeViewModel(r).flagColor, color) << priority;
    }

    r.task.note = QString();
    EXPECT_FALSE(NewTaskPresenter::makeViewModel(r).hasNote);
    r.task.note = QStringLiteral("x");
    EXPECT_TRUE(NewTaskPresenter::makeViewModel(r).hasNote);

    // A reminder counts only when it is ahead of now on an open task.
    r.task.localNotificationDate = dispatch::now().addingTimeInterval(60);
    EXPECT_TRUE(NewTaskPresenter::makeViewModel(r).hasReminder);
    r.task.isDone = true;
    EXPECT_FALSE(NewTaskPresenter::makeViewModel(r).hasReminder);
    // Reopened first, because a done task would make the next check pass whatever the date is.
    r.task.isDone = false;
    // A reminder due exactly now is no longer ahead, so the comparison has to be strict.
    r.task.localNotificationDate = dispatch::now();
    EXPECT_FALSE(NewTaskPresenter::makeViewModel(r).hasReminder);

    // No list: the Inbox; a list without a name reads as the Inbox too; colour from the settings.
    EXPECT_EQ(NewTaskPresenter::makeViewModel(r).listTitle, QStringLiteral("Inbox"));
    // Without list settings the colour has no value, which leaves the choice of a default to the
    // caller.
    EXPECT_FALSE(NewTaskPresenter::makeViewModel(r).listColor);
    r.task.listId = QUuid::createUuid();
    EXPECT_EQ(NewTaskPresenter::makeViewModel(r).listTitle, QStringLiteral("Inbox"));
    r.task.listName = QStringLiteral("Home");
    r.listSettings = CommonListSettings{QStringLiteral("green"), QStringLiteral("tag")};
    const auto vm = NewTaskPresenter::makeViewModel(r);
    EXPECT_EQ(vm.listTitle, QStringLiteral("Home"));
    EXPECT_EQ(vm.listColor, QStringLiteral("green"));
}

// What the reminder, repeat and priority buttons say after their names.
TEST_F(NewTaskViewModelTest, SpokenValuesOfTheButtons)
{
    NewTaskDTO::TaskValues t;
    const AppCalendar &calendar = AppCalendar::current();
    EXPECT_FALSE(NewTaskPresenter::reminderText(t, calendar));
    t.localNotificationDate = local(2026, 12, 18, 9, 30);
    EXPECT_EQ(NewTaskPresenter::reminderText(t, calendar), QStringLiteral("Dec 18, 9:30\u202FAM"));
    t.isDone = true;  // a done task is reminded of nothing
    EXPECT_FALSE(NewTaskPresenter::reminderText(t, calendar));

    // hasRepeat is handed to repeatText as an argument of its own, next to the period and the
    // rule.
    struct RepeatCase {
        const char *period;
        std::optional<RepeatRuleModel> rule;
        bool hasRepeat;
        std::optional<QString> text;
    };
    // In the rule {2, 3, {2, 4}} the unit 2 is weeks, the interval is 3, and weekdays 2 and 4 read
    // as Monday and Wednesday, so days count from Sunday as 1. "kRepeatCustom" without a rule
    // falls back to the plain word "Custom".
    for (const RepeatCase &c : std::vector<RepeatCase>{
             {"kWeekly", std::nullopt, true, QStringLiteral("Every week")},
             {"kFortnightly", std::nullopt, true, QStringLiteral("Every 2 weeks")},
             {"kHourly", std::nullopt, true, QStringLiteral("Every hour")},
             {"kRepeatCustom", RepeatRuleModel{2, 3, QList<int>{2, 4}}, true,
              QStringLiteral("Every 3 weeks on Monday, Wednesday")},
             {"kRepeatCustom", std::nullopt, true, QStringLiteral("Custom")},
             {"kNever", std::nullopt, false, std::nullopt}}) {
        // A fresh task for each case keeps one case's rule from reaching the next.
        NewTaskDTO::TaskValues r;
        r.repeatPeriod = QString::fromLatin1(c.period);
        r.repeatRuleModel = c.rule;
        EXPECT_EQ(NewTaskPresenter::repeatText(r, c.hasRepeat, calendar), c.text) << c.period;
    }

    // Priority 0 has no text, so a caller can tell "unset" from a named level.
    EXPECT_FALSE(NewTaskPresenter::priorityText(0));
    EXPECT_EQ(NewTaskPresenter::priorityText(1), QStringLiteral("Low"));
    EXPECT_EQ(NewTaskPresenter::priorityText(2), QStringLiteral("Medium"));
    EXPECT_EQ(NewTaskPresenter::priorityText(3), QStringLiteral("High"));
}

}  // namespace
