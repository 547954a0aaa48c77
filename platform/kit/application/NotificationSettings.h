#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kit {

// The desktop's own notification settings. Linux desktops share no address for that page, so
// it is the settings program of the running desktop, found at run time on the PATH and started
// with its arguments as a list (never through a shell). Where none is known, there is nothing
// to open and a screen offers no button for it.
class NotificationSettings {
public:
    struct Command {
        QString program;  // absolute path
        QStringList arguments;
        bool operator==(const Command &) const = default;
    };
    using Finder = std::function<std::optional<Command>()>;
    using Launcher = std::function<bool(const Command &)>;

    // The command for a desktop named as XDG_CURRENT_DESKTOP names it (a colon-separated list,
    // any case), looked up in `searchPaths` (the PATH when empty).
    static std::optional<Command> commandFor(const QString &currentDesktop, const QStringList &searchPaths = {});
    // The command of this session's desktop, or of the installed finder.
    static std::optional<Command> command();
    static bool canOpen() { return command().has_value(); }
    // Starts the settings program, detached; false when there is none or it did not start.
    static bool open();

    // Test seams; an empty function restores the real one.
    static void setFinder(Finder finder);
    static void setLauncher(Launcher launcher);
};

}  // namespace kit
