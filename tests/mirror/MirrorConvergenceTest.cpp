// Three stores on one account and a second client, editing at random, some of them while the
// server is out of their reach; after the last passes every store shows what the server holds,
// nothing is lost or doubled, and each field holds the latest edit made to it, as far as the
// texts on the server can tell the order of the edits. The run lasts
// QUILLORY_CONVERGENCE_SECONDS (a few seconds by default; a long run is that set higher).
#include "OnEachServer.h"

#include "MirrorDevice.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/objectstore/PersistentContainer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

using mirrortest::Device;
using mirrortest::makeTask;

namespace {

int runSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("QUILLORY_CONVERGENCE_SECONDS", &ok);
    return ok && s > 0 ? s : 8;
}

qint64 nowUs() { return dispatch::now().microsecondsSince1970(); }
constexpr qint64 unknown = std::numeric_limits<qint64>::min();

// One edit of one field, and the span of times the mirror may give it. A store's edit is
// noted at its own time. The other client's text says only when it was last written, so its
// change of a field is known no better than up to its last rewrite of the to-do before a write
// of ours notes the field. A change of its that sets a field back to a value held since that
// note leaves the text as one of our stores may have seen it: nothing tells it happened.
struct Edit {
    QString value;
    qint64 from = 0, to = 0;
};

// A field's edits, and what the other client knows of it from the text it rewrites: the
// field's entries there (changed when a write of ours noted it), its edits since, and the
// values the field held since.
struct Field {
    std::vector<Edit> edits;
    QString entries = QStringLiteral("none read yet");
    std::vector<size_t> since;
    QSet<QString> held;
};

// The field's entries in our X-QUILLORY- lines of the text.
QString entriesOf(QString text, const QString &key)
{
    text.replace(QLatin1String("\r\n "), QString());
    QStringList out;
    for (const QString &l : text.split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("X-QUILLORY-EDITED:")) || l.startsWith(QLatin1String("X-QUILLORY-SEEN:")))
            for (const QString &part : l.section(QLatin1Char(':'), 1).split(QLatin1Char(' ')))
                if (part.startsWith(key + QLatin1Char(':')))
                    out << l.section(QLatin1Char(':'), 0, 0) + QLatin1Char('=') + part;
    return out.join(QLatin1Char(' '));
}

// The value of an edit nothing surely came after.
bool mayHold(const std::vector<Edit> &edits, const QString &value)
{
    for (const Edit &e : edits)
        if (e.value == value && std::none_of(edits.begin(), edits.end(), [&](const Edit &later) { return later.from > e.to; }))
            return true;
    return false;
}

QString described(const std::vector<Edit> &edits)
{
    QStringList out;
    for (const Edit &e : edits)
        out << QStringLiteral("%1 [%2, %3]").arg(e.value).arg(e.from).arg(e.to);
    return out.join(QStringLiteral("; "));
}

struct Truth {
    Field name, done;
    bool deletedOnce = false;  // a deletion met an edit elsewhere: the fields are not judged
    bool gone = false;         // deleted, and nothing brought it back
};

struct Home {
    Device device;
    bool online = true;
};

class MirrorConvergence : public mirrortest::OnEachServer {
protected:
    SyncEngine::Outcome sync(Home &h) { return h.device.sync(h.online ? *client : *away); }

    // The server's to-dos: task id → (href, text).
    std::map<QUuid, QPair<QString, QString>> onServer(QStringList *duplicates = nullptr)
    {
        std::map<QUuid, QPair<QString, QString>> out;
        for (const QString &href : other->members(inbox)) {
            const QString text = other->get(href);
            const QString uid = PlainCalDav::value(PlainCalDav::line(text, QStringLiteral("UID")));
            const QUuid id = VTodoCodec::taskIdForUid(uid);
            if (out.count(id) && duplicates)
                *duplicates << uid;
            out[id] = {href, text};
        }
        return out;
    }

    QString inbox;
};

QString summaryOf(const QString &text) { return PlainCalDav::value(PlainCalDav::line(text, QStringLiteral("SUMMARY"))); }
bool doneIn(const QString &text)
{
    return PlainCalDav::line(text, QStringLiteral("STATUS")) == QLatin1String("STATUS:COMPLETED");
}

// The other client's edit: its own text changes, stamped with the next whole second, which the
// run then passes so every later edit is later to the second as well.
QString rewritten(QString text, const std::optional<QString> &name, const std::optional<bool> &done, qint64 *at)
{
    const QDateTime next = QDateTime::fromMSecsSinceEpoch((nowUs() / 1'000'000 + 1) * 1000, Qt::UTC);
    *at = next.toMSecsSinceEpoch() * 1000;
    const QString stamp = next.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    text.replace(QLatin1String("\r\n "), QString());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList out;
    int sequence = 0;
    for (const QString &l : std::as_const(lines)) {
        if (l.startsWith(QLatin1String("SEQUENCE:")))
            sequence = l.mid(9).toInt();
        const bool drop = l.startsWith(QLatin1String("LAST-MODIFIED")) || l.startsWith(QLatin1String("SEQUENCE:")) ||
                          l.startsWith(QLatin1String("DTSTAMP")) || (name && l.startsWith(QLatin1String("SUMMARY"))) ||
                          (done && (l.startsWith(QLatin1String("STATUS")) || l.startsWith(QLatin1String("COMPLETED")) ||
                                    l.startsWith(QLatin1String("PERCENT-COMPLETE"))));
        if (!drop)
            out << l;
    }
    const qsizetype end = out.lastIndexOf(QStringLiteral("END:VTODO"));
    QStringList added{QStringLiteral("DTSTAMP:") + stamp, QStringLiteral("LAST-MODIFIED:") + stamp,
                      QStringLiteral("SEQUENCE:%1").arg(sequence + 1)};
    if (name)
        added << QStringLiteral("SUMMARY:") + *name;
    if (done) {
        added << (*done ? QStringLiteral("STATUS:COMPLETED") : QStringLiteral("STATUS:NEEDS-ACTION"));
        if (*done)
            added << QStringLiteral("COMPLETED:") + stamp;
    }
    for (qsizetype i = 0; i < added.size(); ++i)
        out.insert(end + i, added[i]);
    return out.join(QStringLiteral("\r\n"));
}

// Every edit of the run is stamped from this clock, the mirror's included: time moves on only
// when the run says so, by a few milliseconds between edits and past the other client's stamps.
void passTo(dispatch::VirtualClock &clock, qint64 us)
{
    if (nowUs() < us)
        clock.setNow(foundation::Date::fromMicrosecondsSince1970(us));
}

}  // namespace

TEST_P(MirrorConvergence, StoresAndAnotherClientConvergeOnTheLatestEdits)
{
    dispatch::ScopedVirtualClock time(foundation::Date::fromQDateTime(QDateTime::currentDateTimeUtc()));
    Home homes[3];
    for (Home &h : homes)
        ASSERT_TRUE(sync(h).ok);
    inbox = homes[0].device.state->collection(SyncEngine::inboxKey())->href;
    std::map<QUuid, Truth> truth;
    QRandomGenerator random(quint32(qEnvironmentVariableIntValue("QUILLORY_CONVERGENCE_SEED")) + 7);
    int made = 0, ops = 0;
    const auto pick = [&](const std::vector<QUuid> &from) { return from[random.bounded(int(from.size()))]; };
    const auto tasksOf = [&](Home &h) {
        std::vector<QUuid> ids;
        for (const auto &t : h.device.mirrorStore.snapshot().tasks)
            ids.push_back(t.taskId);
        return ids;
    };

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < qint64(runSeconds()) * 1000) {
        ++ops;
        passTo(*time, nowUs() + 1000 + random.bounded(50'000));
        const int who = random.bounded(4);  // 3: the other client
        const int what = random.bounded(100);
        if (who < 3) {
            Home &h = homes[who];
            if (what < 8) {
                h.online = !h.online;  // an offline spell begins or ends
                continue;
            }
            const auto ids = tasksOf(h);
            if (what < 25 || ids.empty()) {
                if (truth.size() - std::count_if(truth.begin(), truth.end(), [](auto &t) { return t.second.gone; }) < 25) {
                    const TaskRecord t = makeTask(qPrintable(QStringLiteral("Task %1").arg(++made)));
                    ASSERT_TRUE(h.device.mirrorStore.apply({{}, {t}, {}, {}}));
                    Truth &fresh = truth[t.taskId];
                    fresh.name.edits = {{*t.name, nowUs(), nowUs()}};
                    fresh.done.edits = {{QStringLiteral("0"), nowUs(), nowUs()}};
                }
            } else if (what < 60) {
                const QUuid id = pick(ids);
                const QString name = QStringLiteral("Renamed %1 by %2").arg(++made).arg(who);
                h.device.store->setName(id, name);
                truth[id].name.edits.push_back({name, nowUs(), nowUs()});
            } else if (what < 85) {
                const QUuid id = pick(ids);
                const bool done = !h.device.task(id)->isDone;
                h.device.store->setDone(h.device.store->persistentContainer()->newBackgroundContext(), id, done);
                truth[id].done.edits.push_back({done ? QStringLiteral("1") : QStringLiteral("0"), nowUs(), nowUs()});
            } else {
                const QUuid id = pick(ids);
                h.device.store->removeTask(h.device.store->persistentContainer()->newBackgroundContext(), id);
                truth[id].gone = true;
                truth[id].deletedOnce = true;
            }
            // The pass a save brings about, a moment later.
            sync(h);
        } else {
            const auto server = onServer();
            if (server.empty() || what < 15) {
                const QString uid = QStringLiteral("other-%1@example.org").arg(++made);
                const QString name = QStringLiteral("From the other client %1").arg(made);
                qint64 at = 0;
                const QString text =
                    rewritten(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\n"
                                             "UID:%1\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
                                  .arg(uid),
                              name, false, &at);
                ASSERT_EQ(other->put(inbox + QStringLiteral("other-%1.ics").arg(made), text) / 100, 2);
                Truth &fresh = truth[VTodoCodec::taskIdForUid(uid)];
                fresh.name = {{{name, at, at}}, QString(), {0}, {name}};
                fresh.done = {{{QStringLiteral("0"), at, at}}, QString(), {0}, {QStringLiteral("0")}};
                passTo(*time, at + 1000);
                continue;
            }
            auto it = server.begin();
            std::advance(it, random.bounded(int(server.size())));
            const auto &[id, resource] = *it;
            qint64 at = 0;
            Truth &t = truth[id];
            const QString doneNow = doneIn(resource.second) ? QStringLiteral("1") : QStringLiteral("0");
            const std::tuple<Field *, QString, QString> fields[] = {{&t.name, QStringLiteral("name"), summaryOf(resource.second)},
                                                                    {&t.done, QStringLiteral("isDone"), doneNow}};
            for (const auto &[field, key, value] : fields) {
                const QString now = entriesOf(resource.second, key);
                if (now != field->entries) {
                    // A write of ours noted the field since: that gave the earlier changes their times.
                    field->entries = now;
                    field->since.clear();
                    field->held = {value};
                }
            }
            const auto change = [&](Field &field, const QString &value) {
                for (const auto &[f, key, was] : fields)
                    for (const size_t i : f->since)
                        f->edits[i].to = at;
                field.edits.push_back({value, field.held.contains(value) ? unknown : at, at});
                field.since.push_back(field.edits.size() - 1);
                field.held.insert(value);
            };
            if (what < 50) {
                const QString name = QStringLiteral("Other named it %1").arg(++made);
                ASSERT_EQ(other->put(resource.first, rewritten(resource.second, name, std::nullopt, &at)) / 100, 2);
                change(t.name, name);
            } else if (what < 85) {
                const bool done = doneNow != QLatin1String("1");
                ASSERT_EQ(other->put(resource.first, rewritten(resource.second, std::nullopt, done, &at)) / 100, 2);
                change(t.done, done ? QStringLiteral("1") : QStringLiteral("0"));
            } else {
                ASSERT_EQ(other->remove(resource.first) / 100, 2);
                truth[id].gone = true;
                truth[id].deletedOnce = true;
            }
            passTo(*time, at + 1000);
        }
    }

    // Back online, a pass each, twice round.
    for (int round = 0; round < 2; ++round)
        for (Home &h : homes) {
            h.online = true;
            const auto outcome = sync(h);
            ASSERT_TRUE(outcome.ok) << outcome.failure.errorText.toStdString();
        }
    QStringList duplicates;
    const auto server = onServer(&duplicates);
    EXPECT_TRUE(duplicates.isEmpty()) << duplicates.join(',').toStdString();
    SCOPED_TRACE(QStringLiteral("%1 edits, %2 to-dos on the server").arg(ops).arg(server.size()).toStdString());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto snapshot = homes[i].device.mirrorStore.snapshot();
        std::map<QUuid, TaskRecord> here;
        for (const auto &t : snapshot.tasks)
            EXPECT_TRUE(here.emplace(t.taskId, t).second);
        EXPECT_EQ(here.size(), server.size());
        for (const auto &[id, t] : here)
            EXPECT_TRUE(server.count(id)) << "only here: " << t.name.value_or(QString()).toStdString() << " "
                                          << foundation::uuidString(id).toStdString() << " known: "
                                          << (homes[i].device.state->resource(id) ? "yes" : "no");
        for (const auto &[id, resource] : server) {
            const auto t = here.find(id);
            ASSERT_NE(t, here.end()) << resource.second.toStdString();
            EXPECT_EQ(t->second.name.value_or(QString()), summaryOf(resource.second));
            EXPECT_EQ(t->second.isDone, doneIn(resource.second)) << resource.second.toStdString();
        }
    }
    int judged = 0;
    for (const auto &[id, t] : truth) {
        const auto found = server.find(id);
        if (!t.deletedOnce) {
            // Never deleted: never lost, and each field holds an edit no other surely came after.
            ASSERT_NE(found, server.end()) << t.name.edits.back().value.toStdString();
            const QString &text = found->second.second;
            EXPECT_TRUE(mayHold(t.name.edits, summaryOf(text))) << described(t.name.edits).toStdString() << "\n"
                                                                << text.toStdString();
            EXPECT_TRUE(mayHold(t.done.edits, doneIn(text) ? QStringLiteral("1") : QStringLiteral("0")))
                << described(t.done.edits).toStdString() << "\n"
                << text.toStdString();
            ++judged;
        }
    }
    EXPECT_GT(judged, 0);
}

// Fixed sequences on the virtual clock, each step a little after the one before, where only the
// times the texts carry tell the latest edit: a field set back to a value an offline store had
// seen, or another client's change that a write of ours carried on.
TEST_P(MirrorConvergence, EachFieldEndsWithItsLatestEditWhereOnlyTheTimesTell)
{
    enum Action { away, back, pass, toggle, rename };  // a store's edit brings about a pass, as a save does
    struct Step {
        int who;  // 3: the other client
        Action action;
        const char *name = nullptr;
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
        const char *name;
        bool done;
    } cases[] = {
        {"a store undoes an edit it took in, after an offline store made the same edit",
         {{2, away}, {0, toggle}, {2, toggle}, {1, pass}, {1, toggle}, {2, back}},
         "Water the plants",
         false},
        {"the other client redoes what a store undid, after an offline store undid it too",
         {{1, toggle}, {0, pass}, {2, pass}, {2, away}, {0, toggle}, {2, toggle}, {3, toggle}, {2, back}},
         "Water the plants",
         true},
        {"the other client undoes what it did, which a store had taken in, after an offline store did it too",
         {{2, away}, {3, toggle}, {1, rename, "Water the ferns"}, {2, toggle}, {3, toggle}, {2, back}},
         "Water the ferns",
         false},
        {"a store writes over the other client's rename before an offline store renames it",
         {{2, away}, {3, rename, "Water the ferns"}, {1, toggle}, {2, rename, "Water the roses"}, {3, toggle}, {2, back}},
         "Water the roses",
         false},
        {"an offline store renames what the other client renamed before, and another store writes meanwhile",
         {{0, rename, "Water the ferns"},
          {3, rename, "Water the roses"},
          {2, pass},
          {2, away},
          {3, toggle},
          {2, rename, "Water the lilies"},
          {3, toggle},
          {1, toggle},
          {2, back}},
         "Water the lilies",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dispatch::ScopedVirtualClock time(foundation::Date::fromQDateTime(QDateTime::currentDateTimeUtc()));
        Home homes[3];
        const TaskRecord t = makeTask("Water the plants");
        ASSERT_TRUE(homes[0].device.mirrorStore.apply({{}, {t}, {}, {}}));
        for (Home &h : homes)
            ASSERT_TRUE(sync(h).ok);
        inbox = homes[0].device.state->collection(SyncEngine::inboxKey())->href;
        for (const Step &step : c.steps) {
            passTo(*time, nowUs() + 10'000);
            if (step.who == 3) {
                const auto resource = onServer().at(t.taskId);
                qint64 at = 0;
                const QString text = step.action == rename
                                         ? rewritten(resource.second, QString::fromUtf8(step.name), std::nullopt, &at)
                                         : rewritten(resource.second, std::nullopt, !doneIn(resource.second), &at);
                ASSERT_EQ(other->put(resource.first, text) / 100, 2);
                passTo(*time, at + 1000);
                continue;
            }
            Home &h = homes[step.who];
            if (step.action == away || step.action == back)
                h.online = step.action == back;
            else if (step.action == rename)
                h.device.store->setName(t.taskId, QString::fromUtf8(step.name));
            else if (step.action == toggle)
                h.device.store->setDone(h.device.store->persistentContainer()->newBackgroundContext(), t.taskId,
                                        !h.device.task(t.taskId)->isDone);
            sync(h);
        }
        for (int round = 0; round < 2; ++round)
            for (Home &h : homes)
                ASSERT_TRUE(sync(h).ok);
        const QString text = onServer().at(t.taskId).second;
        EXPECT_EQ(summaryOf(text), QString::fromUtf8(c.name)) << text.toStdString();
        EXPECT_EQ(doneIn(text), c.done) << text.toStdString();
        for (Home &h : homes) {
            EXPECT_EQ(h.device.task(t.taskId)->name, QString::fromUtf8(c.name));
            EXPECT_EQ(h.device.task(t.taskId)->isDone, c.done);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, MirrorConvergence, mirrortest::eachServer, mirrortest::serverName);
