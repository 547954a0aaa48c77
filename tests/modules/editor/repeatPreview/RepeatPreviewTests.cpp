// The repeat sheet alone and inside the editor, with the custom rule editor pushed into it.

#include "../support/EditorModules.h"
#include "../support/PickerDriving.h"

#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/editor/repeatPreview/RepeatPreviewPresenter.h"
#include "modules/editor/repeatPreview/RepeatPreviewViewController.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "store/dates/FrequencyPeriod.h"
#include "ui/cells/editor/RepeatPreviewCell.h"

#include <QDir>

#include <sqlite3.h>

using namespace editortest;

namespace {

struct DescriptionCase {
    const char *locale;
    // Unit, interval and weekdays, in that order. The table shows the units 0 for hours, 1 for
    // days, 2 for weeks and 3 for months; weekdays count from Sunday as 1, so Monday is 2 and
    // Wednesday 4.
    RepeatRuleModel rule;
    std::optional<int> dueDay;   // June 2026: the 15th is a Monday, the 17th a Wednesday
    const char *expected;        // nullptr: no description
};

class RepeatDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(RepeatDescriptionTest, Text)
{
    const auto &c = GetParam();
    // Has to come before any use of AppCalendar::current(), since both the clock's start and the
    // due date below are built with that calendar.
    ScopedCalendarSettings settings(QStringLiteral("Europe/Berlin"), QString::fromLatin1(c.locale));
    dispatch::ScopedVirtualClock clock;
    // A fixed Monday morning, so no case depends on the day the test runs.
    clock->setNow(*AppCalendar::current().date(2026, 6, 15, 8, 0, 0));
    std::optional<foundation::Date> due;
    if (c.dueDay)
        due = AppCalendar::current().date(2026, 6, *c.dueDay, 9, 0, 0);
    // Called directly on the presenter without a sheet, so the table covers the wording alone.
    const auto text = RepeatPreviewPresenter::ruleDescription(c.rule, due);
    // A null expectation means that there must be no description at all. An empty string would not
    // do, as it is still a value.
    if (!c.expected)
        EXPECT_FALSE(text) << text.value_or(QString()).toStdString();
    else
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
}

// The weekdays are given out of order on purpose: {4, 2} must read "Monday, Wednesday". In the
// German cases the weekday names follow the locale while the words around them stay English.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatDescriptionTest,
    ::testing::Values(
        DescriptionCase{"en_US", {3, 3, std::nullopt}, std::nullopt, nullptr},   // every 3 months is a preset
        DescriptionCase{"en_US", {3, 2, std::nullopt}, std::nullopt, "Every 2 months"},
        DescriptionCase{"en_US", {0, 3, std::nullopt}, std::nullopt, "Every 3 hours"},
        DescriptionCase{"en_US", {1, 5, std::nullopt}, std::nullopt, "Every 5 days"},
        DescriptionCase{"en_US", {4, 1, std::nullopt}, std::nullopt, nullptr},
        DescriptionCase{"en_US", {2, 2, QList<int>{4, 2}}, 15, "Every 2 weeks on Monday, Wednesday"},
        DescriptionCase{"de_DE", {2, 2, QList<int>{4, 2}}, 15, "Every 2 weeks on Montag, Mittwoch"},
        // The week starts on Sunday in en_US and on Monday in de_DE.
        DescriptionCase{"en_US", {2, 3, QList<int>{2, 1}}, 15, "Every 3 weeks on Sunday, Monday"},
        DescriptionCase{"de_DE", {2, 3, QList<int>{2, 1}}, 15, "Every 3 weeks on Montag, Sonntag"},
        // Weekly on one day is the weekly preset only on the weekday the task is due.
        DescriptionCase{"en_US", {2, 1, QList<int>{2}}, 15, nullptr},
        DescriptionCase{"en_US", {2, 1, QList<int>{2}}, 17, "Every week on Monday"},
        DescriptionCase{"de_DE", {2, 1, QList<int>{2}}, 17, "Every week on Montag"}));

// Keeps what was answered but drops the task id, so these tests say nothing about which task an
// answer was for.
class RecordingRepeatDelegate final : public RepeatPreviewViewControllerDelegate {
public:
    // Each part is optional in its own right, so a preset without a rule and an answer without a
    // date can be checked as such.
    struct Answer {
        std::optional<QString> period;
        std::optional<RepeatRuleModel> rule;
        std::optional<foundation::Date> date;
    };
    void repeatPreviewDidSelectRepeat(const QUuid &, const std::optional<QString> &period,
                                      const std::optional<RepeatRuleModel> &rule,
                                      const std::optional<foundation::Date> &date) override
    {
        answers.push_back({period, rule, date});
    }
    std::vector<Answer> answers;
};

class RepeatPreviewTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }
    // Finds the sheet in three situations: it is on top itself, a navigation controller is on top,
    // or a controller pushed into that navigation is. In the last two it is the first on the
    // stack, so it can still be read while the custom editor covers it.
    std::shared_ptr<RepeatPreviewViewController> sheet() const
    {
        auto t = top();
        if (auto s = std::dynamic_pointer_cast<RepeatPreviewViewController>(t))
            return s;
        auto nav = std::dynamic_pointer_cast<kit::NavigationController>(t);
        if (!nav && t)
            nav = t->navigationController();
        // front() on an empty stack would be undefined, so that case counts as no sheet.
        if (!nav || nav->viewControllers().empty())
            return nullptr;
        return std::dynamic_pointer_cast<RepeatPreviewViewController>(nav->viewControllers().front());
    }
    // Null unless the custom editor is the top controller, so this also tells whether it has been
    // opened or left.
    std::shared_ptr<CustomRepeatViewController> customEditor() const
    {
        return std::dynamic_pointer_cast<CustomRepeatViewController>(top());
    }
    // Returns through sheet(), so it does not matter whether the module puts the sheet inside a
    // navigation controller.
    std::shared_ptr<RepeatPreviewViewController> open(std::optional<QString> period, std::optional<RepeatRuleModel> rule,
                                                      std::optional<foundation::Date> date)
    {
        present(QStringLiteral("repeatPreview"),
                std::make_shared<RepeatPreviewModuleInput>(QUuid::createUuid(), period, rule, date, delegate));
        return sheet();
    }
    kit::TableView *table(const char *id) const { return find<kit::TableView>(QString::fromLatin1(id)); }
    // Gives the title of the first checked row, or an empty string if there is none. It does not
    // notice a second checked row.
    QString checked(const RepeatPreviewViewController &s) const
    {
        for (const auto &row : s.viewModels)
            if (row.isChecked)
                return row.title;
        return {};
    }
    // Taps a row of the custom editor by its section.
    void tapCustom(CustomRepeat::Section section, int row = 0)
    {
        auto editor = customEditor();
        ASSERT_TRUE(editor);
        // A section's number in the table is its position among the editor's current groups. It is
        // looked up for each tap because the groups change with the rule: the weekdays, for one,
        // are asked for only after weekly is chosen.
        for (size_t i = 0; i < editor->groups.size(); ++i)
            if (editor->groups[i].section == section) {
                editor->tableView->selectRowAsUser({int(i), row});
                settle();
                return;
            }
        // Ends just this helper, not the calling test, which runs on with the failure recorded.
        FAIL() << "no such group";
    }

    std::shared_ptr<RecordingRepeatDelegate> delegate = std::make_shared<RecordingRepeatDelegate>();
};

TEST_F(RepeatPreviewTest, WithoutAPeriodNeverIsCheckedAndThereIsNoDescription)
{
    auto s = open(std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(s);
    EXPECT_EQ(checked(*s), QStringLiteral("Never"));
    auto *t = table("RepeatPreviewViewController.tableView");
    // Section 0 holds Never and the presets, section 1 the Custom row, and section 2 the
    // description, which has no row while there is no rule to describe.
    EXPECT_EQ(t->numberOfRowsInSection(0), 9);
    EXPECT_EQ(t->numberOfRowsInSection(1), 1);
    EXPECT_EQ(t->numberOfRowsInSection(2), 0);
    EXPECT_TRUE(s->viewModels.back().isChevron);
    EXPECT_TRUE(delegate->answers.empty());
}

TEST_F(RepeatPreviewTest, APresetIsReportedWithoutARuleAndClosesTheSheet)
{
    const auto due = local(2026, 6, 16, 9, 0);
    // Every two weeks on Monday and Wednesday is not a preset, so the sheet opens with its
    // description row.
    auto s = open(QStringLiteral("kRepeatCustom"), RepeatRuleModel{2, 2, QList<int>{2, 4}}, due);
    ASSERT_TRUE(s);
    EXPECT_EQ(table("RepeatPreviewViewController.tableView")->numberOfRowsInSection(2), 1);
    snapshot(QStringLiteral("repeat"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("repeat"), kit::UserInterfaceStyle::dark);
    // Row 2 is the daily preset. Its answer must carry no rule although the sheet was opened with
    // one, and must keep the due date unchanged.
    table("RepeatPreviewViewController.tableView")->selectRowAsUser({0, 2});
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].period, QStringLiteral("kDaily"));
    EXPECT_FALSE(delegate->answers[0].rule);
    EXPECT_EQ(delegate->answers[0].date, due);
    // The description goes away with the rule at once, while the sheet is still open.
    EXPECT_EQ(table("RepeatPreviewViewController.tableView")->numberOfRowsInSection(2), 0);
    (*clock)->advance(0.19);
    // As with the priority sheet, 0.19 s is before the close and 0.21 s after it.
    EXPECT_TRUE(sheet());
    (*clock)->advance(0.02);
    settle();
    EXPECT_EQ(top(), root);
}

TEST_F(RepeatPreviewTest, HourlyStaysOpenWithATimeAndAStaleRuleNeverGoesOut)
{
    // A weekly preset with a rule still attached and no due date: the leftover rule is what must
    // not leak into the answers below.
    auto s = open(QStringLiteral("kWeekly"), RepeatRuleModel{2, 1, QList<int>{3}}, std::nullopt);
    auto *t = table("RepeatPreviewViewController.tableView");
    // Read before the tap. Without a due date the hourly preset starts from the current time, and
    // under the virtual clock that is exactly this value.
    const auto tapped = dispatch::now();
    t->selectRowAsUser({0, 1});
    settle();
    // Hourly is the exception to closing after a pick: its row shows a time picker, so the sheet
    // has to stay.
    ASSERT_TRUE(sheet());
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].period, QStringLiteral("kHourly"));
    EXPECT_EQ(delegate->answers[0].date, tapped);
    auto *row = dynamic_cast<RepeatPreviewCell *>(t->cellForRow({0, 1}));
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->datePicker->isHidden());

    // A new time: reported with the period, and without the rule kept from before.
    const auto later = local(2026, 6, 15, 14, 30);
    // Reported straight away as a second answer, with no need to close the sheet first.
    row->datePicker->setDateAsUser(later);
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_EQ(delegate->answers[1].period, QStringLiteral("kHourly"));
    EXPECT_FALSE(delegate->answers[1].rule);
    EXPECT_EQ(delegate->answers[1].date, later);
}

TEST_F(RepeatPreviewTest, OpeningTheCustomEditorOnANonRepeatingTaskReportsNothing)
{
    auto s = open(std::nullopt, std::nullopt, local(2026, 6, 15, 9, 0));
    // The single row of section 1 is Custom, which pushes the rule editor.
    table("RepeatPreviewViewController.tableView")->selectRowAsUser({1, 0});
    settle();
    ASSERT_TRUE(customEditor());
    EXPECT_TRUE(delegate->answers.empty());
    // The sheet underneath keeps Never checked until something is really changed in the editor.
    EXPECT_EQ(checked(*s), QStringLiteral("Never"));
    snapshot(QStringLiteral("custom-repeat"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("custom-repeat"), kit::UserInterfaceStyle::dark);
}

// Every stored value of the file's rows, byte for byte, a line a row.
QStringList storedRows(const QString &path, const char *table)
{
    QStringList rows;
    sqlite3 *db = nullptr;
    // Opened read-only, so looking at the file can neither change nor create it.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        // SQLite can hand out a handle even when opening fails, and that handle has to be closed
        // too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *st = nullptr;
    // A fixed order by key makes two readings comparable as lists.
    const QByteArray sql = QByteArray("SELECT * FROM \"") + table + "\" ORDER BY \"_pk\"";
    // If the statement cannot be prepared, st stays null: the loop is skipped and the result is an
    // empty list.
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList fields;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // The type is read before the blob, because fetching a value as a blob may convert it.
            // Keeping the type tells apart values with the same bytes: the integer 2 gives "1:32"
            // and the text "2" gives "3:32".
            const int type = sqlite3_column_type(st, i);
            const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            fields << QStringLiteral("%1=%2:%3").arg(QString::fromUtf8(sqlite3_column_name(st, i))).arg(type).arg(
                          QString::fromLatin1(bytes.toHex()));
        }
        rows << fields.join(QLatin1Char(' '));
    }
    // The statement has to go first, as sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Looking at a rule in the editor writes nothing: a stored interval beyond the wheel is shown as
// it is, and the task's rows in the file are the same, byte for byte, after a Save.
TEST_F(RepeatPreviewTest, LookingAtAStoredRuleInTheEditorLeavesTheTaskAsItWas)
{
    // An interval of 1000 days, more than the wheel offers, so any attempt to fit it to the wheel
    // would change the stored rule.
    const QUuid id = addTask({.name = QStringLiteral("Water the palm"), .due = local(2026, 6, 16, 9, 0),
                              .period = QStringLiteral("kRepeatCustom"), .rule = RepeatRuleModel{1, 1000, std::nullopt}});
    deliver();
    const QString file = QDir(dir->path()).filePath(QStringLiteral("Quillory.sqlite"));
    const QStringList tasksBefore = storedRows(file, "Task");
    const QStringList rulesBefore = storedRows(file, "RepeatRule");
    // Makes sure there is a rule record to compare, so that the final check cannot pass on two
    // empty lists.
    ASSERT_EQ(rulesBefore.size(), 1);

    present(QStringLiteral("newTask"), NewTaskModuleInput::make({.taskId = id}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                                                QStringLiteral("inboxList")));
    auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
    ASSERT_TRUE(editor);
    // Despite its name, this button leads to the repeat sheet.
    tap(QStringLiteral("NewTaskViewController.reminderButton"));
    ASSERT_TRUE(sheet());
    EXPECT_EQ(checked(*sheet()), QStringLiteral("Custom"));
    table("RepeatPreviewViewController.tableView")->selectRowAsUser({1, 0});
    settle();
    auto custom = customEditor();
    ASSERT_TRUE(custom);
    const auto *every = custom->group(CustomRepeat::Section::every);
    ASSERT_TRUE(every);
    // The row shows the stored interval as it is, not the nearest one on the wheel.
    EXPECT_EQ(std::get<CustomRepeatCellViewModel>(every->items.front().data.value).value, QStringLiteral("1000 days"));
    // These taps visit the rows that bring up the wheels, but no wheel is turned, so none of them
    // may count as an edit.
    tapCustom(CustomRepeat::Section::every);
    tapCustom(CustomRepeat::Section::frequency);
    tapCustom(CustomRepeat::Section::frequency);
    customEditor()->goBack();
    settle();
    sheet()->close();
    settle();
    ASSERT_EQ(top(), editor);

    // The same button saves an existing task. A save without changes must leave both tables as
    // they were.
    tap(QStringLiteral("NewTaskViewController.createButton"));
    deliver();
    EXPECT_EQ(storedRows(file, "Task"), tasksBefore);
    EXPECT_EQ(storedRows(file, "RepeatRule"), rulesBefore);
}

// Each weekday tap changes the task's rule; what is saved is one rule record per repeating task.
TEST_F(RepeatPreviewTest, WeekdayTapsThenSaveLeaveOneRuleRecordPerRepeatingTask)
{
    // A second repeating task that is not touched: its rule must survive the other task's edits,
    // and it makes the expected record count two.
    const QUuid other = addTask({.name = QStringLiteral("Every 3 days"), .due = local(2026, 6, 16, 9, 0),
                                 .period = QStringLiteral("kRepeatCustom"), .rule = RepeatRuleModel{1, 3, std::nullopt}});
    const QUuid id = addTask({.name = QStringLiteral("Gym"), .due = local(2026, 6, 15, 18, 0),
                              .period = QStringLiteral("kRepeatCustom"), .rule = RepeatRuleModel{2, 1, QList<int>{2, 6}}});
    present(QStringLiteral("newTask"), NewTaskModuleInput::make({.taskId = id}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                                                QStringLiteral("inboxList")));
    auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
    ASSERT_TRUE(editor);
    tap(QStringLiteral("NewTaskViewController.reminderButton"));
    table("RepeatPreviewViewController.tableView")->selectRowAsUser({1, 0});
    settle();
    ASSERT_TRUE(customEditor());
    // Sunday-first week: Wednesday on, Friday off, Thursday on, Wednesday off again.
    for (const int row : {3, 5, 4, 3})
        tapCustom(CustomRepeat::Section::weekdays, row);
    customEditor()->goBack();
    settle();
    sheet()->close();
    settle();
    tap(QStringLiteral("NewTaskViewController.createButton"));
    deliver();

    // Row n stands for weekday n + 1. From {2, 6}, row 3 adds 4, row 5 removes 6, row 4 adds 5 and
    // row 3 removes 4 again, which leaves {2, 5}: Monday and Thursday.
    EXPECT_EQ(readTask(id)->rule, (RepeatRuleModel{2, 1, QList<int>{2, 5}}));
    EXPECT_EQ(readTask(other)->rule, (RepeatRuleModel{1, 3, std::nullopt}));
    // One record for each of the two tasks. The rules passed through on the way, one for each of
    // the four taps, must leave no records behind.
    EXPECT_EQ(storedRows(QDir(dir->path()).filePath(QStringLiteral("Quillory.sqlite")), "RepeatRule").size(), 2);
}

TEST_F(RepeatPreviewTest, ACustomWeeklyRuleIsStoredAndRepeatsOnItsWeekdays)
{
    // Monday 15 June, 08:00: a new task from the Today list is due now.
    present(QStringLiteral("newTask"),
            NewTaskModuleInput::make({.reminderDate = dispatch::now()}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                     QStringLiteral("todayList")));
    auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->textView->typeText(QStringLiteral("Gym")));
    tap(QStringLiteral("NewTaskViewController.reminderButton"));
    ASSERT_TRUE(sheet());
    table("RepeatPreviewViewController.tableView")->selectRowAsUser({1, 0});
    settle();
    ASSERT_TRUE(customEditor());

    tapCustom(CustomRepeat::Section::frequency);
    // The wheel's positions match the unit numbers of the rule, so index 2 is weekly. The tap
    // before it is needed to bring the wheel up.
    ASSERT_TRUE(turnWheelTo(*customEditor()->tableView, 2));   // weekly
    settle();
    // The weekday rows must be there before the next tap looks for them.
    ASSERT_TRUE(customEditor()->group(CustomRepeat::Section::weekdays));
    // Wednesday next to the Monday already chosen (Sunday-first week: Wednesday is the 4th row).
    tapCustom(CustomRepeat::Section::weekdays, 3);
    tapCustom(CustomRepeat::Section::every);
    // The interval wheel starts at 1, so index 1 stands for 2.
    ASSERT_TRUE(turnWheelTo(*customEditor()->tableView, 1));   // every 2
    settle();

    // Monday comes from the day the task is due and Wednesday from the tap, which gives weekdays 2
    // and 4 every 2 weeks.
    const auto rule = RepeatRuleModel{2, 2, QList<int>{2, 4}};
    // The sheet beneath is checked before going back: it follows the changes while the editor
    // still covers it.
    EXPECT_EQ(sheet()->viewModels.back().isChecked, true);
    ASSERT_TRUE(sheet()->infoViewModel);
    EXPECT_EQ(sheet()->infoViewModel->title, QStringLiteral("Every 2 weeks on Monday, Wednesday"));
    customEditor()->goBack();
    settle();
    EXPECT_EQ(checked(*sheet()), QStringLiteral("Custom"));
    sheet()->close();
    settle();
    EXPECT_EQ(top(), editor);

    tap(QStringLiteral("NewTaskViewController.createButton"));
    ASSERT_EQ(allTasks().size(), 1u);
    const auto stored = allTasks().front();
    EXPECT_EQ(stored.repeatPeriod, QStringLiteral("kRepeatCustom"));
    ASSERT_TRUE(stored.rule);
    EXPECT_EQ(stored.rule->weekdaysStr(), QStringLiteral("2,4"));
    EXPECT_EQ(stored.rule->interval, 2);

    // Completing it makes the next occurrence by that rule.
    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // Runs on a background context and waits, so the task is marked done before the results are
    // delivered and read.
    ctx->performAndWait([&] { store->setDone(ctx, stored.taskId, true); });
    deliver();
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 2u);
    // The order of the two tasks is not relied on: the next occurrence is the one whose id differs
    // from the completed task's.
    const auto &next = tasks[0].taskId == stored.taskId ? tasks[1] : tasks[0];
    EXPECT_FALSE(next.isDone);
    // The expected date comes from the rule itself, counted from the completed task's due date, so
    // this checks that the store uses the rule and not the arithmetic behind it.
    EXPECT_EQ(next.reminderDate, rule.nextDate(*stored.reminderDate));
    EXPECT_EQ(next.rule, rule);
}

TEST_F(RepeatPreviewTest, HourlyOnATaskWithoutDueDateStoresTheTimeAndNoRule)
{
    // Neither a due date nor a period, so both the time and the hourly period must come from the
    // sheet.
    const QUuid id = addTask({.name = QStringLiteral("Water plants")});
    present(QStringLiteral("newTask"), NewTaskModuleInput::make({.taskId = id}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                                                QStringLiteral("inboxList")));
    auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
    ASSERT_TRUE(editor);
    tap(QStringLiteral("NewTaskViewController.reminderButton"));
    auto *t = table("RepeatPreviewViewController.tableView");
    const auto tapped = dispatch::now();
    t->selectRowAsUser({0, 1});
    settle();
    auto *row = dynamic_cast<RepeatPreviewCell *>(t->cellForRow({0, 1}));
    ASSERT_NE(row, nullptr);
    // Without a due date the picker starts at the moment of the tap.
    EXPECT_EQ(row->datePicker->date(), tapped);
    const auto chosen = local(2026, 6, 15, 11, 45);
    row->datePicker->setDateAsUser(chosen);
    // Hourly does not close the sheet by itself, so the test has to.
    sheet()->close();
    settle();
    // The title already shows the new time before the task is saved. The character between the
    // digits and AM is a narrow no-break space, so a plain space would not match.
    EXPECT_EQ(editor->calendarButton->title(), QStringLiteral("11:45\u202FAM"));
    tap(QStringLiteral("NewTaskViewController.createButton"));
    const auto stored = readTask(id);
    EXPECT_EQ(stored->repeatPeriod, QStringLiteral("kHourly"));
    EXPECT_EQ(stored->reminderDate, chosen);
    // Hourly is a preset, so the period and the time are stored without a rule record.
    EXPECT_FALSE(stored->rule);
}

}  // namespace
