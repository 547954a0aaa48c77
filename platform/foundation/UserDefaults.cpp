#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <map>
#include <vector>
#include <sys/stat.h>

Q_DECLARE_METATYPE(foundation::Date)

namespace foundation {

namespace {
const QString kDateTag = QStringLiteral("$date");

QJsonValue toJson(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Date>())
        return QJsonObject{{kDateTag, v.value<Date>().toIsoString()}};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDateTime:
        return QJsonObject{{kDateTag, Date::fromQDateTime(v.toDateTime()).toIsoString()}};
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray a;
        for (const auto &e : v.toList())
            a.append(toJson(e));
        return a;
    }
    case QMetaType::QVariantMap: {
        QJsonObject o;
        const auto m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o.insert(it.key(), toJson(it.value()));
        return o;
    }
    default:
        if (v.canConvert<QString>())
            return v.toString();
        return QJsonValue();
    }
}

QVariant fromJson(const QJsonValue &j)
{
    switch (j.type()) {
    case QJsonValue::Bool:
        return j.toBool();
    case QJsonValue::Double: {
        const double d = j.toDouble();
        if (d == double(qint64(d)) && d >= -9.0e15 && d <= 9.0e15)
            return QVariant(qint64(d));
        return d;
    }
    case QJsonValue::String:
        return j.toString();
    case QJsonValue::Array: {
        QVariantList list;
        bool allStrings = true;
        for (const auto &e : j.toArray()) {
            list.append(fromJson(e));
            allStrings = allStrings && e.isString();
        }
        if (allStrings && !list.isEmpty()) {
            QStringList s;
            for (const auto &e : list)
                s.append(e.toString());
            return s;
        }
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject o = j.toObject();
        if (o.size() == 1 && o.contains(kDateTag)) {
            Date d;
            if (Date::fromIsoString(o.value(kDateTag).toString(), d))
                return QVariant::fromValue(d);
        }
        QVariantMap m;
        for (auto it = o.begin(); it != o.end(); ++it)
            m.insert(it.key(), fromJson(it.value()));
        return m;
    }
    default:
        return {};
    }
}

struct FileStamp {
    qint64 inode = -1, size = -1, mtimeNs = -1;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}
std::map<QString, std::shared_ptr<UserDefaults>> &registry()
{
    static std::map<QString, std::shared_ptr<UserDefaults>> r;
    return r;
}

QString pathForSuite(const QString &suiteName)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    if (!safe.match(suiteName).hasMatch())
        fatalError(QStringLiteral("Invalid user defaults suite name: ") + suiteName);
    return Paths::configDir() + QLatin1Char('/') + suiteName + QStringLiteral(".json");
}

std::shared_ptr<UserDefaults> named(const QString &name)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    auto &slot = registry()[name];
    if (!slot)
        slot = std::make_shared<UserDefaults>(pathForSuite(name));
    return slot;
}
}  // namespace

UserDefaults &UserDefaults::standard()
{
    return *named(QStringLiteral("standard"));
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const QString &suiteName)
{
    return named(suiteName);
}

void UserDefaults::resetAll()
{
    std::lock_guard<std::mutex> lock(registryMutex());
    // References handed out earlier stay valid: retired instances are kept, just no longer found.
    static std::vector<std::shared_ptr<UserDefaults>> retired;
    for (auto &[name, d] : registry())
        retired.push_back(d);
    registry().clear();
}

UserDefaults::UserDefaults(QString filePath) : path_(std::move(filePath))
{
    reloadIfChanged();
}

void UserDefaults::reloadIfChanged()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const FileStamp now = stampOf(path_);
    if (now == FileStamp{stampInode_, stampSize_, stampMtimeNs_})
        return;
    stampInode_ = now.inode;
    stampSize_ = now.size;
    stampMtimeNs_ = now.mtimeNs;
    values_.clear();
    damaged_ = false;
    if (now == FileStamp{})
        return;  // no file yet
    QFile f(path_);
    bool readable = f.open(QIODevice::ReadOnly);
    QJsonDocument doc;
    if (readable) {
        QJsonParseError error{};
        doc = QJsonDocument::fromJson(f.readAll(), &error);
        readable = error.error == QJsonParseError::NoError && doc.isObject();
    }
    if (!readable) {
        // Kept as it is until the first write, which moves it aside rather than over it.
        damaged_ = true;
        print(QStringLiteral("User defaults file is unreadable, starting empty: ") + path_);
        return;
    }
    values_ = fromJson(doc.object()).toMap();
}

namespace {
std::function<void()> &beforeCommitHook()
{
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void UserDefaults::setBeforeCommitHookForTesting(std::function<void()> hook)
{
    beforeCommitHook() = std::move(hook);
}

bool UserDefaults::write()
{
    QJsonObject o;
    for (auto it = values_.begin(); it != values_.end(); ++it)
        o.insert(it.key(), toJson(it.value()));
    if (damaged_) {
        const auto kept = DamagedFile::moveAside(path_);
        if (!kept && QFileInfo::exists(path_)) {
            // Writing now would destroy what the file holds; the values stay in memory.
            print(QStringLiteral("Cannot keep the unreadable user defaults file, so it is not overwritten: ") + path_);
            return false;
        }
        damaged_ = false;
        if (kept) {
            print(QStringLiteral("The unreadable user defaults file was kept as: ") + *kept);
            DamagedFile::tell(path_, *kept,
                              QStringLiteral("A settings file could not be read. It was kept as \"%1\", and the "
                                             "settings it held are back to their defaults.")
                                  .arg(*kept));
        }
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        print(QStringLiteral("Cannot write user defaults: ") + path_);
        return false;
    }
    f.write(QJsonDocument(o).toJson(QJsonDocument::Indented));
    if (beforeCommitHook())
        beforeCommitHook()();
    if (!f.commit()) {
        print(QStringLiteral("Cannot write user defaults: ") + path_);
        return false;
    }
    const FileStamp written = stampOf(path_);
    stampInode_ = written.inode;
    stampSize_ = written.size;
    stampMtimeNs_ = written.mtimeNs;
    return true;
}

QVariant UserDefaults::object(const QString &key)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reloadIfChanged();
    return values_.value(key);
}

std::optional<QString> UserDefaults::string(const QString &key)
{
    const QVariant v = object(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

bool UserDefaults::boolean(const QString &key)
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QStringLiteral("1") || v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
               || v.toString().compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0;
    return false;
}

qint64 UserDefaults::integer(const QString &key)
{
    const QVariant v = object(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double:
        return qint64(v.toDouble());
    case QMetaType::QString:
        return v.toString().toLongLong();
    default:
        return 0;
    }
}

double UserDefaults::doubleValue(const QString &key)
{
    const QVariant v = object(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString:
        return v.toString().toDouble();
    default:
        return 0;
    }
}

std::optional<Date> UserDefaults::date(const QString &key)
{
    const QVariant v = object(key);
    if (v.metaType() != QMetaType::fromType<Date>())
        return std::nullopt;
    return v.value<Date>();
}

QStringList UserDefaults::stringArray(const QString &key)
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const auto &e : v.toList()) {
            if (e.typeId() != QMetaType::QString)
                return {};
            out.append(e.toString());
        }
        return out;
    }
    return {};
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString &key)
{
    const QVariant v = object(key);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

void UserDefaults::set(const QString &key, const QVariant &value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reloadIfChanged();
    if (!value.isValid()) {
        values_.remove(key);
    } else if (value.typeId() == QMetaType::QDateTime) {
        values_.insert(key, QVariant::fromValue(Date::fromQDateTime(value.toDateTime())));
    } else {
        // Keep what is stored exactly what a later read gives back.
        values_.insert(key, fromJson(toJson(value)));
    }
    write();
}

void UserDefaults::setDate(const QString &key, const Date &value)
{
    set(key, QVariant::fromValue(value));
}

void UserDefaults::removeObject(const QString &key)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reloadIfChanged();
    if (values_.remove(key) > 0)
        write();
}

bool UserDefaults::contains(const QString &key)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reloadIfChanged();
    return values_.contains(key);
}

QVariantMap UserDefaults::dictionaryRepresentation()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reloadIfChanged();
    return values_;
}

}  // namespace foundation
