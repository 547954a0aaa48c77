#pragma once

#include "platform/objectstore/ChangeSet.h"
#include "platform/objectstore/Error.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/IntegrityCheck.h"
#include "platform/objectstore/Model.h"
#include "platform/objectstore/StoreDescription.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dispatch {
class SerialQueue;
}

namespace objectstore {

class Context;
class KeyCursor;
class SqlQuery;
class SqliteConnection;

// One SQLite file holding the entities of a model: schema, queries, transactions, history and
// the watch for other processes' commits. Contexts talk to it; apps use PersistentContainer.
class PersistentStore : public std::enable_shared_from_this<PersistentStore> {
public:
    struct Row {
        std::int64_t pk = 0;
        std::vector<Value> values;
    };
    struct QueryResult {
        std::vector<Row> rows;
        bool filtered = false;  // the predicate ran in SQL
        bool sorted = false;    // the sort ran in SQL
        bool limited = false;   // limit and offset ran in SQL
    };
    struct SaveRequest {
        struct Insert {
            ObjectID id;  // temporary
            std::vector<Value> values;
        };
        struct Update {
            ObjectID id;
            std::vector<Value> values;
            std::uint64_t changedSlots = 0;
        };
        std::vector<Insert> inserts;
        std::vector<Update> updates;
        std::vector<ObjectID> deletes;
    };

    static std::shared_ptr<PersistentStore> open(std::shared_ptr<const Model> model, const StoreDescription &description,
                                                 Error *error);
    // Closes the store (see close()).
    ~PersistentStore();
    // Ends every connection to the file, the snapshot reader's included, after the writes queued
    // so far. A sound file gets its log copied in first, so that no log or log index is left
    // beside it; a file found damaged, or one that failed to open, keeps its log exactly as it
    // was. Afterwards reads find nothing and saves fail. Main thread, or the last owner.
    void close();
    bool isClosed() const { return closed_.load(); }

    const Model &model() const { return *model_; }
    std::shared_ptr<const Model> sharedModel() const { return model_; }
    const StoreDescription &description() const { return description_; }
    // The one queue every private context runs its blocks on, in submission order.
    dispatch::SerialQueue &writerQueue() { return *writer_; }

    std::optional<QueryResult> query(const FetchRequest &request, const EntityDescription &entity, bool applyLimit,
                                     Error *error);
    // The count in SQL, or nothing when the predicate needs in-memory evaluation.
    std::optional<std::int64_t> countInSql(const FetchRequest &request, const EntityDescription &entity, Error *error);
    // The distinct values of an attribute of `entity` over the rows the request's predicate
    // selects, ascending (nil first); nothing with `needsMemory` set when the predicate needs
    // in-memory evaluation, nothing with `error` set when the read failed.
    std::optional<std::vector<Value>> distinctValues(const FetchRequest &request, const EntityDescription &entity,
                                                     int slot, bool *needsMemory, Error *error);
    // The first value of each run of an attribute's values over the rows the request's
    // predicate selects (see Context::fetchRunStarts), one look-up a run; nothing with
    // `needsMemory` set when the predicate needs in-memory evaluation, nothing with `error` set
    // when a read failed.
    std::optional<std::vector<Value>> runStarts(const FetchRequest &request, const EntityDescription &entity, int slot,
                                                const std::function<Value(const Value &)> &next, bool *needsMemory, Error *error);
    // Per row of the request (in its order): "_pk" and the values of `keyPaths`. Nothing, with
    // `needsMemory` set, when the predicate, the sort or a key path needs in-memory evaluation.
    // With `counted` (and no limit or offset), `*countedRows` is set to the number of rows
    // matching it, read in the same pass over the table as the result.
    std::optional<std::vector<Row>> queryKeys(const FetchRequest &request, const EntityDescription &entity,
                                              const std::vector<QStringList> &keyPaths, bool *needsMemory, Error *error,
                                              const Predicate *counted = nullptr, std::int64_t *countedRows = nullptr);
    // The same rows and values as queryKeys, read a part at a time from one snapshot (see
    // KeyCursor), with the number of rows per value of the first sort key (`grouped`) or of all
    // rows read first. Main thread only. Nothing, with `unavailable` set, where there is no such
    // read: a store with one connection, another cursor still open, a limit or an offset, or a
    // request that needs in-memory evaluation; nothing with `error` set when the read failed.
    std::unique_ptr<KeyCursor> openKeyCursor(const FetchRequest &request, const EntityDescription &entity,
                                             const std::vector<QStringList> &keyPaths, bool grouped,
                                             bool *unavailable, Error *error);
    // The stored rows of these keys (those that still exist), in no particular order.
    std::vector<Row> loadRows(const EntityDescription &entity, const std::vector<std::int64_t> &pks);
    std::optional<Row> loadRow(const ObjectID &id);
    std::vector<Row> rowsReferencing(const RelationshipDescription &foreignKey, std::int64_t targetPk);
    std::int64_t countReferencing(const RelationshipDescription &foreignKey, std::int64_t targetPk);

    // Writes a context's changes in one transaction; nothing is written on failure.
    std::optional<ChangeSet> save(SaveRequest request, Error *error);
    std::int64_t newTemporaryKey() { return --temporaryKeys_; }

    // Contexts that merge every commit (their own queue receives it).
    void addMergeTarget(const std::shared_ptr<Context> &context);
    void removeMergeTarget(const Context *context);
    // Hands a committed change set to every merge target except `origin`.
    void distribute(const std::shared_ptr<const ChangeSet> &changes, const Context *origin);

    // Test seam: the next save fails with this error, and nothing is written.
    void failNextSave(Error error);

    // Looks for commits of other processes now (also done on a clock timer when enabled).
    void checkForRemoteChanges();
    using RemoteChangeObserver = std::function<void()>;
    // Called on the main queue after another process's commit was merged. Keep the token.
    std::shared_ptr<void> addRemoteChangeObserver(RemoteChangeObserver observer);
    // A token identifying this store instance in the history table.
    const QString &author() const { return author_; }

    // Told once, on whichever thread found it, when a read fails because the file is damaged
    // (SQLite's corrupt or not-a-database codes); the read itself reports nothing found.
    using DamageHandler = std::function<void(const Error &)>;
    void setDamageHandler(DamageHandler handler);
    bool damageFound() const { return damageReported_.load(); }
    // The file is known to be damaged (also from outside, e.g. a check): from now on nothing
    // copies its log into it, so the damaged file and its log stay as they were found.
    void keepLogAsFound();

    // Runs SQLite's quick check on a connection of its own, off the main and writer queues, at
    // the pace given (see IntegrityCheck); `completion` gets nothing when the file is sound, else
    // the first problems found. It is not called when the store goes first.
    void checkIntegrityInBackground(std::function<void(std::optional<QString>)> completion,
                                    IntegrityCheck::Pace pace = {});
    // The check started last, if any.
    std::shared_ptr<IntegrityCheck> integrityCheck() const { return integrityCheck_; }
    // Waits until the checks started so far have finished, each at full speed from now (their
    // completions are then queued on the main queue).
    static void waitForBackgroundChecks();

    // True when `sqliteCode` (extended or primary) says the file is damaged or not a database.
    static bool isDamageCode(int sqliteCode);

    // Copies every row of the model's entities that can still be read from the damaged file at
    // `damagedPath` into a new store at `newPath` (replaced if present). Rows on unreadable pages
    // are skipped, links to rows that were lost are cleared. Gives the number of rows copied, or
    // nothing (and `error`) when the new store could not be written.
    static std::optional<std::int64_t> salvage(std::shared_ptr<const Model> model, const QString &damagedPath,
                                               const QString &newPath, Error *error);

private:
    PersistentStore(std::shared_ptr<const Model> model, StoreDescription description);
    bool openConnections(Error *error);
    bool schemaIsCurrent(SqliteConnection &c, Error *error);
    bool createSchema(Error *error);
    // Whether the file holds the entity's row-key index (read once at the open).
    bool holdsRowKeyIndex(const EntityDescription &entity) const;
    bool createTables(SqliteConnection &c, Error *error);
    void pruneHistoryLater();
    void noteReadFailure(SqliteConnection &c, const QString &what);
    void stopIntegrityCheck();
    static void stopAutomaticCheckpoints(SqliteConnection &c);
    SqliteConnection &connection();
    void scheduleRemotePoll();
    std::optional<Row> loadRowOn(SqliteConnection &c, const ObjectID &id);
    void pinRelated(SqlQuery &q, SqliteConnection &c, const FetchRequest &request);
    // What a tally of `entity` counts for the request's predicate: the rows per value of the key
    // in `groupSlot` (in that order, none empty) with every other key fixed by the predicate, or
    // (`groupSlot` -1) the one count with all keys fixed. Nothing when no tally answers it.
    std::optional<std::vector<std::pair<Value, std::int64_t>>> readTally(SqliteConnection &c, const FetchRequest &request,
                                                                         const EntityDescription &entity, int groupSlot,
                                                                         bool ascending);
    // The steps of save. Each writes inside the save's transaction; false: a statement failed
    // (spreadDeletes: a deny rule refused, with `error` set) and the save rolls back.
    struct SaveWork;
    bool takeFailNext(Error *error);
    static bool hasRequiredValues(const SaveRequest &request, Error *error);
    bool spreadDeletes(SqliteConnection &c, const std::vector<ObjectID> &asked, SaveWork &work, Error *error);
    void assignKeys(SqliteConnection &c, const std::vector<SaveRequest::Insert> &inserts, SaveWork &work);
    bool insertRows(SqliteConnection &c, std::vector<SaveRequest::Insert> &inserts, SaveWork &work);
    bool updateRows(SqliteConnection &c, std::vector<SaveRequest::Update> &updates, SaveWork &work);
    bool deleteRows(SqliteConnection &c, SaveWork &work);
    bool recordHistory(SqliteConnection &c, const ChangeSet &changes);
    friend class KeyCursor;

    std::shared_ptr<const Model> model_;
    std::unordered_map<const EntityDescription *, QString> loadRowSql_;
    StoreDescription description_;
    QString author_;
    // The same connection serves both when the store is in memory or holds the file exclusively.
    std::shared_ptr<SqliteConnection> main_;
    std::shared_ptr<SqliteConnection> writer_conn_;
    std::unique_ptr<dispatch::SerialQueue> writer_;
    // Opened on the first cursor and kept; one cursor reads on it at a time (main thread).
    std::shared_ptr<SqliteConnection> reader_;
    bool readerInUse_ = false;
    KeyCursor *openCursor_ = nullptr;  // the one reading on reader_, main thread
    bool opened_ = false;
    std::atomic<bool> closed_{false};
    std::atomic<bool> logKept_{false};
    std::atomic<std::int64_t> temporaryKeys_{0};

    std::mutex mutex_;
    std::vector<std::weak_ptr<Context>> mergeTargets_;
    std::optional<Error> failNext_;
    std::vector<std::weak_ptr<RemoteChangeObserver>> remoteObservers_;
    std::int64_t lastHistoryId_ = 0;
    QSet<QString> fileIndexes_;
    std::int64_t dataVersion_ = -1;
    DamageHandler damageHandler_;
    std::atomic<bool> damageReported_{false};
    std::shared_ptr<IntegrityCheck> integrityCheck_;
};

}  // namespace objectstore
