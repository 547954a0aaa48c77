#pragma once

#include "platform/objectstore/Error.h"
#include "platform/objectstore/KeyColumns.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/SqliteConnection.h"

#include <memory>
#include <optional>
#include <vector>

namespace objectstore {

// The keys of a fetch's rows, read a part at a time: every part comes from the snapshot of the
// file taken when the cursor opened, so rows read later agree with the counts read first, whatever
// was saved since. It holds a read transaction on a connection of its own until it has read the
// last row or goes; saves go on meanwhile.
class KeyCursor {
public:
    struct Group {
        Value value;  // null when the cursor counts all rows together
        std::int64_t rows = 0;
    };
    ~KeyCursor();
    KeyCursor(const KeyCursor &) = delete;
    KeyCursor &operator=(const KeyCursor &) = delete;

    // The number of rows per value of the first sort key, in the fetch's order.
    const std::vector<Group> &groups() const { return groups_; }
    std::int64_t rows() const;
    bool atEnd() const { return !statement_; }
    // Appends up to `n` more rows (key and the key paths' values). False when the read failed;
    // the cursor is at its end either way once the last row is read.
    bool read(std::size_t n, std::vector<PersistentStore::Row> *out, Error *error = nullptr);

private:
    friend class PersistentStore;
    KeyCursor(std::weak_ptr<PersistentStore> store, std::shared_ptr<SqliteConnection> connection, KeyColumns columns);
    void close();

    std::weak_ptr<PersistentStore> store_;
    std::shared_ptr<SqliteConnection> connection_;
    KeyColumns columns_;
    std::vector<Group> groups_;
    std::optional<SqliteConnection::Statement> statement_;
};

}  // namespace objectstore
