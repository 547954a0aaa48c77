/*
 * Creates UUIDs and turns them into text and back, checking the text's shape before Qt parses it.
 */
#include "platform/foundation/Uuid.h"

#include <QRegularExpression>

namespace foundation {

QString uuidString(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QUuid makeUuid()
{
    return QUuid::createUuid();
}

std::optional<QUuid> parseUuid(const QString &text)
{
    // The conditional at the end requires a closing brace exactly when group 1 matched an opening
    // one.
    static const QRegularExpression re(QStringLiteral(
        "^(\\{)?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}(?(1)\\})$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

}  // namespace foundation
