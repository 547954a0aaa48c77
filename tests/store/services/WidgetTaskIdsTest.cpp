#include "store/services/StoreOperationsFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Uuid.h"
#include "store/services/GroupDataManager.h"
#include "store/services/NotificationNames.h"

#include <QFile>
#include <QFileInfo>

namespace storeops {
namespace {

// What the today widget leaves in the shared suite comes from another program: the ids are
// read from the suite's file as that program wrote it.
class WidgetTaskIdsTest : public StoreOperationsTest {
protected:
    void SetUp() override
    {
        StoreOperationsTest::SetUp();
        token_ = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationName::sharedGroupUpdated(), [this](const foundation::Notification &) { ++posts; });
        valid = addTask({.name = QStringLiteral("done in the widget")});
        bystander = addTask({.name = QStringLiteral("left alone"), .due = local(2026, 6, 15, 9, 0),
                             .period = QStringLiteral("kDaily")});
    }
    void TearDown() override
    {
        // Whatever the case left in the suite file, the next test starts from a clean one.
        QFile::remove(suitePath());
        group()->removeObject(key());
        token_.reset();
        StoreOperationsTest::TearDown();
    }
    std::shared_ptr<foundation::UserDefaults> group() { return GroupDataManager::shared().sharedDefaults(); }
    static QString key() { return QString::fromLatin1(GroupDataManager::taskIdsKey); }
    QString suitePath() { return group()->filePath(); }

    // Replaces the suite's file as another process would: a new file renamed into place.
    void writeSuiteFile(const QByteArray &bytes)
    {
        const QString fresh = suitePath() + QStringLiteral(".widget");
        QFile f(fresh);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QFile::remove(suitePath());
        ASSERT_TRUE(QFile::rename(fresh, suitePath()));
    }
    static QByteArray jsonString(const QString &s)
    {
        QByteArray out = "\"";
        for (const QChar c : s) {
            if (c == u'"' || c == u'\\')
                out += '\\' + QString(c).toUtf8();
            else if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
            else
                out += QString(c).toUtf8();
        }
        return out + '"';
    }
    // The id's digits (and letters, when `letters` is given) in another script, which a
    // Unicode-aware parser may read as the same hex digits.
    static QString otherDigits(const QString &id, char16_t digits, char16_t letters = 0)
    {
        QString out;
        for (const QChar c : id) {
            if (c >= u'0' && c <= u'9')
                out += QChar(char16_t(digits + (c.unicode() - u'0')));
            else if (letters && c >= u'A' && c <= u'F')
                out += QChar(char16_t(letters + (c.unicode() - u'A')));
            else
                out += c;
        }
        return out;
    }
    // The other tasks as they were before the sync.
    void expectOnlyTheValidOneChanged()
    {
        const auto done = readTask(valid);
        ASSERT_TRUE(done);
        EXPECT_TRUE(done->isDone);
        EXPECT_EQ(done->completedDate, dispatch::now());
        const auto other = readTask(bystander);
        ASSERT_TRUE(other);
        EXPECT_FALSE(other->isDone);
        EXPECT_EQ(other->repeatPeriod, QStringLiteral("kDaily"));
        EXPECT_EQ(count(QStringLiteral("Task")), 2) << "no task made, none removed";
    }

    QUuid valid;
    QUuid bystander;
    int posts = 0;
    foundation::NotificationCenter::Token token_;
};

// Strings that are no id of a task, around one that is: the one is completed, the rest skipped.
TEST_F(WidgetTaskIdsTest, EntriesThatAreNoTaskIdAreSkippedAndTheValidOneApplied)
{
    const QString v = foundation::uuidString(valid);
    const QString b = foundation::uuidString(bystander);
    const QStringList garbage{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("not-a-uuid"),
        b + QStringLiteral(" "),
        QStringLiteral(" ") + b,
        QStringLiteral("{") + b,
        b + QStringLiteral("}"),
        QStringLiteral("(") + b + QStringLiteral(")"),
        QString(b).remove(QLatin1Char('-')),
        QStringLiteral("urn:uuid:") + b,
        b.left(35),
        b + QStringLiteral("0"),
        b.left(8) + QChar(0) + b.mid(9),
        QString(b).replace(QLatin1Char('-'), QChar(0x2011)),        // non-breaking hyphens
        otherDigits(b, 0xFF10, 0xFF21),  // full-width
        otherDigits(b, 0x0660),          // Arabic-Indic
        QStringLiteral("ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ"),
        QStringLiteral("'; DROP TABLE Task; --"),
        QStringLiteral("%@ %n %s"),
        QString(100000, QLatin1Char('7')),
        QStringLiteral("00000000-0000-0000-0000-000000000000"),          // a task that does not exist
        QStringLiteral("{") + foundation::uuidString(QUuid::createUuid()) + QStringLiteral("}"),
        foundation::uuidString(QUuid::createUuid()).toLower(),
    };
    for (int i = 0; i < garbage.size(); ++i)
        if (garbage[i].contains(b))
            ASSERT_FALSE(foundation::parseUuid(garbage[i])) << i << " must not name the bystander";

    QByteArray json = "{\"taskIds\": [";
    for (const QString &g : garbage)
        json += jsonString(g) + ", ";
    json += jsonString(v) + ", " + jsonString(v.toLower()) + "]}";
    writeSuiteFile(json);

    store->syncCompletedTasksFromExtension();
    deliver();
    expectOnlyTheValidOneChanged();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(group()->contains(key()));
}

// A widget gone wrong may leave a vast list: it is read through once, the valid id applied.
TEST_F(WidgetTaskIdsTest, AHugeListOfMostlyMissingIdsIsWorkedThrough)
{
    QByteArray json = "{\"taskIds\": [";
    for (int i = 0; i < 100000; ++i)
        json += "\"garbage " + QByteArray::number(i) + "\", ";
    for (int i = 0; i < 300; ++i)
        json += jsonString(foundation::uuidString(QUuid::createUuid())) + ", ";
    json += jsonString(foundation::uuidString(valid)) + "]}";
    writeSuiteFile(json);

    store->syncCompletedTasksFromExtension();
    deliver();
    expectOnlyTheValidOneChanged();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(group()->contains(key()));
}

// A value that is not a list of strings is not the widget's format: nothing is applied, nothing
// announced, and the value stays as it was; a suite file that is no JSON reads as empty.
TEST_F(WidgetTaskIdsTest, AValueOfAnotherShapeAppliesNothing)
{
    const QByteArray v = jsonString(foundation::uuidString(valid));
    const struct {
        const char *name;
        QByteArray json;
        bool keyStays;
    } cases[] = {
        {"a number", "{\"taskIds\": 5}", true},
        {"one id as a string", "{\"taskIds\": " + v + "}", true},
        {"a dictionary", "{\"taskIds\": {\"id\": " + v + "}}", true},
        {"null", "{\"taskIds\": null}", true},
        {"true", "{\"taskIds\": true}", true},
        {"a nested list", "{\"taskIds\": [[" + v + "]]}", true},
        {"an id and a number", "{\"taskIds\": [" + v + ", 5]}", true},
        {"an id and null", "{\"taskIds\": [" + v + ", null]}", true},
        {"a list of dictionaries", "{\"taskIds\": [{\"taskId\": " + v + "}]}", true},
        {"deeply nested", "{\"taskIds\": " + QByteArray(500, '[') + v + QByteArray(500, ']') + "}", true},
        {"no JSON", "taskIds=" + v, false},
        {"cut short", "{\"taskIds\": [" + v, false},
        {"a list at the top", "[" + v + "]", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeSuiteFile(c.json);
        const QByteArray before = [&] {
            QFile f(suitePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        store->syncCompletedTasksFromExtension();
        deliver();
        EXPECT_EQ(posts, 0);
        EXPECT_EQ(group()->contains(key()), c.keyStays);
        const auto task = readTask(valid);
        ASSERT_TRUE(task);
        EXPECT_FALSE(task->isDone);
        EXPECT_EQ(count(QStringLiteral("Task")), 2);
        QFile f(suitePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << "the widget's file is not rewritten";
    }
}

}  // namespace
}  // namespace storeops
