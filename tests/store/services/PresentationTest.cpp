/*
 * Checks what tasks, lists and list settings give for display and logging: analytics properties,
 * the pending-reminder flag, log descriptions, the home cell and the formatted due date. The tests
 * write through the fixture's helpers and then read the object back by id, with withTask on the
 * view context or with a getter of the store. Values are either asserted inside the withTask
 * callback or copied out of it first. The list settings are saved from a background context, so
 * deliver() has to run before they are looked up.
 */
#include "StoreOperationsFixture.h"

#include "platform/foundation/Uuid.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"

using namespace storeops;
using foundation::Date;

class PresentationTest : public StoreOperationsTest {
protected:
    // The lambda writes to a local by reference, so this relies on withTask running it before it
    // returns. If it does not run, the map stays empty and the value checks in the test fail.
    QVariantMap propertiesOf(const QUuid &id)
    {
        QVariantMap p;
        store->withTask(id, view(), [&](std::shared_ptr<Task> t) { p = t->analyticsProperties(); });
        return p;
    }
    // A callback that does not run also gives false, so a false answer proves something only
    // beside a true one from the same helper, as with the task 60 s ahead.
    bool pending(const QUuid &id)
    {
        bool result = false;
        store->withTask(id, view(), [&](std::shared_ptr<Task> t) { result = t->hasPendingReminder(); });
        return result;
    }
};

TEST_F(PresentationTest, AnalyticsProperties)
{
    const Date now = dispatch::now();
    const QUuid bare = addTask({});
    // The whole map is compared, so an undated task must also have no date_value key.
    EXPECT_EQ(propertiesOf(bare), (QVariantMap{{QStringLiteral("date"), false},
                                               {QStringLiteral("note"), false},
                                               {QStringLiteral("reminder"), false},
                                               {QStringLiteral("repeat"), false},
                                               {QStringLiteral("priority"), false}}));

    // "kNever" is a period that is set and still counts as no repeat. The due time is on 14 June
    // and must read "Yesterday", so the test depends on the clock standing on 15 June.
    const QUuid yesterday = addTask({.due = local(2026, 6, 14, 9, 0), .period = QStringLiteral("kNever")});
    auto p = propertiesOf(yesterday);
    EXPECT_EQ(p.value(QStringLiteral("date")), QVariant(true));
    EXPECT_EQ(p.value(QStringLiteral("date_value")), QVariant(QStringLiteral("Yesterday")));
    EXPECT_EQ(p.value(QStringLiteral("repeat")), QVariant(false));

    struct Case {
        qint16 priority;
        const char *period;
        bool repeat;
    };
    // A period other than "kNever" counts as a repeat, even one like "kSometimes"; the name is not
    // checked against a list. The three non-zero priorities all report true. These tasks have no
    // due date, hence no date_value.
    for (const Case &c : {Case{1, "kRepeatCustom", true}, Case{2, "kDaily", true}, Case{3, "kSometimes", true}}) {
        const QUuid id = addTask({.priority = c.priority, .period = QString::fromLatin1(c.period)});
        p = propertiesOf(id);
        EXPECT_EQ(p.value(QStringLiteral("priority")), QVariant(true)) << c.priority;
        EXPECT_EQ(p.value(QStringLiteral("repeat")), QVariant(c.repeat)) << c.period;
        EXPECT_FALSE(p.contains(QStringLiteral("date_value")));
    }

    // A reminder is pending only ahead of now, and only on an open task.
    const QUuid ahead = addTask({.reminder = now.addingTimeInterval(60)});
    // Uses the instant read at the start of the test. A reminder at exactly now is no longer
    // pending, so the comparison has to be strict.
    const QUuid exactlyNow = addTask({.reminder = now});
    // The reminder time is still ahead, so being done is the one thing that can turn the flag off.
    const QUuid doneAhead = addTask({.reminder = local(2026, 6, 16, 9, 0), .isDone = true});
    EXPECT_TRUE(pending(ahead));
    EXPECT_EQ(propertiesOf(ahead).value(QStringLiteral("reminder")), QVariant(true));
    EXPECT_FALSE(pending(exactlyNow));
    EXPECT_FALSE(pending(doneAhead));
    EXPECT_EQ(propertiesOf(doneAhead).value(QStringLiteral("reminder")), QVariant(false));
}

TEST_F(PresentationTest, LogDescriptionsListTheAttributesInOrder)
{
    // Keeps the heading line whole and cuts the other lines at their first colon: "  name: Tea"
    // becomes "name". Colons later in a line, as in a time, do no harm, but a value with a line
    // break would show up as an extra key.
    auto keysOf = [](const QString &description) {
        QStringList keys;
        const QStringList lines = description.split(QLatin1Char('\n'));
        keys << lines.first();
        for (qsizetype i = 1; i < lines.size(); ++i)
            keys << lines[i].trimmed().section(QLatin1Char(':'), 0, 0);
        return keys;
    };
    const QUuid listId = addList(QStringLiteral("Work"));
    const QUuid id = addTask({.rule = RepeatRuleModel{2, 1, QList<int>{2, 4}}, .listId = listId});
    store->withTask(id, view(), [&](std::shared_ptr<Task> t) {
        const QString text = t->logDescription();
        EXPECT_EQ(keysOf(text),
                  (QStringList{"Task:", "taskId", "name", "displayOrderDate", "todayDisplayOrderDate", "createdDate",
                               "reminderDate", "completedDate", "repeatPeriod", "repeatRule", "isDone",
                               "localNotificationDate", "list", "hideDate", "note", "priority"}));
        // Unset values are printed as nil rather than left out, so the key list has the same
        // length for a sparse task.
        EXPECT_TRUE(text.contains(QStringLiteral("completedDate: nil")));
        EXPECT_TRUE(text.contains(QStringLiteral("isDone: false")));
        EXPECT_TRUE(text.contains(QStringLiteral("weekdaysStr 2,4")));
        EXPECT_TRUE(text.contains(QStringLiteral("list: ") + foundation::uuidString(listId)));
        EXPECT_TRUE(text.contains(QStringLiteral("taskId: ") + foundation::uuidString(id)));
    });
    EXPECT_EQ(keysOf(store->getList(listId)->logDescription()),
              (QStringList{"List:", "listId", "name", "displayOrderDate", "createdDate", "icon", "color",
                           "isHideCompletedTasks", "showOverdueTasks", "sort", "sortAscending", "tasks"}));
    // The description ends with the number of tasks, not the tasks themselves. It is 1 because the
    // task above was added with this listId.
    EXPECT_TRUE(store->getList(listId)->logDescription().endsWith(QStringLiteral("tasks: 1")));

    const auto ctx = background();
    ctx->performAndWait([&] {
        store->createListSettings(ctx, QStringLiteral("p1color3"), QStringLiteral("bookmark"), false,
                                  ListSettingsType::today, true, SortType::manual, true);
    });
    // Brings the background save to the main side before the settings are read there.
    deliver();
    const auto settings = store->getListSettings(ListSettingsType::today);
    EXPECT_EQ(keysOf(settings->logDescription()),
              (QStringList{"ListSettings:", "color", "createdDate", "icon", "isHideCompletedTasks", "listSettingsId",
                           "listSettingsType", "showOverdueTasks", "sort", "sortAscending"}));
    // Colour and icon come from the settings and the title from the argument. The last value was
    // not passed in and must stay empty.
    const HomeCellViewModel cell = settings->homeCellViewModel({.title = QStringLiteral("Today")});
    EXPECT_EQ(cell, (HomeCellViewModel{QStringLiteral("p1color3"), QStringLiteral("bookmark"), QStringLiteral("Today"),
                                       std::nullopt}));
}

TEST_F(PresentationTest, FormattedDueDateIsASectionKey)
{
    const QUuid id = addTask({.due = local(2026, 3, 5, 9, 0)});
    store->withTask(id, view(), [&](std::shared_ptr<Task> t) {
        // 5 March gives "5.3": day before month, without leading zeros.
        EXPECT_EQ(t->formattedShortReminderDate(), QStringLiteral("5.3"));
        ASSERT_TRUE(t->formattedReminderDate());
        // The same text must be reachable by its key as a string, since sections are grouped by
        // key. The ASSERT above guards the dereference.
        EXPECT_EQ(t->value(QStringLiteral("formattedReminderDate")).toString(), *t->formattedReminderDate());
        EXPECT_EQ(t->value(QStringLiteral("formattedShortReminderDate")).toString(), QStringLiteral("5.3"));
    });
    const QUuid undated = addTask({});
    store->withTask(undated, view(), [&](std::shared_ptr<Task> t) {
        // A missing due date must come through the key lookup as nil, not as an empty string.
        EXPECT_TRUE(t->value(QStringLiteral("formattedReminderDate")).isNil());
    });
}
