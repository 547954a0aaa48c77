/*
 * Works out the config, data, state and group folders and creates them on the way out. Each call
 * looks up the root afresh: the test override first, then QUILLORY_HOME, then the XDG variables
 * with their defaults under the user's home. The override is the only shared state, and a mutex
 * guards it.
 */
#include "platform/foundation/Paths.h"

#include "platform/foundation/Fatal.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <mutex>

namespace foundation::Paths {

namespace {
std::mutex &overrideMutex()
{
    static std::mutex m;
    return m;
}
QString &overrideRoot()
{
    static QString root;
    return root;
}

QString home()
{
    {
        std::lock_guard<std::mutex> lock(overrideMutex());
        if (!overrideRoot().isEmpty())
            return overrideRoot();
    }
    return qEnvironmentVariable("QUILLORY_HOME");
}

QString ensure(const QString &path, bool privateDir)
{
    QDir().mkpath(path);
    // Set on each call, so a folder that already existed with wider access is narrowed too.
    if (privateDir)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QString xdg(const char *variable, const QString &fallbackUnderHome)
{
    QString base = qEnvironmentVariable(variable);
    // The XDG rules ask for absolute paths; a relative value such as "data" is treated as unset.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1Char('/') + fallbackUnderHome;
    return base + QStringLiteral("/quillory");
}
}  // namespace

void setHomeOverride(const QString &root)
{
    std::lock_guard<std::mutex> lock(overrideMutex());
    overrideRoot() = root;
}

QString configDir()
{
    const QString h = home();
    // With a root of /tmp/q this is /tmp/q/config; without one, by default ~/.config/quillory.
    return ensure(h.isEmpty() ? xdg("XDG_CONFIG_HOME", QStringLiteral(".config")) : h + QStringLiteral("/config"), false);
}

QString dataDir()
{
    const QString h = home();
    return ensure(h.isEmpty() ? xdg("XDG_DATA_HOME", QStringLiteral(".local/share")) : h + QStringLiteral("/data"), false);
}

QString stateDir()
{
    const QString h = home();
    return ensure(h.isEmpty() ? xdg("XDG_STATE_HOME", QStringLiteral(".local/state")) : h + QStringLiteral("/state"), false);
}

QString appGroupContainer(const QString &groupIdentifier)
{
    // The identifier becomes one path segment; anything that could leave the folder is a programming error.
    if (groupIdentifier.isEmpty() || groupIdentifier.contains(QLatin1Char('/')) || groupIdentifier.startsWith(QLatin1Char('.')))
        fatalError(QStringLiteral("Invalid app group identifier: ") + groupIdentifier);
    // Made first by itself: mkpath() in the next call would create it too, but only the last
    // folder of a path gets the private mode.
    ensure(dataDir() + QStringLiteral("/groups"), true);
    return ensure(dataDir() + QStringLiteral("/groups/") + groupIdentifier, true);
}

}  // namespace foundation::Paths
