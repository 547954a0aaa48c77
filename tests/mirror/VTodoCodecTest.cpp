/*
 * Checks how VTodoCodec turns a TaskRecord into iCalendar text and back. Tests start from a sample
 * record or from hand-written text, then compare single properties or the whole record as JSON.
 * Where encode also gets the previous text, they check that an edit changes its own lines and
 * leaves the rest in place. The zone given to the codec's constructor is the one new due dates are
 * written in and date-only values are read in, so the expected local times depend on it.
 */
#include "mirror/VTodoCodec.h"

#include "platform/foundation/Uuid.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using foundation::Date;

namespace {

// A string that does not parse fails the test but does not stop it: the caller then gets the date
// as fromIsoString left it.
Date at(const char *iso)
{
    Date d;
    EXPECT_TRUE(Date::fromIsoString(QString::fromLatin1(iso), d)) << iso;
    return d;
}

// Comparing records as indented JSON covers everything toJson writes, and a mismatch shows up on
// the line of the property that differs.
std::string json(const TaskRecord &r)
{
    return QJsonDocument(r.toJson()).toJson(QJsonDocument::Indented).toStdString();
}

// The values are chosen to be hard to carry: a name with a comma, semicolon, line break and
// quotes, dates with microseconds, and a due date on the day Berlin changes to summer time. The
// notification is 15 minutes before the due date, which the repeating-task test relies on for its
// -PT15M trigger.
TaskRecord sample()
{
    TaskRecord r;
    r.taskId = QUuid(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"));
    r.name = QStringLiteral("Buy milk, eggs; bread\nand \"butter\"");
    r.note = QStringLiteral("line one\nline two");
    r.priority = 3;
    r.reminderDate = at("2026-03-29T07:30:00.000000Z");
    r.localNotificationDate = at("2026-03-29T07:15:00.000000Z");
    r.createdDate = at("2026-01-02T10:00:00.123456Z");
    r.displayOrderDate = at("2026-01-02T10:00:01.654321Z");
    r.todayDisplayOrderDate = at("2026-01-02T10:00:02.000001Z");
    r.hideDate = at("2026-03-30T00:00:00.000000Z");
    r.repeatPeriod = QStringLiteral("kRepeatCustom");
    // Frequency 2 is weekly, the second 2 is the interval, and weekdays count from Sunday as 1, so
    // "2,4" is written as BYDAY=MO,WE.
    r.rule = TaskRecord::Rule{2, 2, QStringLiteral("2,4")};
    return r;
}

}  // namespace

TEST(VTodoCodec, RoundTripKeepsEveryProperty)
{
    VTodoCodec codec(QStringLiteral("Europe/Berlin"));
    const TaskRecord r = sample();
    const QString ics = codec.encode(r);
    EXPECT_TRUE(ics.contains(QStringLiteral("UID:1B4E28BA-2FA1-11D2-883F-0016D3CCA427"))) << ics.toStdString();
    // Summer time starts at 01:00 UTC that morning, so 07:30 UTC is already 09:30 in Berlin, not
    // 08:30.
    EXPECT_TRUE(ics.contains(QStringLiteral("DUE;TZID=Europe/Berlin:20260329T093000"))) << ics.toStdString();
    EXPECT_TRUE(ics.contains(QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=SU"))) << ics.toStdString();
    EXPECT_TRUE(ics.contains(QStringLiteral("BEGIN:VTIMEZONE")));
    // The scales run in opposite directions: the record's 3 is written as iCalendar's highest, 1,
    // and the foreign to-do below shows 5 read as 2.
    EXPECT_TRUE(ics.contains(QStringLiteral("PRIORITY:1")));
    const auto back = codec.decode(ics);
    ASSERT_TRUE(back);
    // iCalendar times stop at whole seconds, so this holds only if the codec carries the
    // microseconds of the created date somewhere besides CREATED.
    EXPECT_EQ(json(*back), json(r));
}

TEST(VTodoCodec, PresetsAndCompletion)
{
    VTodoCodec codec(QStringLiteral("UTC"));
    struct Case {
        const char *period;
        const char *rrule;
    } cases[] = {
        {"kHourly", "FREQ=HOURLY"},         {"kDaily", "FREQ=DAILY"},
        {"kWeekly", "FREQ=WEEKLY"},         {"kFortnightly", "FREQ=WEEKLY;INTERVAL=2"},
        {"kMonthly", "FREQ=MONTHLY"},       {"kEvery3months", "FREQ=MONTHLY;INTERVAL=3"},
        {"kEvery6months", "FREQ=MONTHLY;INTERVAL=6"}, {"kYearly", "FREQ=YEARLY"},
    };
    for (const Case &c : cases) {
        TaskRecord r = sample();
        // A preset is named by its period alone; the sample's custom weekday rule would not match
        // the plain RRULE expected here.
        r.rule.reset();
        r.repeatPeriod = QString::fromLatin1(c.period);
        r.isDone = true;
        r.completedDate = at("2026-04-01T12:00:00.000000Z");
        const QString ics = codec.encode(r);
        // The line break pins the end of the rule: without it, FREQ=WEEKLY would also be found in
        // FREQ=WEEKLY;INTERVAL=2.
        EXPECT_TRUE(ics.contains(QStringLiteral("RRULE:") + QLatin1String(c.rrule) + QStringLiteral("\r\n")))
            << c.period << "\n" << ics.toStdString();
        EXPECT_TRUE(ics.contains(QStringLiteral("STATUS:COMPLETED")));
        const auto back = codec.decode(ics);
        ASSERT_TRUE(back);
        // The rule has to come back under its preset name: FREQ=WEEKLY;INTERVAL=2 is kFortnightly,
        // not a custom repeat.
        EXPECT_EQ(back->repeatPeriod, r.repeatPeriod) << c.period;
        EXPECT_TRUE(back->isDone);
        EXPECT_EQ(back->completedDate, r.completedDate);
    }
}

// What another client writes: no X- properties, a zone of its own, a relative alarm.
TEST(VTodoCodec, ReadsAForeignTodo)
{
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
        "BEGIN:VTODO\r\nUID:not-a-uuid@example\r\nDTSTAMP:20260101T000000Z\r\n"
        "CREATED:20260101T080000Z\r\nSUMMARY:Call the bank\r\nPRIORITY:5\r\n"
        "DUE;TZID=America/New_York:20260310T090000\r\n"
        "RRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\nX-OTHER-THING:keep me\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER;RELATED=END:-PT30M\r\nEND:VALARM\r\n"
        "END:VTODO\r\nEND:VCALENDAR\r\n");
    VTodoCodec codec(QStringLiteral("Europe/Berlin"));
    const auto r = codec.decode(ics);
    ASSERT_TRUE(r);
    // A UID that is no UUID still needs a task id, and taskIdForUid derives it from the UID alone,
    // so it can be worked out again without the record.
    EXPECT_EQ(r->taskId, VTodoCodec::taskIdForUid(QStringLiteral("not-a-uuid@example")));
    EXPECT_FALSE(r->taskId.isNull());
    EXPECT_EQ(r->name, QStringLiteral("Call the bank"));
    EXPECT_EQ(r->priority, 2);
    EXPECT_EQ(r->reminderDate, at("2026-03-10T13:00:00.000000Z"));  // EDT starts 8 March
    // RELATED=END counts from the due date: 30 minutes before 13:00 UTC.
    EXPECT_EQ(r->localNotificationDate, at("2026-03-10T12:30:00.000000Z"));
    // Weekdays rule out the kWeekly preset. The missing INTERVAL counts as 1, and TU,TH becomes
    // "3,5" with Sunday as 1.
    EXPECT_EQ(r->repeatPeriod, QStringLiteral("kRepeatCustom"));
    ASSERT_TRUE(r->rule);
    EXPECT_EQ(r->rule->frequency, 2);
    EXPECT_EQ(r->rule->interval, 1);
    EXPECT_EQ(r->rule->weekdaysStr, QStringLiteral("3,5"));
    EXPECT_EQ(r->createdDate, at("2026-01-01T08:00:00.000000Z"));
    // The text says nothing about ordering, so the creation date stands in.
    EXPECT_EQ(r->displayOrderDate, r->createdDate);

    // Changing the title only leaves the rest of what the other client wrote alone.
    TaskRecord edited = *r;
    edited.name = QStringLiteral("Call the bank today");
    // Passing the original text is what lets encode keep the UID, the unknown property and the
    // other client's zone, none of which a fresh encode of the record could restore.
    const QString out = codec.encode(edited, ics);
    EXPECT_TRUE(out.contains(QStringLiteral("UID:not-a-uuid@example")));
    EXPECT_TRUE(out.contains(QStringLiteral("X-OTHER-THING:keep me")));
    EXPECT_TRUE(out.contains(QStringLiteral("DUE;TZID=America/New_York:20260310T090000")));
    EXPECT_TRUE(out.contains(QStringLiteral("TRIGGER;RELATED=END:-PT30M")));
    EXPECT_TRUE(out.contains(QStringLiteral("SUMMARY:Call the bank today")));
}

TEST(VTodoCodec, RulesWeCannotExpressStayUntouched)
{
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\n"
        "UID:abc\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Rent\r\nDTSTART:20260105T090000Z\r\n"
        "RRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=12\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    VTodoCodec codec(QStringLiteral("UTC"));
    const auto r = codec.decode(ics);
    ASSERT_TRUE(r);
    // The first Monday of the month, twelve times, does not fit a rule of frequency, interval and
    // weekdays. The record therefore shows no repeat, and the edit below must not take that for a
    // wish to delete the RRULE.
    EXPECT_FALSE(r->repeatPeriod);
    EXPECT_EQ(r->reminderDate, at("2026-01-05T09:00:00.000000Z"));  // a start alone is the due date
    TaskRecord edited = *r;
    edited.note = QStringLiteral("paid by transfer");
    const QString out = codec.encode(edited, ics);
    // The order of an RRULE's parts carries no meaning, so either is accepted.
    EXPECT_TRUE(out.contains(QStringLiteral("RRULE:FREQ=MONTHLY;COUNT=12;BYDAY=1MO")) ||
                out.contains(QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=12")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("DTSTART:20260105T090000Z")));
}

TEST(VTodoCodec, DateOnlyDueIsTheStartOfThatDay)
{
    const QString ics = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:d\r\nDTSTAMP:20260101T000000Z\r\n"
        "DUE;VALUE=DATE:20260701\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    const auto r = VTodoCodec(QStringLiteral("Europe/Berlin")).decode(ics);
    ASSERT_TRUE(r);
    // Midnight on 1 July in Berlin, two hours ahead of UTC in summer, is 22:00 UTC the day before.
    EXPECT_EQ(r->reminderDate, at("2026-06-30T22:00:00.000000Z"));
    EXPECT_TRUE(r->isDone);
    // A missing SUMMARY leaves the name unset rather than empty.
    EXPECT_FALSE(r->name);
}

TEST(VTodoCodec, GarbageGivesNothing)
{
    VTodoCodec codec(QStringLiteral("UTC"));
    EXPECT_FALSE(codec.decode(QString()));
    EXPECT_FALSE(codec.decode(QStringLiteral("hello")));
    EXPECT_FALSE(codec.decode(QStringLiteral("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")));
    // A calendar that cannot be parsed as the previous text is replaced, not half-edited.
    const QString out = codec.encode(sample(), QStringLiteral("garbage"));
    EXPECT_TRUE(codec.decode(out));
}

// The to-do alone, without the zone's own DTSTART and RRULE lines.
QString todoPart(const QString &ics) { return ics.mid(ics.indexOf(QLatin1String("BEGIN:VTODO"))); }

// Other clients build a series from DTSTART and fire a repeating alarm relative to the due date.
TEST(VTodoCodec, ARepeatingTaskIsAnchoredAtItsDueDate)
{
    VTodoCodec codec(QStringLiteral("Europe/Berlin"));
    struct Case {
        const char *period;
        std::optional<TaskRecord::Rule> rule;
        const char *rrule;
    } cases[] = {
        {"kDaily", std::nullopt, "RRULE:FREQ=DAILY\r\n"},
        {"kFortnightly", std::nullopt, "RRULE:FREQ=WEEKLY;INTERVAL=2\r\n"},
        {"kRepeatCustom", TaskRecord::Rule{2, 2, QStringLiteral("1,4")}, "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,WE;WKST=SU\r\n"},
        {"kRepeatCustom", TaskRecord::Rule{1, 3, std::nullopt}, "RRULE:FREQ=DAILY;INTERVAL=3\r\n"},
    };
    // Each case runs one chain: encode afresh, move the due date over that text, then drop the
    // repeat over the result. Every encode after the first must therefore clear up what the one
    // before it wrote.
    for (const Case &c : cases) {
        TaskRecord r = sample();
        r.repeatPeriod = QString::fromLatin1(c.period);
        r.rule = c.rule;
        const QString ics = codec.encode(r);
        EXPECT_TRUE(ics.contains(QLatin1String(c.rrule))) << ics.toStdString();
        EXPECT_TRUE(ics.contains(QStringLiteral("DUE;TZID=Europe/Berlin:20260329T093000\r\n")));
        EXPECT_TRUE(ics.contains(QStringLiteral("DTSTART;TZID=Europe/Berlin:20260329T093000\r\n"))) << ics.toStdString();
        EXPECT_TRUE(ics.contains(QStringLiteral("TRIGGER;RELATED=END:-PT15M\r\n"))) << ics.toStdString();
        const auto back = codec.decode(ics);
        ASSERT_TRUE(back);
        // The added DTSTART must not leak into the record: decoding gives back just what went in.
        EXPECT_EQ(json(*back), json(r)) << c.period;

        // A new due date moves the anchor along; the alarm keeps its distance.
        TaskRecord moved = r;
        moved.reminderDate = at("2026-04-05T07:30:00.000000Z");
        moved.localNotificationDate = at("2026-04-05T07:15:00.000000Z");
        const QString next = codec.encode(moved, ics);
        EXPECT_TRUE(next.contains(QStringLiteral("DTSTART;TZID=Europe/Berlin:20260405T093000\r\n"))) << next.toStdString();
        // The old anchor is replaced; a second DTSTART beside it would leave the series with two
        // starts.
        EXPECT_EQ(todoPart(next).count(QStringLiteral("DTSTART")), 1);
        EXPECT_EQ(json(*codec.decode(next)), json(moved));

        // Without the repeat the anchor goes and the alarm is a moment again.
        TaskRecord plain = moved;
        // Here the record says kNever while the previous text still holds a rule it could express,
        // so the RRULE goes, unlike the monthly one above.
        plain.repeatPeriod = QStringLiteral("kNever");
        plain.rule.reset();
        const QString once = codec.encode(plain, next);
        EXPECT_FALSE(todoPart(once).contains(QStringLiteral("DTSTART"))) << once.toStdString();
        EXPECT_FALSE(todoPart(once).contains(QStringLiteral("RRULE")));
        EXPECT_TRUE(once.contains(QStringLiteral("TRIGGER;VALUE=DATE-TIME:20260405T071500Z"))) << once.toStdString();
        EXPECT_EQ(codec.decode(once)->localNotificationDate, plain.localNotificationDate);
    }
}

TEST(VTodoCodec, SaysWhyATextCannotBeRead)
{
    VTodoCodec codec(QStringLiteral("UTC"));
    struct Case {
        const char *ics;
        bool problem;
    } cases[] = {
        {"hello", true},
        {"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:no uid\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", true},
        // An event is simply not a task: nothing to report.
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", false},
    };
    for (const Case &c : cases) {
        QString problem;
        EXPECT_FALSE(codec.decode(QString::fromLatin1(c.ics), &problem));
        // Both outcomes return no record, so only the problem text tells an unreadable to-do from
        // an entry that is no task. It is declared afresh per case, so one message cannot pass for
        // the next.
        EXPECT_EQ(!problem.isEmpty(), c.problem) << c.ics << " -> " << problem.toStdString();
    }
}

// Over another client's text a change rewrites only its own lines: the rest keeps its bytes,
// whatever line breaks, folding and lists they were written with, and nothing libical makes up
// while reading (an error note for a value it cannot read) is added.
TEST(VTodoCodec, AChangeLeavesTheOtherLinesAsTheyWere)
{
    const QString previous = QStringLiteral(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Other//EN\nBEGIN:VTODO\nUID:lines-1\nDTSTAMP:20261201T000000Z\n"
        "SUMMARY:Old\nCATEGORIES:a,b\nPERCENT-COMPLETE:lots\nX-THING;X-P=\"q;r\":v1,v2\n"
        "DESCRIPTION:folded by\n  its own client\nSEQUENCE:2\nEND:VTODO\nEND:VCALENDAR\n");
    const VTodoCodec codec(QStringLiteral("Europe/Berlin"));
    auto record = codec.decode(previous);
    ASSERT_TRUE(record);
    record->name = QStringLiteral("New");
    const QString out = codec.encode(*record, previous);
    // The input has bare line feeds, yet the lines are expected with CRLF. In the folded
    // DESCRIPTION the first space marks the continuation and the second belongs to the text, so
    // both must survive.
    for (const char *kept : {"CATEGORIES:a,b\r\n", "PERCENT-COMPLETE:lots\r\n", "X-THING;X-P=\"q;r\":v1,v2\r\n",
                             "DESCRIPTION:folded by\r\n  its own client\r\n", "PRODID:-//Other//EN\r\n"})
        EXPECT_TRUE(out.contains(QString::fromLatin1(kept))) << kept << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("SUMMARY:New\r\n")));
    // The edit also raises SEQUENCE from 2 to 3, the one line besides the title expected to differ
    // in value here.
    EXPECT_TRUE(out.contains(QLatin1String("SEQUENCE:3\r\n")));
    EXPECT_FALSE(out.contains(QLatin1String("X-LIC-ERROR"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("SUMMARY:Old")));
    // The list "a,b" must stay on one line, neither split into two properties nor written again
    // beside the kept one.
    EXPECT_EQ(out.count(QLatin1String("CATEGORIES")), 1);
}
