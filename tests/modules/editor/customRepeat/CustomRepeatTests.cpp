// The custom rule editor: its groups, the wheels, the weekdays and stored rules that are off.

#include "../support/EditorModules.h"
#include "../support/PickerDriving.h"

#include "modules/editor/customRepeat/CustomRepeatModuleInput.h"
#include "modules/editor/customRepeat/CustomRepeatState.h"
#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "platform/foundation/Console.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/AccessibleView.h"

#include <QAccessible>

using namespace editortest;

namespace {

// Opens the custom repeat editor on a navigation stack, taps its rows and turns its wheels as a
// user would, then compares the groups on screen with the rules and dates reported to a recording
// delegate. The fixture's open must come first in a test, since the other helpers read or drive
// the controller it returns. Each action is followed by settle before anything is checked. A
// second, parameterised suite skips the screen and checks how a stored rule is turned into editor
// state.
class RecordingCustomDelegate final : public CustomRepeatViewControllerDelegate {
public:
    // Reports are kept in the order they arrive, so back() is the latest one and an empty list
    // proves that nothing was reported.
    void customRepeatDidChangeRule(const RepeatRuleModel &rule) override { rules.push_back(rule); }
    void customRepeatDidChangeDate(foundation::Date date) override { dates.push_back(date); }
    std::vector<RepeatRuleModel> rules;
    std::vector<foundation::Date> dates;
};

using Section = CustomRepeat::Section;

class CustomRepeatTest : public EditorScreenTest {
protected:
    // The base set-up comes first because root is used below. The stack starts with a bare
    // controller at the bottom, which leaves something to return to when a test pops the editor
    // and opens it again.
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
        nav = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        nav->setNavigationBarHidden(true);
        root->present(nav, false);
        settle();
    }
    // Pushes the editor without animation and returns the controller now on top of the stack, or
    // null if that is of another type. An absent rule or date is passed on as absent, so the
    // editor picks its own defaults.
    std::shared_ptr<CustomRepeatViewController> open(std::optional<RepeatRuleModel> rule,
                                                     std::optional<foundation::Date> date = std::nullopt)
    {
        handler->push(Module(QStringLiteral("customRepeat")), std::make_shared<CustomRepeatModuleInput>(rule, delegate, date), false);
        settle();
        return std::dynamic_pointer_cast<CustomRepeatViewController>(nav->topViewController());
    }
    static std::vector<Section> sections(const CustomRepeatViewController &e)
    {
        std::vector<Section> out;
        for (const auto &g : e.groups)
            out.push_back(g.section);
        return out;
    }
    // Finds the group by its kind, because its index moves as wheels open and fold: with the
    // interval wheel open, info goes from index 2 to 3. The index in groups is also the table's
    // section number. If the group is missing, FAIL ends this helper but not the calling test.
    void tapGroup(CustomRepeatViewController &e, Section section, int row = 0)
    {
        for (size_t i = 0; i < e.groups.size(); ++i)
            if (e.groups[i].section == section) {
                e.tableView->selectRowAsUser({int(i), row});
                settle();
                return;
            }
        FAIL() << "no such group";
    }
    // Reads the first item of the group, either the value of a setting row or the title of an info
    // row. A missing or empty group and an item of another kind all give an empty string.
    static QString value(const CustomRepeatViewController &e, Section section)
    {
        const auto *g = e.group(section);
        if (!g || g->items.empty())
            return {};
        if (const auto *c = std::get_if<CustomRepeatCellViewModel>(&g->items.front().data.value))
            return c->value;
        if (const auto *i = std::get_if<InfoCellViewModel>(&g->items.front().data.value))
            return i->title;
        return {};
    }
    // Lists the weekday rows from top to bottom with a tick after the chosen ones, such as "Monday
    // ✓". Without a weekdays group the list is empty.
    static QStringList weekdayRows(const CustomRepeatViewController &e)
    {
        QStringList out;
        if (const auto *g = e.group(Section::weekdays))
            for (const auto &item : g->items)
                if (const auto *r = std::get_if<RepeatPreviewCellViewModel>(&item.data.value))
                    out << r->title + (r->isChecked ? QStringLiteral(" ✓") : QString());
        return out;
    }

    std::shared_ptr<kit::NavigationController> nav;
    // One recorder serves all the screens a test opens, so reports add up across them.
    std::shared_ptr<RecordingCustomDelegate> delegate = std::make_shared<RecordingCustomDelegate>();
};

// Opening shows the rule and reports nothing; the first change the user makes is reported.
TEST_F(CustomRepeatTest, WithoutARuleItOpensDailyEveryDayAndReportsOnlyAChange)
{
    auto e = open(std::nullopt);
    ASSERT_TRUE(e);
    EXPECT_EQ(sections(*e), (std::vector<Section>{Section::frequency, Section::every, Section::info}));
    EXPECT_EQ(value(*e, Section::frequency), QStringLiteral("Daily"));
    EXPECT_EQ(value(*e, Section::every), QStringLiteral("1 day"));
    EXPECT_EQ(value(*e, Section::info), QStringLiteral("Every day"));
    EXPECT_TRUE(delegate->rules.empty());
    tapGroup(*e, Section::every);
    EXPECT_TRUE(delegate->rules.empty()) << "opening a wheel is no change";
    // Wheel rows count from 0 and intervals from 1, so row 1 is an interval of 2. In the reported
    // rule the leading 1 is daily, and a daily rule carries no weekdays.
    ASSERT_TRUE(turnWheelTo(*e->tableView, 1));
    settle();
    EXPECT_EQ(delegate->rules, (std::vector<RepeatRuleModel>{{1, 2, std::nullopt}}));
    EXPECT_TRUE(journal->events.empty());   // this screen logs nothing
}

// A stored interval beyond the wheel is shown as it is and goes out only when the user turns
// the wheel.
TEST_F(CustomRepeatTest, AnIntervalBeyondTheWheelIsKeptUntilTheUserTurnsIt)
{
    auto e = open(RepeatRuleModel{1, 1000, std::nullopt});
    EXPECT_EQ(value(*e, Section::every), QStringLiteral("1000 days"));
    EXPECT_EQ(value(*e, Section::info), QStringLiteral("Every 1000 days"));
    tapGroup(*e, Section::every);
    // Opens the frequency wheel and folds it again. The interval wheel has no row for 1000, and
    // neither opening it nor leaving it may pull the value into its range.
    tapGroup(*e, Section::frequency);
    tapGroup(*e, Section::frequency);
    EXPECT_EQ(value(*e, Section::every), QStringLiteral("1000 days"));
    EXPECT_TRUE(delegate->rules.empty());
    tapGroup(*e, Section::every);
    ASSERT_TRUE(turnWheelTo(*e->tableView, 41));
    settle();
    EXPECT_EQ(delegate->rules, (std::vector<RepeatRuleModel>{{1, 42, std::nullopt}}));
}

TEST_F(CustomRepeatTest, TheIntervalWheelRunsFromOneToNineHundredNinetyNine)
{
    auto e = open(RepeatRuleModel{3, 4, std::nullopt});
    tapGroup(*e, Section::every);
    EXPECT_EQ(sections(*e), (std::vector<Section>{Section::frequency, Section::every, Section::everyValues, Section::info}));
    // Tries both ends of the wheel, rows 0 and 998, and finishes on row 41 so that the row reads
    // 42 afterwards.
    for (const auto &[row, interval] : std::vector<std::pair<int, std::int64_t>>{{0, 1}, {998, 999}, {41, 42}}) {
        ASSERT_TRUE(turnWheelTo(*e->tableView, row));
        settle();
        EXPECT_EQ(delegate->rules.back().interval, interval) << row;
        // The wheel stays open after a turn; a tap on the row above it is what folds it.
        EXPECT_EQ(e->group(Section::everyValues) != nullptr, true);
    }
    EXPECT_EQ(value(*e, Section::every), QStringLiteral("42 months"));
    // Tapping the row again folds the wheel and reports nothing.
    const size_t reports = delegate->rules.size();
    tapGroup(*e, Section::every);
    EXPECT_FALSE(e->group(Section::everyValues));
    EXPECT_EQ(delegate->rules.size(), reports);
}

// A wheel is a spin button named by what it sets, whose text is its value as a reader says it;
// the row that holds it says both, and the row above says the new value too once the wheel
// has settled.
TEST_F(CustomRepeatTest, TheWheelAndItsRowSayWhatTheySetAndTheirValue)
{
    auto e = open(std::nullopt);
    tapGroup(*e, Section::frequency);
    // Searches the visible cells at each call instead of keeping a pointer, which could go stale
    // if the table replaces its cells after a turn. The first picker found is the right one
    // because one wheel is open at a time.
    const auto wheelRow = [&]() -> PickerCell * {
        for (auto *cell : e->tableView->visibleCells())
            if (auto *picker = dynamic_cast<PickerCell *>(cell))
                return picker;
        return nullptr;
    };
    const auto rowOf = [&](Section section) -> QWidget * {
        for (size_t i = 0; i < e->groups.size(); ++i)
            if (e->groups[i].section == section)
                return e->tableView->cellForRow({int(i), 0});
        return nullptr;
    };
    // What a reader reads of the wheel: its name, and its text.
    const auto said = [&]() -> QString {
        QAccessibleInterface *wheel = QAccessible::queryAccessibleInterface(wheelRow()->pickerView);
        QAccessibleTextInterface *text = wheel->textInterface();
        return wheel->text(QAccessible::Name) + QStringLiteral(" | ") +
               (text ? text->text(0, text->characterCount()) : QString());
    };
    ASSERT_TRUE(wheelRow());
    EXPECT_EQ(kit::AccessibleView::role(wheelRow()->pickerView), QAccessible::SpinBox);
    EXPECT_EQ(said(), QStringLiteral("Frequency | Daily"));
    EXPECT_EQ(kit::AccessibleView::name(wheelRow()), QStringLiteral("Frequency, Daily"));
    // The rows of this wheel match the stored frequency numbers: 1 is daily, 2 weekly and 3
    // monthly.
    ASSERT_TRUE(turnWheelTo(*e->tableView, 2));
    settle();
    ASSERT_TRUE(wheelRow());
    EXPECT_EQ(said(), QStringLiteral("Frequency | Weekly"));
    EXPECT_EQ(kit::AccessibleView::name(rowOf(Section::frequency)), QStringLiteral("Frequency, Weekly"));

    // This folds the frequency wheel, so wheelRow now finds the interval wheel. Its unit follows
    // the frequency just chosen.
    tapGroup(*e, Section::every);
    ASSERT_TRUE(wheelRow());
    EXPECT_EQ(said(), QStringLiteral("Every | 1 week"));
}

TEST_F(CustomRepeatTest, OneWheelAtATime)
{
    auto e = open(std::nullopt);
    tapGroup(*e, Section::frequency);
    EXPECT_TRUE(e->group(Section::frequencyValues));
    // The first wheel folds without a tap on its own row.
    tapGroup(*e, Section::every);
    EXPECT_FALSE(e->group(Section::frequencyValues));
    EXPECT_TRUE(e->group(Section::everyValues));
}

TEST_F(CustomRepeatTest, WeekdaysFollowTheLocalesFirstWeekday)
{
    const auto monday = local(2026, 6, 15, 9, 0);
    // Weekdays are numbered from Sunday as 1 whatever the locale, so 2 and 4 are Monday and
    // Wednesday.
    auto e = open(RepeatRuleModel{2, 1, QList<int>{2, 4}}, monday);
    EXPECT_EQ(weekdayRows(*e), (QStringList{"Sunday", "Monday ✓", "Tuesday", "Wednesday ✓", "Thursday", "Friday", "Saturday"}));
    nav->popViewController(false);
    settle();

    // The editor is opened anew under these settings. The same stored days now carry German names,
    // and Monday moves from row 1 to row 0.
    ScopedCalendarSettings german(QStringLiteral("Europe/Berlin"), QStringLiteral("de_DE"));
    e = open(RepeatRuleModel{2, 1, QList<int>{2, 4}}, monday);
    EXPECT_EQ(weekdayRows(*e),
              (QStringList{"Montag ✓", "Dienstag", "Mittwoch ✓", "Donnerstag", "Freitag", "Samstag", "Sonntag"}));
}

TEST_F(CustomRepeatTest, TheLastWeekdayCannotBeTakenAway)
{
    QStringList console;
    foundation::setPrintSink([&](const QString &line) { console << line; });
    auto e = open(RepeatRuleModel{2, 1, QList<int>{6}});
    tapGroup(*e, Section::weekdays, 5);   // Friday, the only one
    // The sink holds a reference to the local list, so it has to be removed before that list goes
    // out of scope.
    foundation::setPrintSink(nullptr);
    EXPECT_TRUE(console.contains(QStringLiteral("nothing do because minimum 1 weekday must be selected")));
    EXPECT_TRUE(delegate->rules.empty()) << "the rule is as it was: nothing to report";
    EXPECT_EQ(weekdayRows(*e)[5], QStringLiteral("Friday ✓"));
}

TEST_F(CustomRepeatTest, SwitchingFrequencyShowsAndHidesTheWeekdaysButKeepsThem)
{
    const auto wednesday = local(2026, 6, 17, 9, 0);
    auto e = open(std::nullopt, wednesday);
    tapGroup(*e, Section::frequency);
    ASSERT_TRUE(turnWheelTo(*e->tableView, 2));
    settle();
    EXPECT_EQ(delegate->rules.back(), (RepeatRuleModel{2, 1, QList<int>{4}}));   // the due date's weekday
    // Monthly rules go out without weekdays, although the editor still remembers the choice.
    ASSERT_TRUE(turnWheelTo(*e->tableView, 3));
    settle();
    EXPECT_EQ(delegate->rules.back(), (RepeatRuleModel{3, 1, std::nullopt}));
    EXPECT_FALSE(e->group(Section::weekdays));
    ASSERT_TRUE(turnWheelTo(*e->tableView, 2));
    settle();
    EXPECT_EQ(delegate->rules.back().weekdays, QList<int>{4});
}

TEST_F(CustomRepeatTest, AnHourlyRuleShowsItsTimeOnlyOnceAWheelWasOpened)
{
    auto e = open(RepeatRuleModel{0, 2, std::nullopt});
    EXPECT_FALSE(e->group(Section::datePicker));
    // Read before the tap, as the time row must show the moment the wheel was opened and not one
    // after settling.
    const auto tapped = dispatch::now();
    tapGroup(*e, Section::frequency);
    ASSERT_TRUE(e->group(Section::datePicker));
    const auto &row = std::get<DatePickerCellViewModel>(e->group(Section::datePicker)->items.front().data.value);
    EXPECT_EQ(row.date, tapped);
    // Showing the time row is not a change of date, so nothing is reported.
    EXPECT_TRUE(delegate->dates.empty());
}

// A rule as stored, followed by the frequency, interval and weekdays the editor should hold after
// reading it.
struct StoredRuleCase {
    RepeatRuleModel stored;
    FrequencyPeriod frequency;
    std::int64_t interval;
    QList<int> weekdays;
};

class CustomRepeatStoredRuleTest : public ::testing::TestWithParam<StoredRuleCase> {};

TEST_P(CustomRepeatStoredRuleTest, KeepsTheIntervalAndTakesEachWeekdayOnce)
{
    // The settings must be in place before the clock is set, because 8:00 is worked out in the
    // current calendar. With no due date passed to from, this Monday is what supplies weekday 2
    // wherever a rule gives no usable one.
    ScopedCalendarSettings settings(QStringLiteral("Europe/Berlin"), QStringLiteral("en_US"));
    dispatch::ScopedVirtualClock clock;
    clock->setNow(*AppCalendar::current().date(2026, 6, 15, 8, 0, 0));   // a Monday
    const auto &c = GetParam();
    const auto state = CustomRepeatState::from(c.stored, std::nullopt);
    EXPECT_EQ(state.selectedFrequencyPeriod, c.frequency);
    EXPECT_EQ(state.selectedIntervalPeriod, c.interval);
    EXPECT_EQ(state.selectedWeekdays, c.weekdays);
}

// Intervals above the wheel's 999 stay as stored. In the list 9, 0, 5, 5, 1 the numbers outside 1
// to 7 are dropped, as is the second 5, and the rest keep their order, giving 5, 1. An empty list
// falls back to the day's weekday, 2. Frequency 7 is unknown, so the whole rule gives way to the
// defaults: daily, interval 1 and weekday 2, with its own 3 and 4 discarded.
INSTANTIATE_TEST_SUITE_P(
    Table, CustomRepeatStoredRuleTest,
    ::testing::Values(StoredRuleCase{{2, 1000, QList<int>{3}}, FrequencyPeriod::weekly, 1000, {3}},
                      StoredRuleCase{{1, 5000, std::nullopt}, FrequencyPeriod::daily, 5000, {2}},
                      StoredRuleCase{{2, 1, QList<int>{2, 2}}, FrequencyPeriod::weekly, 1, {2}},
                      StoredRuleCase{{2, 1, QList<int>{9, 0, 5, 5, 1}}, FrequencyPeriod::weekly, 1, {5, 1}},
                      StoredRuleCase{{2, 1, QList<int>{}}, FrequencyPeriod::weekly, 1, {2}},
                      StoredRuleCase{{7, 3, QList<int>{4}}, FrequencyPeriod::daily, 1, {2}}));

TEST_F(CustomRepeatTest, AStoredRuleWithARepeatedWeekdayCannotBeEmptiedByATap)
{
    auto e = open(RepeatRuleModel{2, 1, QList<int>{2, 2}});
    // Were both entries kept, the tap could remove one and still count a day as left. Held once,
    // Monday is the last day and stays ticked.
    tapGroup(*e, Section::weekdays, 1);   // Monday, listed twice in the store: the only day
    EXPECT_TRUE(delegate->rules.empty());
    EXPECT_EQ(weekdayRows(*e)[1], QStringLiteral("Monday ✓"));
    // Row 3 is Wednesday, weekday 4. The report that follows lists Monday once, so the duplicate
    // does not go back out.
    tapGroup(*e, Section::weekdays, 3);
    ASSERT_EQ(delegate->rules.size(), 1u);
    EXPECT_EQ(delegate->rules.back().weekdays, (QList<int>{2, 4}));
}

}  // namespace
