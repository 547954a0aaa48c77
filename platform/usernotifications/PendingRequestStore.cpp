/*
 * Keeps the authorization status and the pending notification requests in one JSON file, which
 * load() reads whole and save() rewrites whole. Requests pass singly through encode() and
 * decode(), so a bad entry costs only itself, while a file that is unreadable as a whole gives an
 * empty state. Either loss sets damaged_, and the next save() then moves the old file aside before
 * writing, or refuses to write if it cannot. That mark is set by load(), so loading has to come
 * before saving for a bad file to be preserved.
 */
#include "platform/usernotifications/PendingRequestStore.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DamagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace usernotifications {

namespace {
constexpr int kFormatVersion = 1;

// Absent becomes JSON null, which keeps it apart from 0: a badge of 0 is written as 0, no badge as
// null.
QJsonValue optionalInt(const std::optional<int> &v) { return v ? QJsonValue(*v) : QJsonValue(); }

// The lenient reader, used for the badge: what is not a number counts as absent, and a number that
// is not whole, such as 2.5, reads as toInt()'s default of 0. Trigger fields need the strict
// reader below.
std::optional<int> readOptionalInt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return std::nullopt;
    return v.toInt();
}

// A trigger field as written: absent (or null), or a whole number an int holds. Anything else
// (a fraction, 3e9, 1e18, text) makes the field unreadable; read as 0 it would name a past
// instant and fire at once.
bool triggerFieldReadable(const QJsonObject &o, const QString &key, std::optional<int> &out)
{
    const QJsonValue v = o.value(key);
    // Cleared first, so an absent field and an unreadable one both leave it unspecified; only the
    // return value tells them apart.
    out.reset();
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Checked while still a double, because converting a value outside int's range is undefined.
    // 12.0 passes as 12; 2.5 differs from its truncation 2 and fails.
    if (!std::isfinite(d) || d != std::trunc(d) || d < double(std::numeric_limits<int>::min())
        || d > double(std::numeric_limits<int>::max()))
        return false;
    out = int(d);
    return true;
}

// The keys must stay in step with decode(). A request without a trigger gets no "trigger" key at
// all, which decode() reads back as no trigger.
QJsonObject encode(const NotificationRequest &r)
{
    QJsonObject content{
        {QStringLiteral("title"), r.content.title},
        {QStringLiteral("subtitle"), r.content.subtitle},
        {QStringLiteral("body"), r.content.body},
        {QStringLiteral("sound"), r.content.sound ? QJsonValue(r.content.sound->name) : QJsonValue()},
        {QStringLiteral("badge"), optionalInt(r.content.badge)},
        {QStringLiteral("categoryIdentifier"), r.content.categoryIdentifier},
        {QStringLiteral("userInfo"), QJsonObject::fromVariantMap(r.content.userInfo)},
    };
    QJsonObject o{{QStringLiteral("identifier"), r.identifier}, {QStringLiteral("content"), content}};
    if (r.trigger) {
        const DateComponents &c = r.trigger->dateComponents;
        o.insert(QStringLiteral("trigger"), QJsonObject{
                                                {QStringLiteral("year"), optionalInt(c.year)},
                                                {QStringLiteral("month"), optionalInt(c.month)},
                                                {QStringLiteral("day"), optionalInt(c.day)},
                                                {QStringLiteral("hour"), optionalInt(c.hour)},
                                                {QStringLiteral("minute"), optionalInt(c.minute)},
                                                {QStringLiteral("second"), optionalInt(c.second)},
                                                {QStringLiteral("repeats"), r.trigger->repeats},
                                            });
    }
    return o;
}

// Returns nothing for an entry that must be skipped. Only the identifier and the content object
// are required; missing texts become empty strings.
std::optional<NotificationRequest> decode(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    if (!o.value(QStringLiteral("identifier")).isString() || !o.value(QStringLiteral("content")).isObject())
        return std::nullopt;
    NotificationRequest r;
    r.identifier = o.value(QStringLiteral("identifier")).toString();
    const QJsonObject content = o.value(QStringLiteral("content")).toObject();
    r.content.title = content.value(QStringLiteral("title")).toString();
    r.content.subtitle = content.value(QStringLiteral("subtitle")).toString();
    r.content.body = content.value(QStringLiteral("body")).toString();
    if (content.value(QStringLiteral("sound")).isString())
        r.content.sound = NotificationSound{content.value(QStringLiteral("sound")).toString()};
    r.content.badge = readOptionalInt(content, QStringLiteral("badge"));
    r.content.categoryIdentifier = content.value(QStringLiteral("categoryIdentifier")).toString();
    // Values come back in the types JSON has, not necessarily the QVariant types encode() was
    // given.
    r.content.userInfo = content.value(QStringLiteral("userInfo")).toObject().toVariantMap();
    const QJsonValue t = o.value(QStringLiteral("trigger"));
    if (t.isObject()) {
        const QJsonObject to = t.toObject();
        CalendarNotificationTrigger trigger;
        DateComponents &c = trigger.dateComponents;
        // One unreadable field drops the whole request: left unspecified instead, it would turn
        // the trigger into a different one.
        if (!triggerFieldReadable(to, QStringLiteral("year"), c.year) || !triggerFieldReadable(to, QStringLiteral("month"), c.month)
            || !triggerFieldReadable(to, QStringLiteral("day"), c.day) || !triggerFieldReadable(to, QStringLiteral("hour"), c.hour)
            || !triggerFieldReadable(to, QStringLiteral("minute"), c.minute)
            || !triggerFieldReadable(to, QStringLiteral("second"), c.second)) {
            foundation::print(QStringLiteral("Pending notification %1 dropped: its trigger lies outside the calendar's range")
                                  .arg(r.identifier));
            return std::nullopt;
        }
        trigger.repeats = to.value(QStringLiteral("repeats")).toBool();
        r.trigger = trigger;
    } else if (!t.isUndefined() && !t.isNull()) {
        // A trigger of some other type rejects the entry; taken as absent, it would make the
        // request one that is delivered at once.
        return std::nullopt;
    }
    return r;
}

// Maps known numbers by name instead of casting, so an unknown number in the file becomes
// notDetermined and not an enum value that does not exist.
AuthorizationStatus statusFromRaw(int raw)
{
    switch (raw) {
    case int(AuthorizationStatus::denied): return AuthorizationStatus::denied;
    case int(AuthorizationStatus::authorized): return AuthorizationStatus::authorized;
    case int(AuthorizationStatus::provisional): return AuthorizationStatus::provisional;
    default: return AuthorizationStatus::notDetermined;
    }
}
}  // namespace

PendingRequestStore::PendingRequestStore(QString filePath) : path_(std::move(filePath)) {}

PendingRequestStore::State PendingRequestStore::load() const
{
    State state;
    // Each load judges the file afresh; a missing file is a normal empty start and not damage.
    damaged_ = false;
    QFile file(path_);
    if (!file.exists())
        return state;
    // Marks the file for safekeeping and returns a fresh State, so nothing half read reaches the
    // caller.
    auto unreadable = [&](const QString &why) {
        damaged_ = true;
        foundation::print(QStringLiteral("Pending notifications unreadable (%1), starting empty: ").arg(why) + path_);
        return State{};
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("cannot open"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return unreadable(QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();
    const QJsonValue pending = root.value(QStringLiteral("pending"));
    // A missing list is accepted and yields no requests; one of the wrong type condemns the file,
    // since its requests cannot be recovered.
    if (!pending.isUndefined() && !pending.isArray())
        return unreadable(QStringLiteral("\"pending\" is not a list"));
    state.authorizationStatus = statusFromRaw(root.value(QStringLiteral("authorizationStatus")).toInt());
    int skipped = 0;
    for (const QJsonValue &v : pending.toArray()) {
        auto r = decode(v);
        // A trigger that names no instant of the calendar (a far year, 31 April) can never fire.
        if (r && r->trigger && !r->trigger->fireDate())
            r.reset();
        if (r)
            state.pending.append(*r);
        else
            ++skipped;
    }
    if (skipped > 0) {
        // The file is kept as it was before the next save drops those entries for good.
        damaged_ = true;
        foundation::print(QStringLiteral("Pending notifications: %1 unreadable or invalid request(s) skipped in ").arg(skipped)
                          + path_);
    }
    return state;
}

// Returns true only once the new file is in place; on false the caller's state has not been
// stored.
bool PendingRequestStore::save(const State &state) const
{
    // QSaveFile does not create directories, so on a first save the folder has to exist before it
    // opens.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QJsonArray pending;
    for (const NotificationRequest &r : state.pending)
        pending.append(encode(r));
    const QJsonObject root{
        {QStringLiteral("version"), kFormatVersion},
        {QStringLiteral("authorizationStatus"), int(state.authorizationStatus)},
        {QStringLiteral("pending"), pending},
    };
    if (damaged_) {
        const auto kept = foundation::DamagedFile::moveAside(path_);
        // Nothing kept is a reason to stop only while the damaged file is still there; if it has
        // gone meanwhile, there is nothing to lose and the save goes on.
        if (!kept && QFileInfo::exists(path_)) {
            foundation::print(QStringLiteral("Cannot keep the unreadable pending notifications, so they are not overwritten: ")
                              + path_);
            return false;
        }
        // Cleared only once the old file is out of the way, so after a refusal the next save tries
        // again to move it.
        damaged_ = false;
        if (kept) {
            foundation::print(QStringLiteral("The unreadable pending notifications were kept as: ") + *kept);
            foundation::DamagedFile::tell(path_, *kept,
                                          QStringLiteral("The list of coming reminders could not be read. It was kept "
                                                         "as \"%1\"; the coming reminders of your open tasks were "
                                                         "set again from the tasks.")
                                              .arg(*kept));
        }
    }
    // Writes to a temporary file that replaces path_ on commit(), so an interrupted or failed
    // write leaves what stood there untouched.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restricted to the owner before any content is written, since the requests hold the user's
    // own texts.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // Also reports an error from the write above, which is why that result is not checked
    // separately.
    return file.commit();
}

}  // namespace usernotifications
