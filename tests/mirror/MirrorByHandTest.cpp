// One step of a round trip by hand with other clients on a real account, on a store that stays
// in QUILLORY_MIRROR_BY_HAND (a folder); skipped without it. QUILLORY_MIRROR_URL, _USER and
// _PASSWORD name the account; QUILLORY_MIRROR_STEP is one of
//   sync | add NAME | rename OLD=>NEW | due NAME=>YYYY-MM-DD | remind NAME=>YYYY-MM-DDTHH:MM | tick NAME | delete NAME
// and is followed by a pass. The store's tasks are printed after it.
#include "mirror/CalDavClient.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "mirror/VTodoCodec.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/services/CoreDataService.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <iostream>

TEST(MirrorByHand, Step)
{
    const QString dir = qEnvironmentVariable("QUILLORY_MIRROR_BY_HAND");
    if (dir.isEmpty())
        GTEST_SKIP() << "QUILLORY_MIRROR_BY_HAND is not set";
    // The folder must exist before the store and Mirror.sqlite are opened in it. Unlike the
    // temporary folders of the other mirror tests it is kept, so the next step starts from what
    // this one left.
    QDir().mkpath(dir);
    const QString zone = QStringLiteral("Europe/Berlin");
    auto store = std::make_shared<CoreDataService>(nullptr, dir);
    auto state = MirrorState::open(QDir(dir).filePath(QStringLiteral("Mirror.sqlite")), nullptr);
    ASSERT_TRUE(state);
    MirrorStore mirrorStore(store);
    CalDavClient client(QUrl(qEnvironmentVariable("QUILLORY_MIRROR_URL")), qEnvironmentVariable("QUILLORY_MIRROR_USER"),
                        qEnvironmentVariable("QUILLORY_MIRROR_PASSWORD"));
    const QString step = qEnvironmentVariable("QUILLORY_MIRROR_STEP", QStringLiteral("sync"));
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    // The rest runs to the end of the text, so names may hold spaces: "rename Buy milk=>Buy bread"
    // gives the verb "rename", the target "Buy milk" and the value "Buy bread". Without "=>", as
    // in "tick Buy milk", the target is the whole rest and the value is empty.
    const QString rest = step.section(QLatin1Char(' '), 1);
    const QString target = rest.section(QStringLiteral("=>"), 0, 0);
    const QString value = rest.section(QStringLiteral("=>"), 1);
    // Takes the first task with exactly this name from a fresh snapshot, so with two tasks of one
    // name the other is out of reach. Tasks without a name are in a separate list and are not
    // searched.
    const auto find = [&]() -> std::optional<TaskRecord> {
        for (const auto &t : mirrorStore.snapshot().tasks)
            if (t.name == target)
                return t;
        return std::nullopt;
    };
    const auto ctx = [&] { return store->persistentContainer()->newBackgroundContext(); };
    const QTimeZone berlin(zone.toUtf8());
    if (verb == QLatin1String("add")) {
        TaskRecord t;
        t.taskId = foundation::makeUuid();
        t.name = rest;
        t.createdDate = t.displayOrderDate = t.todayDisplayOrderDate =
            foundation::Date::fromQDateTime(QDateTime::currentDateTimeUtc());
        ASSERT_TRUE(mirrorStore.apply({{}, {t}, {}, {}}));
    } else if (verb != QLatin1String("sync")) {
        // Every remaining verb works on a task that is already in the store; a name that is not
        // found ends the step before any pass runs.
        const auto t = find();
        ASSERT_TRUE(t) << "no task named " << target.toStdString();
        if (verb == QLatin1String("rename")) {
            store->setName(t->taskId, value);
        } else if (verb == QLatin1String("due")) {
            // The day picker: the start of that day in the user's zone.
            const QDateTime day(QDate::fromString(value, Qt::ISODate), QTime(0, 0), berlin);
            store->setReminderDate(t->taskId, foundation::Date::fromQDateTime(day));
        } else if (verb == QLatin1String("remind")) {
            // The text carries no zone, so its date and time are taken apart and read again as
            // Berlin time, whatever zone the machine is in: 2026-12-18T09:30 becomes 08:30 UTC.
            const QDateTime at = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd'T'HH:mm"));
            store->setLocalNotificationDate(t->taskId, foundation::Date::fromQDateTime(QDateTime(at.date(), at.time(), berlin)));
        } else if (verb == QLatin1String("tick")) {
            // Ticking turns the state round, so a second tick of the same task opens it again.
            store->setDone(ctx(), t->taskId, !t->isDone);
        } else if (verb == QLatin1String("delete")) {
            store->removeTask(ctx(), t->taskId);
        }
    }
    // The engine runs after the edit is in the store, so this one pass can both send it and take
    // in what other clients wrote.
    SyncEngine engine(client, *state, mirrorStore, VTodoCodec(zone));
    const auto outcome = engine.run();
    std::cout << "pass: " << (outcome.ok ? "ok" : outcome.failure.errorText.toStdString()) << ", received " << outcome.received
              << ", sent " << outcome.sent << "\n";
    for (const QString &n : outcome.notices)
        std::cout << "told: " << n.toStdString() << "\n";
    const auto snapshot = mirrorStore.snapshot();
    // Unnamed tasks are listed too, since a to-do from another client may come without a summary.
    for (const auto *list : {&snapshot.tasks, &snapshot.unnamed})
        for (const auto &t : *list) {
            const auto show = [&](const std::optional<foundation::Date> &d) {
                // Dates count microseconds and Qt wants milliseconds, hence the division by 1000.
                // A missing date prints as "-".
                return d ? QDateTime::fromMSecsSinceEpoch(d->microsecondsSince1970() / 1000, berlin)
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                               .toStdString()
                         : std::string("-");
            };
            std::cout << (t.isDone ? "[x] " : "[ ] ") << t.name.value_or(QStringLiteral("(no name)")).toStdString() << "  due "
                      << show(t.reminderDate) << "  reminder " << show(t.localNotificationDate)
                      << (t.note ? "  note: " + t.note->left(40).toStdString() : std::string()) << "\n";
        }
}
