// Three stores on one account and a second client, editing at random, some of them while the
// server is out of their reach; after the last passes every store shows what the server holds,
// nothing is lost or doubled, and each field holds the latest edit made to it. The run lasts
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
#include <QTimeZone>

#include <map>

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

// The latest edit of one field, as the run made it.
struct Edit {
    QString value;
    qint64 at = 0;
};

struct Truth {
    Edit name, done;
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
                    truth[t.taskId] = {{*t.name, nowUs()}, {QStringLiteral("0"), nowUs()}};
                }
            } else if (what < 60) {
                const QUuid id = pick(ids);
                const QString name = QStringLiteral("Renamed %1 by %2").arg(++made).arg(who);
                h.device.store->setName(id, name);
                truth[id].name = {name, nowUs()};
            } else if (what < 85) {
                const QUuid id = pick(ids);
                const bool done = !h.device.task(id)->isDone;
                h.device.store->setDone(h.device.store->persistentContainer()->newBackgroundContext(), id, done);
                truth[id].done = {done ? QStringLiteral("1") : QStringLiteral("0"), nowUs()};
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
                truth[VTodoCodec::taskIdForUid(uid)] = {{name, at}, {QStringLiteral("0"), at}};
                passTo(*time, at + 1000);
                continue;
            }
            auto it = server.begin();
            std::advance(it, random.bounded(int(server.size())));
            const auto &[id, resource] = *it;
            qint64 at = 0;
            if (what < 50) {
                const QString name = QStringLiteral("Other named it %1").arg(++made);
                ASSERT_EQ(other->put(resource.first, rewritten(resource.second, name, std::nullopt, &at)) / 100, 2);
                truth[id].name = {name, at};
            } else if (what < 85) {
                const bool done = !doneIn(resource.second);
                ASSERT_EQ(other->put(resource.first, rewritten(resource.second, std::nullopt, done, &at)) / 100, 2);
                truth[id].done = {done ? QStringLiteral("1") : QStringLiteral("0"), at};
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
            // Never deleted: never lost, and each field holds its latest edit.
            ASSERT_NE(found, server.end()) << t.name.value.toStdString();
            EXPECT_EQ(summaryOf(found->second.second), t.name.value) << found->second.second.toStdString();
            EXPECT_EQ(doneIn(found->second.second), t.done.value == QLatin1String("1")) << found->second.second.toStdString();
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
