/*
 * Writes the message to stderr and flushes it before abort(), which need not write out buffered
 * streams.
 */
#include "platform/foundation/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace foundation {

void fatalError(const QString &message)
{
    const QByteArray bytes = message.toUtf8();
    std::fprintf(stderr, "Fatal error: %s\n", bytes.constData());
    std::fflush(stderr);
    std::abort();
}

}  // namespace foundation
