/*
 * Keeps a model's objects in one SQLite file: opens the connections, makes or upgrades the tables,
 * answers fetches and counts, and writes each save as one transaction. The main thread uses one
 * connection and other threads the writer's, each under its own mutex; some stores share a single
 * one. A save yields a change set, which distribute passes to the registered contexts, and a
 * history line, from which the poll of another store on the file builds its own change set. Damage
 * met by a read or a check stops checkpoints, and salvage copies the readable rows into a new
 * file.
 */
#include "platform/objectstore/PersistentStore.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/KeyColumns.h"
#include "platform/objectstore/KeyCursor.h"
#include "platform/objectstore/SqlQuery.h"
#include "platform/objectstore/SqliteConnection.h"
#include "platform/objectstore/TextFolding.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <thread>

namespace objectstore {

namespace {

// A to-one slot has no attribute to take a type from. readRow and distinctValues rely on tagObject
// standing for such a slot, and then build an ObjectID from the relationship's destination.
int typeTagOf(const EntityDescription &e, int slot)
{
    return KeyColumns::tagOf(e.slotAttribute(slot));
}

// The key of the one row of `e` whose `attribute` holds `value`: none when no row does; nothing
// when several do or the read failed.
std::optional<std::optional<std::int64_t>> onlyRowWith(SqliteConnection &c, const EntityDescription &e,
                                                       const AttributeDescription &attribute, const Value &value)
{
    // LIMIT 2 is enough to tell one match from several without reading them all. Callers have to
    // test both levels of the result: keys {7} give 7, no keys give an engaged but empty inner
    // value, and {7, 9} give nullopt.
    auto st = c.prepare(QStringLiteral("SELECT \"_pk\" FROM %1 WHERE %2 = ? LIMIT 2")
                            .arg(SqlQuery::tableOf(e), SqlQuery::quote(attribute.name)));
    if (!st.isValid())
        return std::nullopt;
    st.bind(1, value);
    std::vector<std::int64_t> pks;
    int rc;
    while ((rc = sqlite3_step(st.raw())) == SQLITE_ROW)
        pks.push_back(st.columnInt(0));
    // The loop ends alike on the end of the rows and on an error, so the code is tested as well as
    // the count. A failure after the first key would otherwise pass for a unique match.
    if (rc != SQLITE_DONE || pks.size() > 1)
        return std::nullopt;
    return pks.empty() ? std::optional<std::int64_t>() : std::optional<std::int64_t>(pks.front());
}

// Expects the row key in column 0 and slot i in column i + 1, so the statement has to select the
// key first and then each slot in slot order. A different column order would put values into the
// wrong slots.
PersistentStore::Row readRow(const SqliteConnection::Statement &st, const EntityDescription &e)
{
    PersistentStore::Row row;
    row.pk = st.columnInt(0);
    row.values.reserve(e.slotCount());
    for (int i = 0; i < e.slotCount(); ++i) {
        const int tag = typeTagOf(e, i);
        if (tag == SqliteConnection::tagObject) {
            // A null link becomes a nil value. Read as an integer it would give 0 and so an
            // ObjectID that looks like a real target.
            if (st.columnIsNull(i + 1))
                row.values.emplace_back();
            else
                row.values.emplace_back(ObjectID{e.slotRelationship(i)->destination, st.columnInt(i + 1)});
        } else {
            row.values.push_back(st.columnValue(i + 1, tag));
        }
    }
    return row;
}

QString columnType(const EntityDescription &e, int slot)
{
    // Deferred means the reference is checked at COMMIT and not at each statement. Within one save
    // a row can therefore go in before the row it links to, and two new objects can link to each
    // other.
    if (const RelationshipDescription *r = e.slotRelationship(slot))
        return QStringLiteral("INTEGER REFERENCES %1(\"_pk\") DEFERRABLE INITIALLY DEFERRED")
            .arg(SqlQuery::tableOf(*r->destination));
    const AttributeDescription *a = e.slotAttribute(slot);
    return (a->type == AttributeType::string || a->type == AttributeType::uuid) ? QStringLiteral("TEXT")
                                                                                 : QStringLiteral("INTEGER");
}

// The folded copy written beside a text attribute that keeps one.
Value foldedValue(const Value &v)
{
    // A nil value gets a NULL copy. The trigram triggers leave NULL out, so such a row has no
    // entry in the search index.
    if (v.kind() != Value::Kind::string)
        return Value();
    return Value(TextFolding::fold(v.toString(), true, true));
}

// Gives every row its folded copies where they are missing: rows of a file made before the
// copies were kept, and rows copied in by a salvage.
bool fillFoldedCopies(SqliteConnection &c, const Model &model, Error *error)
{
    for (const auto &e : model.entities())
        for (const auto &a : e->attributes()) {
            if (!a.foldedCopy)
                continue;
            const QString folded = SqlQuery::quote(SqlQuery::foldedColumnOf(a.name)), source = SqlQuery::quote(a.name);
            // The two tests limit the update to rows that lack their copy but have a text, so a
            // second run writes nothing. os_fold is no built-in of SQLite: the connection has to
            // provide it, or the statement fails.
            if (!c.exec(QStringLiteral("UPDATE %1 SET %2 = os_fold(%3) WHERE %2 IS NULL AND %3 IS NOT NULL")
                            .arg(SqlQuery::tableOf(*e), folded, source),
                        error))
                return false;
        }
    return true;
}

// Each tally's counts, kept in step with the rows by triggers (so every writer of the file keeps
// them, also another process or a salvage). A new tally first counts the rows already there,
// before the triggers exist. Combinations whose count falls to 0 keep their row.
bool createTallies(SqliteConnection &c, const Model &model, Error *error)
{
    for (const auto &e : model.entities())
        for (const auto &keys : e->tallies()) {
            const QString name = SqlQuery::tallyTableOf(*e, keys);
            const QString tally = SqlQuery::quote(name), table = SqlQuery::tableOf(*e);
            QStringList columns, newMatch, oldMatch, newValues, changed;
            for (const auto &k : keys) {
                const QString q = SqlQuery::quote(k);
                columns << q;
                // IS rather than =, because a key may be NULL and NULL = NULL is not true in SQL.
                // With = a row whose key is nil would not find its count, and each such row would
                // start another one.
                newMatch << QStringLiteral("%1 IS new.%1").arg(q);
                oldMatch << QStringLiteral("%1 IS old.%1").arg(q);
                newValues << QStringLiteral("new.") + q;
                changed << QStringLiteral("old.%1 IS NOT new.%1").arg(q);
            }
            const QString cols = columns.join(QStringLiteral(", "));
            bool exists = false;
            {
                auto st = c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"));
                st.bindText(1, name);
                exists = st.isValid() && st.step();
            }
            // The counting pass runs only when the tally is created. On a tally that exists the
            // triggers have kept the counts, and a second pass would add each combination again,
            // doubling the sums that readTally takes.
            if (!exists
                && (!c.exec(QStringLiteral("CREATE TABLE %1 (%2, \"_n\" INTEGER NOT NULL)").arg(tally, cols), error)
                    || !c.exec(QStringLiteral("CREATE INDEX %1 ON %2(%3)")
                                   .arg(SqlQuery::quote(name + QStringLiteral("_keys")), tally, cols),
                               error)
                    || !c.exec(QStringLiteral("INSERT INTO %1 (%2, \"_n\") SELECT %2, COUNT(*) FROM %3 GROUP BY %2")
                                   .arg(tally, cols, table),
                               error)))
                return false;
            // The insert gives a combination met for the first time a row with count 0, and the
            // update then raises it. First and later rows so take one path: 0 becomes 1, and 6
            // becomes 7.
            const QString add = QStringLiteral("INSERT INTO %1 (%2, \"_n\") SELECT %3, 0 WHERE NOT EXISTS "
                                               "(SELECT 1 FROM %1 WHERE %4); UPDATE %1 SET \"_n\" = \"_n\" + 1 WHERE %4;")
                                    .arg(tally, cols, newValues.join(QStringLiteral(", ")), newMatch.join(QStringLiteral(" AND ")));
            // Takes one off the combination the row had before. The tally row stays at 0, which is
            // why readTally filters on the sum when it lists groups.
            const QString remove = QStringLiteral("UPDATE %1 SET \"_n\" = \"_n\" - 1 WHERE %2;")
                                       .arg(tally, oldMatch.join(QStringLiteral(" AND ")));
            // An update is a removal under the old keys followed by an addition under the new
            // ones. The WHEN test lets it fire only if a key really differs, so writing a key with
            // the value it already had leaves the tally alone.
            const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 %2 ON %3 BEGIN %4 END");
            // The parts go in through one arg call, which replaces all places in a single pass. A
            // percent sign inside a name or a trigger body is then not taken for another place.
            if (!c.exec(trigger.arg(SqlQuery::quote(name + QStringLiteral("_insert")), QStringLiteral("AFTER INSERT"), table, add), error)
                || !c.exec(trigger.arg(SqlQuery::quote(name + QStringLiteral("_delete")), QStringLiteral("AFTER DELETE"), table, remove),
                           error)
                || !c.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5 END")
                               .arg(SqlQuery::quote(name + QStringLiteral("_update")), cols, table,
                                    changed.join(QStringLiteral(" OR ")), remove + QLatin1Char(' ') + add),
                           error))
                return false;
        }
    return true;
}

// Each folded copy's trigram index, kept in step with the copy by triggers (so every writer of
// the file keeps it, also another process or a salvage). A new index first takes the copies
// already there, before the triggers exist.
bool createTrigramIndexes(SqliteConnection &c, const Model &model, Error *error)
{
    for (const auto &e : model.entities())
        for (const auto &a : e->attributes()) {
            if (!a.foldedCopy)
                continue;
            const QString name = SqlQuery::trigramTableOf(*e, a.name);
            const QString index = SqlQuery::quote(name), table = SqlQuery::tableOf(*e);
            const QString folded = SqlQuery::quote(SqlQuery::foldedColumnOf(a.name));
            bool exists = false;
            {
                auto st = c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"));
                st.bindText(1, name);
                exists = st.isValid() && st.step();
            }
            if (!exists) {
                // The index row's rowid is the object's row key, so a match leads straight back to
                // the object and the triggers can find the entry to remove. The text arrives
                // folded, so the tokenizer compares it as it is.
                if (!c.exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(\"text\", tokenize = 'trigram case_sensitive 1')")
                                .arg(index),
                            error))
                    return false;
                if (!c.exec(QStringLiteral("INSERT INTO %1 (rowid, \"text\") SELECT \"_pk\", %2 FROM %3 WHERE %2 IS NOT NULL")
                                .arg(index, folded, table),
                            error))
                    return false;
            }
            const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 %2 ON %3 BEGIN %4 END");
            const QString remove = QStringLiteral("DELETE FROM %1 WHERE rowid = old.\"_pk\";").arg(index);
            // On an update the old entry is removed before this runs, and a NULL copy adds
            // nothing. Clearing the attribute therefore takes the row out of the index instead of
            // leaving its old text to be found.
            const QString add = QStringLiteral("INSERT INTO %1 (rowid, \"text\") SELECT new.\"_pk\", new.%2 WHERE new.%2 IS NOT NULL;")
                                    .arg(index, folded);
            if (!c.exec(trigger.arg(SqlQuery::quote(name + QStringLiteral("_insert")), QStringLiteral("AFTER INSERT"), table, add), error)
                || !c.exec(trigger.arg(SqlQuery::quote(name + QStringLiteral("_update")),
                                       QStringLiteral("AFTER UPDATE OF %1").arg(folded), table, remove + QLatin1Char(' ') + add),
                           error)
                || !c.exec(trigger.arg(SqlQuery::quote(name + QStringLiteral("_delete")), QStringLiteral("AFTER DELETE"), table, remove),
                           error))
                return false;
        }
    return true;
}

dispatch::SerialQueue &sharedWriterQueue()
{
    // One writer for every store of the process; never torn down, so a block may release the
    // last reference to a store without joining its own thread.
    static dispatch::SerialQueue *queue = new dispatch::SerialQueue("objectstore.writer");
    return *queue;
}

// History lines: "I:Task:1,2;U:List:4;D:Task:9".
QString encodeHistory(const ChangeSet &cs)
{
    // The map gathers all keys of one kind and entity into one group, and groups come out in
    // letter order: D, then I, then U. checkForRemoteChanges splits on the same semicolon, colon
    // and comma and skips a group without exactly three parts, so an entity name must contain none
    // of them.
    std::map<std::pair<char, QString>, QStringList> groups;
    for (const auto &c : cs.inserted)
        groups[{'I', c.id.entity->name()}] << QString::number(c.id.pk);
    for (const auto &c : cs.updated)
        if (c.changedSlots != 0)  // the last values of a deleted row are no change
            groups[{'U', c.id.entity->name()}] << QString::number(c.id.pk);
    for (const auto &d : cs.deleted)
        groups[{'D', d.entity->name()}] << QString::number(d.pk);
    QStringList parts;
    for (const auto &[k, pks] : groups)
        parts << QStringLiteral("%1:%2:%3").arg(QString(QLatin1Char(k.first)), k.second, pks.join(QLatin1Char(',')));
    return parts.join(QLatin1Char(';'));
}

}  // namespace

// The author is a new UUID for each store object. The poll uses it to skip the history lines this
// object wrote, while a second store object on the same file, even in the same process, counts as
// someone else.
PersistentStore::PersistentStore(std::shared_ptr<const Model> model, StoreDescription description)
    : model_(std::move(model)), description_(std::move(description)),
      author_(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    writer_ = nullptr;
    // Built once: every save reads back each row it changed, and composing this text per row
    // cost more than the read.
    for (const auto &e : model_->entities())
        loadRowSql_.emplace(e.get(), QStringLiteral("SELECT %1 FROM %2 t WHERE t.\"_pk\" = ?")
                                         .arg(SqlQuery::selectList(*e), SqlQuery::tableOf(*e)));
}

PersistentStore::~PersistentStore()
{
    // close() still needs writer_ to run its last block after the queued writes, so it comes
    // before the queue is let go.
    close();
    writer_.release();  // the shared writer queue is not ours to destroy
}

void PersistentStore::close()
{
    // A second call does nothing, such as the one from the destructor after an explicit close.
    if (closed_.exchange(true))
        return;
    stopIntegrityCheck();
    // Only a sound file this program writes is checkpointed; one that failed to open or was
    // found damaged is left with its log, as it was found.
    const bool checkpoint = opened_ && !logKept_.load() && !description_.readOnly && !description_.inMemory;
    // On the main thread an open cursor is ended here, which frees the reader connection to be
    // closed below. On another thread the cursor may be in the middle of a read, so it is left
    // alone and its connection stays open.
    if (openCursor_ && dispatch::Queue::isMainThread()) {
        openCursor_->close();
        openCursor_ = nullptr;
        readerInUse_ = false;
    }
    // A check still reading the file would hold it open past our last connection, and the log
    // would stay behind.
    if (checkpoint)
        waitForBackgroundChecks();
    // A cursor read elsewhere keeps its connection until it is done with it.
    if (reader_ && !readerInUse_)
        reader_->close(false);
    // In a store with one connection main_ is the writer's connection, which must stay open until
    // the queued writes are done.
    if (main_ && main_ != writer_conn_)
        main_->close(false);
    // Last, after the writes queued so far (a store that takes none closes at once): closing
    // the file's last connection removes the log.
    if (const std::shared_ptr<SqliteConnection> last = writer_conn_) {
        // The block holds the connection itself and no reference to the store, since close() also
        // runs from the destructor, where no new shared reference to the store can be had.
        auto finish = [last, checkpoint] { last->close(checkpoint); };
        if (writer_ && opened_ && !description_.readOnly && !description_.inMemory)
            writer_->sync(finish);
        else
            finish();
    }
}

void PersistentStore::keepLogAsFound()
{
    // Only the first call queues anything. The flag also reaches close(), which then leaves out
    // its final checkpoint.
    if (logKept_.exchange(true))
        return;
    // A commit copies a long log into the file on its own; each connection stops that on its
    // own queue, where its commits run.
    std::weak_ptr<PersistentStore> weak = weak_from_this();
    // The blocks hold the store weakly, so waiting on a queue does not keep it alive. Where both
    // connections are one, the setting is simply made twice.
    if (writer_)
        writer_->async([weak] {
            if (auto self = weak.lock())
                stopAutomaticCheckpoints(*self->writer_conn_);
        });
    dispatch::Queue::main().async([weak] {
        if (auto self = weak.lock(); self && self->main_)
            stopAutomaticCheckpoints(*self->main_);
    });
}

void PersistentStore::stopAutomaticCheckpoints(SqliteConnection &c)
{
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // An interval of 0 turns automatic checkpoints off for this connection only, which is why each
    // connection needs its own call. The handle is tested because the store may have been closed
    // before the queued block runs.
    if (c.handle())
        sqlite3_wal_autocheckpoint(c.handle(), 0);
}

std::shared_ptr<PersistentStore> PersistentStore::open(std::shared_ptr<const Model> model,
                                                       const StoreDescription &description, Error *error)
{
    std::shared_ptr<PersistentStore> store(new PersistentStore(std::move(model), description));
    // writer_ holds the queue as if it owned it, though it is shared by the process. The
    // destructor has to release it again, or destroying one store would delete the queue under the
    // others.
    store->writer_.reset(&sharedWriterQueue());
    // On failure the store is dropped while opened_ is still false. Its destructor then closes
    // what was opened without a checkpoint and without waiting on the writer queue.
    if (!store->openConnections(error) || !store->createSchema(error))
        return nullptr;
    store->opened_ = true;
    // The poll learns of other writers from the history table, so it is started only where history
    // is tracked too.
    if (description.remoteChangeNotifications && description.historyTracking)
        store->scheduleRemotePoll();
    return store;
}

bool PersistentStore::openConnections(Error *error)
{
    SqliteConnection::OpenOptions options;
    options.readOnly = description_.readOnly;
    options.exclusiveLocking = description_.exclusiveAccess;
    options.inMemory = description_.inMemory;
    options.immutable = description_.readOnly && description_.immutable;
    main_ = std::make_shared<SqliteConnection>();
    // One connection serves both roles here. A second one would not see a private in-memory
    // database, and would be locked out of a file held exclusively; an immutable file takes no
    // writes that would need a connection of their own.
    if (description_.inMemory || description_.exclusiveAccess || options.immutable) {
        writer_conn_ = main_;
        return main_->open(description_.path, description_.busyTimeoutMilliseconds, error, options);
    }
    // Each connection reads the whole schema as it opens: the second one opens on a thread of
    // its own while the first reads it, once the first has set the file's log mode (two
    // connections setting it at once would find the file locked). Neither is used by anyone
    // else before both are open.
    SqliteConnection::OpenOptions first = options;
    first.readSchemaLater = true;
    if (!main_->open(description_.path, description_.busyTimeoutMilliseconds, error, first))
        return false;
    writer_conn_ = std::make_shared<SqliteConnection>();
    // The second thread gets an error object of its own, as readSchema may be writing to the
    // caller's at the same moment. It is copied over only after the join.
    Error writerError;
    bool writerOpen = false;
    std::thread writer([&] {
        writerOpen = writer_conn_->open(description_.path, description_.busyTimeoutMilliseconds, &writerError, options);
    });
    const bool schemaRead = main_->readSchema(error);
    // Joined before any return, also when the schema read failed. The thread uses locals of this
    // function by reference, and destroying a thread that is still joinable ends the program.
    writer.join();
    if (!schemaRead)
        return false;
    if (!writerOpen && error)
        *error = writerError;
    return writerOpen;
}

// Chosen by the calling thread, not by the context that asks. Callers have to lock the mutex of
// the connection they get for as long as they use its statements.
SqliteConnection &PersistentStore::connection()
{
    return dispatch::Queue::isMainThread() ? *main_ : *writer_conn_;
}

// There are three outcomes: true when the recorded name and version hash are the model's, false
// without an error for a new file or another model's, and false with an error when not even the
// schema table can be read. createSchema tells the last two apart by the error code.
bool PersistentStore::schemaIsCurrent(SqliteConnection &c, Error *error)
{
    {
        auto st = c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_meta'"));
        if (!st.isValid()) {
            if (error)
                *error = c.lastError(QStringLiteral("schema"));
            return false;
        }
        if (!st.step())
            return false;
    }
    QString model, version;
    auto st = c.prepare(QStringLiteral("SELECT \"key\", \"value\" FROM \"_meta\""));
    while (st.isValid() && st.step()) {
        if (st.columnText(0) == QLatin1String("model"))
            model = st.columnText(1);
        else if (st.columnText(0) == QLatin1String("version"))
            version = st.columnText(1);
    }
    return model == model_->name() && version == model_->versionHash();
}

bool PersistentStore::createSchema(Error *error)
{
    SqliteConnection &c = *writer_conn_;
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // Opening writes nothing unless the file's schema is not this model's: a full disk or a
    // writer in another process then does not keep the store from opening.
    Error readError;
    const bool current = schemaIsCurrent(c, &readError);
    // An error here means the file could not be read, not that it is new. Going on to createTables
    // would treat a damaged or locked file as an empty one.
    if (!current && readError.code != 0) {
        if (error)
            *error = readError;
        return false;
    }
    if (!current && !createTables(c, error))
        return false;
    {
        // The poll starts from the newest line present now, so it reports only what is saved after
        // the opening. MAX over an empty table is NULL, which COALESCE turns into 0, below the
        // first id.
        auto st = c.prepare(QStringLiteral("SELECT COALESCE(MAX(\"id\"), 0) FROM \"_history\""));
        if (st.isValid() && st.step())
            lastHistoryId_ = st.columnInt(0);
    }
    {
        // A file that could not gain an index its model declares (one opened read-only) is
        // read without it.
        auto st = c.prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index'"));
        while (st.isValid() && st.step())
            fileIndexes_.insert(st.columnText(0));
    }
    {
        std::lock_guard<std::recursive_mutex> mlock(main_->mutex());
        // Asked on the main connection because the poll asks there too. Values of data_version can
        // be compared only when they come from the same connection.
        auto st = main_->prepare(QStringLiteral("PRAGMA data_version"));
        if (st.isValid() && st.step())
            dataVersion_ = st.columnInt(0);
    }
    if (!description_.readOnly && description_.historyTracking)
        pruneHistoryLater();
    return true;
}

bool PersistentStore::createTables(SqliteConnection &c, Error *error)
{
    // The write lock is taken at the start, and all the steps up to the recorded version are one
    // transaction. A failure anywhere leaves the file as it was, and the next opening tries the
    // whole change again.
    if (!c.exec(QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    auto fail = [&]() {
        c.exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_meta\" (\"key\" TEXT PRIMARY KEY, \"value\" TEXT)"), error))
        return fail();
    if (!c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_history\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "\"author\" TEXT, \"timestamp\" INTEGER, \"changes\" TEXT)"),
                error))
        return fail();
    for (const auto &e : model_->entities()) {
        const QString table = SqlQuery::tableOf(*e);
        // AUTOINCREMENT makes SQLite remember the highest key used in sqlite_sequence, even after
        // its row is deleted. assignKeys reads that number so that it does not give out an old key
        // again.
        QStringList cols{QStringLiteral("\"_pk\" INTEGER PRIMARY KEY AUTOINCREMENT")};
        for (int i = 0; i < e->slotCount(); ++i)
            cols << SqlQuery::quote(e->slotName(i)) + QLatin1Char(' ') + columnType(*e, i);
        for (const auto &a : e->attributes())
            if (a.foldedCopy)
                cols << SqlQuery::quote(SqlQuery::foldedColumnOf(a.name)) + QStringLiteral(" TEXT");
        if (!c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, cols.join(QStringLiteral(", "))), error))
            return fail();
        // A file made by an older model gains the columns added since.
        QSet<QString> existing;
        {
            auto st = c.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
            while (st.isValid() && st.step())
                existing.insert(st.columnText(1));
        }
        // CREATE TABLE IF NOT EXISTS leaves an older table as it is, so its columns are compared
        // by name. A table made just now has them all and passes this loop and the next untouched.
        // Columns the model no longer names stay in the file.
        for (int i = 0; i < e->slotCount(); ++i) {
            if (existing.contains(e->slotName(i)))
                continue;
            // Rows already in the table hold NULL in the added column, also when the attribute is
            // not optional. hasRequiredValues checks only the slots an update changes, so such a
            // row can still be edited elsewhere.
            if (!c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                            .arg(table, SqlQuery::quote(e->slotName(i)), columnType(*e, i)),
                        error))
                return fail();
        }
        for (const auto &a : e->attributes()) {
            if (!a.foldedCopy || existing.contains(SqlQuery::foldedColumnOf(a.name)))
                continue;
            if (!c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, SqlQuery::quote(SqlQuery::foldedColumnOf(a.name))),
                        error))
                return fail();
        }
        for (int i = 0; i < e->slotCount(); ++i) {
            if (!e->slotRelationship(i))
                continue;
            // Each stored to-one key gets an index, because rows are looked up by it from the
            // other end: by rowsReferencing, by the delete rules, and by SQLite when a referenced
            // row is deleted.
            if (!c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                            .arg(SqlQuery::quote(e->name() + QLatin1Char('_') + e->slotName(i)), table,
                                 SqlQuery::quote(e->slotName(i))),
                        error))
                return fail();
        }
        for (const auto &keys : e->indexes()) {
            QStringList quoted;
            for (const auto &k : keys)
                quoted << SqlQuery::quote(k);
            if (!c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                            .arg(SqlQuery::quote(e->indexName(keys)), table, quoted.join(QStringLiteral(", "))),
                        error))
                return fail();
        }
    }
    // The indexes come before the fill: their update triggers then pick up each copy that
    // fillFoldedCopies writes. Filling first would work only for an index made in this same run,
    // since an existing one is not filled again and may still lack its triggers.
    if (!createTrigramIndexes(c, *model_, error) || !fillFoldedCopies(c, *model_, error) || !createTallies(c, *model_, error))
        return fail();
    {
        // Recorded last and in the same transaction, so a file that carries this version also has
        // the tables, indexes and triggers made above. schemaIsCurrent relies on that when it
        // skips all of this at the next opening.
        auto st = c.prepare(QStringLiteral("INSERT OR REPLACE INTO \"_meta\" (\"key\", \"value\") VALUES (?, ?), (?, ?)"));
        st.bindText(1, QStringLiteral("model"));
        st.bindText(2, model_->name());
        st.bindText(3, QStringLiteral("version"));
        st.bindText(4, model_->versionHash());
        if (!st.run()) {
            if (error)
                *error = c.lastError(QStringLiteral("meta"));
            return fail();
        }
    }
    // A COMMIT that fails, for example on a busy file, can leave the transaction open, so it is
    // rolled back like any other step.
    if (!c.exec(QStringLiteral("COMMIT"), error))
        return fail();
    return true;
}

// Queues the removal of history lines older than 7 * 24 * 3600 * 1000000 = 604800000000
// microseconds, the unit recordHistory stamps them in. The product does not fit 32 bits, hence the
// 64-bit first factor. The block holds the store weakly, so a store let go in the meantime is just
// not pruned.
void PersistentStore::pruneHistoryLater()
{
    // History older than a week has been read by every reader that is still running. Pruning is
    // housekeeping: on the writer queue, without waiting for a busy file, and any failure (a full
    // disk, another writer) just leaves the rows for the next start.
    const std::int64_t cutoff = dispatch::now().microsecondsSince1970() - std::int64_t(7) * 24 * 3600 * 1000000;
    std::weak_ptr<PersistentStore> weak = weak_from_this();
    writer_->async([weak, cutoff] {
        auto self = weak.lock();
        if (!self)
            return;
        SqliteConnection &c = *self->writer_conn_;
        std::lock_guard<std::recursive_mutex> lock(c.mutex());
        {
            auto st = c.prepare(QStringLiteral("SELECT 1 FROM \"_history\" WHERE \"timestamp\" < ? LIMIT 1"));
            if (!st.isValid())
                return;
            st.bindInt(1, cutoff);
            if (!st.step())
                return;  // nothing to prune: no write at all
        }
        // With no timeout BEGIN IMMEDIATE gives up at once when another writer holds the file. The
        // configured timeout is put back whatever happened, because saves use this same connection
        // and are meant to wait.
        c.setBusyTimeout(0);
        if (c.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            auto st = c.prepare(QStringLiteral("DELETE FROM \"_history\" WHERE \"timestamp\" < ?"));
            st.bindInt(1, cutoff);
            if (!st.isValid() || !st.run() || !c.exec(QStringLiteral("COMMIT")))
                c.exec(QStringLiteral("ROLLBACK"));
        }
        c.setBusyTimeout(self->description_.busyTimeoutMilliseconds);
    });
}

// Does in SQL what it can and reports through filtered, sorted and limited what it did; the rest
// is left to the caller. nullopt means the read failed, not that something could not be expressed.
std::optional<PersistentStore::QueryResult> PersistentStore::query(const FetchRequest &request,
                                                                   const EntityDescription &entity, bool applyLimit,
                                                                   Error *error)
{
    SqlQuery q(entity);
    QueryResult result;
    result.filtered = !request.predicate || q.addPredicate(*request.predicate);
    result.sorted = q.addSorts(request.sortDescriptors);
    // The limit goes into SQL only if the filter and the sort did. Cutting to 10 rows before a
    // filter in memory would lose matches that lie further on, and cutting before a sort would
    // keep the wrong 10.
    result.limited = applyLimit && result.filtered && result.sorted
                     && (request.fetchLimit > 0 || request.fetchOffset > 0);
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    auto st = c.prepare(q.selectText(result.limited));
    if (!st.isValid()) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        noteReadFailure(c, QStringLiteral("fetch"));
        return std::nullopt;
    }
    int i = 1;
    // The predicate's values come first among the parameters, followed by limit and offset. If the
    // predicate was not taken, its bindings are left out and the text is expected to have no
    // places for them.
    if (result.filtered)
        for (const auto &v : q.bindings())
            st.bind(i++, v);
    if (result.limited) {
        // SQLite reads a limit of -1 as none. It is needed when only an offset is set, as OFFSET
        // cannot stand without LIMIT: limit 0 with offset 20 binds -1 and 20.
        st.bindInt(i++, request.fetchLimit > 0 ? request.fetchLimit : -1);
        st.bindInt(i++, request.fetchOffset);
    }
    int rc;
    while ((rc = sqlite3_step(st.raw())) == SQLITE_ROW)
        result.rows.push_back(readRow(st, entity));
    // Rows read before the failure are dropped, as a partial list would look like a complete
    // answer.
    if (rc != SQLITE_DONE) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        noteReadFailure(c, QStringLiteral("fetch"));
        return std::nullopt;
    }
    return result;
}

// Answers a count from the few rows of a tally table. nullopt means no tally fits or the read
// failed, and the caller has to count the rows; an empty list is a real answer. A groupSlot of -1
// asks for one total, otherwise there is one count for each value of that slot. The caller holds
// the mutex of c.
std::optional<std::vector<std::pair<Value, std::int64_t>>> PersistentStore::readTally(SqliteConnection &c,
                                                                                      const FetchRequest &request,
                                                                                      const EntityDescription &entity,
                                                                                      int groupSlot, bool ascending)
{
    if (entity.tallies().empty())
        return std::nullopt;
    // The keys the predicate fixes, each by one equality; a related row named by its value
    // stands for its key ("list.listId == …"), none such for a key no row can have.
    std::vector<std::pair<QString, Value>> fixed;
    bool nothing = false;
    const std::vector<Predicate> parts = request.predicate ? request.predicate->conjuncts() : std::vector<Predicate>{};
    for (const auto &p : parts) {
        const Predicate::Node &n = p.node();
        // A tally can be looked up only by exact key values joined by AND. Any other comparison,
        // or an equality with options, sends the caller to the rows.
        if (n.kind != Predicate::Kind::comparison || n.op != Predicate::Operator::equal || n.options != 0)
            return std::nullopt;
        const int slot = entity.slotOf(n.keys.front());
        // The group's own key cannot be fixed as well, since it is the column whose values are
        // listed.
        if (slot < 0 || slot == groupSlot)
            return std::nullopt;
        const RelationshipDescription *r = entity.slotRelationship(slot);
        Value value = n.value;
        if (n.keys.size() == 2 && r && !value.isNil()) {
            const AttributeDescription *a = r->destination->attributeNamed(n.keys.back());
            if (!a)
                return std::nullopt;
            // The related row is turned into its key: if one row holds the value and its key is
            // 12, the test becomes one for key 12. If no row holds it, no root row can match; the
            // loop still goes on, because a later part may show that a tally cannot answer this
            // request at all.
            const auto row = onlyRowWith(c, *r->destination, *a, value);
            if (!row)
                return std::nullopt;
            nothing = nothing || !*row;
            value = *row ? Value(ObjectID{r->destination, **row}) : Value();
        } else if (n.keys.size() != 1) {
            return std::nullopt;
        } else if (r ? !(value.isNil() || (value.kind() == Value::Kind::object && value.toObjectID().entity == r->destination))
                     : !(value.isNil() || value.kind() == Value::Kind::boolean || value.kind() == Value::Kind::integer)) {
            // Only nil, booleans, integers and keys of the destination entity are compared with
            // the tally's columns. Anything else, such as a text, is left to the query over the
            // rows.
            return std::nullopt;
        }
        // Two tests of one key may contradict each other, as in a == 1 AND a == 2. A single value
        // for each key cannot express that, so the rows have to decide.
        if (std::any_of(fixed.begin(), fixed.end(), [&](const auto &f) { return f.first == n.keys.front(); }))
            return std::nullopt;
        fixed.emplace_back(n.keys.front(), value);
    }
    const QString groupKey = groupSlot >= 0 ? entity.slotName(groupSlot) : QString();
    const QStringList *keys = nullptr;
    for (const auto &t : entity.tallies()) {
        // A tally fits when its keys are the fixed ones and, when grouping, the group key in last
        // place. With a and b fixed and groups by c, the keys a, b, c or b, a, c fit; a, b alone
        // has the wrong size and a, c, b the wrong last key.
        if (t.size() != qsizetype(fixed.size()) + (groupSlot >= 0 ? 1 : 0) || (groupSlot >= 0 && t.back() != groupKey))
            continue;
        if (std::all_of(fixed.begin(), fixed.end(), [&](const auto &f) { return t.indexOf(f.first) >= 0 && f.first != groupKey; })) {
            keys = &t;
            break;
        }
    }
    if (!keys)
        return std::nullopt;
    std::vector<std::pair<Value, std::int64_t>> counts;
    // An empty list is the answer here, which countInSql turns into 0 and the key cursor into no
    // groups.
    if (nothing)
        return counts;
    QStringList tests;
    std::vector<Value> binds;
    for (const auto &k : *keys) {
        if (k == groupKey)
            continue;
        // IS lets a nil value find the rows whose key is NULL. The values are gathered in the same
        // order as the tests, which is the order they are bound in.
        tests << QStringLiteral("%1 IS ?").arg(SqlQuery::quote(k));
        binds.push_back(std::find_if(fixed.begin(), fixed.end(), [&](const auto &f) { return f.first == k; })->second);
    }
    const QString table = SqlQuery::quote(SqlQuery::tallyTableOf(entity, *keys));
    const QString where = tests.isEmpty() ? QString() : QStringLiteral(" WHERE ") + tests.join(QStringLiteral(" AND "));
    const QString g = SqlQuery::quote(groupKey);
    // Grouped, HAVING leaves out combinations whose rows are all gone, as their tally rows stay
    // with a count of 0. Ungrouped, COALESCE turns the NULL sum of no rows into 0, so one row
    // comes back in either case.
    const QString sql = groupSlot >= 0
                            ? QStringLiteral("SELECT %1, SUM(\"_n\") FROM %2%3 GROUP BY 1 HAVING SUM(\"_n\") > 0 ORDER BY 1 %4")
                                  .arg(g, table, where, ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"))
                            : QStringLiteral("SELECT NULL, COALESCE(SUM(\"_n\"), 0) FROM %1%2").arg(table, where);
    auto st = c.prepare(sql);
    if (!st.isValid())
        return std::nullopt;
    int i = 1;
    for (const auto &v : binds)
        st.bind(i++, v);
    std::optional<KeyColumns> group;
    if (groupSlot >= 0) {
        SqlQuery::Selected column;
        column.attribute = entity.slotAttribute(groupSlot);
        column.relationship = entity.slotRelationship(groupSlot);
        group.emplace(std::vector<SqlQuery::Selected>{column});
    }
    int rc;
    while ((rc = sqlite3_step(st.raw())) == SQLITE_ROW)
        counts.emplace_back(group ? group->value(st, 0, 0) : Value(), st.columnInt(1));
    // A failure is not reported from here. The caller falls back to counting the rows, and reports
    // the error itself if that fails too.
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return counts;
}

// nullopt without an error means the predicate has no SQL form and the count has to be made in
// memory. A failed read gives nullopt with the error set.
std::optional<std::int64_t> PersistentStore::countInSql(const FetchRequest &request, const EntityDescription &entity,
                                                        Error *error)
{
    SqlQuery q(entity);
    if (request.predicate && !q.addPredicate(*request.predicate))
        return std::nullopt;
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // Turns the number of matches into the number a fetch would return, offset first and then
    // limit. For 25 matches, offset 20 and limit 10 give 5; offset 30 gives 0 and not -5.
    auto limited = [&](std::int64_t n) {
        if (request.fetchOffset > 0)
            n = std::max<std::int64_t>(0, n - request.fetchOffset);
        if (request.fetchLimit > 0)
            n = std::min<std::int64_t>(n, request.fetchLimit);
        return n;
    };
    if (auto tallied = readTally(c, request, entity, -1, true))
        return limited(tallied->empty() ? 0 : tallied->front().second);
    auto st = c.prepare(q.countText());
    if (!st.isValid()) {
        if (error)
            *error = c.lastError(QStringLiteral("count"));
        noteReadFailure(c, QStringLiteral("count"));
        return std::nullopt;
    }
    int i = 1;
    for (const auto &v : q.bindings())
        st.bind(i++, v);
    if (!st.step()) {
        if (error)
            *error = c.lastError(QStringLiteral("count"));
        noteReadFailure(c, QStringLiteral("count"));
        return std::nullopt;
    }
    return limited(st.columnInt(0));
}

std::optional<std::vector<Value>> PersistentStore::distinctValues(const FetchRequest &request,
                                                                   const EntityDescription &entity, int slot,
                                                                   bool *needsMemory, Error *error)
{
    *needsMemory = false;
    // nullopt has two meanings, told apart by needsMemory: true when the predicate has no SQL form
    // and the caller has to evaluate it on objects, false when the read failed.
    SqlQuery q(entity);
    if (request.predicate && !q.addPredicate(*request.predicate)) {
        *needsMemory = true;
        return std::nullopt;
    }
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    auto st = c.prepare(q.distinctText(entity.slotName(slot)));
    if (!st.isValid()) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        return std::nullopt;
    }
    int i = 1;
    for (const auto &v : q.bindings())
        st.bind(i++, v);
    const int tag = typeTagOf(entity, slot);
    std::vector<Value> values;
    int rc;
    while ((rc = sqlite3_step(st.raw())) == SQLITE_ROW) {
        if (tag == SqliteConnection::tagObject)
            values.push_back(st.columnIsNull(0) ? Value() : Value(ObjectID{entity.slotRelationship(slot)->destination, st.columnInt(0)}));
        else
            values.push_back(st.columnValue(0, tag));
    }
    if (rc != SQLITE_DONE) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        noteReadFailure(c, QStringLiteral("fetch"));
        return std::nullopt;
    }
    return values;
}

// Finds the first value of each run without reading the rows between. It reads the least value,
// asks next for a bound, reads the least value from that bound on, and so forth. For the values 3,
// 5, 12, 14, 31 and a next that gives the following multiple of ten, it goes 3, bound 10, 12,
// bound 20, 31, bound 40, and returns 3, 12, 31.
std::optional<std::vector<Value>> PersistentStore::runStarts(const FetchRequest &request, const EntityDescription &entity,
                                                             int slot, const std::function<Value(const Value &)> &next,
                                                             bool *needsMemory, Error *error)
{
    *needsMemory = false;
    SqlQuery q(entity);
    if (request.predicate && !q.addPredicate(*request.predicate)) {
        *needsMemory = true;
        return std::nullopt;
    }
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    const QString column = entity.slotName(slot);
    auto first = c.prepare(q.leastValueText(column, false));
    auto after = c.prepare(q.leastValueText(column, true));
    if (!first.isValid() || !after.isValid()) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        return std::nullopt;
    }
    const auto bindings = q.bindings();
    const auto bindPredicate = [&bindings](SqliteConnection::Statement &st) {
        int i = 1;
        for (const auto &v : bindings)
            st.bind(i++, v);
    };
    bindPredicate(first);
    const int tag = typeTagOf(entity, slot);
    std::vector<Value> values;
    // Points to the unbounded statement for the first round only. From then on it is the bounded
    // one, reset and bound again for each step.
    auto *st = &first;
    for (;;) {
        const int rc = sqlite3_step(st->raw());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            if (error)
                *error = c.lastError(QStringLiteral("fetch"));
            noteReadFailure(c, QStringLiteral("fetch"));
            return std::nullopt;
        }
        values.push_back(st->columnValue(0, tag));
        const Value bound = next(values.back());
        // A bound that does not move on ends the walk rather than finding the same value again.
        if (bound.isNil() || Value::compare(bound, values.back()) <= 0)
            break;
        st = &after;
        after.reset();  // which clears its parameters too
        bindPredicate(after);
        // The bound takes the last place, after the predicate's values. With two of those it is
        // parameter 3.
        after.bind(int(bindings.size()) + 1, bound);
    }
    return values;
}

// That the model declares the index is not enough: the file has to contain it, as found when the
// store was opened. An entity without such keys is ruled out first.
bool PersistentStore::holdsRowKeyIndex(const EntityDescription &entity) const
{
    return !entity.rowKeyIndexKeys().isEmpty() && fileIndexes_.contains(entity.rowKeyIndexName());
}

void PersistentStore::pinRelated(SqlQuery &q, SqliteConnection &c, const FetchRequest &request)
{
    // A related row named by one of its values ("list.listId == …") is looked up first: when it
    // is one row, the root's own key column is tested instead, so an index on it gives the
    // rows in their order and nothing is sorted. A row added in between reaches the result
    // through the change tracking like any later save.
    if (!request.predicate)
        return;
    // A lookup that surely finds no row is pinned too, with an empty key. Only an ambiguous or
    // failed lookup leaves the comparison as it was.
    for (const auto &e : q.relatedEqualities(*request.predicate))
        // A failed read pins nothing: the comparison keeps its join.
        if (const auto row = onlyRowWith(c, *e.relationship->destination, *e.attribute, e.value))
            q.pin(e, *row);
}

// Reads the row keys and the values named by keyPaths, not whole rows. nullopt with needsMemory
// set means the request has no SQL form; with it clear, the read failed. If counted is given, the
// rows that match it are counted in the same pass.
std::optional<std::vector<PersistentStore::Row>> PersistentStore::queryKeys(const FetchRequest &request,
                                                                             const EntityDescription &entity,
                                                                             const std::vector<QStringList> &keyPaths,
                                                                             bool *needsMemory, Error *error,
                                                                             const Predicate *counted,
                                                                             std::int64_t *countedRows)
{
    *needsMemory = false;
    const bool limited = request.fetchLimit > 0 || request.fetchOffset > 0;
    // Counting alongside reads the rows of either predicate once and tells them apart by two
    // flags; a limit would cut the counted rows too, so it is not offered then.
    const bool tally = counted && countedRows && !limited;
    // Set to 0 also when a limit rules the counting out, so the caller does not read an old
    // number.
    if (countedRows)
        *countedRows = 0;
    SqlQuery q(entity);
    if (holdsRowKeyIndex(entity))
        q.useRowKeyIndex();
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // Done before the predicate is added below, so that the pinned keys are known when it is
    // compiled.
    pinRelated(q, c, request);
    bool compiled = q.addSorts(request.sortDescriptors);
    if (compiled && tally) {
        // What both predicates require is tested once, so an index serving it (the trigram
        // index of a search text) picks the rows for both; the flags test what is left.
        std::vector<Predicate> result = request.predicate ? request.predicate->conjuncts() : std::vector<Predicate>{};
        std::vector<Predicate> tallied = counted->conjuncts();
        std::vector<Predicate> common;
        // Moves each part that both lists contain into common. Result {a, b} and counted {a, c}
        // end as common {a}, result {b} and counted {c}: the query then tests a AND (b OR c), and
        // its two flags are b and c. Erasing the match from tallied keeps a repeated part from
        // being paired twice.
        for (auto r = result.begin(); r != result.end();) {
            auto t = std::find_if(tallied.begin(), tallied.end(), [&](const Predicate &p) { return p.sameAs(*r); });
            if (t == tallied.end()) {
                ++r;
                continue;
            }
            common.push_back(*r);
            tallied.erase(t);
            r = result.erase(r);
        }
        const Predicate resultRest = Predicate::andPredicate(result), countedRest = Predicate::andPredicate(tallied);
        compiled = q.addPredicate(Predicate::andPredicate(common) && (resultRest || countedRest)) && q.addFlag(resultRest)
                   && q.addFlag(countedRest);
    } else if (compiled && request.predicate) {
        compiled = q.addPredicate(*request.predicate);
    }
    for (std::size_t k = 0; compiled && k < keyPaths.size(); ++k)
        compiled = q.addSelect(keyPaths[k]);
    if (!compiled) {
        *needsMemory = true;
        return std::nullopt;
    }
    auto st = c.prepare(q.selectKeysText(limited));
    if (!st.isValid()) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        noteReadFailure(c, QStringLiteral("fetch"));
        return std::nullopt;
    }
    int i = 1;
    for (const auto &v : q.bindings())
        st.bind(i++, v);
    if (limited) {
        st.bindInt(i++, request.fetchLimit > 0 ? request.fetchLimit : -1);
        st.bindInt(i++, request.fetchOffset);
    }
    const KeyColumns columns(q);
    std::vector<Row> rows;
    int rc;
    // The flags follow the row key and the selected columns. With three selected columns they are
    // columns 4 and 5, the result's flag first.
    const int flagsAt = columns.count() + 1;
    while ((rc = sqlite3_step(st.raw())) == SQLITE_ROW) {
        // A row is there because it meets either predicate or both. The second flag adds it to the
        // count, and only the first lets it into the result, so a row that is merely counted is
        // skipped after the addition.
        if (tally) {
            *countedRows += st.columnInt(flagsAt + 1);
            if (st.columnInt(flagsAt) == 0)
                continue;
        }
        rows.push_back(columns.read(st));
    }
    if (rc != SQLITE_DONE) {
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        noteReadFailure(c, QStringLiteral("fetch"));
        return std::nullopt;
    }
    return rows;
}

// Sets up a fetch that is read piece by piece: it starts a read transaction on a third connection,
// counts the rows, by group if asked, and leaves the key statement bound but not yet stepped. If
// unavailable is true the caller should read the rows another way; nullptr with it false is a
// failed read.
std::unique_ptr<KeyCursor> PersistentStore::openKeyCursor(const FetchRequest &request, const EntityDescription &entity,
                                                          const std::vector<QStringList> &keyPaths, bool grouped,
                                                          bool *unavailable, Error *error)
{
    *unavailable = true;
    // There is one reader connection, so one cursor at a time, and its state is kept on the main
    // thread. Stores with a single connection have no room for a reader beside it. A limit or
    // offset would not agree with the counts, and groups are formed by the first sort, which
    // therefore has to exist.
    if (!dispatch::Queue::isMainThread() || closed_.load() || readerInUse_ || writer_conn_ == main_ || request.fetchLimit > 0
        || request.fetchOffset > 0 || (grouped && request.sortDescriptors.empty()))
        return nullptr;
    SqlQuery q(entity);
    if (holdsRowKeyIndex(entity))
        q.useRowKeyIndex();
    // The related row is looked up on the main connection, as queryKeys does.
    {
        // The main connection's lock ends with this block, before the reader's is taken, so the
        // two are not held together.
        std::lock_guard<std::recursive_mutex> lock(main_->mutex());
        pinRelated(q, *main_, request);
    }
    bool compiled = q.addSorts(request.sortDescriptors) && (!request.predicate || q.addPredicate(*request.predicate));
    for (std::size_t k = 0; compiled && k < keyPaths.size(); ++k)
        compiled = q.addSelect(keyPaths[k]);
    SqlQuery::Selected groupColumn;
    std::optional<QString> countText = q.countText();
    if (compiled && grouped) {
        countText = q.groupCountText(request.sortDescriptors.front(), &groupColumn);
        compiled = countText.has_value();
    }
    if (!compiled)
        return nullptr;
    // Opened at the first cursor and kept for later ones, so only that one pays for opening the
    // file.
    if (!reader_) {
        // Without it the rows are read at once, as before.
        SqliteConnection::OpenOptions options;
        options.readOnly = description_.readOnly;
        auto c = std::make_shared<SqliteConnection>();
        if (!c->open(description_.path, description_.busyTimeoutMilliseconds, nullptr, options))
            return nullptr;
        reader_ = std::move(c);
    }
    *unavailable = false;
    // The cursor, once made, ends the read transaction as it goes.
    auto fail = [&](SqliteConnection &c) -> std::unique_ptr<KeyCursor> {
        // The error is read before the cursor goes away, since ending its transaction may replace
        // the connection's last message.
        if (error)
            *error = c.lastError(QStringLiteral("fetch"));
        noteReadFailure(c, QStringLiteral("fetch"));
        return nullptr;
    };
    SqliteConnection &c = *reader_;
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    if (!c.exec(QStringLiteral("BEGIN"), error))
        return nullptr;
    const std::vector<Value> binds = q.bindings();
    std::unique_ptr<KeyCursor> cursor(new KeyCursor(weak_from_this(), reader_, KeyColumns(q)));
    // From here on a second cursor is refused, and close() leaves the reader to the cursor or ends
    // that cursor first.
    readerInUse_ = true;
    openCursor_ = cursor.get();
    // The snapshot starts with this read: the rows read later are those it counts.
    const SortDescriptor *first = request.sortDescriptors.empty() ? nullptr : &request.sortDescriptors.front();
    // A tally holds only keys of the entity itself. A path through a relationship gives -1, and
    // its groups are counted from the rows.
    const int groupSlot = grouped && !first->key.contains(QLatin1Char('.')) ? entity.slotOf(first->key) : -1;
    // Read on the reader connection and inside its transaction, so the counts belong to the same
    // state of the file as the keys read later. On another connection a save in between could make
    // the two disagree.
    auto tallied = groupSlot >= 0 ? readTally(c, request, entity, groupSlot, first->ascending) : std::nullopt;
    if (tallied) {
        for (auto &[value, rows] : *tallied)
            cursor->groups_.push_back(KeyCursor::Group{std::move(value), rows});
    } else {
        auto st = c.prepare(*countText);
        if (!st.isValid())
            return fail(c);
        int i = 1;
        for (const auto &v : binds)
            st.bind(i++, v);
        std::optional<KeyColumns> group;
        if (grouped)
            group.emplace(std::vector<SqlQuery::Selected>{groupColumn});
        int rc;
        while ((rc = sqlite3_step(st.raw())) == SQLITE_ROW) {
            KeyCursor::Group g;
            if (group)
                g.value = group->value(st, 0, 0);
            // A grouped count has the group's value in column 0 and the number in column 1; an
            // ungrouped one has only the number.
            g.rows = st.columnInt(grouped ? 1 : 0);
            cursor->groups_.push_back(std::move(g));
        }
        if (rc != SQLITE_DONE)
            return fail(c);
    }
    auto st = c.prepare(q.selectKeysText(false));
    if (!st.isValid())
        return fail(c);
    int i = 1;
    for (const auto &v : binds)
        st.bind(i++, v);
    // The cursor takes over the bound statement. Its rows are stepped later, still inside the
    // transaction begun above.
    cursor->statement_.emplace(std::move(st));
    return cursor;
}

// Rows come in the order SQLite finds them, not in that of pks, and a key without a row is left
// out, so callers have to match them by row.pk. If a statement cannot be prepared, the rows read
// so far are returned.
std::vector<PersistentStore::Row> PersistentStore::loadRows(const EntityDescription &entity,
                                                            const std::vector<std::int64_t> &pks)
{
    // One statement text for every batch: unused places hold NULL, which matches no key.
    constexpr std::size_t places = 64;
    std::vector<Row> rows;
    rows.reserve(pks.size());
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    QStringList marks;
    for (std::size_t i = 0; i < places; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 t WHERE t.\"_pk\" IN (%3)")
                            .arg(SqlQuery::selectList(entity), SqlQuery::tableOf(entity), marks.join(QLatin1Char(',')));
    // 70 keys take two rounds: the first binds 64, the second 6 keys and 58 NULLs.
    for (std::size_t from = 0; from < pks.size(); from += places) {
        auto st = c.prepare(sql);
        if (!st.isValid())
            return rows;
        for (std::size_t i = 0; i < places; ++i) {
            if (from + i < pks.size())
                st.bindInt(int(i) + 1, pks[from + i]);
            else
                st.bind(int(i) + 1, Value());
        }
        while (st.step())
            rows.push_back(readRow(st, entity));
        // step() is false both at the end and on an error, so the connection's last code is looked
        // at after the loop. Only damage is reported; other failures just leave rows out.
        noteReadFailure(c, QStringLiteral("load"));
    }
    return rows;
}

// Takes the connection as an argument because the caller's matters: deleteRows has to read inside
// its own open transaction, and the poll on the main connection. A null or temporary id has no row
// in the file and gives nullopt without a query.
std::optional<PersistentStore::Row> PersistentStore::loadRowOn(SqliteConnection &c, const ObjectID &id)
{
    if (id.isNull() || id.isTemporary())
        return std::nullopt;
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // The texts were built for this model's entities, found by address. An id whose entity belongs
    // to another model object has none and gives nullopt.
    const auto sql = loadRowSql_.find(id.entity);
    if (sql == loadRowSql_.end())
        return std::nullopt;
    auto st = c.prepare(sql->second);
    if (!st.isValid())
        return std::nullopt;
    st.bindInt(1, id.pk);
    // A missing row and a failed read look the same to the caller. noteReadFailure raises the
    // alarm only if the cause was damage.
    if (!st.step()) {
        noteReadFailure(c, QStringLiteral("load"));
        return std::nullopt;
    }
    return readRow(st, *id.entity);
}

std::optional<PersistentStore::Row> PersistentStore::loadRow(const ObjectID &id)
{
    return loadRowOn(connection(), id);
}

// Gives the rows whose stored key fk points at targetPk, in key order so that repeated reads
// agree. An error part of the way leaves the rows read until then, and only damage is reported.
std::vector<PersistentStore::Row> PersistentStore::rowsReferencing(const RelationshipDescription &fk,
                                                                   std::int64_t targetPk)
{
    std::vector<Row> rows;
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    auto st = c.prepare(QStringLiteral("SELECT %1 FROM %2 t WHERE t.%3 = ? ORDER BY t.\"_pk\"")
                            .arg(SqlQuery::selectList(*fk.entity), SqlQuery::tableOf(*fk.entity), SqlQuery::quote(fk.name)));
    if (!st.isValid())
        return rows;
    st.bindInt(1, targetPk);
    while (st.step())
        rows.push_back(readRow(st, *fk.entity));
    noteReadFailure(c, QStringLiteral("fetch"));
    return rows;
}

std::int64_t PersistentStore::countReferencing(const RelationshipDescription &fk, std::int64_t targetPk)
{
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // A tally that counts the rows by this key answers from its few rows, not from a pass over
    // every row that refers to the target.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(SqlQuery::tableOf(*fk.entity), SqlQuery::quote(fk.name));
    // Any tally with this key among its keys will do, because the sum runs over the others: counts
    // of 3 and 4 for two values of a second key add up to 7. Plain = is enough here, as the target
    // key is a number and not NULL.
    for (const auto &keys : fk.entity->tallies())
        if (keys.contains(fk.name)) {
            sql = QStringLiteral("SELECT COALESCE(SUM(\"_n\"), 0) FROM %1 WHERE %2 = ?")
                      .arg(SqlQuery::quote(SqlQuery::tallyTableOf(*fk.entity, keys)), SqlQuery::quote(fk.name));
            break;
        }
    auto st = c.prepare(sql);
    if (!st.isValid())
        return 0;
    st.bindInt(1, targetPk);
    if (!st.step()) {
        noteReadFailure(c, QStringLiteral("count"));
        return 0;
    }
    return st.columnInt(0);
}

// Copies what can still be read of a damaged file into a new store at newPath and returns the
// number of rows that came over. The damaged file itself is only read. nullopt means the new file
// must not be used, since it was not made or not finished.
std::optional<std::int64_t> PersistentStore::salvage(std::shared_ptr<const Model> model, const QString &damagedPath,
                                                    const QString &newPath, Error *error)
{
    // The side files go as well. A log left from an earlier file of this name could otherwise be
    // taken for the new file's own.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(newPath + QString::fromLatin1(suffix));
    StoreDescription d(newPath);
    // Without history tracking, opening the target queues no pruning and starts no poll that would
    // work on the file beside the copying.
    d.historyTracking = false;
    auto target = open(model, d, error);
    if (!target)
        return std::nullopt;
    SqliteConnection &c = *target->writer_conn_;
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // The kept file is read as immutable, so nothing (not a log index, not an empty log, not a
    // checkpoint) is made or written beside it. SQLite reads no log of an immutable file: where
    // the kept file has one, the commits still in it are read from a copy of both, made beside
    // the new store and removed with the attachment.
    QString source = damagedPath;
    QString mode = QStringLiteral("?mode=ro&immutable=1");
    std::optional<QTemporaryDir> scratch;
    if (QFileInfo(damagedPath + QStringLiteral("-wal")).size() > 0) {
        // The X's are replaced to make a unique directory name. The directory and the copies in it
        // are removed when scratch is destroyed, on the early returns too.
        scratch.emplace(newPath + QStringLiteral(".salvage-XXXXXX"));
        const QString copy = scratch->filePath(QStringLiteral("kept.sqlite"));
        if (scratch->isValid() && QFile::copy(damagedPath, copy)
            && QFile::copy(damagedPath + QStringLiteral("-wal"), copy + QStringLiteral("-wal"))) {
            source = copy;
            mode = QStringLiteral("?mode=ro");
        }
        // Else (a full disk) the kept file alone, without its log: it stays whole for later.
    }
    {
        auto st = c.prepare(QStringLiteral("ATTACH DATABASE ? AS \"damaged\""));
        // The path becomes an encoded URL because the open mode is passed as a URI query. An
        // unescaped question mark or hash in a file name would otherwise cut the path short.
        st.bindText(1, QString::fromLatin1(QUrl::fromLocalFile(source).toEncoded()) + mode);
        if (!st.isValid() || !st.run()) {
            if (error)
                *error = c.lastError(QStringLiteral("attach"));
            return std::nullopt;
        }
    }
    // Each row in its own statement, so an unreadable one costs only itself; the new file is
    // not in use until it is finished, so it need not be synced row by row. Rows come table by
    // table, so a row may arrive before the row it links to: the links are checked once all
    // are in (below), not row by row, which would refuse them.
    c.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    c.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    std::int64_t copied = 0;
    for (const auto &e : model->entities()) {
        const QString table = SqlQuery::tableOf(*e);
        QSet<QString> old;
        {
            auto st = c.prepare(QStringLiteral("PRAGMA \"damaged\".table_info(%1)").arg(table));
            while (st.isValid() && st.step())
                old.insert(st.columnText(1));
        }
        if (!old.contains(QStringLiteral("_pk")))
            continue;  // the table or its schema is gone
        QStringList cols{QStringLiteral("\"_pk\"")};
        // Only columns that both files have are copied. One that is new in the model stays NULL,
        // and one the model dropped is left behind.
        for (int i = 0; i < e->slotCount(); ++i)
            if (old.contains(e->slotName(i)))
                cols << SqlQuery::quote(e->slotName(i));
        const QString list = cols.join(QStringLiteral(", "));
        // Row by row in key order; past an unreadable page, seek further on in growing steps
        // until a readable row (or the end) is found. The rows are read from the table itself,
        // never through an index of the key (the row-key index would be the planner's choice),
        // so a damaged index hides no row.
        auto next =
            c.prepare(QStringLiteral("SELECT \"_pk\" FROM \"damaged\".%1 NOT INDEXED WHERE \"_pk\" >= ? ORDER BY \"_pk\" LIMIT 1")
                          .arg(table));
        // OR IGNORE passes over a row the new table refuses, such as one whose key is already
        // there, instead of failing the statement.
        auto copy = c.prepare(
            QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM \"damaged\".%1 NOT INDEXED WHERE \"_pk\" = ?")
                .arg(table, list));
        // Sound stretches go in blocks; a block that meets damage is retried row by row.
        constexpr std::int64_t block = 512;
        auto copyBlock = c.prepare(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM \"damaged\".%1 NOT INDEXED "
                                                  "WHERE \"_pk\" >= ?1 AND \"_pk\" < ?1 + %3")
                                       .arg(table, list)
                                       .arg(block));
        if (!next.isValid() || !copy.isValid() || !copyBlock.isValid())
            continue;
        std::int64_t from = std::numeric_limits<std::int64_t>::min();
        std::int64_t step = 1;
        // Gives up after 64 unreadable places in a row. Each miss moves on by a step that then
        // doubles, 1, 2, 4 and so on, so six misses skip 63 keys. Any row found sets both the step
        // and the misses back.
        for (int misses = 0; misses < 64;) {
            next.reset();
            next.bindInt(1, from);
            if (next.step()) {
                const std::int64_t pk = next.columnInt(0);
                next.reset();
                // Close to the largest key, pk + 512 would overflow here and in the statement, so
                // the last keys are copied one at a time.
                if (pk < std::numeric_limits<std::int64_t>::max() - block) {
                    copyBlock.reset();
                    copyBlock.bindInt(1, pk);
                    // Each insert is a transaction of its own, so a block that fails leaves none
                    // of its rows behind, and the copying of single rows starts again at pk. A
                    // block from key 1 covers 1 to 512, and the search goes on at 513.
                    if (copyBlock.run()) {
                        copied += c.changes();
                        from = pk + block;
                        step = 1;
                        misses = 0;
                        continue;
                    }
                }
                copy.reset();
                copy.bindInt(1, pk);
                if (copy.run() && c.changes() > 0)
                    ++copied;
                if (pk == std::numeric_limits<std::int64_t>::max())
                    break;
                // The walk moves past pk whether or not its copy worked, so one row that cannot be
                // read does not stop it. After a failed block the next round tries a block again
                // from the following key.
                from = pk + 1;
                step = 1;
                misses = 0;
                continue;
            }
            // step() is false at the end of the table and on an error alike. Only a damage code
            // suggests that more rows may lie beyond this point.
            if (!isDamageCode(c.lastErrorCode()))
                break;  // the end of the table
            ++misses;
            next.reset();
            // Stops before the addition would overflow. The step itself stops growing once it is
            // above 2^40.
            if (from > std::numeric_limits<std::int64_t>::max() - step)
                break;
            from += step;
            step = step > (std::int64_t(1) << 40) ? step : step * 2;
        }
    }
    fillFoldedCopies(c, *model, nullptr);
    // Links to rows that did not survive are cleared, so the foreign keys hold.
    for (const auto &e : model->entities()) {
        for (int i = 0; i < e->slotCount(); ++i) {
            const RelationshipDescription *r = e->slotRelationship(i);
            if (!r)
                continue;
            // Foreign keys are off during the copying, so nothing has checked these links yet. A
            // link is cleared even if the relationship is required, as the row with its other
            // values is kept in preference to the rule.
            c.exec(QStringLiteral("UPDATE main.%1 SET %2 = NULL WHERE %2 IS NOT NULL AND %2 NOT IN (SELECT \"_pk\" FROM main.%3)")
                       .arg(SqlQuery::tableOf(*e), SqlQuery::quote(e->slotName(i)), SqlQuery::tableOf(*r->destination)));
        }
    }
    c.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // Keys stay unused once given out, as in the damaged file.
    c.exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq = MAX(seq, COALESCE((SELECT d.seq FROM \"damaged\".sqlite_sequence d "
                          "WHERE d.name = main.sqlite_sequence.name), 0))"));
    // The update above raises the counters that exist in the new file; this adds those of tables
    // from which no row came over. Without it such a table would start again at key 1, and old
    // identities would return.
    c.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM \"damaged\".sqlite_sequence "
                          "WHERE name NOT IN (SELECT name FROM main.sqlite_sequence)"));
    c.exec(QStringLiteral("DETACH DATABASE \"damaged\""));
    // The copying ran without syncing. Moving the whole log into the file under full syncing puts
    // the rows on disk, and only then is the count returned.
    if (!c.exec(QStringLiteral("PRAGMA synchronous=FULL"), error) || !c.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), error))
        return std::nullopt;
    return copied;
}

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, that is 3 *
// 256 + 11, and 11 is SQLITE_CORRUPT. A busy file or a full disk is not damage.
bool PersistentStore::isDamageCode(int sqliteCode)
{
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Called after a read or a save step has failed, or may have failed, with the connection still
// locked. It has to run before another statement on the connection, which would replace the code
// it looks at.
void PersistentStore::noteReadFailure(SqliteConnection &c, const QString &what)
{
    // Only damage counts; a finished statement leaves SQLITE_DONE/ROW-free codes behind.
    if (!isDamageCode(c.lastErrorCode()))
        return;
    keepLogAsFound();
    // The handler hears of damage once for each store object, however many reads fail afterwards.
    if (damageReported_.exchange(true))
        return;
    const Error error = c.lastError(what);
    DamageHandler handler;
    {
        // The handler is copied under the lock and called outside it, so it can call
        // setDamageHandler or another method that takes mutex_ without blocking itself. It runs on
        // the thread whose read failed.
        std::lock_guard<std::mutex> lock(mutex_);
        handler = damageHandler_;
    }
    if (handler)
        handler(error);
}

// Has to be set before damage is met to hear of it: the report is made once and is not repeated
// for a handler that comes later.
void PersistentStore::setDamageHandler(DamageHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    damageHandler_ = std::move(handler);
}

void PersistentStore::waitForBackgroundChecks()
{
    IntegrityCheck::waitForAll();
}

void PersistentStore::checkIntegrityInBackground(std::function<void(std::optional<QString>)> completion,
                                                 IntegrityCheck::Pace pace)
{
    // Damage the check finds keeps the file and its log as they are, as damage a read meets does.
    std::weak_ptr<PersistentStore> weak = weak_from_this();
    completion = [weak, told = std::move(completion)](std::optional<QString> problem) {
        if (problem)
            if (auto self = weak.lock())
                self->keepLogAsFound();
        told(std::move(problem));
    };
    // Nothing to check in memory; a file held exclusively cannot be read by a second connection,
    // and checking on the one connection would hold up the main queue.
    if (description_.inMemory || description_.exclusiveAccess) {
        // The completion is called here as well, with no problem, and through the queue rather
        // than from inside this call. A caller that waits for it is not left hanging.
        dispatch::Queue::main().async([completion = std::move(completion)] { completion(std::nullopt); });
        return;
    }
    // A new check replaces the one before it, so a store has at most one check it did not cancel.
    if (integrityCheck_)
        integrityCheck_->cancel();
    integrityCheck_ = IntegrityCheck::start(description_, pace, std::move(completion));
}

void PersistentStore::stopIntegrityCheck()
{
    // Its connection reads the file: closed before this store's, so the last one to close folds
    // the log into the file.
    if (integrityCheck_)
        integrityCheck_->cancel();
}

// Makes the next save fail with this error before it touches the file. takeFailNext uses it up, so
// the save after that runs normally; a second call before then replaces the first error.
void PersistentStore::failNextSave(Error error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    failNext_ = std::move(error);
}

// What one save works out on its way, step by step, inside its transaction.
struct PersistentStore::SaveWork {
    using Key = QPair<const void *, qint64>;
    // The objects deleted: those asked for and those the delete rules reach.
    std::vector<ObjectID> deletes;
    // The same objects as in deletes, kept as a set for quick lookup. spreadDeletes adds to both
    // together, and the set is what ends a circle of cascades.
    QSet<Key> deleting;
    // The foreign keys the delete rules clear.
    std::vector<std::pair<const RelationshipDescription *, std::int64_t>> nullify;
    // The key each new object's temporary key becomes.
    QHash<Key, qint64> remap;
    // The slots each updated row was given.
    struct Written {
        std::vector<Value> values;
        // Bit i is set when values[i] was written; the values without a bit are nil only as
        // fillers and say nothing about the row. Slots have to lie between 0 and 63 to have a bit.
        std::uint64_t mask = 0;
    };
    std::map<std::pair<const EntityDescription *, std::int64_t>, Written> updated;
    ChangeSet changes;

    bool isDeleting(const ObjectID &id) const { return deleting.contains({id.entity, id.pk}); }
    // Gathers the writes to one row under one entry, wherever they come from. An edit of slot 2
    // and a cleared key in slot 5 give the mask 4 + 32 = 36, and the row appears once in the
    // change set.
    void note(const EntityDescription &e, std::int64_t pk, int slot, const Value &v)
    {
        Written &w = updated[{&e, pk}];
        if (w.values.empty())
            w.values.assign(std::size_t(e.slotCount()), Value());
        w.values[std::size_t(slot)] = v;
        w.mask |= std::uint64_t(1) << slot;
    }
    // Links to objects new in this save point at their stored keys.
    void fixKeys(const EntityDescription &e, std::vector<Value> &values) const
    {
        for (int i = 0; i < e.slotCount(); ++i) {
            const RelationshipDescription *r = e.slotRelationship(i);
            if (!r || values[i].isNil())
                continue;
            const ObjectID target = values[i].toObjectID();
            if (!target.isTemporary())
                continue;
            // A link to a temporary object outside this save has no stored key to point at and is
            // written as nil. A negative key must not reach the file, where it would match no row.
            auto it = remap.constFind({target.entity, target.pk});
            values[i] = it == remap.constEnd() ? Value() : Value(ObjectID{target.entity, it.value()});
        }
    }
};

// Writes all of a context's changes or none. On success the result holds the rows as written and
// the map from temporary to stored keys; on nullopt the file is as it was before.
std::optional<ChangeSet> PersistentStore::save(SaveRequest request, Error *error)
{
    // Both checks come before the transaction, so a refusal takes no lock and needs no rollback.
    if (takeFailNext(error) || !hasRequiredValues(request, error))
        return std::nullopt;
    SqliteConnection &c = connection();
    std::lock_guard<std::recursive_mutex> lock(c.mutex());
    // The write lock is taken before anything is read. The delete rules and the new keys are
    // worked out from the file, and another process must not change it between that reading and
    // the writes.
    if (!c.exec(QStringLiteral("BEGIN IMMEDIATE"), error))
        return std::nullopt;
    // The message and the code are read before the ROLLBACK, which as a statement of its own would
    // replace them.
    auto fail = [&](const QString &what) -> std::optional<ChangeSet> {
        if (error)
            *error = c.lastError(what);
        noteReadFailure(c, what);
        c.exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    };
    SaveWork work;
    // Does not go through fail: spreadDeletes sets its own error when a deny rule stops the save,
    // and fail would overwrite it with SQLite's last message.
    if (!spreadDeletes(c, request.deletes, work, error)) {
        c.exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    }
    // All new keys are fixed before any row is written, so that new objects can link to each other
    // in either direction. Updates follow and use the same keys; deletes come last, after the
    // links to the deleted rows have been cleared.
    assignKeys(c, request.inserts, work);
    if (!insertRows(c, request.inserts, work))
        return fail(QStringLiteral("insert"));
    if (!updateRows(c, request.updates, work))
        return fail(QStringLiteral("update"));
    if (!deleteRows(c, work))
        return fail(QStringLiteral("delete"));
    // Written in the same transaction, so a history line exists only if its save does.
    if (!recordHistory(c, work.changes))
        return fail(QStringLiteral("history"));
    // The deferred foreign keys are checked here, so a link to a row that does not exist shows
    // only now, and then undoes the whole save.
    if (!c.exec(QStringLiteral("COMMIT"), nullptr))
        return fail(QStringLiteral("commit"));
    return std::move(work.changes);
}

bool PersistentStore::takeFailNext(Error *error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failNext_)
        return false;
    if (error)
        *error = *failNext_;
    failNext_.reset();
    return true;
}

bool PersistentStore::hasRequiredValues(const SaveRequest &request, Error *error)
{
    // The mask says which slots are judged: all of them for an insert, only the changed ones for
    // an update. A required slot that an update does not touch is therefore no reason to refuse
    // it. Returns the first slot at fault, or -1.
    auto requiredMissing = [](const EntityDescription &e, const std::vector<Value> &values, std::uint64_t mask) -> int {
        for (int i = 0; i < e.slotCount(); ++i) {
            if (!(mask & (std::uint64_t(1) << i)) || !values[i].isNil())
                continue;
            if (const AttributeDescription *a = e.slotAttribute(i); a && !a->optional)
                return i;
            if (const RelationshipDescription *r = e.slotRelationship(i); r && !r->optional)
                return i;
        }
        return -1;
    };
    auto missing = [&](const EntityDescription &e, int slot) {
        if (error) {
            const QString key = e.slotName(slot);
            Error err;
            err.code = ErrorCode::validationMissingValue;
            err.description = QStringLiteral("%1 could not be saved: the value of %2 is missing.").arg(e.name(), key);
            err.userInfo.insert(QStringLiteral("entity"), e.name());
            err.userInfo.insert(QStringLiteral("key"), key);
            *error = err;
        }
        return false;
    };
    for (const auto &ins : request.inserts)
        if (int s = requiredMissing(*ins.id.entity, ins.values, ~std::uint64_t(0)); s >= 0)
            return missing(*ins.id.entity, s);
    for (const auto &up : request.updates)
        if (int s = requiredMissing(*up.id.entity, up.values, up.changedSlots); s >= 0)
            return missing(*up.id.entity, s);
    return true;
}

// Follows the delete rules outward from the objects asked for and fills deletes, deleting and
// nullify without writing anything. False means a deny rule stopped it, with the error set; the
// caller then rolls back.
bool PersistentStore::spreadDeletes(SqliteConnection &c, const std::vector<ObjectID> &asked, SaveWork &work, Error *error)
{
    // Against what the file holds now.
    std::deque<ObjectID> queue(asked.begin(), asked.end());
    while (!queue.empty()) {
        ObjectID id = queue.front();
        queue.pop_front();
        // A temporary object has no row to delete. One already taken is skipped, which also ends a
        // circle in which two objects cascade to each other.
        if (id.isTemporary() || work.isDeleting(id))
            continue;
        work.deleting.insert({id.entity, id.pk});
        work.deletes.push_back(id);
        for (const auto &r : id.entity->relationships()) {
            // On the side that stores the key only cascade asks for work: with the other rules the
            // key simply disappears together with its row.
            if (r.storesForeignKey) {
                if (r.deleteRule != DeleteRule::cascade)
                    continue;
                auto st = c.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"_pk\" = ?")
                                        .arg(SqlQuery::quote(r.name), SqlQuery::tableOf(*id.entity)));
                st.bindInt(1, id.pk);
                if (st.step() && !st.columnIsNull(0))
                    queue.push_back(ObjectID{r.destination, st.columnInt(0)});
                continue;
            }
            // On the other side the rows to find are those whose key points here. Cascade queues
            // them for the same treatment, nullify notes the key for updateRows to clear, and deny
            // stops at the first one. Deny goes by the rows in the file, so a row that this same
            // save also deletes still counts.
            const RelationshipDescription *fk = r.inverse;
            auto st = c.prepare(QStringLiteral("SELECT \"_pk\" FROM %1 WHERE %2 = ?")
                                    .arg(SqlQuery::tableOf(*r.destination), SqlQuery::quote(fk->name)));
            st.bindInt(1, id.pk);
            while (st.step()) {
                const std::int64_t pk = st.columnInt(0);
                if (r.deleteRule == DeleteRule::cascade)
                    queue.push_back(ObjectID{r.destination, pk});
                else if (r.deleteRule == DeleteRule::nullify)
                    work.nullify.emplace_back(fk, pk);
                else if (r.deleteRule == DeleteRule::deny) {
                    if (error) {
                        Error err;
                        err.code = ErrorCode::validationDeny;
                        err.description = QStringLiteral("%1 could not be deleted: %2 is not empty.").arg(id.entity->name(), r.name);
                        err.userInfo.insert(QStringLiteral("entity"), id.entity->name());
                        err.userInfo.insert(QStringLiteral("key"), r.name);
                        *error = err;
                    }
                    return false;
                }
            }
        }
    }
    return true;
}

void PersistentStore::assignKeys(SqliteConnection &c, const std::vector<SaveRequest::Insert> &inserts, SaveWork &work)
{
    // Chosen while the save holds the write lock.
    work.changes.inserted.reserve(inserts.size());
    work.changes.remapped.reserve(inserts.size());
    work.remap.reserve(qsizetype(inserts.size()));
    std::map<const EntityDescription *, std::int64_t> next;
    for (const auto &ins : inserts) {
        auto it = next.find(ins.id.entity);
        // The file is asked once for each entity, and further keys are counted on from there. With
        // a highest row key of 40 and a remembered key of 42, the first new object gets 43 and the
        // next 44.
        if (it == next.end()) {
            // Keys are never reused, so a deleted object's identity cannot come back.
            auto st = c.prepare(QStringLiteral("SELECT MAX(COALESCE((SELECT MAX(\"_pk\") FROM %1), 0), "
                                               "COALESCE((SELECT \"seq\" FROM sqlite_sequence WHERE \"name\" = ?), 0))")
                                    .arg(SqlQuery::tableOf(*ins.id.entity)));
            st.bindText(1, ins.id.entity->name());
            std::int64_t max = (st.isValid() && st.step()) ? st.columnInt(0) : 0;
            it = next.emplace(ins.id.entity, max).first;
        }
        const std::int64_t pk = ++it->second;
        // remap serves the lookups inside this save; remapped carries the same pairs out to the
        // caller, whose objects still have the temporary ids.
        work.remap.insert({ins.id.entity, ins.id.pk}, pk);
        work.changes.remapped.emplace_back(ins.id, ObjectID{ins.id.entity, pk});
    }
}

bool PersistentStore::insertRows(SqliteConnection &c, std::vector<SaveRequest::Insert> &inserts, SaveWork &work)
{
    // One prepared statement per entity for all its new rows.
    std::map<const EntityDescription *, std::unique_ptr<SqliteConnection::Statement>> inserters;
    for (auto &ins : inserts) {
        const EntityDescription &e = *ins.id.entity;
        // Has to come before the binding, as links to other new objects still hold negative keys
        // at this point.
        work.fixKeys(e, ins.values);
        auto &st = inserters[&e];
        if (!st) {
            QStringList cols{QStringLiteral("\"_pk\"")}, marks{QStringLiteral("?")};
            for (int i = 0; i < e.slotCount(); ++i) {
                cols << SqlQuery::quote(e.slotName(i));
                marks << QStringLiteral("?");
            }
            // The folded columns follow the slots in attribute order. The binding loop below goes
            // through the attributes in the same way, and the two have to stay alike.
            for (const auto &a : e.attributes())
                if (a.foldedCopy) {
                    cols << SqlQuery::quote(SqlQuery::foldedColumnOf(a.name));
                    marks << QStringLiteral("?");
                }
            st = std::make_unique<SqliteConnection::Statement>(
                c.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(SqlQuery::tableOf(e), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
            if (!st->isValid())
                return false;
        }
        const std::int64_t pk = work.remap.value({ins.id.entity, ins.id.pk});
        st->bindInt(1, pk);
        for (int i = 0; i < e.slotCount(); ++i)
            st->bind(i + 2, ins.values[i]);
        // Parameter 1 is the key and the slots start at 2. With 5 slots they take 2 to 6, and the
        // folded copies start at 7.
        int extra = e.slotCount() + 2;
        for (const auto &a : e.attributes())
            if (a.foldedCopy)
                st->bind(extra++, foldedValue(ins.values[std::size_t(a.slot)]));
        if (!st->run())
            return false;
        st->reset();
        // The values move into the change set, so ins.values must not be used after this. The full
        // mask says that each slot of a new row counts as written.
        work.changes.inserted.push_back({ObjectID{&e, pk}, std::move(ins.values), ~std::uint64_t(0)});
    }
    return true;
}

bool PersistentStore::updateRows(SqliteConnection &c, std::vector<SaveRequest::Update> &updates, SaveWork &work)
{
    // Only the changed columns, so edits of other properties made elsewhere survive. What each
    // row was given is known here, so nothing is read back: the change set carries the written
    // slots only.
    for (auto &up : updates) {
        // The row is about to go, so writing it first would be wasted and would report a change to
        // a deleted object.
        if (work.isDeleting(up.id))
            continue;
        const EntityDescription &e = *up.id.entity;
        work.fixKeys(e, up.values);
        QStringList sets;
        std::vector<int> columns;
        std::vector<int> foldedColumns;
        for (int i = 0; i < e.slotCount(); ++i) {
            if (up.changedSlots & (std::uint64_t(1) << i)) {
                sets << SqlQuery::quote(e.slotName(i)) + QStringLiteral(" = ?");
                columns.push_back(i);
            }
        }
        // The folded copy is written in the same statement as its text. Left out, searches would
        // go on finding the row by its old text, as the index follows the copy and not the
        // attribute.
        for (const auto &a : e.attributes())
            if (a.foldedCopy && (up.changedSlots & (std::uint64_t(1) << a.slot))) {
                sets << SqlQuery::quote(SqlQuery::foldedColumnOf(a.name)) + QStringLiteral(" = ?");
                foldedColumns.push_back(a.slot);
            }
        // Without changed slots the statement would have an empty SET list, which is not valid
        // SQL.
        if (sets.isEmpty())
            continue;
        auto st = c.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE \"_pk\" = ?").arg(SqlQuery::tableOf(e), sets.join(QStringLiteral(", "))));
        if (!st.isValid())
            return false;
        int b = 1;
        for (int s : columns)
            st.bind(b++, up.values[s]);
        for (int s : foldedColumns)
            st.bind(b++, foldedValue(up.values[std::size_t(s)]));
        // By now b is one past the last value, which is the place of the key in the WHERE clause:
        // with 2 columns and 1 folded copy it is 4.
        st.bindInt(b, up.id.pk);
        if (!st.run())
            return false;
        if (c.changes() > 0)  // a row deleted elsewhere meanwhile stays deleted
            for (int s : columns)
                work.note(e, up.id.pk, s, up.values[std::size_t(s)]);
    }
    // The foreign keys the delete rules clear.
    for (const auto &[fk, pk] : work.nullify) {
        // A row that another rule deletes needs no clearing. The rules may reach it only after the
        // key was noted, so this is tested here, when the set is complete.
        if (work.isDeleting(ObjectID{fk->entity, pk}))
            continue;
        auto st = c.prepare(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE \"_pk\" = ?")
                                .arg(SqlQuery::tableOf(*fk->entity), SqlQuery::quote(fk->name)));
        st.bindInt(1, pk);
        if (!st.run())
            return false;
        // The cleared key is noted like an edit, so contexts that hold the row learn that its link
        // is gone although nobody changed the object itself.
        if (c.changes() > 0)
            work.note(*fk->entity, pk, fk->slot, Value());
    }
    return true;
}

bool PersistentStore::deleteRows(SqliteConnection &c, SaveWork &work)
{
    // A context may hold a deleted row as a fault it never read; the row's last values go with
    // the change set (as an update that wrote nothing), so it can still be shown leaving.
    std::vector<ChangeSet::Change> lastValues;
    // Read inside the transaction and before the first DELETE; afterwards there would be nothing
    // left to read. A row that is already gone is left out.
    for (const auto &id : work.deletes)
        if (auto row = loadRowOn(c, id))
            lastValues.push_back({id, std::move(row->values), 0});
    for (const auto &id : work.deletes) {
        auto st = c.prepare(QStringLiteral("DELETE FROM %1 WHERE \"_pk\" = ?").arg(SqlQuery::tableOf(*id.entity)));
        st.bindInt(1, id.pk);
        if (!st.run())
            return false;
        // Only rows this save really removed are reported. One that another process deleted first
        // is in that process's history instead.
        if (c.changes() > 0)
            work.changes.deleted.push_back(id);
    }
    // The mask travels with the values, so a receiver can tell a written nil from a slot that was
    // not touched.
    for (auto &[key, written] : work.updated)
        if (!work.isDeleting(ObjectID{key.first, key.second}))
            work.changes.updated.push_back({ObjectID{key.first, key.second}, std::move(written.values), written.mask});
    for (auto &last : lastValues)
        work.changes.updated.push_back(std::move(last));
    return true;
}

bool PersistentStore::recordHistory(SqliteConnection &c, const ChangeSet &changes)
{
    // A save that changed no row leaves no line, so other processes find nothing to merge. It
    // counts as success and does not hold up the COMMIT.
    if (!description_.historyTracking || changes.isEmpty())
        return true;
    auto st = c.prepare(QStringLiteral("INSERT INTO \"_history\" (\"author\", \"timestamp\", \"changes\") VALUES (?, ?, ?)"));
    st.bindText(1, author_);
    // Microseconds since 1970, the same scale as the cutoff that pruneHistoryLater compares it
    // with.
    st.bindInt(2, dispatch::now().microsecondsSince1970());
    st.bindText(3, encodeHistory(changes));
    return st.run();
}

void PersistentStore::addMergeTarget(const std::shared_ptr<Context> &context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    mergeTargets_.push_back(context);
}

// Also drops the entries of contexts that no longer exist, whichever context is being removed.
void PersistentStore::removeMergeTarget(const Context *context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(mergeTargets_, [&](const std::weak_ptr<Context> &w) {
        auto s = w.lock();
        return !s || s.get() == context;
    });
}

// Hands the changes to each registered context but the one they came from, which already has them.
// With a null origin, as after a poll, all of them receive the changes.
void PersistentStore::distribute(const std::shared_ptr<const ChangeSet> &changes, const Context *origin)
{
    std::vector<std::shared_ptr<Context>> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(mergeTargets_, [](const std::weak_ptr<Context> &w) { return w.expired(); });
        for (const auto &w : mergeTargets_)
            if (auto s = w.lock(); s && s.get() != origin)
                targets.push_back(s);
    }
    // Called after mutex_ is released, with strong references gathered under it. A context that
    // registers or removes itself meanwhile does not block, and none can disappear during the
    // loop.
    for (const auto &t : targets)
        t->enqueueMerge(changes);
}

// Schedules a single check, which schedules the next when it is done, so checks do not overlap.
// The timer holds the store weakly, and the chain ends once the store is gone.
void PersistentStore::scheduleRemotePoll()
{
    std::weak_ptr<PersistentStore> weak = weak_from_this();
    dispatch::clock().scheduleOnMain(description_.remoteChangePollInterval, [weak]() {
        if (auto self = weak.lock()) {
            self->checkForRemoteChanges();
            self->scheduleRemotePoll();
        }
    });
}

void PersistentStore::checkForRemoteChanges()
{
    SqliteConnection &c = *main_;
    auto cs = std::make_shared<ChangeSet>();
    cs->fromOtherProcess = true;
    {
        std::lock_guard<std::recursive_mutex> lock(c.mutex());
        {
            auto st = c.prepare(QStringLiteral("PRAGMA data_version"));
            if (!st.isValid() || !st.step())
                return;
            const std::int64_t v = st.columnInt(0);
            // data_version changes when another connection has committed, in this process or
            // elsewhere. If it is the same there is nothing new, and an idle poll costs no read of
            // the history.
            if (v == dataVersion_)
                return;
            dataVersion_ = v;
        }
        std::int64_t last = lastHistoryId_;
        QSet<QPair<const void *, qint64>> seenDeleted;
        std::map<std::pair<const EntityDescription *, std::int64_t>, char> touched;  // 'I' or 'U'
        {
            auto st = c.prepare(QStringLiteral("SELECT \"id\", \"author\", \"changes\" FROM \"_history\" WHERE \"id\" > ? ORDER BY \"id\""));
            st.bindInt(1, lastHistoryId_);
            while (st.step()) {
                // Advanced before the author is tested, so this store's own lines are passed for
                // good and not read again at the next poll.
                last = st.columnInt(0);
                if (st.columnText(1) == author_)
                    continue;
                for (const QString &group : st.columnText(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const QStringList parts = group.split(QLatin1Char(':'));
                    if (parts.size() != 3)
                        continue;
                    const EntityDescription *e = model_->entityNamed(parts[1]);
                    if (!e)
                        continue;
                    for (const QString &pkText : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                        const std::int64_t pk = pkText.toLongLong();
                        if (parts[0] == QLatin1String("D")) {
                            // A deletion outweighs what came before it: a row inserted and deleted
                            // between two polls is reported only as deleted. seenDeleted keeps a
                            // key from being listed twice.
                            touched.erase({e, pk});
                            if (!seenDeleted.contains({e, pk})) {
                                seenDeleted.insert({e, pk});
                                cs->deleted.push_back(ObjectID{e, pk});
                            }
                        } else {
                            // emplace keeps the first kind noted. A row inserted and then edited
                            // between two polls stays an insert, which is how it looks to a
                            // context that has not heard of it.
                            auto [it, fresh] = touched.emplace(std::make_pair(e, pk), parts[0].at(0).toLatin1());
                            (void)it;
                            (void)fresh;
                        }
                    }
                }
            }
        }
        lastHistoryId_ = last;
        for (const auto &[key, kind] : touched) {
            const ObjectID id{key.first, key.second};
            // Reads the row as it is now and not as it was at the time of its line, so several
            // edits arrive as one change with the newest values. A row that has gone since is
            // skipped.
            auto row = loadRowOn(c, id);
            if (!row)
                continue;
            // A history line names the rows but not their slots, so all slots count as changed.
            ChangeSet::Change change{id, std::move(row->values), ~std::uint64_t(0)};
            if (kind == 'I')
                cs->inserted.push_back(std::move(change));
            else
                cs->updated.push_back(std::move(change));
        }
    }
    if (cs->isEmpty())
        return;
    distribute(cs, nullptr);
    std::vector<std::shared_ptr<RemoteChangeObserver>> observers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(remoteObservers_, [](const auto &w) { return w.expired(); });
        for (const auto &w : remoteObservers_)
            if (auto s = w.lock())
                observers.push_back(s);
    }
    // Queued after the merges were handed out. The block holds the observers strongly, so each is
    // still there when called, even if its registration was dropped in the meantime.
    dispatch::Queue::main().async([observers]() {
        for (const auto &o : observers)
            (*o)();
    });
}

// The returned pointer is the registration. The store keeps only a weak reference, so the caller
// has to hold it as long as it wants calls; letting it go ends them, apart from one that is
// already queued.
std::shared_ptr<void> PersistentStore::addRemoteChangeObserver(RemoteChangeObserver observer)
{
    auto holder = std::make_shared<RemoteChangeObserver>(std::move(observer));
    std::lock_guard<std::mutex> lock(mutex_);
    remoteObservers_.push_back(holder);
    return holder;
}

}  // namespace objectstore
