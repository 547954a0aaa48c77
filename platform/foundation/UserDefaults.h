#pragma once

#include "platform/foundation/Date.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace foundation {

// Key-value preferences, one JSON file per suite under the config directory.
// Writes are atomic; a file changed by another process is re-read before the next read.
// A file that cannot be read reads as empty and is kept aside (DamagedFile) before the first write.
// Values: bool, integer, double, string, Date, string array, nested dictionary (QVariantMap).
class UserDefaults {
public:
    static UserDefaults &standard();
    // A named suite ("group.…"); one shared instance per name in this process.
    static std::shared_ptr<UserDefaults> suite(const QString &suiteName);
    // For tests: drops the cached instances so the next call re-reads the paths.
    static void resetAll();

    explicit UserDefaults(QString filePath);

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

    const QString &filePath() const { return path_; }

    // Test seam: called after the new contents are written out but before they replace the file.
    static void setBeforeCommitHookForTesting(std::function<void()> hook);

private:
    void reloadIfChanged();
    bool write();

    QString path_;
    std::recursive_mutex mutex_;
    QVariantMap values_;
    // The file on disk could not be read: it is moved aside before anything is written over it.
    bool damaged_ = false;
    // inode, size and modification time of the file as last read or written
    qint64 stampInode_ = -2, stampSize_ = -2, stampMtimeNs_ = -2;
};

}  // namespace foundation
