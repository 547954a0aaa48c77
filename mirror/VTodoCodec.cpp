/*
 * Reads a to-do in iCalendar text into a TaskRecord and writes a record back as text, with libical
 * doing the parsing and printing. Writing starts from the previous text: that is decoded, compared
 * with the new record field by field, and its properties are replaced just where the two differ,
 * so what another client put there survives. Two X- properties log when fields were edited or
 * found changed, and the revision and comparison methods read that log. Each call parses its own
 * tree, so the zone name is the one state calls share. Within a write, DUE has to be settled
 * before DTSTART is copied from it.
 */
#include "mirror/VTodoCodec.h"

#include "mirror/UntouchedLines.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Uuid.h"
#include "store/dates/FrequencyPeriod.h"

#include <libical/ical.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include <cstdlib>
#include <limits>
#include <ctime>
#include <memory>

using foundation::Date;

namespace {

// These hold what standard properties cannot: the name of a repeat preset, dates to the
// microsecond, and the edit log. Dates are decimal microseconds since 1970. findX looks for the
// exact name, so renaming one loses the value in texts already written.
const char *const xRepeat = "X-QUILLORY-REPEAT";
const char *const xCreated = "X-QUILLORY-CREATED";
const char *const xOrder = "X-QUILLORY-ORDER";
const char *const xTodayOrder = "X-QUILLORY-TODAY-ORDER";
const char *const xHide = "X-QUILLORY-HIDE-DATE";
const char *const xEdited = "X-QUILLORY-EDITED";
const char *const xSeen = "X-QUILLORY-SEEN";

struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Seconds precision is all iCalendar keeps; the X- properties keep microseconds. Nothing for an
// instant the store cannot hold: libical turns far-off dates into far-off years.
std::optional<Date> dateFromTimet(time_t t)
{
    // The largest count of seconds that still fits in 64 bits once multiplied by 1000000, about
    // 9.2 million million. The test comes before the multiplication, which would otherwise
    // overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000000;
    if (t > limit || t < -limit)
        return std::nullopt;
    return Date::fromMicrosecondsSince1970(std::int64_t(t) * 1000000);
}
time_t timetFromDate(const Date &d)
{
    // Floor division, so instants before 1970 round down as well.
    const std::int64_t us = d.microsecondsSince1970();
    // For -1500000 µs this gives -((1500000 + 999999) / 1000000) = -2, where plain division would
    // give -1.
    return time_t(us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000));
}

// Never returns null: an empty or unknown name falls back to UTC. encode compares the result with
// libical's UTC zone to decide whether DUE gets a TZID, so both UTC names must end at that same
// pointer. libical owns the zones.
icaltimezone *zoneFor(const QString &id)
{
    if (id.isEmpty() || id == QLatin1String("UTC") || id == QLatin1String("Etc/UTC"))
        return icaltimezone_get_utc_timezone();
    icaltimezone *z = icaltimezone_get_builtin_timezone(id.toUtf8().constData());
    return z ? z : icaltimezone_get_utc_timezone();
}

// Turns any iCalendar time into an instant, or nothing when it is null or invalid. UTC comes
// first, then the value's own zone, then the user's. A DUE of 5 March without a time, for a user
// two hours ahead of UTC, becomes 4 March 22:00 UTC.
std::optional<Date> instant(const icaltimetype &t, icaltimezone *userZone)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return std::nullopt;
    icaltimetype v = t;
    const icaltimezone *zone = icaltime_is_utc(v) ? icaltimezone_get_utc_timezone() : icaltime_get_timezone(v);
    if (v.is_date) {
        // A date without time: the start of that day in the user's zone.
        v.is_date = 0;
        v.hour = v.minute = v.second = 0;
        zone = userZone;
    }
    if (!zone)
        zone = userZone;  // floating time
    return dateFromTimet(icaltime_as_timet_with_zone(v, zone));
}

// Keeps an absent property (nothing) apart from an empty one (an empty string).
std::optional<QString> text(const char *s)
{
    if (!s)
        return std::nullopt;
    return QString::fromUtf8(s);
}

// Walks with the cursor libical keeps inside the component, so do not call it from within another
// property loop over the same component: that loop would lose its place.
icalproperty *findX(icalcomponent *c, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (qstrcmp(icalproperty_get_x_name(p), name) == 0)
            return p;
    return nullptr;
}

std::optional<QString> xValue(icalcomponent *c, const char *name)
{
    icalproperty *p = findX(c, name);
    return p ? text(icalproperty_get_x(p)) : std::nullopt;
}

// A value that is not a whole number counts as absent, so decode goes on to its fallback for that
// date.
std::optional<Date> xDate(icalcomponent *c, const char *name)
{
    const auto v = xValue(c, name);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const qint64 us = v->toLongLong(&ok);
    return ok ? std::optional<Date>(Date::fromMicrosecondsSince1970(us)) : std::nullopt;
}

// Starts again from the first property each time, because the removed one can no longer serve as a
// place to continue from. Removing only detaches a property, so it has to be freed as well.
void removeAll(icalcomponent *c, icalproperty_kind kind)
{
    while (icalproperty *p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// Clears every property of that name first, so duplicates shrink to one. Passing nothing just
// deletes.
void setX(icalcomponent *c, const char *name, const std::optional<QString> &value)
{
    while (icalproperty *p = findX(c, name)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
    if (!value)
        return;
    icalproperty *p = icalproperty_new_x(value->toUtf8().constData());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

void setXDate(icalcomponent *c, const char *name, const std::optional<Date> &d)
{
    setX(c, name, d ? std::optional<QString>(QString::number(d->microsecondsSince1970())) : std::nullopt);
}

// Drops the part below a second, rounding down. Where microseconds matter, an X- property carries
// them.
icaltimetype utcTime(const Date &d) { return icaltime_from_timet_with_zone(timetFromDate(d), 0, icaltimezone_get_utc_timezone()); }

// Priority: iCalendar's 1 (highest) … 9 (lowest), 0 undefined.
int icalPriority(qint16 p)
{
    // 1, 5 and 9 lie within the ranges priorityFromIcal reads back as 3, 2 and 1, so our values
    // survive a round trip. The other way does not hold: another client's 4 is read as 3, which
    // would be written as 1. It stays 4 as long as encode sees no change of priority.
    switch (p) {
    case 3: return 1;
    case 2: return 5;
    case 1: return 9;
    default: return 0;
    }
}
qint16 priorityFromIcal(int p)
{
    // 0 and numbers outside 1 to 9 mean no priority.
    if (p >= 1 && p <= 4)
        return 3;
    if (p == 5)
        return 2;
    if (p >= 6 && p <= 9)
        return 1;
    return 0;
}

// Compared as a whole in encode to see whether the repeat changed. A rule we cannot express is
// read as an empty Repeat, the same as no rule, so a record that leaves it alone compares equal
// and the foreign RRULE stays.
struct Repeat {
    std::optional<QString> period;
    std::optional<TaskRecord::Rule> rule;
    bool operator==(const Repeat &) const = default;
};

// The presets as RRULE frequency and interval.
struct Preset {
    const char *key;
    icalrecurrencetype_frequency freq;
    int interval;
};
// Used in both directions, so each pair of frequency and interval may appear once: repeatFromRule
// takes the first match, and a second key for the same pair would be read back under the first
// one's name.
const Preset presets[] = {
    {"kHourly", ICAL_HOURLY_RECURRENCE, 1},       {"kDaily", ICAL_DAILY_RECURRENCE, 1},
    {"kWeekly", ICAL_WEEKLY_RECURRENCE, 1},       {"kFortnightly", ICAL_WEEKLY_RECURRENCE, 2},
    {"kMonthly", ICAL_MONTHLY_RECURRENCE, 1},     {"kEvery3months", ICAL_MONTHLY_RECURRENCE, 3},
    {"kEvery6months", ICAL_MONTHLY_RECURRENCE, 6}, {"kYearly", ICAL_YEARLY_RECURRENCE, 1},
};

// A raw value that names no known period is treated as daily.
icalrecurrencetype_frequency freqFor(qint64 frequency)
{
    switch (frequencyPeriodFromRawValue(frequency).value_or(FrequencyPeriod::daily)) {
    case FrequencyPeriod::hourly: return ICAL_HOURLY_RECURRENCE;
    case FrequencyPeriod::daily: return ICAL_DAILY_RECURRENCE;
    case FrequencyPeriod::weekly: return ICAL_WEEKLY_RECURRENCE;
    case FrequencyPeriod::monthly: return ICAL_MONTHLY_RECURRENCE;
    case FrequencyPeriod::yearly: return ICAL_YEARLY_RECURRENCE;
    }
    return ICAL_DAILY_RECURRENCE;
}

// Frequencies by the second or minute have no counterpart, and repeatFromRule then rejects the
// whole rule.
std::optional<qint64> frequencyFor(icalrecurrencetype_frequency f)
{
    switch (f) {
    case ICAL_HOURLY_RECURRENCE: return rawValue(FrequencyPeriod::hourly);
    case ICAL_DAILY_RECURRENCE: return rawValue(FrequencyPeriod::daily);
    case ICAL_WEEKLY_RECURRENCE: return rawValue(FrequencyPeriod::weekly);
    case ICAL_MONTHLY_RECURRENCE: return rawValue(FrequencyPeriod::monthly);
    case ICAL_YEARLY_RECURRENCE: return rawValue(FrequencyPeriod::yearly);
    default: return std::nullopt;
    }
}

// libical marks the end of a BY list with ICAL_RECURRENCE_ARRAY_MAX, so finding it in the first
// place means the list is empty.
bool hasNoParts(const short *parts, int size)
{
    return size == 0 || parts[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// What the rule means for us, or nothing when we cannot express it (COUNT, UNTIL, BYMONTHDAY…).
std::optional<Repeat> repeatFromRule(const icalrecurrencetype &r)
{
    const auto frequency = frequencyFor(r.freq);
    // The interval range matches the clamp in ruleFor, so no interval accepted here would be
    // altered when written back.
    if (!frequency || r.count != 0 || !icaltime_is_null_time(r.until) || r.interval < 1 || r.interval > 999)
        return std::nullopt;
    if (!hasNoParts(r.by_second, ICAL_BY_SECOND_SIZE) || !hasNoParts(r.by_minute, ICAL_BY_MINUTE_SIZE) ||
        !hasNoParts(r.by_hour, ICAL_BY_HOUR_SIZE) || !hasNoParts(r.by_month_day, ICAL_BY_MONTHDAY_SIZE) ||
        !hasNoParts(r.by_year_day, ICAL_BY_YEARDAY_SIZE) || !hasNoParts(r.by_week_no, ICAL_BY_WEEKNO_SIZE) ||
        !hasNoParts(r.by_month, ICAL_BY_MONTH_SIZE) || !hasNoParts(r.by_set_pos, ICAL_BY_SETPOS_SIZE))
        return std::nullopt;
    // by_day packs the weekday and its position in the month or year into one number. A position
    // of 0 means every such weekday.
    QList<int> days;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
            return std::nullopt;  // "the second Monday" has no counterpart
        days.append(int(icalrecurrencetype_day_day_of_week(r.by_day[i])));  // 1 = Sunday, as ours
    }
    // Weekdays are taken with a weekly rule alone. FREQ=MONTHLY;BYDAY=MO means every Monday of the
    // month, which a preset or custom rule here does not say.
    if (!days.isEmpty() && r.freq != ICAL_WEEKLY_RECURRENCE)
        return std::nullopt;
    // Without weekdays a preset is tried first: FREQ=WEEKLY;INTERVAL=2 becomes kFortnightly.
    // FREQ=DAILY;INTERVAL=2 matches none and goes on to become a custom rule with interval 2.
    if (days.isEmpty())
        for (const Preset &p : presets)
            if (p.freq == r.freq && p.interval == r.interval)
                return Repeat{QString::fromLatin1(p.key), std::nullopt};
    // BYDAY=WE,MO,WE gives 4,2,4 and ends as "2,4". One fixed form lets two Repeat values with the
    // same days compare equal whatever order the other client wrote.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::optional<QString> weekdays;
    if (!days.isEmpty()) {
        QStringList parts;
        for (int d : days)
            parts << QString::number(d);
        weekdays = parts.join(QLatin1Char(','));
    }
    return Repeat{QStringLiteral("kRepeatCustom"), TaskRecord::Rule{*frequency, r.interval, weekdays}};
}

// Gives nothing for no period, kNever, an unknown name or a custom period without its rule. encode
// takes nothing to mean that the record itself calls for no RRULE.
std::optional<icalrecurrencetype> ruleFor(const Repeat &repeat)
{
    if (!repeat.period || *repeat.period == QLatin1String("kNever"))
        return std::nullopt;
    icalrecurrencetype r;
    // Fills the BY lists with their end marks and sets the defaults. Without it the lists would
    // hold whatever was in memory and be written out as parts of the rule.
    icalrecurrencetype_clear(&r);
    if (*repeat.period == QLatin1String("kRepeatCustom")) {
        if (!repeat.rule)
            return std::nullopt;
        r.freq = freqFor(repeat.rule->frequency);
        // Clamped before the cast, as a large 64-bit number would not survive being cut down to a
        // short.
        r.interval = short(std::clamp<qint64>(repeat.rule->interval, 1, 999));
        if (repeat.rule->weekdaysStr) {
            int i = 0;
            for (const QString &piece : repeat.rule->weekdaysStr->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const int d = piece.toInt();
                // Text that is not a number turns into 0 and is dropped with anything else outside
                // 1 to 7: "2,x,9,4" leaves 2 and 4. One slot stays free for the end mark set after
                // the loop.
                if (d >= 1 && d <= 7 && i < ICAL_BY_DAY_SIZE - 1)
                    r.by_day[i++] = short(d);
            }
            r.by_day[i] = ICAL_RECURRENCE_ARRAY_MAX;
            // Our weeks start on Sunday: with an interval over 1 that decides which week a day
            // falls in, so other clients count them the same way.
            if (i > 0)
                r.week_start = ICAL_SUNDAY_WEEKDAY;
        }
        return r;
    }
    for (const Preset &p : presets)
        if (*repeat.period == QLatin1String(p.key)) {
            r.freq = p.freq;
            r.interval = short(p.interval);
            return r;
        }
    return std::nullopt;
}

// The RRULE decides, as another client may have changed it and kept our X- line. The stored name
// merely picks between readings of the same rule, and without an RRULE we can express it is
// ignored.
Repeat repeatOf(icalcomponent *todo)
{
    icalproperty *rp = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY);
    std::optional<Repeat> fromRule;
    if (rp)
        fromRule = repeatFromRule(icalproperty_get_rrule(rp));
    const auto stored = xValue(todo, xRepeat);
    if (stored && rp && fromRule) {
        // Our own name wins where it still says what the rule says (a weekly rule with the due
        // date's weekday is "kWeekly" to us, plain FREQ=WEEKLY to everyone else).
        if (*stored == fromRule->period)
            return *fromRule;
        // With kWeekly stored and FREQ=WEEKLY;BYDAY=MO in the text, the rule alone reads as
        // custom. kWeekly also gives weekly with interval 1, so the preset is kept. Had the other
        // client set INTERVAL=2, the intervals would differ and the custom reading would stand.
        if (*stored != QLatin1String("kRepeatCustom") && fromRule->period == QLatin1String("kRepeatCustom")) {
            const auto asPreset = ruleFor(Repeat{*stored, std::nullopt});
            if (asPreset && asPreset->freq == icalproperty_get_rrule(rp).freq &&
                asPreset->interval == icalproperty_get_rrule(rp).interval)
                return Repeat{*stored, std::nullopt};
        }
        return *fromRule;
    }
    if (fromRule)
        return *fromRule;
    return Repeat{};
}

// A to-do's DUE and DTSTART, where it has them.
struct TodoTimes {
    std::optional<Date> due{};
    std::optional<Date> start{};
};

// Reads the first VALARM alone. A trigger with a time of its own is used as it is, taken as UTC if
// it names no zone; otherwise its duration is added to the start or due date.
std::optional<Date> alarmOf(icalcomponent *todo, const TodoTimes &times)
{
    const auto &[due, start] = times;
    icalcomponent *alarm = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT);
    if (!alarm)
        return std::nullopt;
    icalproperty *tp = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!tp)
        return std::nullopt;
    const icaltriggertype trigger = icalproperty_get_trigger(tp);
    if (!icaltime_is_null_time(trigger.time))
        return instant(trigger.time, icaltimezone_get_utc_timezone());
    icalparameter *related = icalproperty_get_first_parameter(tp, ICAL_RELATED_PARAMETER);
    // RFC 5545 counts from the start unless RELATED=END is given. A trigger of -PT15M on a to-do
    // due at 10:00 without DTSTART gives 09:45, while RELATED=END without a due date gives no
    // alarm.
    const bool toEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
    // For a to-do the start is DTSTART; without one, the due date is all there is.
    const auto anchor = toEnd ? due : (start ? start : due);
    if (!anchor)
        return std::nullopt;
    return anchor->addingTimeInterval(double(icaldurationtype_as_int(trigger.duration)));
}

// DTSTART as a copy of DUE: the same value type, the same zone.
void setStartToDue(icalcomponent *todo)
{
    // The old DTSTART goes even when there is no DUE to copy. Call this after DUE has its final
    // form, or the series would begin at the old date.
    removeAll(todo, ICAL_DTSTART_PROPERTY);
    icalproperty *due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    if (!due)
        return;
    icaltimetype t = icalproperty_get_due(due);
    // The parameter is cloned because each property owns its parameters: adding the one from DUE
    // would leave two owners for it.
    icalparameter *tzid = icalproperty_get_first_parameter(due, ICAL_TZID_PARAMETER);
    if (tzid)
        t.zone = nullptr;  // written as the wall time with the same TZID
    icalproperty *start = icalproperty_new_dtstart(t);
    if (tzid)
        icalproperty_add_parameter(start, icalparameter_new_clone(tzid));
    icalcomponent_add_property(todo, start);
}

// False when either is missing. encode has to ask before it touches DUE, since a start that
// mirrored the old date no longer matches the new one.
bool startEqualsDue(icalcomponent *todo)
{
    icalproperty *start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY);
    icalproperty *due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    return start && due && icaltime_compare(icalproperty_get_dtstart(start), icalproperty_get_due(due)) == 0;
}

// "key:µs:hash …", with a short hash of the value then. X-QUILLORY-EDITED: when a field was
// last edited by one of our stores. X-QUILLORY-SEEN: that a write of ours found a field set
// elsewhere, no later than the text it wrote over. Another client that rewrites the text keeps
// the lines but not the values, so a field whose latest entry no longer matches its value was
// changed since, and only LAST-MODIFIED tells when.
QString valueHash(const QJsonValue &v)
{
    // The array is there because a JSON document cannot hold a bare value. The hash covers the
    // exact JSON bytes, so a change in how TaskRecord::toJson writes a field makes that field's
    // stored entries stop matching.
    const QByteArray bytes = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(10));
}

// The default, 0 with an empty hash, stands for a missing entry where writtenSince compares two
// logs.
struct Entry {
    qint64 us = 0;
    QString hash;
    bool operator==(const Entry &) const = default;
};

// A part that does not have three pieces with a whole number in the middle is skipped, and the
// rest of the line still counts. If a key comes twice, the later part wins.
QHash<QString, Entry> entries(icalcomponent *todo, const char *name)
{
    QHash<QString, Entry> out;
    const auto value = xValue(todo, name);
    if (!value)
        return out;
    for (const QString &part : value->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList bits = part.split(QLatin1Char(':'));
        bool ok = false;
        const qint64 us = bits.size() == 3 ? bits[1].toLongLong(&ok) : 0;
        if (ok)
            out.insert(bits[0], {us, bits[2]});
    }
    return out;
}

// The entry with the later time wins, and on a tie the edited one does. Nothing when the field is
// in neither log.
std::optional<Entry> latest(const QHash<QString, Entry> &edited, const QHash<QString, Entry> &seen, const QString &key)
{
    const auto e = edited.constFind(key);
    const auto s = seen.constFind(key);
    if (s != seen.constEnd() && (e == edited.constEnd() || s->us > e->us))
        return *s;
    if (e != edited.constEnd())
        return *e;
    return std::nullopt;
}

// Sorted because QHash has no fixed order: the same entries must give the same line, or the
// property would seem changed from one write to the next.
QString entryLine(const QHash<QString, Entry> &entries)
{
    QStringList keys = entries.keys();
    keys.sort();
    QStringList parts;
    for (const QString &k : std::as_const(keys))
        parts << QStringLiteral("%1:%2:%3").arg(k).arg(entries.value(k).us).arg(entries.value(k).hash);
    return parts.join(QLatin1Char(' '));
}

// Returns times just for fields whose latest entry still matches the present value. For a key that
// is left out, the log cannot say when the present value was set.
QHash<QString, qint64> editedTimes(icalcomponent *todo, const QJsonObject &values)
{
    QHash<QString, qint64> out;
    const auto edited = entries(todo, xEdited);
    const auto seen = entries(todo, xSeen);
    QSet<QString> keys;
    for (const auto *m : {&edited, &seen})
        for (auto it = m->begin(); it != m->end(); ++it)
            keys.insert(it.key());
    for (const QString &k : std::as_const(keys))
        if (const auto e = latest(edited, seen, k); e && e->hash == valueHash(values.value(k)))
            out.insert(k, e->us);
    return out;
}

bool isMidnight(const icaltimetype &t) { return t.hour == 0 && t.minute == 0 && t.second == 0; }

// The new due date in the form the previous one had, when only its day was picked here: a date
// stays a date, a time of day another client set stays, and so does UTC, a zone or floating time.
icalproperty *dueLike(icalproperty *old, const Date &due, icaltimezone *userZone)
{
    if (!old)
        return nullptr;
    const icaltimetype before = icalproperty_get_due(old);
    if (icaltime_is_null_time(before) || !icaltime_is_valid_time(before))
        return nullptr;
    // Midnight in the user's zone is the sign that just a day was picked. Any other time of day
    // returns null, and encode then writes the picked time itself.
    icaltimetype day = icaltime_from_timet_with_zone(timetFromDate(due), 0, userZone);
    if (!isMidnight(day))
        return nullptr;  // a time was picked too
    // A DUE of 20240305 moved to 7 March becomes 20240307, still without a time.
    if (before.is_date) {
        icaltimetype d = icaltime_null_date();
        d.year = day.year;
        d.month = day.month;
        d.day = day.day;
        return icalproperty_new_due(d);
    }
    icalparameter *tzid = icalproperty_get_first_parameter(old, ICAL_TZID_PARAMETER);
    // Null with no TZID stands for floating time, while null with a TZID means libical does not
    // know the zone. The next test has to tell these two apart.
    icaltimezone *oldZone = icaltime_is_utc(before) ? icaltimezone_get_utc_timezone()
                            : tzid                  ? icaltimezone_get_builtin_timezone(icalparameter_get_tzid(tzid))
                                                    : nullptr;
    if (tzid && !oldZone)
        return nullptr;  // a zone we cannot convert to: written the usual way
    // The wall time of the old due date, read in the user's zone, on the new day.
    const auto oldInstant = instant(before, userZone);
    if (!oldInstant)
        return nullptr;
    // Say the old DUE is 20240305T143000Z and the user is an hour ahead of UTC: the wall time is
    // 15:30. Picking 7 March gives 15:30 there on that day, written as 20240307T143000Z.
    const icaltimetype oldWall = icaltime_from_timet_with_zone(timetFromDate(*oldInstant), 0, userZone);
    day.hour = oldWall.hour;
    day.minute = oldWall.minute;
    day.second = oldWall.second;
    // The hours are set in the user's zone and converted afterwards, so a clock change between the
    // two days keeps the time the user sees, not the UTC hour.
    const time_t moved = icaltime_as_timet_with_zone(day, userZone);
    if (icaltime_is_utc(before))
        return icalproperty_new_due(icaltime_from_timet_with_zone(moved, 0, icaltimezone_get_utc_timezone()));
    // A floating due date is written back as wall time in the user's zone, the zone instant read
    // it in. Clearing the zone after this leaves the cloned TZID, if there was one, as the sole
    // mark of it.
    icaltimetype wall = icaltime_from_timet_with_zone(moved, 0, oldZone ? oldZone : userZone);
    wall.zone = nullptr;
    icalproperty *p = icalproperty_new_due(wall);
    if (tzid)
        icalproperty_add_parameter(p, icalparameter_new_clone(tzid));
    return p;
}

}  // namespace

VTodoCodec::VTodoCodec(QString timeZoneId) : timeZoneId_(std::move(timeZoneId)) {}

// A UID that is a UUID is the task's id itself, so texts encode starts from scratch read back with
// the id they were given. Other UIDs are hashed into a version 5 UUID, which is the same on each
// read.
QUuid VTodoCodec::taskIdForUid(const QString &uid)
{
    if (const auto id = foundation::parseUuid(uid.trimmed()))
        return *id;
    // Fixed for good: another namespace would give new ids to to-dos already known under the old
    // ones.
    static const QUuid ns(QStringLiteral("{6f1c1b5e-2a43-4c1e-9a8e-7d0f3b1c5a10}"));
    return QUuid::createUuidV5(ns, uid);
}

// Returns nothing for text it cannot use. `problem` may be null and is written only on failure, so
// a caller who wants to test it should clear it first.
std::optional<TaskRecord> VTodoCodec::decode(const QString &ics, QString *problem) const
{
    const auto unreadable = [&](const char *why) -> std::optional<TaskRecord> {
        if (problem)
            *problem = QString::fromLatin1(why);
        return std::nullopt;
    };
    ComponentPtr root(icalparser_parse_string(ics.toUtf8().constData()));
    if (!root)
        return unreadable("it is not iCalendar text");
    const icalcomponent_kind kind = icalcomponent_isa(root.get());
    if (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_VTODO_COMPONENT)
        return unreadable("it is not iCalendar text");
    icalcomponent *todo = kind == ICAL_VTODO_COMPONENT ? root.get()
                                                       : icalcomponent_get_first_component(root.get(), ICAL_VTODO_COMPONENT);
    // A calendar without a to-do, such as one holding an event, is not an error: nothing is
    // returned and `problem` stays untouched.
    if (!todo)
        return std::nullopt;
    icaltimezone *userZone = zoneFor(timeZoneId_);
    TaskRecord r;
    const QString uid = QString::fromUtf8(icalcomponent_get_uid(todo) ? icalcomponent_get_uid(todo) : "");
    if (uid.isEmpty())
        return unreadable("its to-do has no UID");
    r.taskId = taskIdForUid(uid);
    r.name = text(icalcomponent_get_summary(todo));
    r.note = text(icalcomponent_get_description(todo));
    if (icalproperty *p = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY))
        r.priority = priorityFromIcal(icalproperty_get_priority(p));
    std::optional<Date> due, start;
    if (icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY))
        due = instant(icalcomponent_get_due(todo), userZone);
    if (icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY))
        start = instant(icalcomponent_get_dtstart(todo), userZone);
    r.reminderDate = due ? due : start;  // a to-do with only a start is due then
    r.localNotificationDate = alarmOf(todo, {.due = due, .start = start});
    const icalproperty_status status = icalcomponent_get_status(todo);
    icalproperty *completed = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY);
    // Either sign is enough, as clients do not always write both. With STATUS alone the task is
    // done but has no completion date.
    r.isDone = status == ICAL_STATUS_COMPLETED || completed;
    if (r.isDone && completed)
        r.completedDate = instant(icalproperty_get_completed(completed), userZone);
    const Repeat repeat = repeatOf(todo);
    r.repeatPeriod = repeat.period;
    r.rule = repeat.rule;
    r.hideDate = xDate(todo, xHide);
    // Our microsecond value comes first, then CREATED, then DTSTAMP. The two display orders fall
    // back to the result, so a to-do from another client sorts by its creation date.
    std::optional<Date> created = xDate(todo, xCreated);
    if (!created)
        if (icalproperty *p = icalcomponent_get_first_property(todo, ICAL_CREATED_PROPERTY))
            created = instant(icalproperty_get_created(p), userZone);
    if (!created)
        if (icalproperty *p = icalcomponent_get_first_property(todo, ICAL_DTSTAMP_PROPERTY))
            created = instant(icalproperty_get_dtstamp(p), userZone);
    r.createdDate = created.value_or(Date());
    r.displayOrderDate = xDate(todo, xOrder).value_or(r.createdDate);
    r.todayDisplayOrderDate = xDate(todo, xTodayOrder).value_or(r.createdDate);
    return r;
}

namespace {

// The pointer belongs to `root` and is null when nothing was parsed or there is no to-do.
icalcomponent *todoIn(const ComponentPtr &root)
{
    if (!root)
        return nullptr;
    return icalcomponent_isa(root.get()) == ICAL_VTODO_COMPONENT
               ? root.get()
               : icalcomponent_get_first_component(root.get(), ICAL_VTODO_COMPONENT);
}

}  // namespace

// Text without a to-do gives an empty Revision. If the to-do cannot be decoded, for want of a UID
// for instance, lastModified may still be set while fieldTimes stays empty.
VTodoCodec::Revision VTodoCodec::revision(const QString &ics) const
{
    Revision out;
    ComponentPtr root(icalparser_parse_string(ics.toUtf8().constData()));
    icalcomponent *todo = todoIn(root);
    if (!todo)
        return out;
    if (icalproperty *lm = icalcomponent_get_first_property(todo, ICAL_LASTMODIFIED_PROPERTY))
        out.lastModified = instant(icalproperty_get_lastmodified(lm), icaltimezone_get_utc_timezone());
    if (const auto record = decode(ics))
        out.fieldTimes = editedTimes(todo, record->toJson());
    return out;
}

// Names the fields our stores wrote between two texts, judged by the logs and not by the values
// alone. With no to-do in `earlier`, each edited entry in `later` counts as new; with none in
// `later` the result is empty.
QSet<QString> VTodoCodec::writtenSince(const QString &earlier, const QString &later) const
{
    QSet<QString> out;
    ComponentPtr thenRoot(icalparser_parse_string(earlier.toUtf8().constData()));
    ComponentPtr nowRoot(icalparser_parse_string(later.toUtf8().constData()));
    icalcomponent *then = todoIn(thenRoot);
    icalcomponent *now = todoIn(nowRoot);
    if (!now)
        return out;
    const auto editedThen = then ? entries(then, xEdited) : QHash<QString, Entry>();
    const auto seenThen = then ? entries(then, xSeen) : QHash<QString, Entry>();
    const auto editedNow = entries(now, xEdited);
    const auto seenNow = entries(now, xSeen);
    // Both logs are walked so that an entry found in just one of them is noticed too: value()
    // returns the default Entry for the missing side, which differs.
    for (const auto *m : {&editedThen, &editedNow})
        for (auto it = m->begin(); it != m->end(); ++it)
            if (editedThen.value(it.key()) != editedNow.value(it.key()))
                out.insert(it.key());
    // A field seen with the value it had then says nothing new.
    const std::optional<TaskRecord> before = then ? decode(earlier) : std::nullopt;
    const QJsonObject values = before ? before->toJson() : QJsonObject();
    for (auto it = seenNow.begin(); it != seenNow.end(); ++it)
        if (seenThen.value(it.key()) != *it && it->hash != valueHash(values.value(it.key())))
            out.insert(it.key());
    return out;
}

// Without usable previous text a new calendar is built and each field is written. Otherwise the
// previous tree is edited in place, and properties that are not handled below pass through.
QString VTodoCodec::encode(const TaskRecord &record, const QString &previous, const Write &write) const
{
    std::optional<TaskRecord> before;
    ComponentPtr root;
    QString reread;  // the previous text only read and written again
    if (!previous.isEmpty()) {
        before = decode(previous);
        if (before)
            root.reset(icalparser_parse_string(previous.toUtf8().constData()));
        if (root) {
            // Has to run before the tree is altered, as UntouchedLines::keep needs the form
            // libical gives the unchanged text. The _r variant returns memory the caller must
            // free.
            char *out = icalcomponent_as_ical_string_r(root.get());
            reread = QString::fromUtf8(out);
            std::free(out);
        }
    }
    if (root && icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        icalcomponent *cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
        // release() hands the to-do over to the new calendar, which then frees it. Keeping it in
        // `root` too would free it twice.
        icalcomponent_add_component(cal, root.release());
        root.reset(cal);
    }
    if (!root) {
        // Clears `before` so that `changed` is true for each field and the new to-do gets its full
        // set of properties.
        before.reset();
        root.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(root.get(), icalproperty_new_prodid("-//Quillory//Quillory for Linux//EN"));
        icalcomponent *todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_set_uid(todo, foundation::uuidString(record.taskId).toUtf8().constData());
        icalcomponent_add_component(root.get(), todo);
    }
    icalcomponent *cal = root.get();
    icalcomponent *todo = icalcomponent_get_first_component(cal, ICAL_VTODO_COMPONENT);
    icaltimezone *userZone = zoneFor(timeZoneId_);
    // Compares one member of the record with the decoded previous text. Values are compared as
    // decoded, so a property whose foreign form means the same to us is not rewritten.
    const auto changed = [&](auto member) { return !before || (*before).*member != record.*member; };

    const Date at = write.at.value_or(dispatch::now());
    // Earlier entries stay as they were, matching or not, until the field is edited here.
    QHash<QString, Entry> edited = before ? entries(todo, xEdited) : QHash<QString, Entry>();
    QHash<QString, Entry> seen = before ? entries(todo, xSeen) : QHash<QString, Entry>();
    const QJsonObject values = record.toJson();
    // An edit made here replaces the field's older entry, and its seen entry goes as well: with a
    // later time, that one would win over the edit in `latest`.
    for (auto it = write.editTimes.begin(); it != write.editTimes.end(); ++it) {
        edited.insert(it.key(), {it.value(), valueHash(values.value(it.key()))});
        seen.remove(it.key());
    }
    // A field this write leaves as it was, set elsewhere since its latest entry, changed no later
    // than the previous text: noted so, as this write's LAST-MODIFIED would move that time on.
    if (icalproperty *lm = before ? icalcomponent_get_first_property(todo, ICAL_LASTMODIFIED_PROPERTY) : nullptr)
        if (const auto then = instant(icalproperty_get_lastmodified(lm), icaltimezone_get_utc_timezone())) {
            const QJsonObject was = before->toJson();
            for (auto it = values.begin(); it != values.end(); ++it) {
                // Fields edited in this write were dealt with above, and fields whose value this
                // write changes do not date from the previous text. The two ids are not logged.
                if (it.key() == QLatin1String("taskId") || it.key() == QLatin1String("listId") ||
                    write.editTimes.contains(it.key()) || was.value(it.key()) != it.value())
                    continue;
                const QString hash = valueHash(it.value());
                // An entry that still matches is left alone, since its time is closer than
                // LAST-MODIFIED. If the log has hash A for the name, the text now gives hash B and
                // LAST-MODIFIED is T, then the name is noted as seen at T with B.
                if (const auto e = latest(edited, seen, it.key()); !e || e->hash != hash)
                    seen.insert(it.key(), {then->microsecondsSince1970(), hash});
            }
        }
    // A previous SEQUENCE of 3 becomes 4, a previous text without one gets 1, and a new to-do
    // starts at 0.
    int sequence = 0;
    if (icalproperty *p = icalcomponent_get_first_property(todo, ICAL_SEQUENCE_PROPERTY))
        sequence = icalproperty_get_sequence(p) + 1;
    else if (before)
        sequence = 1;
    // The old LAST-MODIFIED was needed for the seen entries above, so it must not be removed any
    // earlier.
    removeAll(todo, ICAL_DTSTAMP_PROPERTY);
    removeAll(todo, ICAL_LASTMODIFIED_PROPERTY);
    removeAll(todo, ICAL_SEQUENCE_PROPERTY);
    icalcomponent_add_property(todo, icalproperty_new_dtstamp(utcTime(at)));
    icalcomponent_add_property(todo, icalproperty_new_lastmodified(utcTime(at)));
    icalcomponent_add_property(todo, icalproperty_new_sequence(std::max(sequence, 0)));
    setX(todo, xEdited, edited.isEmpty() ? std::nullopt : std::optional<QString>(entryLine(edited)));
    setX(todo, xSeen, seen.isEmpty() ? std::nullopt : std::optional<QString>(entryLine(seen)));

    // A name that is now absent leaves no SUMMARY at all, and the note treats DESCRIPTION the same
    // way.
    if (changed(&TaskRecord::name)) {
        removeAll(todo, ICAL_SUMMARY_PROPERTY);
        if (record.name)
            icalcomponent_add_property(todo, icalproperty_new_summary(record.name->toUtf8().constData()));
    }
    if (changed(&TaskRecord::note)) {
        removeAll(todo, ICAL_DESCRIPTION_PROPERTY);
        if (record.note)
            icalcomponent_add_property(todo, icalproperty_new_description(record.note->toUtf8().constData()));
    }
    if (changed(&TaskRecord::priority)) {
        removeAll(todo, ICAL_PRIORITY_PROPERTY);
        // Priority 0 writes no property, as iCalendar takes a missing PRIORITY as undefined.
        if (const int p = icalPriority(record.priority))
            icalcomponent_add_property(todo, icalproperty_new_priority(p));
    }
    const Repeat now{record.repeatPeriod, record.rule};
    // `repeats` tells how the to-do stands after this write and `repeated` how it stood before.
    // Both need a due date, so the alarm code below may use reminderDate whenever `repeats` is
    // true.
    const bool repeatChanged = !before || Repeat{before->repeatPeriod, before->rule} != now;
    // Ours, or another client's rule we leave alone.
    const bool repeats = record.reminderDate &&
                         (ruleFor(now) || (!repeatChanged && icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY)));
    const bool repeated = before && before->reminderDate && ruleFor(Repeat{before->repeatPeriod, before->rule});
    // A start that only mirrored the due date would stand stale after it.
    const bool startWasAnchor = startEqualsDue(todo);
    bool zoneUsed = false;
    if (changed(&TaskRecord::reminderDate)) {
        // dueLike reads and clones from the old DUE, so it has to run before removeAll frees that
        // property. `hadDue` is kept as a bool because the pointer is of no use after that.
        icalproperty *oldDue = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
        const bool hadDue = oldDue;
        icalproperty *kept =
            before && before->reminderDate && record.reminderDate ? dueLike(oldDue, *record.reminderDate, userZone) : nullptr;
        removeAll(todo, ICAL_DUE_PROPERTY);
        // A start alone was read as the due date: it goes with it.
        if ((before && !hadDue) || startWasAnchor)
            removeAll(todo, ICAL_DTSTART_PROPERTY);
        if (kept) {
            icalcomponent_add_property(todo, kept);
        } else if (record.reminderDate) {
            icaltimetype t = icaltime_from_timet_with_zone(timetFromDate(*record.reminderDate), 0, userZone);
            icalproperty *p = nullptr;
            if (userZone != icaltimezone_get_utc_timezone()) {
                // The wall time with the zone's plain IANA name, as other clients write it.
                t.zone = nullptr;
                p = icalproperty_new_due(t);
                icalproperty_add_parameter(p, icalparameter_new_tzid(timeZoneId_.toUtf8().constData()));
                zoneUsed = true;
            } else {
                p = icalproperty_new_due(t);
            }
            icalcomponent_add_property(todo, p);
        }
    }
    // A TZID parameter needs a VTIMEZONE of the same name in the calendar. One that is already
    // there is kept, so repeated writes do not pile up copies.
    if (zoneUsed) {
        bool present = false;
        for (icalcomponent *z = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT); z;
             z = icalcomponent_get_next_component(cal, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            if (id && QString::fromUtf8(icalproperty_get_tzid(id)) == timeZoneId_)
                present = true;
        }
        if (!present)
            if (icalcomponent *z = icaltimezone_get_component(userZone)) {
                // libical keeps the original for its built-in zone, so a clone is added. Its TZID
                // is replaced by the plain name, which has to equal the parameter written on DUE.
                icalcomponent *copy = icalcomponent_new_clone(z);
                removeAll(copy, ICAL_TZID_PROPERTY);
                icalcomponent_add_property(copy, icalproperty_new_tzid(timeZoneId_.toUtf8().constData()));
                icalcomponent_add_component(cal, copy);
            }
    }
    // A repeating task's alarm is kept relative to DUE, so it moves with every occurrence.
    if (changed(&TaskRecord::localNotificationDate) ||
        ((repeats || repeated) && (changed(&TaskRecord::reminderDate) || repeatChanged))) {
        // Every alarm goes, as decode read just the first and the record holds one date. When the
        // condition above is false, another client's alarms stay as they were. It also holds when
        // a task stops repeating, turning a relative trigger into a fixed time.
        while (icalcomponent *a = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT)) {
            icalcomponent_remove_component(todo, a);
            icalcomponent_free(a);
        }
        if (record.localNotificationDate) {
            icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(alarm, icalproperty_new_description(
                                                  record.name.value_or(QString()).toUtf8().constData()));
            if (repeats) {
                // Due at 10:00 with the alarm at 09:45 gives -900 seconds, written as -PT15M.
                // RELATED=END ties it to DUE, which is also what alarmOf adds it to when reading.
                const std::int64_t offset = (record.localNotificationDate->microsecondsSince1970() -
                                             record.reminderDate->microsecondsSince1970()) / 1000000;
                icalproperty *tp = icalproperty_new_trigger(icaltriggertype_from_int(int(offset)));
                icalproperty_add_parameter(tp, icalparameter_new_related(ICAL_RELATED_END));
                icalcomponent_add_property(alarm, tp);
            } else {
                icaltriggertype trigger = icaltriggertype_from_int(0);
                trigger.time = utcTime(*record.localNotificationDate);
                icalproperty *tp = icalproperty_new_trigger(trigger);
                // A trigger is a duration by default, so a fixed time has to name its value type.
                icalproperty_add_parameter(tp, icalparameter_new_value(ICAL_VALUE_DATETIME));
                icalcomponent_add_property(alarm, tp);
            }
            icalcomponent_add_component(todo, alarm);
        }
    }
    // The three properties change together: decode takes a COMPLETED left behind as done, even
    // beside STATUS:NEEDS-ACTION. A status such as IN-PROCESS stays until the done state or its
    // date changes.
    if (changed(&TaskRecord::isDone) || changed(&TaskRecord::completedDate)) {
        removeAll(todo, ICAL_STATUS_PROPERTY);
        removeAll(todo, ICAL_COMPLETED_PROPERTY);
        removeAll(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        if (record.isDone) {
            icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
            const Date when = record.completedDate.value_or(dispatch::now());
            icalcomponent_add_property(todo, icalproperty_new_completed(utcTime(when)));
            icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
        } else {
            icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
        }
    }
    // A foreign rule we cannot express is thus replaced just when the repeat was changed here.
    // kNever is not stored, since reading no repeat back means the same.
    if (repeatChanged) {
        removeAll(todo, ICAL_RRULE_PROPERTY);
        if (const auto rule = ruleFor(now))
            icalcomponent_add_property(todo, icalproperty_new_rrule(*rule));
        setX(todo, xRepeat, now.period && *now.period != QLatin1String("kNever") ? now.period : std::nullopt);
    }
    // Runs after DUE was written, as setStartToDue copies it. When the repeat ends, a start that
    // only mirrored the due date goes too, while another client's own start date stays.
    if (changed(&TaskRecord::reminderDate) || repeatChanged) {
        // RFC 5545 builds a series from DTSTART, so a repeating task carries its due date there too.
        if (repeats)
            setStartToDue(todo);
        else if (startWasAnchor && repeated)
            removeAll(todo, ICAL_DTSTART_PROPERTY);
    }
    if (changed(&TaskRecord::hideDate))
        setXDate(todo, xHide, record.hideDate);
    if (changed(&TaskRecord::createdDate)) {
        // Both forms are written: X-QUILLORY-CREATED keeps the microseconds for us, while CREATED
        // gives other clients the time in whole seconds.
        setXDate(todo, xCreated, record.createdDate);
        removeAll(todo, ICAL_CREATED_PROPERTY);
        icalcomponent_add_property(todo, icalproperty_new_created(utcTime(record.createdDate)));
    }
    // An order that decode filled in from the creation date compares equal while nobody moves the
    // task, so no X- line is added to another client's to-do for it.
    if (changed(&TaskRecord::displayOrderDate))
        setXDate(todo, xOrder, record.displayOrderDate);
    if (changed(&TaskRecord::todayDisplayOrderDate))
        setXDate(todo, xTodayOrder, record.todayDisplayOrderDate);

    char *out = icalcomponent_as_ical_string_r(cal);
    const QString result = QString::fromUtf8(out);
    std::free(out);
    // `reread` is empty for a to-do built from scratch, where there are no earlier lines to put
    // back.
    return reread.isEmpty() ? result : UntouchedLines::keep(previous, reread, result);
}
