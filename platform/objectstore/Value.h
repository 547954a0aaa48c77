#pragma once

#include "platform/foundation/Date.h"
#include "platform/objectstore/ObjectID.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <variant>

namespace objectstore {

// One attribute value, a predicate argument or a stored to-one reference. Absent = nil.
class Value {
public:
    enum class Kind { nil, boolean, integer, string, date, uuid, object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(long i) : v_(std::int64_t(i)) {}
    Value(long long i) : v_(std::int64_t(i)) {}
    Value(short i) : v_(std::int64_t(i)) {}
    Value(const QString &s) : v_(s) {}
    Value(const char *s) : v_(QString::fromUtf8(s)) {}
    Value(const foundation::Date &d) : v_(d) {}
    Value(const QUuid &u) : v_(u) {}
    Value(const ObjectID &id)
    {
        if (!id.isNull())
            v_ = id;
    }
    template <typename T>
    Value(const std::optional<T> &o)
    {
        if (o)
            *this = Value(*o);
    }

    Kind kind() const { return Kind(v_.index()); }
    bool isNil() const { return v_.index() == 0; }

    bool toBool() const;             // numbers: non-zero
    std::int64_t toInt() const;      // bool, integer, date (microseconds), object (row key)
    QString toString() const;        // strings; uuids as upper-case text
    foundation::Date toDate() const;
    QUuid toUuid() const;
    ObjectID toObjectID() const;

    std::optional<QString> optionalString() const;
    std::optional<foundation::Date> optionalDate() const;
    std::optional<QUuid> optionalUuid() const;

    // The one ordering shared by fetches, sorts and in-memory evaluation; it agrees with SQLite's:
    // nil < numbers (bool, integer, date, object) < text (string, uuid text); text by code point.
    static int compare(const Value &a, const Value &b);
    bool operator==(const Value &other) const { return compare(*this, other) == 0; }

    // Text used as a section name (nil gives "").
    QString sectionText() const;
    // Debug text ("nil" when absent).
    QString description() const;

private:
    std::variant<std::monostate, bool, std::int64_t, QString, foundation::Date, QUuid, ObjectID> v_;
};

// Code-point order of two UTF-16 strings (the order SQLite's BINARY collation gives UTF-8 text).
int compareCodePoints(const QString &a, const QString &b);

}  // namespace objectstore
