/*
 * Formats an error's details as one line of text; an empty map gives "{}".
 */
#include "platform/objectstore/Error.h"

#include <QStringList>

namespace objectstore {

QString Error::userInfoDescription() const
{
    QStringList parts;
    // One arg() call fills both places, so a "%2" inside a key stays literal.
    for (auto it = userInfo.constBegin(); it != userInfo.constEnd(); ++it)
        parts << QStringLiteral("%1 = %2").arg(it.key(), it.value().toString());
    return QStringLiteral("{") + parts.join(QStringLiteral("; ")) + QStringLiteral("}");
}

}  // namespace objectstore
