/*
 * Keeps one process-wide sink slot and falls back to a shared event log, created on first need,
 * while the slot is empty. Lookups hand out shared ownership under the lock, so a caller's sink
 * outlives a replacement made meanwhile.
 */
#include "platform/analytics/Sink.h"

#include "platform/analytics/EventLog.h"

#include <mutex>

namespace analytics {

namespace {
std::mutex &sinkMutex()
{
    static std::mutex m;
    return m;
}
std::shared_ptr<Sink> &installed()
{
    static std::shared_ptr<Sink> sink;
    return sink;
}
std::shared_ptr<Sink> defaultLog()
{
    static std::shared_ptr<Sink> log = std::make_shared<EventLog>();
    return log;
}
}  // namespace

std::shared_ptr<Sink> currentSink()
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (installed())
        return installed();
    return defaultLog();
}

std::shared_ptr<Sink> installedSink()
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    return installed();
}

void setSink(std::shared_ptr<Sink> sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    installed() = std::move(sink);
}

}  // namespace analytics
