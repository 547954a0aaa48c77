#pragma once

#include "platform/analytics/Sink.h"

#include <QString>
#include <mutex>

namespace analytics {

// Appends one JSON object per line to a file: client, kind, name, properties, user properties, time.
class EventLog final : public Sink {
public:
    // An empty path means "analytics-events.jsonl" in the state directory, resolved at each write.
    explicit EventLog(QString filePath = {});

    void deliver(const EventRecord &record) override;
    QString filePath() const;

    static QByteArray jsonLine(const EventRecord &record);

private:
    QString path_;
    std::mutex mutex_;
};

}  // namespace analytics
