#pragma once

#include "mirror/TaskRecord.h"

#include <QString>

#include <optional>

// A task as an iCalendar VTODO (RFC 5545). What iCalendar has no field for travels in
// X-QUILLORY- properties. Encoding over the server's previous text edits that calendar in
// place and rewrites only the properties whose value changed, so what another client wrote
// there (its own properties, a rule we cannot express) survives the round trip.
class VTodoCodec {
public:
    // `timeZoneId`: the user's zone (an IANA id); due dates are written in it and floating
    // times are read in it.
    explicit VTodoCodec(QString timeZoneId);

    QString encode(const TaskRecord &record, const QString &previous = {}) const;
    // Nothing when the text holds no VTODO. The list id is left empty: the collection tells it.
    std::optional<TaskRecord> decode(const QString &ics) const;

    // The task id for a UID: the UID itself when it is a UUID, else a stable id derived from it.
    static QUuid taskIdForUid(const QString &uid);

private:
    QString timeZoneId_;
};
