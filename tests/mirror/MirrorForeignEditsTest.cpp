// What another client wrote survives the mirror: checked on two real servers by a second,
// independent client that reads the raw text.
#include "OnEachServer.h"

#include "MirrorDevice.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

using foundation::Date;
using mirrortest::at;
using mirrortest::Device;
using mirrortest::makeTask;

namespace {

// Writes whole seconds in UTC, so 10:00:00.700 becomes 100000Z and can lie just before the moment
// it stands for.
QString stamp(const QDateTime &t) { return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); }

// The body is set straight before END:VTODO, so each of its lines must bring its own CRLF; an
// empty body is fine. SEQUENCE and LAST-MODIFIED are there only if the body has them.
QString todo(const QString &uid, const QString &body)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\nUID:%1\r\n"
                          "DTSTAMP:20261201T000000Z\r\n%2END:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(uid, body);
}

// The to-do's own content lines, unfolded.
QStringList todoLines(const QString &ics)
{
    QString text = ics;
    // A line break followed by a space or tab continues the line above. Joining these first lets a
    // test compare a whole property however the server folded it.
    text.replace(QLatin1String("\r\n "), QString()).replace(QLatin1String("\r\n\t"), QString());
    text.replace(QLatin1String("\n "), QString());
    QStringList out;
    bool in = false;
    for (const QString &l : text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) {
        if (l == QLatin1String("BEGIN:VTODO"))
            in = true;
        else if (l == QLatin1String("END:VTODO"))
            in = false;
        else if (in)
            out << l;
    }
    return out;
}

// The name must be followed by ":" or ";", so DUE;VALUE=DATE:20261222 counts as DUE while a longer
// name that merely begins with DUE does not.
int count(const QStringList &lines, const QString &property)
{
    int n = 0;
    for (const QString &l : lines)
        n += l.startsWith(property + QLatin1Char(':')) || l.startsWith(property + QLatin1Char(';')) ? 1 : 0;
    return n;
}

QDateTime utc(const QString &icalUtc) { return QDateTime::fromString(icalUtc, QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toUTC(); }

class MirrorForeignEdits : public mirrortest::OnEachServer {
protected:
    void SetUp() override
    {
        OnEachServer::SetUp();
        // A skip or fatal failure in the base only returns from its own SetUp, so it has to be
        // asked about here before the client is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The first pass makes the Inbox known to the device; its address can be read from the
        // records only afterwards.
        ASSERT_TRUE(a.sync(*client).ok);
        inbox = a.state->collection(SyncEngine::inboxKey())->href;
    }

    // Another client's to-do in the Inbox, taken in by the device.
    QString putForeign(const char *name, const QString &uid, const QString &body)
    {
        const QString href = inbox + QString::fromLatin1(name) + QStringLiteral(".ics");
        // Dividing the status by 100 accepts any 2xx answer, as servers differ between 201 and
        // 204. EXPECT is used because the ASSERT macros cannot return from a function that gives
        // back a value.
        EXPECT_EQ(other->put(href, todo(uid, body)) / 100, 2);
        const auto outcome = a.sync(*client);
        EXPECT_TRUE(outcome.ok) << outcome.failure.errorText.toStdString();
        return href;
    }
    // Searches the unnamed tasks as well, which Device::task leaves out.
    std::optional<TaskRecord> anyTask(const QUuid &id)
    {
        const auto s = a.mirrorStore.snapshot();
        for (const auto *list : {&s.tasks, &s.unnamed})
            for (const auto &t : *list)
                if (t.taskId == id)
                    return t;
        return std::nullopt;
    }
    // Sets a task's values as the user would have, through the store.
    void edit(const TaskRecord &t) { ASSERT_TRUE(a.mirrorStore.apply({{}, {t}, {}, {}})); }

    Device a;
    QString inbox;
};

}  // namespace

TEST_P(MirrorForeignEdits, ATodoWithoutSummarySurvivesTwoPasses)
{
    const QString uid = QStringLiteral("nameless-1");
    const QString href = putForeign("nameless", uid, QStringLiteral("DESCRIPTION:Only a note\r\n"));
    const auto here = anyTask(VTodoCodec::taskIdForUid(uid));
    ASSERT_TRUE(here) << "taken in as a task without a name";
    EXPECT_FALSE(here->name);
    EXPECT_EQ(here->note, QStringLiteral("Only a note"));

    const auto second = a.sync(*client);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.sent, 0) << "nothing is written or deleted for it";
    EXPECT_TRUE(other->members(inbox).contains(href));
    EXPECT_TRUE(other->get(href).contains(QLatin1String("DESCRIPTION:Only a note")));

    // Ticked here, it is sent like any other, still without a name.
    TaskRecord done = *here;
    // Completion is two values, the flag and its date, and both are set here because the record is
    // applied as it stands.
    done.isDone = true;
    done.completedDate = at("2026-12-17T10:00:00.000000Z");
    edit(done);
    ASSERT_TRUE(a.sync(*client).ok);
    const QString after = other->get(href);
    EXPECT_TRUE(after.contains(QLatin1String("STATUS:COMPLETED"))) << after.toStdString();
    EXPECT_EQ(count(todoLines(after), QStringLiteral("SUMMARY")), 0);

    // A task of ours whose name an editor has cleared for the moment is not sent, and stays there.
    TaskRecord mine = makeTask("Draft");
    edit(mine);
    ASSERT_TRUE(a.sync(*client).ok);
    // The records know a task's address on the server only once a pass has sent it, so this is
    // read after the sync.
    const QString mineHref = a.state->resource(mine.taskId)->href;
    a.store->setName(mine.taskId, std::nullopt);
    // The server's text must outlast both the pass that first meets the missing name and the one
    // after it.
    EXPECT_TRUE(a.sync(*client).ok);
    EXPECT_TRUE(a.sync(*client).ok);
    EXPECT_TRUE(other->get(mineHref).contains(QLatin1String("SUMMARY:Draft")));
}

// Both sides rename one task while the device is cut off, and the times decide. If ours is made at
// 12:00:00, a rename stamped 12:00:14 wins over it and one stamped 11:00:00 loses to it.
TEST_P(MirrorForeignEdits, AnOfflineConflictEndsWithTheLaterChangeOnBothSides)
{
    struct Case {
        const char *what;
        int otherSecondsAfterOurs;  // when the other client's edit is, from ours
        bool oursWins;
    } cases[] = {
        {"the other client renamed it later", 14, false},
        {"the other client renamed it earlier", -3600, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TaskRecord t = makeTask("Post the letter");
        edit(t);
        ASSERT_TRUE(a.sync(*client).ok);
        const QString href = a.state->resource(t.taskId)->href;

        // Renamed here while the server is away: the pass fails and the change waits.
        a.store->setName(t.taskId, QStringLiteral("Post the letter today"));
        const QDateTime ours = QDateTime::currentDateTimeUtc();
        // The failed pass must leave the rename pending, or the next pass would have nothing to
        // weigh against the other client's change.
        EXPECT_FALSE(a.sync(*away).ok);

        // The other client renames it too, and says when.
        QString text = other->get(href);
        const QString theirsAt = stamp(ours.addSecs(c.otherSecondsAfterOurs));
        text.replace(QRegularExpression(QStringLiteral("SUMMARY:[^\r\n]*")), QStringLiteral("SUMMARY:Post it tomorrow"));
        text.replace(QRegularExpression(QStringLiteral("LAST-MODIFIED:[^\r\n]*")), QStringLiteral("LAST-MODIFIED:") + theirsAt);
        // The other client's revision is set to 4, so a write of ours on top of it must come out
        // as 5.
        text.replace(QRegularExpression(QStringLiteral("SEQUENCE:[^\r\n]*")), QStringLiteral("SEQUENCE:4"));
        ASSERT_EQ(other->put(href, text) / 100, 2);

        const auto back = a.sync(*client);
        ASSERT_TRUE(back.ok) << back.failure.errorText.toStdString();
        const QString expected = c.oursWins ? QStringLiteral("Post the letter today") : QStringLiteral("Post it tomorrow");
        EXPECT_EQ(a.task(t.taskId)->name, expected);
        const QStringList lines = todoLines(other->get(href));
        EXPECT_TRUE(lines.contains(QStringLiteral("SUMMARY:") + expected)) << lines.join('\n').toStdString();
        if (c.oursWins) {
            EXPECT_TRUE(lines.contains(QStringLiteral("SEQUENCE:5")));
            EXPECT_GT(utc(PlainCalDav::value(PlainCalDav::line(other->get(href), QStringLiteral("LAST-MODIFIED")))),
                      utc(theirsAt));
        } else {
            EXPECT_TRUE(lines.contains(QStringLiteral("LAST-MODIFIED:") + theirsAt)) << "nothing of ours was written";
            // The user is told when the rename made here gives way, and the notice carries the
            // name that won.
            ASSERT_EQ(back.notices.size(), 1);
            EXPECT_TRUE(back.notices.first().contains(QLatin1String("Post it tomorrow")));
        }
        EXPECT_EQ(a.sync(*client).sent, 0);
    }
}

// Only the day may change, in whatever form the other client wrote the due date. The picker's
// midnight in Berlin, 23:00 UTC on the 23rd, means the 24th: a timed value keeps its 13:30 UTC or
// 14:30 Berlin, and a date-only value stays without a time.
TEST_P(MirrorForeignEdits, MovingTheDueDayKeepsTheTimeAndTheValueType)
{
    struct Case {
        const char *due;       // as the other client wrote it
        const char *expected;  // after the day is moved to the 24th here
        const char *shownHere;
    } cases[] = {
        {"DUE:20261222T133000Z", "DUE:20261224T133000Z", "2026-12-24T13:30:00.000000Z"},
        {"DUE;VALUE=DATE:20261222", "DUE;VALUE=DATE:20261224", "2026-12-23T23:00:00.000000Z"},
        {"DUE;TZID=Europe/Berlin:20261222T143000", "DUE;TZID=Europe/Berlin:20261224T143000", "2026-12-24T13:30:00.000000Z"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.due);
        const QString uid = QStringLiteral("due-%1").arg(++n);
        const QString href = putForeign(
            qPrintable(uid), uid, QStringLiteral("SUMMARY:Dentist\r\n") + QString::fromLatin1(c.due) + QStringLiteral("\r\n"));
        const QUuid id = VTodoCodec::taskIdForUid(uid);
        ASSERT_TRUE(a.task(id));
        // The day picker gives the start of the day in the user's zone.
        a.store->setReminderDate(id, at("2026-12-23T23:00:00.000000Z"));
        ASSERT_TRUE(a.sync(*client).ok);
        EXPECT_EQ(PlainCalDav::line(other->get(href), QStringLiteral("DUE")), QString::fromLatin1(c.expected));
        // The pass also changes the task here: the picker had set midnight, and the kept time of
        // day comes back into the store. For a date-only value midnight is already right.
        EXPECT_EQ(a.task(id)->reminderDate, at(c.shownHere));
        EXPECT_EQ(a.sync(*client).sent, 0) << "both sides agree";
    }
}

TEST_P(MirrorForeignEdits, ARenameLeavesEveryOtherLineAsTheServerHadIt)
{
    const QString uid = QStringLiteral("kept-lines");
    // The body holds what a careless rewrite would spoil: a quoted parameter with a semicolon in
    // it, a default value type spelled out, a language parameter and a fold at a place of the
    // other client's choosing.
    const QString href = putForeign(
        "kept", uid,
        QStringLiteral("SUMMARY:Buy stamps\r\nCATEGORIES:errands,post\r\nDUE;VALUE=DATE-TIME:20261222T133000Z\r\n"
                       "X-OTHER-FLAG;X-OTHER-PARAM=\"a;b\":keep me\r\nLOCATION;LANGUAGE=de:Postamt\r\n"
                       "DESCRIPTION:A note long enough to be folded by the client that wrote it, at its \r\n own place\r\n"
                       "SEQUENCE:4\r\nLAST-MODIFIED:20261217T192552Z\r\n"));
    // The comparison starts from what the server returns, not from what was put, so a server's own
    // changes to the text do not count against the mirror.
    const QString before = other->get(href);
    const QUuid id = VTodoCodec::taskIdForUid(uid);
    a.store->setName(id, QStringLiteral("Buy stamps and envelopes"));
    // The second of slack on each side allows for stamps that drop the fraction of a second.
    const QDateTime writeFrom = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(a.sync(*client).ok);
    const QDateTime writeTo = QDateTime::currentDateTimeUtc().addSecs(1);
    const QString after = other->get(href);

    // Byte for byte: the physical lines of every property the rename did not touch.
    const QSet<QString> written{QStringLiteral("SUMMARY"), QStringLiteral("DTSTAMP"), QStringLiteral("LAST-MODIFIED"),
                                QStringLiteral("SEQUENCE")};
    QStringList physical = before.split(QStringLiteral("\r\n"));
    bool inTodo = false;
    QString current;
    for (const QString &l : physical) {
        if (l == QLatin1String("BEGIN:VTODO"))
            inTodo = true;
        if (!inTodo || l.startsWith(QLatin1String("BEGIN:")) || l.startsWith(QLatin1String("END:")))
            continue;
        // A line that starts with a space continues the property before it, so the current name is
        // kept. Otherwise the name ends at the first ";" or ":", which makes
        // DUE;VALUE=DATE-TIME:20261222T133000Z count as DUE.
        if (!l.startsWith(QLatin1Char(' ')))
            current = l.section(QRegularExpression(QStringLiteral("[;:]")), 0, 0);
        // The X-QUILLORY lines are the mirror's own notes and may change with any write.
        if (!written.contains(current) && !current.startsWith(QLatin1String("X-QUILLORY")))
            EXPECT_TRUE(after.contains(l + QStringLiteral("\r\n"))) << l.toStdString() << "\n" << after.toStdString();
    }
    const QStringList lines = todoLines(after);
    // The loop above would not notice a line written twice; this count does.
    EXPECT_EQ(count(lines, QStringLiteral("CATEGORIES")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("CATEGORIES:errands,post")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DUE;VALUE=DATE-TIME:20261222T133000Z")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SUMMARY:Buy stamps and envelopes")));

    // The write says it is the latest revision.
    EXPECT_TRUE(lines.contains(QStringLiteral("SEQUENCE:5"))) << lines.join('\n').toStdString();
    const QString dtstamp = PlainCalDav::value(PlainCalDav::line(after, QStringLiteral("DTSTAMP")));
    const QString modified = PlainCalDav::value(PlainCalDav::line(after, QStringLiteral("LAST-MODIFIED")));
    EXPECT_EQ(dtstamp, modified);
    EXPECT_GE(utc(modified), writeFrom);
    EXPECT_LE(utc(modified), writeTo);
}

// A new to-do goes out with sequence 0, and the three renames must bring 1, 2 and 3. The second
// one returns to the first name and still counts as a new revision.
TEST_P(MirrorForeignEdits, EveryWriteRaisesTheSequenceAndStampsItsTime)
{
    const TaskRecord t = makeTask("Water the plants");
    edit(t);
    ASSERT_TRUE(a.sync(*client).ok);
    const QString href = a.state->resource(t.taskId)->href;
    EXPECT_TRUE(todoLines(other->get(href)).contains(QStringLiteral("SEQUENCE:0")));
    const char *names[] = {"Water the plants twice", "Water the plants", "Water the ferns"};
    int expected = 0;
    for (const char *name : names) {
        SCOPED_TRACE(name);
        a.store->setName(t.taskId, QString::fromLatin1(name));
        const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-1);
        ASSERT_TRUE(a.sync(*client).ok);
        const QString text = other->get(href);
        EXPECT_TRUE(todoLines(text).contains(QStringLiteral("SEQUENCE:%1").arg(++expected))) << text.toStdString();
        const QDateTime modified = utc(PlainCalDav::value(PlainCalDav::line(text, QStringLiteral("LAST-MODIFIED"))));
        EXPECT_GE(modified, from);
        EXPECT_LE(modified, QDateTime::currentDateTimeUtc().addSecs(1));
        EXPECT_EQ(PlainCalDav::value(PlainCalDav::line(text, QStringLiteral("DTSTAMP"))), stamp(modified));
    }
}

TEST_P(MirrorForeignEdits, ATaskDeletedElsewhereAndEditedHereReturnsUnderItsUid)
{
    struct Case {
        const char *when;
        bool beforeThePut;  // deleted between this pass's listing and its write
    } cases[] = {{"deleted before the pass", false}, {"deleted during the pass", true}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        const QString uid = QStringLiteral("b7e1c0a2%1-other-client@example.org").arg(++n);
        // The extra flag is nothing a task here can hold, so finding it after the return shows
        // that the to-do was rebuilt from its earlier text and not from the task alone.
        const QString href = putForeign(qPrintable(QStringLiteral("theirs-%1").arg(n)), uid,
                                        QStringLiteral("SUMMARY:Renew passport\r\nX-OTHER-FLAG:1\r\n"));
        const QUuid id = VTodoCodec::taskIdForUid(uid);
        a.store->setName(id, QStringLiteral("Renew passport before May"));
        bool deleted = false;
        if (c.beforeThePut) {
            // The hook removes the to-do just before the first PUT, after the pass has seen it on
            // the server. The flag keeps a repeated PUT from having its result deleted again.
            client->setBeforeRequestForTesting([&](const QByteArray &method) {
                if (method == "PUT" && !deleted) {
                    deleted = true;
                    other->remove(href);
                }
            });
        } else {
            ASSERT_EQ(other->remove(href) / 100, 2);
        }
        const auto outcome = a.sync(*client);
        // The hook refers to variables of this round of the loop, so it must be taken off before
        // they go out of scope.
        client->setBeforeRequestForTesting({});
        ASSERT_TRUE(outcome.ok) << outcome.failure.errorText.toStdString();
        const QString text = other->get(href);
        EXPECT_EQ(PlainCalDav::line(text, QStringLiteral("UID")), QStringLiteral("UID:") + uid) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("SUMMARY:Renew passport before May")));
        EXPECT_TRUE(text.contains(QLatin1String("X-OTHER-FLAG:1")));
        // The to-do must return once, at its old address, with no second copy beside it.
        EXPECT_EQ(other->members(inbox).filter(QStringLiteral("theirs-%1").arg(n)).size(), 1);
        ASSERT_EQ(outcome.notices.size(), 1) << outcome.notices.join('\n').toStdString();
        EXPECT_TRUE(outcome.notices.first().contains(QLatin1String("deleted on another device")));
        const auto quiet = a.sync(*client);
        EXPECT_TRUE(quiet.notices.isEmpty()) << "told once";
        EXPECT_EQ(quiet.sent, 0);
    }
}

TEST_P(MirrorForeignEdits, AReminderAtAWholeMinuteIsSentWithoutSeconds)
{
    TaskRecord t = makeTask("Call the garage");
    t.reminderDate = at("2026-12-18T08:30:00.000000Z");
    t.localNotificationDate = at("2026-12-18T08:30:00.000000Z");  // 09:30 in Berlin
    edit(t);
    ASSERT_TRUE(a.sync(*client).ok);
    const QString text = other->get(a.state->resource(t.taskId)->href);
    // The alarm is an absolute time in UTC while the due date is written in the user's zone: 08:30
    // UTC and 09:30 in Berlin are the same moment, and both end in 00 seconds.
    EXPECT_EQ(PlainCalDav::line(text, QStringLiteral("TRIGGER")), QStringLiteral("TRIGGER;VALUE=DATE-TIME:20261218T083000Z"));
    EXPECT_EQ(PlainCalDav::line(text, QStringLiteral("DUE")), QStringLiteral("DUE;TZID=Europe/Berlin:20261218T093000"));
}

// Runs every test above once for each server in the list, with the server's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Servers, MirrorForeignEdits, mirrortest::eachServer, mirrortest::serverName);
