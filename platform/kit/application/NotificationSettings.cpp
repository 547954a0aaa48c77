/*
 * Finds the running desktop's notification settings program and starts it. open() takes its
 * command from command(), which asks the installed finder or else matches XDG_CURRENT_DESKTOP
 * against a table; the result goes to the installed launcher or to a detached process. The finder
 * and launcher are shared by the whole process and guarded by one mutex.
 */
#include "platform/kit/application/NotificationSettings.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <mutex>

namespace kit {

namespace {

struct Known {
    const char *desktop;  // as XDG_CURRENT_DESKTOP lists it, compared without case
    const char *program;
    QStringList arguments;
};

// Each desktop's settings program and the argument that opens its notifications page.
const std::vector<Known> &knownDesktops()
{
    // Order matters where a desktop has two rows: for KDE, systemsettings is preferred and
    // systemsettings5 is tried when the first is not found.
    static const std::vector<Known> table{
        {"GNOME", "gnome-control-center", {QStringLiteral("notifications")}},
        {"Unity", "gnome-control-center", {QStringLiteral("notifications")}},
        {"KDE", "systemsettings", {QStringLiteral("kcm_notifications")}},
        {"KDE", "systemsettings5", {QStringLiteral("kcm_notifications")}},
        {"X-Cinnamon", "cinnamon-settings", {QStringLiteral("notifications")}},
        {"XFCE", "xfce4-notifyd-config", {}},
        {"MATE", "mate-notification-properties", {}},
    };
    return table;
}

std::mutex seamMutex;
NotificationSettings::Finder finder;
NotificationSettings::Launcher launcher;

}  // namespace

std::optional<NotificationSettings::Command> NotificationSettings::commandFor(const QString &currentDesktop,
                                                                              const QStringList &searchPaths)
{
    // Names are tried in the order listed. With "ubuntu:GNOME", "ubuntu" matches no row, then
    // "GNOME" leads to gnome-control-center with the argument "notifications".
    for (const QString &name : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const Known &known : knownDesktops()) {
            if (name.trimmed().compare(QLatin1String(known.desktop), Qt::CaseInsensitive) != 0)
                continue;
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(known.program), searchPaths);
            // A program that is not installed does not end the search; later rows and later names
            // still get their turn.
            if (!path.isEmpty())
                return Command{path, known.arguments};
        }
    }
    return std::nullopt;
}

std::optional<NotificationSettings::Command> NotificationSettings::command()
{
    Finder installed;
    {
        // The lock covers just the copy, so a finder may call setFinder() without deadlock.
        std::lock_guard lock(seamMutex);
        installed = finder;
    }
    if (installed)
        return installed();
    return commandFor(QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP")));
}

bool NotificationSettings::open()
{
    // Looked up afresh on each call, so an earlier canOpen() is no promise that a command is still
    // found.
    const auto found = command();
    if (!found)
        return false;
    Launcher installed;
    {
        std::lock_guard lock(seamMutex);
        installed = launcher;
    }
    if (installed)
        return installed(*found);
    // True means that the process started, not that the page was shown; the program goes on
    // running after this one quits.
    return QProcess::startDetached(found->program, found->arguments);
}

void NotificationSettings::setFinder(Finder f)
{
    std::lock_guard lock(seamMutex);
    finder = std::move(f);
}

void NotificationSettings::setLauncher(Launcher l)
{
    std::lock_guard lock(seamMutex);
    launcher = std::move(l);
}

}  // namespace kit
