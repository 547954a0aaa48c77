/*
 * Sends each line either to the installed sink or, as UTF-8 with a newline, to stdout, under one
 * mutex that keeps lines from mixing.
 */
#include "platform/foundation/Console.h"

#include <cstdio>
#include <mutex>

namespace foundation {

namespace {
std::mutex &consoleMutex()
{
    static std::mutex m;
    return m;
}
std::function<void(const QString &)> &sink()
{
    static std::function<void(const QString &)> s;
    return s;
}
}  // namespace

void print(const QString &line)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    if (sink()) {
        // Runs with the mutex held, so a sink must not call print() or setPrintSink() itself.
        sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setPrintSink(std::function<void(const QString &)> s)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    sink() = std::move(s);
}

}  // namespace foundation
