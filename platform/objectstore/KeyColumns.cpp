/*
 * Turns the columns of a key query's current row into values of the kinds the model declares. The
 * constructor works out a tag for each selected column and, where a column ends at a relationship,
 * the entity its key points into. read() takes the row's own key and gets the rest from value(),
 * which sends text through a one-entry cache per column. That cache changes inside const methods
 * with no lock of its own, so two threads must not read through the same instance at once.
 */
#include "platform/objectstore/KeyColumns.h"

#include <sqlite3.h>

#include <cstring>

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
        // A column without an attribute must bring a relationship, whose destination later
        // completes the ObjectID.
        targets_.push_back(s.attribute ? nullptr : s.relationship->destination);
    }
    lastTexts_.resize(tags_.size());
}

Value KeyColumns::text(const SqliteConnection::Statement &st, int statementColumn, int column) const
{
    // A related row's text (the name of a task's list) comes again row after row: when the bytes
    // are the last row's, so is the text, and it is not converted and allocated anew.
    sqlite3_stmt *raw = st.raw();
    if (sqlite3_column_type(raw, statementColumn) == SQLITE_NULL)
        return Value();
    // The text is asked for before its size, since sqlite3_column_text may convert the value and
    // the byte count must be that of the converted form.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(raw, statementColumn));
    const int size = sqlite3_column_bytes(raw, statementColumn);
    if (!bytes)
        return st.columnValue(statementColumn, SqliteConnection::tagString);
    LastText &last = lastTexts_[std::size_t(column)];
    // The valid flag keeps a first empty text from matching the empty initial buffer, whose value
    // is still the default one.
    if (last.valid && last.bytes.size() == size && std::memcmp(last.bytes.constData(), bytes, std::size_t(size)) == 0)
        return last.value;
    last.bytes.resize(size);
    std::memcpy(last.bytes.data(), bytes, std::size_t(size));
    // Read as it always is, so the text is the same with or without the one kept.
    last.value = st.columnValue(statementColumn, SqliteConnection::tagString);
    last.valid = true;
    return last.value;
}

Value KeyColumns::value(const SqliteConnection::Statement &st, int statementColumn, int column) const
{
    const int tag = tags_[std::size_t(column)];
    if (tag == SqliteConnection::tagString)
        return text(st, statementColumn, column);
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
    // Statement column 0 is the key, so selected columns 0 and 1 are read from statement columns 1
    // and 2.
    for (int k = 0; k < count(); ++k)
        row.values.push_back(value(st, k + 1, k));
    return row;
}

}  // namespace objectstore
