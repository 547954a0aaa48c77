// The suite the today widget shares, as that program (or a damaged disk) leaves it: read into a
// real store on SQLite as the program reads it at start and when the widget says it wrote.
#include "FuzzSupport.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/model/Task.h"
#include "store/services/CoreDataService.h"
#include "store/services/GroupDataManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace {

// The store without a notification centre: reminders are not this target's input.
class Store : public CoreDataService {
public:
    explicit Store(const QString &directory) : CoreDataService(nullptr, directory) {}
    void scheduleNotification(const std::shared_ptr<Task> &) override {}
    void removePendingNotifications(const QList<QUuid> &) override {}
};

// Tasks the dictionary's ids name, so some inputs reach a real task.
const char *const knownIds[] = {"6A1C43D2-0D5B-4B8E-9F3A-2E7C11D0B001", "6A1C43D2-0D5B-4B8E-9F3A-2E7C11D0B002"};

Store &store()
{
    static Store *s = [] {
        auto *made = new Store(fuzz::path("store"));
        const auto context = made->persistentContainer()->newBackgroundContext();
        context->performAndWait([&] {
            for (const char *id : knownIds) {
                auto task = context->insert<Task>();
                task->setTaskId(QUuid(QString::fromLatin1(id)));
                task->setName(QStringLiteral("from the widget"));
                task->setRepeatPeriod(QStringLiteral("kDaily"));
            }
            made->saveContext(context);
        });
        return made;
    }();
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::home();
    Store &s = store();
    static const QString file = [] {
        const auto suite = GroupDataManager::shared().sharedDefaults();
        if (!suite)
            std::abort();
        return suite->filePath();
    }();
    // Replaced as another program replaces it (a new file renamed over it), once this program's
    // own writes of the last input are out, and read afresh.
    foundation::UserDefaults::synchronizeAll();
    const QString fresh = file + QStringLiteral(".widget");
    fuzz::writeFile(fresh, fuzz::bytes(data, size));
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()) != 0)
        std::abort();
    foundation::UserDefaults::resetAll();
    s.syncCompletedTasksFromExtension();
    s.persistentContainer()->persistentStore()->writerQueue().sync([] {});
    foundation::UserDefaults::synchronizeAll();
    // A damaged suite is kept aside by the next write: those copies are not inputs.
    const QDir dir = QFileInfo(file).dir();
    for (const QString &name : dir.entryList({QFileInfo(file).fileName() + QStringLiteral(".damaged-*")}, QDir::Files))
        QFile::remove(dir.filePath(name));
    return 0;
}
