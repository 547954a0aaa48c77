#include "platform/objectstore/KeyColumns.h"

namespace objectstore {

KeyColumns::KeyColumns(const SqlQuery &query)
    : KeyColumns(query.selected())
{
}

int KeyColumns::tagOf(const AttributeDescription *attribute)
{
    if (!attribute)
        return SqliteConnection::tagObject;
    switch (attribute->type) {
    case AttributeType::uuid: return SqliteConnection::tagUuid;
    case AttributeType::string: return SqliteConnection::tagString;
    case AttributeType::date: return SqliteConnection::tagDate;
    case AttributeType::boolean: return SqliteConnection::tagBool;
    case AttributeType::int16:
    case AttributeType::int64: return SqliteConnection::tagInt;
    }
    return SqliteConnection::tagInt;
}

KeyColumns::KeyColumns(const std::vector<SqlQuery::Selected> &columns)
{
    for (const auto &s : columns) {
        tags_.push_back(tagOf(s.attribute));
        targets_.push_back(s.attribute ? nullptr : s.relationship->destination);
    }
}

Value KeyColumns::value(const SqliteConnection::Statement &st, int statementColumn, int column) const
{
    const int tag = tags_[std::size_t(column)];
    if (tag != SqliteConnection::tagObject)
        return st.columnValue(statementColumn, tag);
    if (st.columnIsNull(statementColumn))
        return Value();
    return Value(ObjectID{targets_[std::size_t(column)], st.columnInt(statementColumn)});
}

PersistentStore::Row KeyColumns::read(const SqliteConnection::Statement &st) const
{
    PersistentStore::Row row;
    row.pk = st.columnInt(0);
    row.values.reserve(tags_.size());
    for (int k = 0; k < count(); ++k)
        row.values.push_back(value(st, k + 1, k));
    return row;
}

}  // namespace objectstore
