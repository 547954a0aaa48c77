/*
 * Opens the task store, repairs it on request, watches it for damage and saves edits to it. The
 * container is built on first use: an asked-for repair runs first, then the store is loaded, with
 * an empty in-memory store as the last resort, then come cleanup, the damage watch and a delayed
 * return of reminders. saveContext turns a failed save into a StoreProblem and either rolls back
 * or keeps the changes. Problems from opening, damage and saving gather in the shared problems_
 * log, which storeProblems reads out. SQLite result codes steer the choices in both loading and
 * saving.
 */
#include "store/services/CoreDataService.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/Predicate.h"
#include "store/model/QuilloryModel.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"
#include "store/services/NotificationNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

CoreDataService::CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService)
    : localNotificationsService(std::move(localNotificationsService)), problems_(std::make_shared<StoreProblemLog>())
{
}

CoreDataService::CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                 QString storeDirectory)
    : localNotificationsService(std::move(localNotificationsService)), storeDirectory_(std::move(storeDirectory)),
      problems_(std::make_shared<StoreProblemLog>())
{
}

CoreDataService::~CoreDataService() = default;

// Built once, on the first call; other threads that call meanwhile wait for it. While
// makeContainer runs, nothing it calls on this thread may come back here, since call_once would
// wait for itself. That is why loadStore, watchForDamage and removeOrphanRepeatRules are handed
// the container.
std::shared_ptr<objectstore::PersistentContainer> CoreDataService::persistentContainer()
{
    std::call_once(built_, [this] { persistentContainer_ = makeContainer(); });
    return persistentContainer_;
}

namespace {
// Files SQLite keeps beside the database. They are moved together with it: the write-ahead log can
// hold saved changes not yet in the main file, and an old log must not meet a new database.
const QStringList kCompanions{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
// The third refusal ends the waiting, so a busy file is tried again twice.
constexpr int kBusyAttempts = 3;
// Upper bound for loadStore's loop: the attempt with this number uses an empty store in memory.
constexpr int kMostAttempts = 8;

// SQLite's primary result codes that refuse the file itself (not a programming error).
enum SqliteCode { perm = 3, busy = 5, locked = 6, readOnly = 8, ioerr = 10, full = 13, cantOpen = 14, auth = 23, notADatabase = 26 };

QString repairMarker(const QString &storePath)
{
    return storePath + QStringLiteral(".repair-requested");
}

// The folder counts as well as the file, because SQLite makes its log files there and moving a
// damaged file out of the way changes the folder.
bool folderIsWritable(const QString &path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

// Why what stands at `path` cannot be an SQLite database, or nothing when it may be one.
QString notADatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder is in the place of the file");
    if (!info.isFile() || info.size() == 0)
        return {};  // absent or empty: a new store
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};  // SQLite says why
    static const QByteArray magic("SQLite format 3\0", 16);
    // The header of an SQLite database is 100 bytes long and opens with this text, its closing
    // zero byte included, hence the explicit length of 16. A file of 60 bytes is refused at once,
    // while one of 0 bytes was let through above as a new store.
    if (info.size() < 100 || f.read(16) != magic)
        return QStringLiteral("file is not a database");
    return {};
}

// Why a folder cannot be made: the nearest part of the path that exists and is in the way.
QString folderProblem(const QString &directory)
{
    QFileInfo part(directory);
    // Climbs until something exists; the second test stops at the root, whose parent is itself. If
    // only /home/a exists of /home/a/b/c, the answer is about /home/a.
    while (!part.exists() && part.absolutePath() != part.absoluteFilePath())
        part = QFileInfo(part.absolutePath());
    if (!part.isDir())
        return QStringLiteral("\"%1\" is a file, not a folder").arg(part.absoluteFilePath());
    if (!QFileInfo(part.absoluteFilePath()).isWritable())
        return QStringLiteral("\"%1\" is read-only").arg(part.absoluteFilePath());
    return QStringLiteral("it could not be made");
}

QString sqliteMessage(const objectstore::Error &error)
{
    return error.userInfo.value(QStringLiteral("sqliteMessage")).toString();
}
}  // namespace

// Runs inside call_once. The order matters: the repair moves files by name and must be done before
// the store opens them, and the cleanup and damage watch need the loaded store.
std::shared_ptr<objectstore::PersistentContainer> CoreDataService::makeContainer()
{
    auto container = std::make_shared<objectstore::PersistentContainer>(QString::fromLatin1(QuilloryModel::name),
                                                                         QuilloryModel::shared());
    QString directory = storeDirectory_;
    if (directory.isEmpty())
        directory = foundation::Paths::appGroupContainer(QString::fromLatin1(appGroupIdentifier));
    objectstore::StoreDescription description(QDir(directory).filePath(QString::fromLatin1(storeFileName)));
    if (directory.isEmpty() || !QDir().mkpath(directory) || !QFileInfo(directory).isDir()) {
        // A read-only home, or a file where the folder belongs: the window still opens and says where.
        problems_->report(StoreProblem{StoreProblem::Kind::unusable,
                                       QStringLiteral("The folder \"%1\" for the task file cannot be created (%2). "
                                                      "Quillory runs with an empty list for now; changes made now "
                                                      "will not be kept.")
                                           .arg(directory, folderProblem(directory)),
                                       {}, false});
        description.inMemory = true;
    }
    description.historyTracking = true;
    description.remoteChangeNotifications = true;
    description.cloudContainerIdentifier = QString::fromLatin1(cloudContainerIdentifier);
    description.busyTimeoutMilliseconds = busyTimeoutMilliseconds_;

    repairIfAsked(description.path);
    loadStore(*container, description);

    // Edits made through performEdit may be saved in a background context; this lets the view
    // context take them in by itself. On a conflict the values held in memory win, property by
    // property.
    container->viewContext()->setAutomaticallyMergesChangesFromParent(true);
    container->viewContext()->setMergePolicy(objectstore::MergePolicy::mergeByPropertyObjectTrump);
    // loadStore works on its own copy of the description, so whether the store ended up read-only
    // or in memory has to be asked of the loaded store. The cleanup writes to the file, so both
    // cases skip it.
    if (const auto loaded = container->persistentStore();
        loaded && !loaded->description().readOnly && !loaded->description().inMemory)
        removeOrphanRepeatRules(*container);
    watchForDamage(*container);
    // The notification center keeps its requests across starts; this rebuild from the store is
    // the safety net, so it waits until the first frame is drawn. Reminders from the start on
    // come back, also one that falls due meanwhile.
    std::weak_ptr<int> alive = alive_;
    const foundation::Date started = dispatch::now();
    // The service may be gone when the delay ends; the weak token then fails to lock and the
    // service is not touched.
    dispatch::Queue::main().asyncAfter(remindersReturnDelay, [this, alive, started] {
        if (alive.lock())
            restorePendingReminders(started);
    });
    return container;
}

// Tries again until a store opens. A failure moves the bad file away, changes the description or
// counts as a busy try, so the loop advances towards an outcome. For an existing file refused with
// code 14 each time, the first failure sets readOnly, the second immutable, and the third switches
// to an empty store in memory. Returning means that a store is loaded; an error outside the known
// file problems, or any error in memory, goes to fatalError.
void CoreDataService::loadStore(objectstore::PersistentContainer &container, objectstore::StoreDescription description)
{
    using objectstore::PersistentStore;
    using Kind = StoreProblem::Kind;
    const QString path = description.path;
    // A file the user may not change is read as it is; nothing is tried that would write to it.
    if (QFileInfo(path).isFile()
        && (!folderIsWritable(path) || ::access(QFile::encodeName(path).constData(), W_OK) != 0)) {
        description.readOnly = true;
        problems_->report(StoreProblem{Kind::readOnly,
                                       QStringLiteral("The task file or its folder is read-only. Your tasks are shown, "
                                                      "but changes cannot be saved."),
                                       {}, false});
    }
    int busyAttempts = 0;
    for (int attempt = 1;; ++attempt) {
        // Backstop against failures that keep taking turns. The fresh description drops the
        // settings gathered so far; should even this fail, the in-memory test below makes it
        // fatal.
        if (attempt == kMostAttempts && !description.inMemory) {
            problems_->report(StoreProblem{Kind::unusable,
                                           QStringLiteral("The task file cannot be used. Quillory runs with an empty "
                                                          "list for now; changes made now will not be kept."),
                                           {}, false});
            description = objectstore::StoreDescription(path);
            description.inMemory = true;
        }
        // Something that is not a file where the store belongs is damage like any other.
        std::optional<objectstore::Error> failure;
        // Recognised before SQLite opens it, which would reset the log files that belong to it.
        const QString notADatabaseReason = description.inMemory ? QString() : notADatabaseFile(path);
        // Shaped like an error from loading, so that it takes the same damage branch below and the
        // file is moved aside.
        if (!notADatabaseReason.isEmpty()) {
            failure = objectstore::Error{};
            failure->code = objectstore::ErrorCode::sqlite;
            failure->userInfo.insert(QStringLiteral("sqliteCode"), int(notADatabase));
            failure->userInfo.insert(QStringLiteral("sqliteMessage"), notADatabaseReason);
        } else {
            container.setPersistentStoreDescriptions({description});
            container.loadPersistentStores([&](const objectstore::StoreDescription &, const std::optional<objectstore::Error> &e) {
                failure = e;
            });
        }
        if (!failure)
            return;
        const int code = failure->userInfo.value(QStringLiteral("sqliteCode")).toInt();
        // SQLite's extended codes carry the primary code in the low byte: 522 & 0xff is 10, ioerr.
        const int primary = code & 0xff;
        // Anything but a refusal of the file itself is a programming error: the stop stays.
        if (failure->code != objectstore::ErrorCode::sqlite || description.inMemory
            || !(PersistentStore::isDamageCode(code) || primary == busy || primary == locked || primary == full
                 || primary == ioerr || primary == readOnly || primary == cantOpen || primary == perm || primary == auth))
            foundation::fatalError(QStringLiteral("Unresolved error ") + failure->description + QStringLiteral(", ")
                                   + failure->userInfoDescription());

        // From here the file is left alone. The readOnly and exclusiveAccess settings meant for it
        // are cleared, and since any failure in memory is fatal, this leads to the last attempt.
        auto inMemory = [&](Kind kind, const QString &message) {
            problems_->report(StoreProblem{kind, message, {}, false});
            description.readOnly = false;
            description.exclusiveAccess = false;
            description.inMemory = true;
        };
        if (PersistentStore::isDamageCode(code)) {
            const auto kept = folderIsWritable(path) ? foundation::DamagedFile::moveAside(path, kCompanions) : std::nullopt;
            if (!kept) {
                inMemory(Kind::unusable, QStringLiteral("The task file cannot be read (%1), and it cannot be moved aside "
                                                        "because its folder is read-only. Quillory runs with an empty "
                                                        "list for now; changes made now will not be kept.")
                                             .arg(sqliteMessage(*failure)));
                continue;
            }
            problems_->report(StoreProblem{Kind::damagedFileKeptAside,
                                           QStringLiteral("The task file could not be read (%1). It was kept as \"%2\" and "
                                                          "Quillory started with an empty task file.")
                                               .arg(sqliteMessage(*failure), *kept),
                                           *kept, false});
            continue;
        }
        if (primary == busy || primary == locked) {
            if (++busyAttempts < kBusyAttempts) {
                foundation::print(QStringLiteral("The task file is busy (another program is writing to it); trying again."));
                continue;
            }
            inMemory(Kind::busy, QStringLiteral("The task file is in use by another program. Quillory runs with an "
                                                "empty list for now; changes made now will not be kept. Quit the other "
                                                "program and start Quillory again."));
            continue;
        }
        // Tried once only: with exclusiveAccess already set, a repeated refusal moves on to the
        // branches below.
        if ((primary == full || primary == ioerr) && !description.exclusiveAccess && QFileInfo::exists(path)) {
            // Reading needs no new space when the log index is kept in memory.
            description.exclusiveAccess = true;
            // SQLite reports a full disk while making its shared-memory file as an I/O error.
            const bool noRoom = primary == full || QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() < (1 << 20);
            problems_->report(StoreProblem{Kind::diskFull,
                                           noRoom
                                               ? QStringLiteral("The disk is full. Your tasks are shown, but changes "
                                                                "cannot be saved until space is freed.")
                                               : QStringLiteral("The task file cannot be written (%1). Your tasks are "
                                                                "shown, but changes may not be saved.")
                                                     .arg(sqliteMessage(*failure)),
                                           {}, false});
            continue;
        }
        // The flag keeps this to one try and one report. A file found read-only before the loop
        // has already been reported and goes straight on to the next step.
        if ((primary == readOnly || primary == cantOpen || primary == perm || primary == auth) && QFileInfo::exists(path)
            && !description.readOnly) {
            description.readOnly = true;
            problems_->report(StoreProblem{Kind::readOnly,
                                           QStringLiteral("The task file or its folder is read-only. Your tasks are "
                                                          "shown, but changes cannot be saved."),
                                           {}, false});
            continue;
        }
        // Last step for a read-only file: as immutable, SQLite opens it without locks or side
        // files, on the premise that nobody changes it meanwhile.
        if (description.readOnly && !description.immutable && QFileInfo::exists(path)) {
            // A read-only folder where not even the shared-memory file can be made.
            description.immutable = true;
            continue;
        }
        inMemory(Kind::unusable, QStringLiteral("The task file cannot be used (%1). Quillory runs with an empty list "
                                                "for now; changes made now will not be kept.")
                                     .arg(sqliteMessage(*failure)));
    }
}

// Two sources feed one report: errors the store meets while working and a check in the background.
// Both may speak after the service is gone, so they hold the problem log weakly and do not capture
// the service. An in-memory store has no file to watch.
void CoreDataService::watchForDamage(objectstore::PersistentContainer &container)
{
    auto store = container.persistentStore();
    if (!store || store->description().inMemory)
        return;
    std::weak_ptr<StoreProblemLog> weak = problems_;
    const QString path = store->description().path;
    // The true at the end sets this problem apart from the others reported in this file: its
    // message offers a repair.
    auto damaged = [weak, path](const QString &detail) {
        if (auto log = weak.lock())
            log->report(StoreProblem{StoreProblem::Kind::damagedPages,
                                     QStringLiteral("Part of the task file is damaged (%1), so some tasks cannot be "
                                                    "shown. Quillory can repair it at the next start: the tasks that "
                                                    "can still be read are copied into a new file and the damaged "
                                                    "file is kept.")
                                         .arg(detail),
                                     {}, true});
    };
    store->setDamageHandler([damaged](const objectstore::Error &error) { damaged(sqliteMessage(error)); });
    // A hundred pages (400 KB) or half a millisecond of CPU a quarter of a second, whichever
    // comes first: a store of 10,000 tasks is checked in about ten seconds, one of 100,000 in a
    // minute or two, and in the seconds after the window shows the large one costs no more than
    // the small one (a page of a large file costs more to check).
    store->checkIntegrityInBackground(
        [damaged](std::optional<QString> problem) {
            // An integrity report can run over many lines; its first is enough for the message.
            if (problem)
                damaged(problem->section(QLatin1Char('\n'), 0, 0));
        },
        objectstore::IntegrityCheck::Pace{100, 0.25, 0.0005});
}

std::vector<StoreProblem> CoreDataService::storeProblems() const
{
    return problems_->problems();
}

// Only leaves the marker; the work is done by repairIfAsked at the next start, before the store is
// open. A store in memory has no file to repair.
void CoreDataService::repairDamagedStoreAtNextStart()
{
    const auto store = persistentContainer()->persistentStore();
    if (!store || store->description().inMemory)
        return;
    QFile marker(repairMarker(store->description().path));
    if (!marker.open(QIODevice::WriteOnly))
        foundation::print(QStringLiteral("The repair of the task file could not be arranged: ") + marker.fileName());
}

// Runs before the store is opened. The damaged file is set aside, its readable records are copied
// into a new file next to the store's path, and only a finished copy is renamed to that path. When
// the copy or that rename fails, the old file is put back and the start goes on with it.
void CoreDataService::repairIfAsked(const QString &storePath)
{
    const QString marker = repairMarker(storePath);
    if (!QFileInfo::exists(marker))
        return;
    QFile::remove(marker);  // asked once: a repair that fails is not tried at every start
    if (!QFileInfo(storePath).isFile())
        return;
    // The damaged file and its log are kept as they are before anything reads them; the tasks
    // are copied out of the kept file, which nothing writes to.
    const auto kept = foundation::DamagedFile::moveAside(storePath, kCompanions);
    if (!kept) {
        foundation::print(QStringLiteral("The damaged task file could not be set aside for its repair: ") + storePath);
        return;
    }
    // Side files first, the database last, so that the old database does not stand at its path
    // without its log. QFile::rename does not overwrite, so this relies on the paths being vacant.
    auto putBack = [&] {
        for (const QString &suffix : kCompanions)
            if (QFileInfo::exists(*kept + suffix))
                QFile::rename(*kept + suffix, storePath + suffix);
        QFile::rename(*kept, storePath);
    };
    const QString fresh = storePath + QStringLiteral(".repairing");
    objectstore::Error error;
    // A count of 0 is still a finished copy; only an absent count means failure.
    const auto copied = objectstore::PersistentStore::salvage(QuilloryModel::shared(), *kept, fresh, &error);
    if (!copied) {
        foundation::print(QStringLiteral("The task file could not be repaired: ") + error.description);
        QFile::remove(fresh);
        putBack();
        return;
    }
    if (!QFile::rename(fresh, storePath)) {
        foundation::print(QStringLiteral("The repaired task file could not take the damaged one's place: ") + fresh);
        putBack();
        return;
    }
    problems_->report(StoreProblem{StoreProblem::Kind::repaired,
                                   QStringLiteral("The task file was repaired: %1 records that could still be read "
                                                  "were kept. The damaged file was kept as \"%2\".")
                                       .arg(*copied)
                                       .arg(*kept),
                                   *kept, false});
}

// Runs on the main queue some time after the start, when the container is already built. since is
// the start, not the moment of running: with a start at 9:00:00 and this running at 9:00:05, a
// reminder for 9:00:02 is still scheduled. One for exactly 9:00:00 is not, as the comparison is
// strict.
void CoreDataService::restorePendingReminders(foundation::Date since)
{
    auto request = Task::fetchRequest();
    request.predicate = objectstore::Predicate::andPredicate(
        {objectstore::Predicate::comparison(QStringLiteral("isDone"), objectstore::Predicate::Operator::notEqual, objectstore::Value(true)),
         objectstore::Predicate::comparison(QStringLiteral("localNotificationDate"), objectstore::Predicate::Operator::greater,
                                            objectstore::Value(since))});
    // In the order of the reminder times, so the index on them finds the few tasks: in the rows'
    // own order the store would read every task to find them.
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("localNotificationDate"), true)};
    for (const auto &task : persistentContainer()->viewContext()->fetchAs<Task>(request))
        scheduleNotification(task);
}

// Deletes repeat rules that belong to no task. It saves directly rather than through saveContext,
// which would report a failure to the user, and works in a background context so that a failed
// cleanup leaves nothing behind in the view context.
void CoreDataService::removeOrphanRepeatRules(objectstore::PersistentContainer &container)
{
    const auto context = container.newBackgroundContext();
    context->performAndWait([&] {
        auto request = RepeatRule::fetchRequest();
        request.predicate = objectstore::Predicate::isNil(QStringLiteral("task"));
        objectstore::Error error;
        const auto orphans = context->fetch(request, &error);
        if (orphans.empty())
            return;
        for (const auto &rule : orphans)
            context->deleteObject(rule);
        // Housekeeping: a busy or full file keeps them until a later start, and nobody is told.
        if (!context->save(&error))
            context->rollback();
    });
}

// Turns a failed save into a kind and a message for the user, without changing anything. storePath
// may be empty, and then the tests of disk and file are skipped. Disk space is judged before the
// switch because a full disk can arrive as ioerr: code 522 gives 10, and with 300 KB free (under 1
// MiB) that becomes diskFull, while with more space it goes on to the ioerr case.
StoreProblem CoreDataService::saveProblem(const objectstore::Error &error, const QString &storePath)
{
    using Kind = StoreProblem::Kind;
    const int primary = error.userInfo.value(QStringLiteral("sqliteCode")).toInt() & 0xff;
    QString reason = sqliteMessage(error);
    if (reason.isEmpty())
        reason = error.description;
    const QString kept = QStringLiteral(" Your tasks saved before are kept.");
    auto problem = [](Kind kind, const QString &message) { return StoreProblem{kind, message, {}, false}; };
    // SQLite tells a full disk met while it grows its shared-memory file as an I/O error.
    const bool noRoom = primary == full
                        || (primary == ioerr && !storePath.isEmpty()
                            && QStorageInfo(QFileInfo(storePath).absolutePath()).bytesAvailable() < (1 << 20));
    if (noRoom)
        return problem(Kind::diskFull, QStringLiteral("The disk is full, so the last change could not be saved.") + kept
                                           + QStringLiteral(" Free some space to save again."));
    switch (primary) {
    case busy:
    case locked:
        return problem(Kind::busy, QStringLiteral("The task file is in use by another program, so the last change "
                                                  "could not be saved.")
                                       + kept + QStringLiteral(" Quit the other program to save again."));
    case readOnly:
    case perm:
    case cantOpen:
    case auth:
        return problem(Kind::readOnly, QStringLiteral("The task file or its folder cannot be written to (%1), so the "
                                                      "last change could not be saved.")
                                               .arg(reason)
                                           + kept);
    case ioerr: {
        // A file made read-only while it is open (say, immutable) fails its writes as I/O errors.
        const auto writable = [](const QString &path) {
            // A side file that does not exist is no obstacle, so absence counts as writable.
            return !QFileInfo::exists(path) || ::access(QFile::encodeName(path).constData(), W_OK) == 0;
        };
        if (!storePath.isEmpty()
            && (!writable(storePath) || !writable(storePath + QStringLiteral("-wal"))
                || !writable(storePath + QStringLiteral("-shm"))))
            return problem(Kind::readOnly, QStringLiteral("The task file has become read-only (%1), so the last "
                                                          "change could not be saved.")
                                                   .arg(reason)
                                               + kept);
        return problem(Kind::writeFailed, QStringLiteral("The task file cannot be written (%1), so the last change "
                                                         "could not be saved.")
                                              .arg(reason)
                                              + kept);
    }
    default:
        return problem(Kind::writeFailed,
                       QStringLiteral("The last change could not be saved (%1).").arg(reason) + kept);
    }
}

// Saves the context and settles what a failure leaves behind. With keepForRetry the changes stay
// pending, and the caller has to save again or roll back, as createList does. Otherwise they are
// rolled back, which takes along everything unsaved in the context, not just the latest edit.
// Nothing to save, or no context, counts as success.
bool CoreDataService::saveContext(const objectstore::ContextPtr &context, FailedSave onFailure, QString *failure)
{
    if (!context || !context->hasChanges())
        return true;
    objectstore::Error error;
    if (context->save(&error)) {
        problems_->saveSucceeded();
        return true;
    }
    foundation::print(QStringLiteral("Core Data Error: ") + error.description + QStringLiteral(", ")
                      + error.userInfoDescription());
    const auto store = context->persistentStore();
    const StoreProblem problem = saveProblem(error, store ? store->description().path : QString());
    if (failure)
        *failure = problem.message;
    if (onFailure == FailedSave::keepForRetry) {
        // The form that saved says so itself; the run of failures has been told.
        problems_->reportSaveFailure(problem, false);
        return false;
    }
    // What the screens drew from the change goes with it.
    QStringList taskIds;
    // Gathered before the rollback, which empties these sets. Objects that are not tasks are
    // passed over, so the ids can be empty and the notification still goes out.
    for (const auto &objects : {context->insertedObjects(), context->updatedObjects(), context->deletedObjects()})
        for (const auto &object : objects)
            if (const auto task = std::dynamic_pointer_cast<Task>(object); task && !task->taskId().isNull())
                taskIds << foundation::uuidString(task->taskId());
    context->rollback();
    problems_->reportSaveFailure(problem);
    // Posted from the main queue whichever queue saved, and after the rollback, so that screens
    // reading again find the stored values.
    dispatch::Queue::main().async([taskIds] {
        foundation::NotificationCenter::defaultCenter().post(NotificationName::storeSaveFailed(), nullptr,
                                                             {{QStringLiteral("taskIds"), taskIds}});
    });
    return false;
}
