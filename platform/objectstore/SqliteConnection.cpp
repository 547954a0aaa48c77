#include "platform/objectstore/SqliteConnection.h"

#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/TextFolding.h"
#include "platform/objectstore/WalIndexGuard.h"

#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace objectstore {

namespace {

QString textOf(sqlite3_value *v)
{
    const void *p = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return QString(reinterpret_cast<const QChar *>(p), bytes / 2);
}

// contains(haystack, needle, options): both text, folded as the options say.
void containsFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const int options = sqlite3_value_int(argv[2]);
    const auto *row = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int rowBytes = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int(ctx, TextFolding::containsUtf8(row, rowBytes, textOf(argv[1]), options) ? 1 : 0);
}

// fold(text): the case- and diacritic-folded copy kept beside a text column.
void foldFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray folded = TextFolding::fold(textOf(argv[0]), true, true).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

int localizedCollation(void *, int la, const void *a, int lb, const void *b)
{
    const QString sa(reinterpret_cast<const QChar *>(a), la / 2);
    const QString sb(reinterpret_cast<const QChar *>(b), lb / 2);
    return TextFolding::localizedCaseInsensitiveCompare(sa, sb);
}

}  // namespace

// SQLite's own busy handler sleeps ever longer between tries (up to 100 ms): while other
// connections save one after another, each of its rare looks finds the lock taken again, and a
// short save runs out of its timeout behind them. This one looks again within a millisecond or
// two, at a random moment, so it gets its turn among the others; the timeout is counted on the
// clock, not in the sleeps.
int SqliteConnection::waitWhileBusy(void *connection, int attempt)
{
    auto *self = static_cast<SqliteConnection *>(connection);
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (attempt == 0)
        self->busySince_ = now;
    if (now - self->busySince_ >= std::int64_t(self->busyTimeoutMs_) * 1000000)
        return 0;
    thread_local std::minstd_rand jitter(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::microseconds(200 + jitter() % 1300));
    return 1;
}

void SqliteConnection::installBusyHandler(int milliseconds)
{
    busyTimeoutMs_ = std::max(0, milliseconds);
    if (busyTimeoutMs_ > 0)
        sqlite3_busy_handler(db_, &SqliteConnection::waitWhileBusy, this);
    else
        sqlite3_busy_handler(db_, nullptr, nullptr);
}

SqliteConnection::~SqliteConnection()
{
    close(false);
}

void SqliteConnection::close(bool checkpoint)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!db_)
        return;
    for (sqlite3_stmt *s : std::as_const(cache_))
        sqlite3_finalize(s);
    cache_.clear();
    inUse_.clear();
    if (checkpoint) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // Without waiting: this checkpoint holds the write lock while it waits for the readers,
        // and with another program reading, every save elsewhere would wait behind it until its
        // own timeout ran out. Busy, it leaves the log to whoever closes the file last.
        installBusyHandler(0);
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteConnection::open(const QString &path, int busyTimeoutMs, Error *error, OpenOptions options)
{
    int flags = (options.readOnly || options.immutable ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;  // paths are absolute: only ATTACH passes URIs
    QByteArray target = options.inMemory ? QByteArray(":memory:") : path.toUtf8();
    if (options.immutable && !options.inMemory) {
        // A URI, with the path percent-encoded, so no character of it is read as a parameter.
        target = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
    }
    // Through the guard, so a log index made immutable fails a save instead of killing us.
    const int rc = sqlite3_open_v2(target.constData(), &db_, flags, WalIndexGuard::over(options.vfs));
    if (rc != SQLITE_OK) {
        if (error)
            *error = lastError(QStringLiteral("open"));
        return false;
    }
    // Before the first read: a file that turns out to be damaged is closed again without its
    // log being replayed into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    installBusyHandler(busyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_create_function(db_, "os_contains", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, containsFunction,
                            nullptr, nullptr);
    sqlite3_create_function(db_, "os_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction, nullptr,
                            nullptr);
    sqlite3_create_collation(db_, "os_localized", SQLITE_UTF16, nullptr, localizedCollation);
    // Exclusive locking first: with it the log index lives in this process's memory.
    if (options.exclusiveLocking && !exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), error))
        return false;
    // A file already in WAL mode stays as it is (no write); a read-only one cannot be switched.
    if (!options.readOnly && !options.immutable && !options.inMemory
        && !exec(QStringLiteral("PRAGMA journal_mode=WAL"), error))
        return false;
    if (!exec(QStringLiteral("PRAGMA synchronous=FULL"), error) || !exec(QStringLiteral("PRAGMA foreign_keys=ON"), error)
        || !exec(QStringLiteral("PRAGMA cache_size=-16384"), error))
        return false;
    return options.readSchemaLater || readSchema(error);
}

bool SqliteConnection::readSchema(Error *error)
{
    return exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql IS NOT NULL"), error);
}

SqliteConnection::Statement SqliteConnection::prepare(const QString &sql)
{
    if (!db_)
        return Statement(*this, nullptr, false);
    auto it = cache_.find(sql);
    if (it != cache_.end() && !inUse_.value(it.value())) {
        inUse_[it.value()] = true;
        return Statement(*this, it.value(), true);
    }
    sqlite3_stmt *s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        return Statement(*this, nullptr, false);
    if (it == cache_.end()) {
        cache_.insert(sql, s);
        inUse_[s] = true;
        return Statement(*this, s, true);
    }
    return Statement(*this, s, false);  // the cached one is busy (a nested use)
}

bool SqliteConnection::exec(const QString &sql, Error *error)
{
    if (!db_) {
        if (error)
            *error = lastError(sql);
        return false;
    }
    char *msg = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = lastError(sql);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

Error SqliteConnection::lastError(const QString &context) const
{
    Error e;
    e.code = ErrorCode::sqlite;
    const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("unable to open database file");
    e.description = QStringLiteral("The store could not complete the operation (%1).").arg(message);
    e.userInfo.insert(QStringLiteral("sqliteCode"), rc);
    e.userInfo.insert(QStringLiteral("sqliteMessage"), message);
    e.userInfo.insert(QStringLiteral("operation"), context);
    return e;
}

int SqliteConnection::lastErrorCode() const
{
    return db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
}

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    if (db_)
        installBusyHandler(milliseconds);
}

std::int64_t SqliteConnection::changes() const
{
    return db_ ? sqlite3_changes64(db_) : 0;
}

SqliteConnection::Statement::~Statement()
{
    if (!s_)
        return;
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
    if (cached_)
        c_->inUse_[s_] = false;
    else
        sqlite3_finalize(s_);
}

void SqliteConnection::Statement::bind(int index, const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::nil:
        sqlite3_bind_null(s_, index);
        break;
    case Value::Kind::string:
    case Value::Kind::uuid:
        bindText(index, v.toString());
        break;
    default:
        sqlite3_bind_int64(s_, index, v.toInt());
        break;
    }
}

void SqliteConnection::Statement::bindInt(int index, std::int64_t v)
{
    sqlite3_bind_int64(s_, index, v);
}

void SqliteConnection::Statement::bindText(int index, const QString &v)
{
    sqlite3_bind_text16(s_, index, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
}

bool SqliteConnection::Statement::step()
{
    return sqlite3_step(s_) == SQLITE_ROW;
}

bool SqliteConnection::Statement::run()
{
    int rc;
    while ((rc = sqlite3_step(s_)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

void SqliteConnection::Statement::reset()
{
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

std::int64_t SqliteConnection::Statement::columnInt(int i) const
{
    return sqlite3_column_int64(s_, i);
}

QString SqliteConnection::Statement::columnText(int i) const
{
    const void *p = sqlite3_column_text16(s_, i);
    const int bytes = sqlite3_column_bytes16(s_, i);
    return QString(reinterpret_cast<const QChar *>(p), bytes / 2);
}

bool SqliteConnection::Statement::columnIsNull(int i) const
{
    return sqlite3_column_type(s_, i) == SQLITE_NULL;
}

Value SqliteConnection::Statement::columnValue(int i, int typeTag) const
{
    if (columnIsNull(i))
        return Value();
    switch (typeTag) {
    case tagUuid: {
        QUuid u = QUuid::fromString(columnText(i));
        if (u.isNull())
            return Value(columnText(i));
        return Value(u);
    }
    case tagString:
        return Value(columnText(i));
    case tagDate:
        return Value(foundation::Date::fromMicrosecondsSince1970(columnInt(i)));
    case tagBool:
        return Value(columnInt(i) != 0);
    default:
        return Value(columnInt(i));
    }
}

}  // namespace objectstore
