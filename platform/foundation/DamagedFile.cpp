#include "platform/foundation/DamagedFile.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <mutex>

namespace foundation {

namespace {
bool present(const QString &path)
{
    // A dangling symlink or a directory counts too: whatever stands at the path is kept.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

std::mutex &toldMutex()
{
    static std::mutex m;
    return m;
}

std::vector<DamagedFile::Told> &toldList()
{
    static std::vector<DamagedFile::Told> list;
    return list;
}

bool renameEntry(const QString &from, const QString &to)
{
    // rename(2) moves directories as well as files and keeps the inode.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
}  // namespace

QString DamagedFile::keptPath(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString candidate = base;
    for (int n = 2; present(candidate) || present(candidate + QStringLiteral("-wal")); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

std::optional<QString> DamagedFile::moveAside(const QString &path, const QStringList &companionSuffixes)
{
    if (!present(path))
        return std::nullopt;
    const QString kept = keptPath(path);
    // Companions first: a log left behind next to a new file of the same name would be replayed
    // into it. Any failure puts back what was moved.
    QStringList moved;
    auto undo = [&] {
        for (const QString &suffix : moved)
            renameEntry(kept + suffix, path + suffix);
    };
    for (const QString &suffix : companionSuffixes) {
        if (!present(path + suffix))
            continue;
        if (!renameEntry(path + suffix, kept + suffix)) {
            undo();
            return std::nullopt;
        }
        moved << suffix;
    }
    if (!renameEntry(path, kept)) {
        undo();
        return std::nullopt;
    }
    return kept;
}

void DamagedFile::tell(const QString &path, const QString &keptPath, const QString &message)
{
    {
        std::lock_guard<std::mutex> lock(toldMutex());
        toldList().push_back(Told{path, keptPath, message});
    }
    NotificationCenter::defaultCenter().post(
        toldNotificationName(), nullptr,
        {{QStringLiteral("path"), path}, {QStringLiteral("keptPath"), keptPath}, {QStringLiteral("message"), message}});
}

std::vector<DamagedFile::Told> DamagedFile::told()
{
    std::lock_guard<std::mutex> lock(toldMutex());
    return toldList();
}

const QString &DamagedFile::toldNotificationName()
{
    static const QString name = QStringLiteral("ru.quillory.damagedFileKept");
    return name;
}

void DamagedFile::clearToldForTesting()
{
    std::lock_guard<std::mutex> lock(toldMutex());
    toldList().clear();
}

}  // namespace foundation
