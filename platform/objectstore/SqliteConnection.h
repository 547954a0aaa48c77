#pragma once

#include "platform/objectstore/Error.h"
#include "platform/objectstore/Value.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace objectstore {

// How a connection opens its file (see StoreDescription).
struct SqliteOpenOptions {
    bool readOnly = false;
    bool exclusiveLocking = false;
    bool inMemory = false;
    // Read as a file nothing changes while it is open (no locks, no log): a read-only folder
    // where not even the shared-memory file can be made.
    bool immutable = false;
    // A registered SQLite VFS other than the default, by name. The connection opens through the
    // log-index guard over it either way.
    const char *vfs = nullptr;
    // Leaves the reading of the schema to a later `readSchema`, so another connection can open
    // meanwhile once this one has set the file's log mode.
    bool readSchemaLater = false;
};

// One SQLite connection with its pragmas, our SQL functions and a statement cache. Every use
// holds its recursive mutex (SQLite's own per-call locking is off), so a context used off its
// queue cannot corrupt it.
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    using OpenOptions = SqliteOpenOptions;
    // Opens and reads the file's header and schema, so that a file that is not a database, or
    // one whose schema is damaged, fails here with SQLite's code in the error.
    // The log is never copied into the file when the connection closes unless close() asks for
    // it: a file found damaged keeps its log as it was.
    bool open(const QString &path, int busyTimeoutMs, Error *error, OpenOptions options = {});
    // Reads the file's header and whole schema; what `open` does last unless told not to.
    bool readSchema(Error *error);
    // Ends the connection; later statements fail as with a file that cannot be opened. With
    // `checkpoint`, the log is first copied into the file and emptied, and closing the file's
    // last connection then removes the log and its index.
    void close(bool checkpoint);
    sqlite3 *handle() const { return db_; }
    std::recursive_mutex &mutex() { return mutex_; }

    // A cached prepared statement, reset and with its bindings cleared when the Statement goes.
    class Statement {
    public:
        Statement(SqliteConnection &c, sqlite3_stmt *s, bool cached) : c_(&c), s_(s), cached_(cached) {}
        Statement(Statement &&o) noexcept : c_(o.c_), s_(o.s_), cached_(o.cached_) { o.s_ = nullptr; }
        Statement(const Statement &) = delete;
        ~Statement();
        bool isValid() const { return s_ != nullptr; }
        void bind(int index, const Value &v);  // 1-based
        void bindInt(int index, std::int64_t v);
        void bindText(int index, const QString &v);
        // SQLITE_ROW → true; done or error → false (see lastError()).
        bool step();
        bool run();  // steps to the end; true on success
        void reset();  // ready to bind and run again
        std::int64_t columnInt(int i) const;
        QString columnText(int i) const;
        bool columnIsNull(int i) const;
        // A column read back as a value of the given stored kind.
        Value columnValue(int i, int typeTag) const;
        sqlite3_stmt *raw() const { return s_; }

    private:
        SqliteConnection *c_;
        sqlite3_stmt *s_;
        bool cached_;
    };

    Statement prepare(const QString &sql);
    bool exec(const QString &sql, Error *error = nullptr);
    Error lastError(const QString &context) const;
    // SQLite's extended code of the last failure.
    int lastErrorCode() const;
    void setBusyTimeout(int milliseconds);
    std::int64_t changes() const;

    // Value kinds for columnValue.
    enum TypeTag { tagUuid, tagString, tagDate, tagBool, tagInt, tagObject };

private:
    friend class Statement;
    static int waitWhileBusy(void *connection, int attempt);
    void installBusyHandler(int milliseconds);

    sqlite3 *db_ = nullptr;
    int busyTimeoutMs_ = 0;
    // When the present wait for a lock began (steady clock, nanoseconds).
    std::int64_t busySince_ = 0;
    std::recursive_mutex mutex_;
    QHash<QString, sqlite3_stmt *> cache_;
    QHash<sqlite3_stmt *, bool> inUse_;
};

}  // namespace objectstore
