/*
 * Steps a key query in parts and ends its read transaction when the rows run out, a step fails or
 * the cursor is destroyed. close() takes the connection out of the cursor, so the first call does
 * the work and later ones return at once.
 */
#include "platform/objectstore/KeyCursor.h"

#include <sqlite3.h>

namespace objectstore {

KeyCursor::KeyCursor(std::weak_ptr<PersistentStore> store, std::shared_ptr<SqliteConnection> connection,
                     KeyColumns columns)
    : store_(std::move(store))
    , connection_(std::move(connection))
    , columns_(std::move(columns))
{
}

KeyCursor::~KeyCursor()
{
    close();
}

std::int64_t KeyCursor::rows() const
{
    std::int64_t n = 0;
    for (const auto &g : groups_)
        n += g.rows;
    return n;
}

void KeyCursor::close()
{
    // Held here until the lock is let go: the store may have gone already.
    const std::shared_ptr<SqliteConnection> c = std::move(connection_);
    if (!c)
        return;
    std::lock_guard<std::recursive_mutex> lock(c->mutex());
    // The statement goes before the COMMIT, because a read still pending would keep the snapshot
    // open.
    statement_.reset();
    c->exec(QStringLiteral("COMMIT"));
    if (auto store = store_.lock()) {
        store->readerInUse_ = false;
        store->openCursor_ = nullptr;
    }
}

bool KeyCursor::read(std::size_t n, std::vector<PersistentStore::Row> *out, Error *error)
{
    if (!statement_)
        return true;
    // This copy keeps the mutex alive after close() drops connection_; close() locks it a second
    // time, which a recursive mutex allows.
    const std::shared_ptr<SqliteConnection> c = connection_;
    std::lock_guard<std::recursive_mutex> lock(c->mutex());
    // Starting at SQLITE_ROW lets a call with n = 0 leave the cursor open.
    int rc = SQLITE_ROW;
    for (std::size_t i = 0; i < n && (rc = sqlite3_step(statement_->raw())) == SQLITE_ROW; ++i)
        out->push_back(columns_.read(*statement_));
    if (rc == SQLITE_ROW)
        return true;
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        if (error)
            *error = c->lastError(QStringLiteral("fetch"));
        if (auto store = store_.lock())
            store->noteReadFailure(*c, QStringLiteral("fetch"));
    }
    close();
    return ok;
}

}  // namespace objectstore
