#pragma once

#include <QString>

namespace foundation {

// A programming error: prints the message to standard error, then stops the program.
[[noreturn]] void fatalError(const QString &message);

}  // namespace foundation
