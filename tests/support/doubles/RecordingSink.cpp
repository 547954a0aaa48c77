/*
 * Holds delivered records in a vector behind a mutex and hands out copies, so a test can read
 * while other threads deliver. A scoped helper installs such a sink and puts the earlier one back
 * when it ends.
 */
#include "tests/support/doubles/RecordingSink.h"

#include <QStringList>

namespace analytics {

void RecordingSink::deliver(const EventRecord &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back(record);
}

std::vector<EventRecord> RecordingSink::records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

std::vector<EventRecord> RecordingSink::records(Client client) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<EventRecord> out;
    for (const auto &r : records_)
        if (r.client == client)
            out.push_back(r);
    return out;
}

QStringList RecordingSink::eventNames(Client client) const
{
    // Takes no lock itself: records(client) locks the non-recursive mutex_, so holding it here
    // would lock it twice.
    QStringList names;
    for (const auto &r : records(client))
        if (r.kind == EventRecord::Kind::event)
            names << r.name;
    return names;
}

void RecordingSink::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
}

ScopedRecordingSink::ScopedRecordingSink() : sink_(std::make_shared<RecordingSink>())
{
    // Must be read before setSink replaces it. Nested scopes have to end in reverse order to
    // restore correctly.
    previous_ = installedSink();
    setSink(sink_);
}

ScopedRecordingSink::~ScopedRecordingSink() { setSink(previous_); }

}  // namespace analytics
