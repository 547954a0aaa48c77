/*
 * Converts a variant value between kinds and orders values of different kinds. Comparison first
 * ranks the two kinds, then reduces both sides to a common form, a 64-bit integer or text, and
 * compares those. A conversion the kind does not support gives zero, an empty string or a
 * default-constructed object instead of an error. Section and debug text are built on the same
 * conversions.
 */
#include "platform/objectstore/Value.h"

namespace objectstore {

namespace {

QString uuidText(const QUuid &u)
{
    return u.toString(QUuid::WithoutBraces).toUpper();
}

// Kinds of one rank are compared by content, so this grouping decides what can be equal: true and
// integer 1 are, integer 1 and the string "1" are not.
int rankOf(Value::Kind k)
{
    switch (k) {
    case Value::Kind::nil:
        return 0;
    case Value::Kind::boolean:
    case Value::Kind::integer:
    case Value::Kind::date:
    case Value::Kind::object:
        return 1;
    case Value::Kind::string:
    case Value::Kind::uuid:
        return 2;
    }
    return 0;
}

// Maps a UTF-16 unit so that unit order equals code-point order: surrogates move above U+FFFF's block.
inline char16_t fixup(char16_t u)
{
    // D800-DFFF moves to F800-FFFF, and E000-FFFF drops to D800-F7FF. U+FFFD becomes F7FD and the
    // lead unit D800 of U+10000 becomes F800, so U+FFFD sorts first, as its code point does.
    if (u >= 0xD800) {
        if (u < 0xE000)
            return char16_t(u + 0x2000);
        return char16_t(u - 0x800);
    }
    return u;
}

}  // namespace

int compareCodePoints(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i]) {
            // The first differing unit decides. The mapping is one-to-one, so the mapped units
            // differ too and need no test for equality.
            const char16_t fa = fixup(pa[i]), fb = fixup(pb[i]);
            return fa < fb ? -1 : 1;
        }
    }
    // With no difference found, a string sorts before a longer one that begins with it.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool Value::toBool() const
{
    return toInt() != 0;
}

std::int64_t Value::toInt() const
{
    switch (kind()) {
    case Kind::boolean:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::integer:
        return std::get<std::int64_t>(v_);
    case Kind::date:
        return std::get<foundation::Date>(v_).microsecondsSince1970();
    case Kind::object:
        return std::get<ObjectID>(v_).pk;
    default:
        return 0;
    }
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::string:
        return std::get<QString>(v_);
    case Kind::uuid:
        return uuidText(std::get<QUuid>(v_));
    default:
        return {};
    }
}

foundation::Date Value::toDate() const
{
    if (kind() == Kind::date)
        return std::get<foundation::Date>(v_);
    if (kind() == Kind::integer)
        return foundation::Date::fromMicrosecondsSince1970(std::get<std::int64_t>(v_));
    return {};
}

QUuid Value::toUuid() const
{
    if (kind() == Kind::uuid)
        return std::get<QUuid>(v_);
    // Text that does not parse as a UUID gives the null QUuid.
    if (kind() == Kind::string)
        return QUuid::fromString(std::get<QString>(v_));
    return {};
}

ObjectID Value::toObjectID() const
{
    if (kind() == Kind::object)
        return std::get<ObjectID>(v_);
    return {};
}

// nullopt stands for nil alone: an integer is not nil, so it gives an engaged but empty string.
std::optional<QString> Value::optionalString() const
{
    if (isNil())
        return std::nullopt;
    return toString();
}

std::optional<foundation::Date> Value::optionalDate() const
{
    if (isNil())
        return std::nullopt;
    return toDate();
}

std::optional<QUuid> Value::optionalUuid() const
{
    if (isNil())
        return std::nullopt;
    return toUuid();
}

int Value::compare(const Value &a, const Value &b)
{
    const int ra = rankOf(a.kind()), rb = rankOf(b.kind());
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 1) {
        const std::int64_t x = a.toInt(), y = b.toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.kind() == Kind::string && b.kind() == Kind::string)
        return compareCodePoints(std::get<QString>(a.v_), std::get<QString>(b.v_));
    // At least one side is a uuid and takes part as upper-case text without braces, so it equals a
    // string just in that form.
    return compareCodePoints(a.toString(), b.toString());
}

QString Value::sectionText() const
{
    switch (kind()) {
    case Kind::nil:
        return {};
    case Kind::boolean:
    case Kind::integer:
    case Kind::object:
        return QString::number(toInt());
    case Kind::date:
        return toDate().toIsoString();
    case Kind::string:
    case Kind::uuid:
        return toString();
    }
    return {};
}

QString Value::description() const
{
    switch (kind()) {
    case Kind::nil:
        return QStringLiteral("nil");
    case Kind::boolean:
        return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return sectionText();
    }
}

}  // namespace objectstore
