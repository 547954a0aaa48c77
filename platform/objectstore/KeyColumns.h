#pragma once

#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/SqlQuery.h"
#include "platform/objectstore/SqliteConnection.h"

#include <QByteArray>

#include <vector>

namespace objectstore {

// The selected columns of a keys query ("_pk" first), each with the kind it is read back as.
class KeyColumns {
public:
    explicit KeyColumns(const SqlQuery &query);
    explicit KeyColumns(const std::vector<SqlQuery::Selected> &columns);

    int count() const { return int(tags_.size()); }
    int tag(int column) const { return tags_[std::size_t(column)]; }
    // The row a statement stands on: its key and one value per selected column.
    PersistentStore::Row read(const SqliteConnection::Statement &st) const;
    // The kind a column of this attribute is read back as; a stored to-one key (null) is an object.
    static int tagOf(const AttributeDescription *attribute);
    // One selected column's value alone.
    Value value(const SqliteConnection::Statement &st, int statementColumn, int column) const;

private:
    Value text(const SqliteConnection::Statement &st, int statementColumn, int column) const;

    std::vector<int> tags_;
    std::vector<const EntityDescription *> targets_;  // per column ending at a relationship, its entity
    // Per text column, the last text read and its bytes in the file.
    struct LastText {
        bool valid = false;
        QByteArray bytes;
        Value value;
    };
    mutable std::vector<LastText> lastTexts_;
};

}  // namespace objectstore
