#pragma once

#include "platform/analytics/Sink.h"

#include <mutex>
#include <vector>

namespace analytics {

// Keeps every record in memory, for tests.
class RecordingSink final : public Sink {
public:
    void deliver(const EventRecord &record) override;

    std::vector<EventRecord> records() const;
    std::vector<EventRecord> records(Client client) const;
    // Names of the events (kind event) one client received, in order.
    QStringList eventNames(Client client) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<EventRecord> records_;
};

// Installs a fresh RecordingSink for the life of the object.
class ScopedRecordingSink {
public:
    ScopedRecordingSink();
    ~ScopedRecordingSink();
    ScopedRecordingSink(const ScopedRecordingSink &) = delete;
    ScopedRecordingSink &operator=(const ScopedRecordingSink &) = delete;

    RecordingSink &operator*() { return *sink_; }
    RecordingSink *operator->() { return sink_.get(); }

private:
    std::shared_ptr<Sink> previous_;
    std::shared_ptr<RecordingSink> sink_;
};

}  // namespace analytics
