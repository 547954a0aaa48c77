#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: one core application and a private data home for the whole
// run, made on the first input, and the input as the program receives it.
namespace fuzz {

// The program's folders (settings, data, sockets) all lie under this temporary home.
const QString &home();
// A file path under home() for this target's inputs.
QString path(const char *name);
QByteArray bytes(const std::uint8_t *data, std::size_t size);
QString text(const std::uint8_t *data, std::size_t size);
// Writes `content` to `file`, replacing it.
void writeFile(const QString &file, const QByteArray &content);

}  // namespace fuzz
