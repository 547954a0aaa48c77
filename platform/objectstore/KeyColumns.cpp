#include "platform/objectstore/KeyColumns.h"

namespace objectstore {

KeyColumns::KeyColumns(const SqlQuery &query)
    : KeyColumns(query.selected())
{
}

KeyColumns::KeyColumns(const std::vector<SqlQuery::Selected> &columns)
{
    for (const auto &s : columns) {
        if (s.attribute) {
            switch (s.attribute->type) {
            case AttributeType::uuid: tags_.push_back(SqliteConnection::tagUuid); break;
            case AttributeType::string: tags_.push_back(SqliteConnection::tagString); break;
            case AttributeType::date: tags_.push_back(SqliteConnection::tagDate); break;
            case AttributeType::boolean: tags_.push_back(SqliteConnection::tagBool); break;
            default: tags_.push_back(SqliteConnection::tagInt); break;
            }
            targets_.push_back(nullptr);
        } else {
            tags_.push_back(SqliteConnection::tagObject);
            targets_.push_back(s.relationship->destination);
        }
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
