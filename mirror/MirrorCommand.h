#pragma once

#include "mirror/MirrorAccount.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

// `quillory --connect URL USER` and `quillory --disconnect`. Nothing when the arguments are
// not one of these; else the exit status. The password is asked for on the terminal, checked
// against the server, then kept in the secret service, never in a file.
struct MirrorCommand {
    std::shared_ptr<ICredentials> credentials;
    std::function<std::optional<QString>()> readPassword = readPasswordFromTerminal;
    QString statePath;  // the mirror's records, forgotten with the account

    std::optional<int> run(const QStringList &arguments, QTextStream &out) const;

    // Reads one line from the terminal without echoing it.
    static std::optional<QString> readPasswordFromTerminal();
};
