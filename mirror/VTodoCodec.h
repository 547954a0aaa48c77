#pragma once

#include "mirror/TaskRecord.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// A task as an iCalendar VTODO (RFC 5545). What iCalendar has no field for travels in
// X-QUILLORY- properties. Encoding over the server's previous text edits that calendar in
// place and rewrites only the properties whose value changed, so what another client wrote
// there (its own properties, a rule we cannot express) survives the round trip. A repeating
// task carries DTSTART equal to DUE, the anchor other clients build the series from, and its
// alarm relative to DUE, so it repeats with the rule.
class VTodoCodec {
public:
    // `timeZoneId`: the user's zone (an IANA id); due dates are written in it and floating
    // times are read in it.
    explicit VTodoCodec(QString timeZoneId);

    // What one write says of itself: DTSTAMP and LAST-MODIFIED are its time, SEQUENCE goes up by
    // one, and the time of each field's latest edit here travels with it (X-QUILLORY-EDITED), so
    // a later merge elsewhere can tell which side changed a field last.
    struct Write {
        std::optional<foundation::Date> at;  // none: now
        QHash<QString, qint64> editTimes;    // record key → microseconds since 1970
    };
    // When each field of a server copy last changed, as far as its text tells.
    struct Revision {
        std::optional<foundation::Date> lastModified;
        // Fields whose latest entry of ours still holds their value: when they were set.
        QHash<QString, qint64> fieldTimes;
    };

    QString encode(const TaskRecord &record, const QString &previous = {}, const Write &write = {}) const;
    Revision revision(const QString &ics) const;
    // Fields that a write of ours edited in `later` since `earlier`, or found set elsewhere to a
    // value other than `earlier`'s, though they may hold `earlier`'s value again.
    QSet<QString> writtenSince(const QString &earlier, const QString &later) const;
    // Nothing when the text holds no VTODO. The list id is left empty: the collection tells it.
    // `problem`, when given, says why a text that should hold a to-do cannot be read; it stays
    // empty for a calendar object that is simply not a to-do (an event).
    std::optional<TaskRecord> decode(const QString &ics, QString *problem = nullptr) const;

    // The task id for a UID: the UID itself when it is a UUID, else a stable id derived from it.
    static QUuid taskIdForUid(const QString &uid);

private:
    QString timeZoneId_;
};
