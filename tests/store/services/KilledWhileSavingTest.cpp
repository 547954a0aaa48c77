#include "platform/dispatch/Clock.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/Predicate.h"
#include "store/services/CoreDataService.h"
#include "store/model/Task.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char *const directoryVariable = "QUILLORY_TEST_KILLED_STORE_DIR";
const char *const roundVariable = "QUILLORY_TEST_KILLED_ROUND";

// One line on stdout, written in one call and flushed, so the parent sees whole lines only.
void say(const QByteArray &line)
{
    const QByteArray out = line + '\n';
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
}

QString noteFor(quint32 length, int index)
{
    return QString(int(length), QChar(u'a' + index % 26));
}

// Run only as the child of the test below: saves tasks until it is killed. A line is printed
// only after save() returned, so every printed id was reported as saved.
TEST(KilledWhileSavingHelper, DISABLED_SaveUntilKilled)
{
    const QString directory = qEnvironmentVariable(directoryVariable);
    if (directory.isEmpty())
        GTEST_SKIP() << "only run by KilledWhileSavingTest";
    const int round = qEnvironmentVariableIntValue(roundVariable);
    QRandomGenerator rng(quint32(1000 + round));
    say("opening");
    CoreDataService service(nullptr, directory);
    service.persistentContainer();
    for (const auto &p : service.storeProblems())
        say("problem " + p.message.toUtf8());
    // The parent decides whether this round gets past the open: it answers "go", or kills.
    say("opened");
    char go[8] = {};
    if (!std::fgets(go, sizeof go, stdin))
        return;
    say("ready");
    std::vector<QUuid> mine;
    for (int i = 0;; ++i) {
        auto ctx = service.persistentContainer()->newBackgroundContext();
        std::vector<QByteArray> lines;
        ctx->performAndWait([&] {
            const int inserts = 1 + int(rng.bounded(3));
            for (int k = 0; k < inserts; ++k) {
                const QUuid id = QUuid::createUuid();
                const QString name = QStringLiteral("r%1-%2-%3").arg(round).arg(i).arg(k);
                // Long notes spill onto overflow pages, so a save writes many pages.
                const quint32 noteLength = rng.bounded(20000);
                const qint16 priority = qint16(rng.bounded(4));
                auto t = ctx->insert<Task>();
                t->setTaskId(id);
                t->setName(name);
                t->setNote(noteFor(noteLength, i + k));
                t->setPriority(priority);
                t->setCreatedDate(dispatch::now());
                t->setDisplayOrderDate(dispatch::now());
                t->setTodayDisplayOrderDate(dispatch::now());
                t->setSyncDate(dispatch::now());
                lines.push_back("saved " + id.toByteArray(QUuid::WithoutBraces) + ' ' + QByteArray::number(priority) + ' '
                                + QByteArray::number(noteLength) + ' ' + QByteArray::number(i + k) + ' ' + name.toUtf8());
                mine.push_back(id);
            }
            // Now and then an update of an earlier row as well.
            if (mine.size() > 4 && rng.bounded(3) == 0) {
                const QUuid earlier = mine[rng.bounded(quint32(mine.size() - inserts))];
                auto r = Task::fetchRequest();
                r.predicate = objectstore::Key(QStringLiteral("taskId")) == earlier;
                for (const auto &t : ctx->fetchAs<Task>(r)) {
                    t->setIsDone(true);
                    lines.push_back("done " + earlier.toByteArray(QUuid::WithoutBraces));
                }
            }
            if (!service.saveContext(ctx))
                lines = {"failed"};
        });
        for (const auto &line : lines)
            say(line);
    }
}

struct Expected {
    QString name;
    qint16 priority = 0;
    QString note;
    bool done = false;
};

// Reads the child's complete lines into what the store must hold; a torn last line is dropped.
void collect(const QByteArray &output, std::map<QUuid, Expected> &expected, QStringList &problems, int &saves)
{
    const QList<QByteArray> lines = output.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f[0] == "saved" && f.size() == 6) {
            expected[QUuid::fromString(QString::fromLatin1(f[1]))] =
                Expected{QString::fromUtf8(f[5]), qint16(f[2].toInt()), noteFor(f[3].toUInt(), f[4].toInt()), false};
            ++saves;
        } else if (f[0] == "done" && f.size() == 2) {
            expected[QUuid::fromString(QString::fromLatin1(f[1]))].done = true;
        } else if (f[0] == "problem" || f[0] == "failed") {
            problems << QString::fromUtf8(lines[i]);
        }
    }
}

QString integrityOf(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    QStringList out;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void *o, int, char **values, char **) {
            static_cast<QStringList *>(o)->append(QString::fromUtf8(values[0] ? values[0] : "(null)"));
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out.join(QLatin1Char('\n'));
}

// Reads the child's output until `done` holds for it, the child ends, or a generous bound
// passes; the bound only catches a hung child, it is not a timing assumption.
bool readUntil(QProcess &child, QByteArray &output, const std::function<bool(const QByteArray &)> &done)
{
    QDeadlineTimer deadline(std::chrono::minutes(3));
    while (!done(output)) {
        if (child.state() != QProcess::Running || deadline.hasExpired())
            return false;
        child.waitForReadyRead(int(std::min<qint64>(1000, std::max<qint64>(1, deadline.remainingTime()))));
        output += child.readAllStandardOutput();
    }
    return true;
}

// The tasks the child has reported saved so far, in complete lines.
int acknowledgedSaves(const QByteArray &output)
{
    const QList<QByteArray> lines = output.split('\n');
    int n = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith("saved ") || lines[i] == "failed")
            ++n;
    return n;
}

// Spins for a few milliseconds at most, so the kill lands somewhere inside the save that
// follows an acknowledgement rather than always at its start.
void pauseMicroseconds(qint64 us)
{
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() / 1000 < us) {
    }
}

// A program killed at any moment of a save (or of opening the file again after such a kill)
// loses nothing it reported as saved and leaves a sound file: thirty kills over one store file.
// The kill moments follow the child's progress, so a slow machine changes when they come, not
// what they hit: a quarter of the rounds are killed while the file opens (before the child may
// save at all), the rest after a seeded number of acknowledged saves and a seeded 0 to 3 ms
// more, inside one of the next saves.
TEST(KilledWhileSavingTest, EverySaveThatReturnedSurvivesAKillAtAnyMoment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString storeDir = dir.filePath(QStringLiteral("store"));
    const QString childTemp = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(storeDir));
    ASSERT_TRUE(QDir().mkpath(childTemp));

    QRandomGenerator rng(20261215);
    std::map<QUuid, Expected> expected;
    QStringList problems;
    int saves = 0;
    int plannedSaves = 0;
    int killedBeforeReady = 0;
    int plannedBeforeReady = 0;
    constexpr int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(directoryVariable), storeDir);
        env.insert(QString::fromLatin1(roundVariable), QString::number(round));
        // The killed child cannot clean up its own temporary home; it lands in ours.
        env.insert(QStringLiteral("TMPDIR"), childTemp);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=KilledWhileSavingHelper.*")});
        ASSERT_TRUE(child.waitForStarted(60000));

        QByteArray output;
        const bool duringOpen = round % 4 == 1;
        if (duringOpen) {
            // Killed a seeded moment after it began to open the file (and to recover one killed
            // before); it never gets the answer that would let it save.
            ++plannedBeforeReady;
            ASSERT_TRUE(readUntil(child, output, [](const QByteArray &o) { return o.contains("opening\n"); }))
                << output.toStdString();
            pauseMicroseconds(qint64(rng.bounded(6000)));
        } else {
            ASSERT_TRUE(readUntil(child, output, [](const QByteArray &o) { return o.contains("opened\n"); }))
                << output.toStdString();
            child.write("go\n");
            ASSERT_TRUE(child.waitForBytesWritten(60000));
            const int acknowledgements = 1 + int(rng.bounded(8));
            plannedSaves += acknowledgements;
            ASSERT_TRUE(readUntil(child, output,
                                  [acknowledgements](const QByteArray &o) { return acknowledgedSaves(o) >= acknowledgements; }))
                << output.toStdString();
            pauseMicroseconds(qint64(rng.bounded(3000)));
        }
        ASSERT_EQ(child.state(), QProcess::Running) << output.toStdString();
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(60000));
        output += child.readAllStandardOutput();
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        if (!output.contains("ready\n"))
            ++killedBeforeReady;
        collect(output, expected, problems, saves);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // Counts the test set itself: the acknowledgements it waited for, the rounds it stopped early.
    EXPECT_GE(saves, plannedSaves);
    EXPECT_EQ(killedBeforeReady, plannedBeforeReady);

    const QString path = QDir(storeDir).filePath(QString::fromLatin1(CoreDataService::storeFileName));
    EXPECT_EQ(integrityOf(path), QStringLiteral("ok"));
    EXPECT_EQ(QDir(storeDir).entryList({QStringLiteral("*.damaged-*")}).size(), 0);

    CoreDataService service(nullptr, storeDir);
    auto view = service.persistentContainer()->viewContext();
    EXPECT_TRUE(service.storeProblems().empty());
    std::map<QUuid, std::shared_ptr<Task>> stored;
    for (const auto &t : view->fetchAs<Task>(Task::fetchRequest()))
        stored[t->taskId()] = t;
    for (const auto &[id, e] : expected) {
        const auto it = stored.find(id);
        ASSERT_NE(it, stored.end()) << e.name.toStdString() << " was reported saved and is gone";
        const auto &t = *it->second;
        EXPECT_EQ(t.name(), e.name);
        EXPECT_EQ(t.priority(), e.priority) << e.name.toStdString();
        EXPECT_EQ(t.note(), e.note) << e.name.toStdString();
        // A completion may have been committed just before the kill without being printed.
        if (e.done)
            EXPECT_TRUE(t.isDone()) << e.name.toStdString();
    }
    objectstore::PersistentStore::waitForBackgroundChecks();
}

}  // namespace
