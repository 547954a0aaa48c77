#include "platform/foundation/DamagedFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace foundation {

namespace {
bool present(const QString &path)
{
    // A dangling symlink or a directory counts too: whatever stands at the path is kept.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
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

}  // namespace foundation
