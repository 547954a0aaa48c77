#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <QSaveFile>
#include <QThreadPool>

#include <cmath>
#include <condition_variable>
#include <limits>
#include <cstdlib>
#include <map>
#include <mutex>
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
        // Range first: converting a double beyond qint64 is undefined.
        if (d >= -9.0e15 && d <= 9.0e15 && d == double(qint64(d)))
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

FileStamp stampFrom(const struct stat &st)
{
    return {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

FileStamp stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return stampFrom(st);
}

FileStamp stampOfDescriptor(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return stampFrom(st);
}

std::optional<QVariant> lookup(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return std::nullopt;
    return *it;
}

std::function<void()> &beforeCommitHook()
{
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// The state of one file, shared with the background write that may outlive its owner's call.
struct UserDefaults::Core : std::enable_shared_from_this<Core> {
    explicit Core(QString filePath) : path(std::move(filePath)) {}

    // A change this process made and has not written yet.
    struct Change {
        std::optional<QVariant> value;  // none: removed
        std::optional<QVariant> base;   // the key in the file as this process last knew it
        quint64 generation = 0;
    };
    // Whose turn it is to write: one write at a time per file.
    enum class Writer { idle, queued, running };

    // All under `mutex`.
    void reloadIfChanged(bool byWriter = false);
    void change(const QString &key, std::optional<QVariant> value);
    void scheduleWrite();
    QVariantMap withUnwritten() const;

    // By whoever holds the writer's turn, without the lock.
    bool writeOnce();
    bool keepDamagedFile();
    static void drain(const std::shared_ptr<Core> &core);
    bool synchronize();

    const QString path;
    std::mutex mutex;
    std::condition_variable writerIdle;
    QVariantMap onDisk;  // the file as last read or written
    QVariantMap values;  // onDisk with the unwritten changes over it
    std::map<QString, Change> unwritten;
    quint64 generation = 0;
    Writer writer = Writer::idle;
    // The file on disk could not be read: it is moved aside before anything is written over it.
    bool damaged = false;
    FileStamp stamp{-2, -2, -2};  // the file as last read or written
};

void UserDefaults::Core::reloadIfChanged(bool byWriter)
{
    // During a write the file is about to become this process's own; the writer merges what
    // another process wrote before it and records the result.
    if (writer == Writer::running && !byWriter)
        return;
    const FileStamp now = stampOf(path);
    if (now == stamp)
        return;
    stamp = now;
    onDisk.clear();
    damaged = false;
    if (!(now == FileStamp{})) {
        QFile f(path);
        bool readable = f.open(QIODevice::ReadOnly);
        QJsonDocument doc;
        if (readable) {
            QJsonParseError error{};
            doc = QJsonDocument::fromJson(f.readAll(), &error);
            readable = error.error == QJsonParseError::NoError && doc.isObject();
        }
        if (readable) {
            onDisk = fromJson(doc.object()).toMap();
        } else {
            // Kept as it is until the first write, which moves it aside rather than over it.
            damaged = true;
            print(QStringLiteral("User defaults file is unreadable, starting empty: ") + path);
        }
    }
    // A key the other process changed since this process last saw the file was set there after
    // this process's change: the later value stands. A file that cannot be read says nothing.
    for (auto it = unwritten.begin(); !damaged && it != unwritten.end();) {
        if (lookup(onDisk, it->first) != it->second.base)
            it = unwritten.erase(it);
        else
            ++it;
    }
    values = withUnwritten();
}

QVariantMap UserDefaults::Core::withUnwritten() const
{
    QVariantMap out = onDisk;
    for (const auto &[key, c] : unwritten) {
        if (c.value)
            out.insert(key, *c.value);
        else
            out.remove(key);
    }
    return out;
}

void UserDefaults::Core::change(const QString &key, std::optional<QVariant> value)
{
    reloadIfChanged();
    auto [it, added] = unwritten.try_emplace(key);
    if (added)
        it->second.base = lookup(onDisk, key);
    it->second.generation = ++generation;
    if (value)
        values.insert(key, *value);
    else
        values.remove(key);
    it->second.value = std::move(value);
    scheduleWrite();
}

void UserDefaults::Core::scheduleWrite()
{
    // A write queued or under way takes this change too: it writes the latest state.
    if (writer != Writer::idle)
        return;
    writer = Writer::queued;
    // Gone only while the program exits: synchronize() on destruction then writes it.
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->start([core = shared_from_this()] { drain(core); });
}

void UserDefaults::Core::drain(const std::shared_ptr<Core> &core)
{
    std::unique_lock<std::mutex> lock(core->mutex);
    if (core->writer != Writer::queued)
        return;  // synchronize() took the turn and wrote it
    core->writer = Writer::running;
    for (;;) {
        lock.unlock();
        const bool written = core->writeOnce();
        lock.lock();
        // A failed write waits for the next change or synchronize().
        if (!written || core->unwritten.empty())
            break;
    }
    core->writer = Writer::idle;
    core->writerIdle.notify_all();
}

bool UserDefaults::Core::synchronize()
{
    std::unique_lock<std::mutex> lock(mutex);
    writerIdle.wait(lock, [this] { return writer != Writer::running; });
    if (unwritten.empty())
        return true;
    // A queued write that has not started yet finds the turn taken and leaves it.
    writer = Writer::running;
    lock.unlock();
    const bool written = writeOnce();
    lock.lock();
    writer = Writer::idle;
    writerIdle.notify_all();
    if (written && !unwritten.empty())
        scheduleWrite();  // changed meanwhile on another thread
    return written;
}

bool UserDefaults::Core::keepDamagedFile()
{
    const auto kept = DamagedFile::moveAside(path);
    if (!kept && QFileInfo::exists(path)) {
        // Writing now would destroy what the file holds; the values stay in memory.
        print(QStringLiteral("Cannot keep the unreadable user defaults file, so it is not overwritten: ") + path);
        return false;
    }
    if (kept) {
        print(QStringLiteral("The unreadable user defaults file was kept as: ") + *kept);
        DamagedFile::tell(path, *kept,
                          QStringLiteral("A settings file could not be read. It was kept as \"%1\", and the "
                                         "settings it held are back to their defaults.")
                              .arg(*kept));
    }
    return true;
}

bool UserDefaults::Core::writeOnce()
{
    // Another process may replace the file while this one writes: its keys are merged in again.
    for (int round = 0; round < 4; ++round) {
        QVariantMap contents;
        std::map<QString, quint64> taken;
        FileStamp before;
        bool keepAside = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            reloadIfChanged(true);
            if (unwritten.empty())
                return true;
            keepAside = damaged;
            contents = values;
            before = stamp;
            for (const auto &[key, c] : unwritten)
                taken.emplace(key, c.generation);
        }
        if (keepAside) {
            if (!keepDamagedFile())
                return false;
            // The changes go over the defaults the unreadable file leaves; the file is read
            // again: gone now, or one another process has put there since.
            std::lock_guard<std::mutex> lock(mutex);
            for (auto &[key, c] : unwritten)
                c.base = std::nullopt;
            continue;
        }
        QJsonObject o;
        for (auto it = contents.begin(); it != contents.end(); ++it)
            o.insert(it.key(), toJson(it.value()));
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            print(QStringLiteral("Cannot write user defaults: ") + path);
            return false;
        }
        f.write(QJsonDocument(o).toJson(QJsonDocument::Indented));
        // The new file keeps its inode, size and time through the rename.
        const FileStamp written = f.flush() ? stampOfDescriptor(f.handle()) : FileStamp{};
        if (beforeCommitHook())
            beforeCommitHook()();
        if (!(stampOf(path) == before))
            continue;  // replaced meanwhile; the new file is dropped unwritten
        if (!f.commit()) {
            print(QStringLiteral("Cannot write user defaults: ") + path);
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex);
        stamp = written;
        onDisk = contents;
        for (auto it = unwritten.begin(); it != unwritten.end();) {
            const auto t = taken.find(it->first);
            if (t != taken.end() && t->second == it->second.generation) {
                it = unwritten.erase(it);
            } else {
                it->second.base = lookup(onDisk, it->first);  // changed again while this was written
                ++it;
            }
        }
        values = withUnwritten();
        return true;
    }
    print(QStringLiteral("Cannot write user defaults, the file kept changing: ") + path);
    return false;
}

namespace {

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
// Instances dropped by resetAll: references handed out earlier stay valid.
std::vector<std::shared_ptr<UserDefaults>> &retired()
{
    static std::vector<std::shared_ptr<UserDefaults>> r;
    return r;
}

void synchronizeShared()
{
    UserDefaults::synchronizeAll();
}

QString pathForSuite(const QString &suiteName)
{
    // A letter or digit, then letters, digits, '.', '_' and '-': a file name in the folder, and
    // nothing more. Checked by hand: the first suite is named at start.
    const auto alphanumeric = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
    const bool safe = !suiteName.isEmpty() && alphanumeric(suiteName.front()) &&
                      std::all_of(suiteName.begin(), suiteName.end(),
                                  [&](QChar c) { return alphanumeric(c) || c == u'.' || c == u'_' || c == u'-'; });
    if (!safe)
        fatalError(QStringLiteral("Invalid user defaults suite name: ") + suiteName);
    return Paths::configDir() + QLatin1Char('/') + suiteName + QStringLiteral(".json");
}

std::shared_ptr<UserDefaults> named(const QString &name)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    static const bool flushedAtQuit = [] {
        // When the application object goes, before the program's own objects do; and at exit,
        // for a program without one or one that calls exit(). Callers may still hold instances
        // then, so their destructors cannot be relied on. The lists are made first: the exit
        // handler runs before they are destroyed.
        registry();
        retired();
        qAddPostRoutine(synchronizeShared);
        std::atexit(synchronizeShared);
        return true;
    }();
    Q_UNUSED(flushedAtQuit)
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
    for (auto &[name, d] : registry())
        retired().push_back(d);
    registry().clear();
}

bool UserDefaults::synchronizeAll()
{
    std::vector<std::shared_ptr<UserDefaults>> all;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        all = retired();
        for (const auto &[name, d] : registry())
            all.push_back(d);
    }
    bool written = true;
    for (const auto &d : all)
        written = d->synchronize() && written;
    return written;
}

UserDefaults::UserDefaults(QString filePath) : path_(std::move(filePath)), core_(std::make_shared<Core>(path_))
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->reloadIfChanged();
}

UserDefaults::~UserDefaults()
{
    synchronize();
}

bool UserDefaults::synchronize()
{
    return core_->synchronize();
}

void UserDefaults::setBeforeCommitHookForTesting(std::function<void()> hook)
{
    beforeCommitHook() = std::move(hook);
}

QVariant UserDefaults::object(const QString &key)
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->reloadIfChanged();
    return core_->values.value(key);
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
    case QMetaType::Double: {
        // A damaged or foreign file may hold any number: saturate at the ends, nothing for NaN.
        const double d = v.toDouble();
        if (std::isnan(d))
            return 0;
        if (d >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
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
    case QMetaType::QString: {
        // "inf" and "nan" read as numbers; they are no value a setting ever held.
        const double d = v.toString().toDouble();
        return std::isfinite(d) ? d : 0;
    }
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
    std::optional<QVariant> stored;
    if (!value.isValid())
        stored = std::nullopt;
    else if (value.typeId() == QMetaType::QDateTime)
        stored = QVariant::fromValue(Date::fromQDateTime(value.toDateTime()));
    else
        stored = fromJson(toJson(value));  // what is kept is exactly what a later read gives back
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->change(key, std::move(stored));
}

void UserDefaults::setDate(const QString &key, const Date &value)
{
    set(key, QVariant::fromValue(value));
}

void UserDefaults::removeObject(const QString &key)
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->reloadIfChanged();
    if (core_->values.contains(key))
        core_->change(key, std::nullopt);
}

bool UserDefaults::contains(const QString &key)
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->reloadIfChanged();
    return core_->values.contains(key);
}

QVariantMap UserDefaults::dictionaryRepresentation()
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->reloadIfChanged();
    return core_->values;
}

}  // namespace foundation
