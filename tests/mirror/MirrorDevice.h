/*
 * Gives a test a whole device of its own: a task store and mirror records in a temporary folder,
 * joined by a sync engine that is built anew for each pass. What one pass leaves for the next is
 * therefore held in the store and the records, not in the engine. Several devices can share an
 * account by syncing with the same client.
 */
#pragma once

#include "mirror/CalDavClient.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "mirror/VTodoCodec.h"
#include "platform/foundation/Uuid.h"
#include "store/services/CoreDataService.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace mirrortest {

inline foundation::Date at(const char *iso)
{
    foundation::Date d;
    foundation::Date::fromIsoString(QString::fromLatin1(iso), d);
    return d;
}

// One device: its own store file and its own mirror records, on the shared account.
struct Device {
    explicit Device(QString zone = QStringLiteral("Europe/Berlin")) : zone(std::move(zone)) {}

    QString zone;
    // The order of these members matters: the store and the records open inside the folder, and
    // the mirror store wraps the store. Destruction runs backwards, so the folder goes after
    // everything that uses it.
    QTemporaryDir dir;
    std::shared_ptr<CoreDataService> store = std::make_shared<CoreDataService>(nullptr, dir.path());
    std::unique_ptr<MirrorState> state = MirrorState::open(dir.filePath(QStringLiteral("Mirror.sqlite")), nullptr);
    MirrorStore mirrorStore{store};

    SyncEngine::Outcome sync(CalDavClient &client)
    {
        SyncEngine engine(client, *state, mirrorStore, VTodoCodec(zone));
        return engine.run();
    }
    std::optional<TaskRecord> task(const QUuid &id)
    {
        for (const auto &t : mirrorStore.snapshot().tasks)
            if (t.taskId == id)
                return t;
        return std::nullopt;
    }
    std::optional<ListRecord> list(const QUuid &id)
    {
        for (const auto &l : mirrorStore.snapshot().lists)
            if (l.listId == id)
                return l;
        return std::nullopt;
    }
};

inline TaskRecord makeTask(const char *name, std::optional<QUuid> listId = std::nullopt)
{
    TaskRecord t;
    t.taskId = foundation::makeUuid();
    t.listId = listId;
    t.name = QString::fromUtf8(name);
    t.createdDate = at("2026-12-01T09:00:00.000000Z");
    t.displayOrderDate = t.createdDate;
    t.todayDisplayOrderDate = t.createdDate;
    return t;
}

}  // namespace mirrortest
