/*
 * Stores the mirror's records in a small SQLite file: settings, collections, resources and pending
 * edits, with JSON objects kept as compact text. open makes the connection and the tables, and the
 * returned object closes the connection when it is destroyed. The readers and setters prepare a
 * statement, bind its values, step it and finalise it within one call. Between begin and commit
 * the writes form one transaction; outside it each statement commits by itself.
 */
#include "mirror/MirrorState.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Uuid.h"
#include "platform/objectstore/WalIndexGuard.h"

#include <QJsonDocument>

#include <sqlite3.h>

namespace {

// A prepared statement that finalises itself; every value is bound, never spliced.
class Stmt {
public:
    // When the SQL cannot be prepared SQLite leaves s_ null; step then reports no row, run does
    // nothing, and finalising null is harmless.
    Stmt(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt &bind(int i, const QString &v)
    {
        const QByteArray u = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because u is gone
        // when bind returns. Parameters count from 1, while result columns count from 0.
        sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // For ETags, which go in and come out as raw bytes without a conversion through QString.
    Stmt &bind(int i, const QByteArray &v)
    {
        sqlite3_bind_text(s_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool step() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
    void run()
    {
        if (s_)
            sqlite3_step(s_);
    }
    QString text(int col) const
    {
        // The length is passed along, so text is not cut at an embedded zero byte. A NULL column
        // gives length 0 and so an empty string.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s_, col)), sqlite3_column_bytes(s_, col));
    }
    QByteArray bytes(int col) const
    {
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s_, col)), sqlite3_column_bytes(s_, col));
    }

private:
    sqlite3_stmt *s_ = nullptr;
};

QString json(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
// Text that does not parse as a JSON object yields an empty object, not an error.
QJsonObject object(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// Relies on the column order task_id, href, etag, collection, base, ics; the three SELECTs that
// feed it must keep it. An id that does not parse becomes the null id.
MirrorState::Resource resourceFrom(const Stmt &s)
{
    MirrorState::Resource r;
    r.taskId = foundation::parseUuid(s.text(0)).value_or(QUuid());
    r.href = s.text(1);
    r.etag = s.bytes(2);
    r.collection = s.text(3);
    r.base = object(s.text(4));
    r.ics = s.text(5);
    return r;
}

}  // namespace

std::unique_ptr<MirrorState> MirrorState::open(const QString &path, QString *error)
{
    sqlite3 *db = nullptr;
    // Beside the store, so through the same guard: a folder made immutable fails a write here too
    // instead of ending the program.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        objectstore::WalIndexGuard::over(nullptr)) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite usually hands out a connection even when opening fails, so it is closed here,
        // after its error text has been copied.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the object owns the connection, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<MirrorState> state(new MirrorState(db));
    // A statement that meets another connection's lock waits up to 5000 ms before it fails. Set
    // before the first statements, as those may need the lock too.
    sqlite3_busy_timeout(db, 5000);
    // The chain stops at the first statement that fails, so sqlite3_errmsg below still speaks of
    // that one.
    const bool ok = state->exec("PRAGMA journal_mode=WAL") &&
                    state->exec("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)") &&
                    state->exec("CREATE TABLE IF NOT EXISTS collections (key TEXT PRIMARY KEY, href TEXT, token TEXT, "
                                "base TEXT)") &&
                    state->exec("CREATE TABLE IF NOT EXISTS resources (task_id TEXT PRIMARY KEY, href TEXT, etag TEXT, "
                                "collection TEXT, base TEXT, ics TEXT)") &&
                    state->exec("CREATE INDEX IF NOT EXISTS resources_href ON resources (href)") &&
                    state->exec("CREATE TABLE IF NOT EXISTS edits (task_id TEXT PRIMARY KEY, fields TEXT)");
    if (!ok) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return nullptr;
    }
    return state;
}

MirrorState::~MirrorState() { sqlite3_close(db_); }

// Prints SQLite's message on failure and returns false. The message is allocated by SQLite and has
// to go back through sqlite3_free.
bool MirrorState::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        foundation::print(QStringLiteral("Mirror state: %1").arg(QString::fromUtf8(message ? message : "")));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Nothing means the key has no row, which differs from a row holding an empty value.
std::optional<QString> MirrorState::meta(const QString &key)
{
    Stmt s(db_, "SELECT value FROM meta WHERE key = ?");
    s.bind(1, key);
    if (!s.step())
        return std::nullopt;
    return s.text(0);
}

void MirrorState::setMeta(const QString &key, const QString &value)
{
    // The temporary statement lives to the end of this expression, so it is finalised as soon as
    // it has run.
    Stmt(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)").bind(1, key).bind(2, value).run();
}

std::vector<MirrorState::Collection> MirrorState::collections()
{
    std::vector<Collection> out;
    Stmt s(db_, "SELECT key, href, token, base FROM collections ORDER BY key");
    while (s.step())
        out.push_back({s.text(0), s.text(1), s.text(2), object(s.text(3))});
    return out;
}

std::optional<MirrorState::Collection> MirrorState::collection(const QString &key)
{
    Stmt s(db_, "SELECT key, href, token, base FROM collections WHERE key = ?");
    s.bind(1, key);
    if (!s.step())
        return std::nullopt;
    return Collection{s.text(0), s.text(1), s.text(2), object(s.text(3))};
}

void MirrorState::putCollection(const Collection &c)
{
    Stmt(db_, "INSERT OR REPLACE INTO collections (key, href, token, base) VALUES (?, ?, ?, ?)")
        .bind(1, c.key).bind(2, c.href).bind(3, c.token).bind(4, json(c.base)).run();
}

void MirrorState::removeCollection(const QString &key)
{
    // Resources go first: if the program stops between the two statements, the collection's row is
    // still there and the removal can be repeated.
    Stmt(db_, "DELETE FROM resources WHERE collection = ?").bind(1, key).run();
    Stmt(db_, "DELETE FROM collections WHERE key = ?").bind(1, key).run();
}

QHash<QUuid, MirrorState::Resource> MirrorState::resources()
{
    QHash<QUuid, Resource> out;
    Stmt s(db_, "SELECT task_id, href, etag, collection, base, ics FROM resources");
    while (s.step()) {
        Resource r = resourceFrom(s);
        out.insert(r.taskId, r);
    }
    return out;
}

std::optional<MirrorState::Resource> MirrorState::resource(const QUuid &taskId)
{
    Stmt s(db_, "SELECT task_id, href, etag, collection, base, ics FROM resources WHERE task_id = ?");
    s.bind(1, foundation::uuidString(taskId));
    if (!s.step())
        return std::nullopt;
    return resourceFrom(s);
}

// The resources_href index serves this lookup, which a pull makes for each changed or removed
// path. The table does not force paths to be unique; the first match is returned.
std::optional<MirrorState::Resource> MirrorState::resourceByHref(const QString &href)
{
    Stmt s(db_, "SELECT task_id, href, etag, collection, base, ics FROM resources WHERE href = ?");
    s.bind(1, href);
    if (!s.step())
        return std::nullopt;
    return resourceFrom(s);
}

void MirrorState::putResource(const Resource &r)
{
    Stmt(db_, "INSERT OR REPLACE INTO resources (task_id, href, etag, collection, base, ics) VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, foundation::uuidString(r.taskId)).bind(2, r.href).bind(3, r.etag).bind(4, r.collection)
        .bind(5, json(r.base)).bind(6, r.ics).run();
}

void MirrorState::removeResource(const QUuid &taskId)
{
    Stmt(db_, "DELETE FROM resources WHERE task_id = ?").bind(1, foundation::uuidString(taskId)).run();
}

QHash<QUuid, QJsonObject> MirrorState::edits()
{
    QHash<QUuid, QJsonObject> out;
    Stmt s(db_, "SELECT task_id, fields FROM edits");
    // Rows whose id does not parse are passed over.
    while (s.step())
        if (const auto id = foundation::parseUuid(s.text(0)))
            out.insert(*id, object(s.text(1)));
    return out;
}

void MirrorState::putEdits(const QUuid &taskId, const QJsonObject &fields)
{
    // An empty set is stored as no row at all, so a task without edits takes no place in edits().
    if (fields.isEmpty()) {
        removeEdits(taskId);
        return;
    }
    Stmt(db_, "INSERT OR REPLACE INTO edits (task_id, fields) VALUES (?, ?)")
        .bind(1, foundation::uuidString(taskId))
        .bind(2, json(fields))
        .run();
}

void MirrorState::removeEdits(const QUuid &taskId)
{
    Stmt(db_, "DELETE FROM edits WHERE task_id = ?").bind(1, foundation::uuidString(taskId)).run();
}

void MirrorState::clear()
{
    exec("DELETE FROM edits");
    exec("DELETE FROM resources");
    exec("DELETE FROM collections");
    // The calendar home that SyncEngine keeps here goes too, so its next run discovers the home
    // again.
    exec("DELETE FROM meta");
}

// IMMEDIATE takes the write lock now, so any wait for another writer happens here and not halfway
// through the changes. SQLite does not nest transactions: commit must come before the next begin.
void MirrorState::begin() { exec("BEGIN IMMEDIATE"); }
void MirrorState::commit() { exec("COMMIT"); }
