#pragma once

#include "platform/foundation/Date.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace foundation {

// Key-value preferences, one JSON file per suite under the config directory.
// A change is in memory at once and written out on a background thread: changes made while a
// write is under way go out together in the next one. Writes are atomic. A file that cannot be
// read reads as empty and is kept aside (DamagedFile) before the first write.
// A file changed by another process is re-read before the next read and merged by key with the
// changes this process has not written yet: a key this process changed keeps its new value,
// unless the other process changed that key after it (then the later value stands).
// What is not written yet is written by synchronize(), on destruction, and for the shared
// instances when the application object goes away (or at exit).
// Values: bool, integer, double, string, Date, string array, nested dictionary (QVariantMap).
class UserDefaults {
public:
    static UserDefaults &standard();
    // A named suite ("group.…"); one shared instance per name in this process.
    static std::shared_ptr<UserDefaults> suite(const QString &suiteName);
    // For tests: drops the cached instances so the next call re-reads the paths.
    static void resetAll();
    // synchronize() on every shared instance; false when any of them could not write.
    static bool synchronizeAll();

    explicit UserDefaults(QString filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QVariant object(const QString &key);
    std::optional<QString> string(const QString &key);
    bool boolean(const QString &key);                 // missing = false
    qint64 integer(const QString &key);               // missing = 0
    double doubleValue(const QString &key);           // missing = 0
    std::optional<Date> date(const QString &key);
    QStringList stringArray(const QString &key);      // missing = empty
    std::optional<QVariantMap> dictionary(const QString &key);

    void set(const QString &key, const QVariant &value);
    void setDate(const QString &key, const Date &value);
    void removeObject(const QString &key);
    bool contains(const QString &key);
    QVariantMap dictionaryRepresentation();

    // Writes every change made so far and waits until it is on disk. False when it could not be
    // written: the changes stay in memory and are tried again with the next change, the next
    // synchronize() and on destruction.
    bool synchronize();

    const QString &filePath() const { return path_; }

    // Test seam: called after the new contents are written out but before they replace the file.
    static void setBeforeCommitHookForTesting(std::function<void()> hook);

private:
    struct Core;
    QString path_;
    std::shared_ptr<Core> core_;
};

}  // namespace foundation
