#pragma once

#include "platform/analytics/EventRecord.h"

#include <memory>

namespace analytics {

// Where the clients deliver what they are given. Nothing leaves the machine.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void deliver(const EventRecord &record) = 0;
};

// The sink in force: the local event log unless another one was installed.
std::shared_ptr<Sink> currentSink();
// The sink installed with setSink, or nullptr while the local event log is in force.
std::shared_ptr<Sink> installedSink();
// Installs a sink for the whole process; nullptr restores the local event log.
void setSink(std::shared_ptr<Sink> sink);

}  // namespace analytics
