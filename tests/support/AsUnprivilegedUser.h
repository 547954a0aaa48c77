#pragma once

#include <QFile>
#include <QString>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a child process that cannot override file modes: as "nobody" when the tests run
// as root (whose renames and writes ignore read-only folders), as the same user otherwise. The
// folders it is to use are handed to that user first. Gives the child's exit code, or -1.
inline int runAsUnprivilegedUser(const QStringList &ownedFolders, const std::function<int()> &body)
{
    constexpr uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root)
        for (const QString &folder : ownedFolders)
            if (::chown(QFile::encodeName(folder).constData(), nobody, nobody) != 0)
                return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
