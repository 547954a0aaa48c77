#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace foundation {

// Upper-case hyphenated text, no braces: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
QString uuidString(const QUuid &uuid);
QUuid makeUuid();
// Accepts either case, with or without braces; nothing for anything else.
std::optional<QUuid> parseUuid(const QString &text);

}  // namespace foundation
