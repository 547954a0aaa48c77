/*
 * Handles the command-line options that connect and disconnect an account. Connecting checks the
 * address, asks for the password, tries the login on the server, and only then stores anything, so
 * a failed step leaves the earlier account's settings in place.
 */
#include "mirror/MirrorCommand.h"

#include "mirror/CalDavClient.h"

#include <QFile>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

// Returns nothing at end of input, but an empty string for an empty line; run() turns both down.
std::optional<QString> MirrorCommand::readPasswordFromTerminal()
{
    termios old{};
    // With piped input there is no echo to switch off, and the line is read as it comes.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // The prompt goes to the error stream, which keeps it out of redirected output.
    std::cerr << "Password: " << std::flush;
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (tty) {
        // Restored before the result is looked at, so a failed read does not leave the terminal
        // without echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::cerr << "\n";
    }
    if (!read)
        return std::nullopt;
    return QString::fromStdString(line);
}

// Returns the exit code: 0 for done, 1 for a failed connection, 2 for wrong arguments. Nothing is
// returned when neither option is present; if both are, --disconnect wins.
std::optional<int> MirrorCommand::run(const QStringList &arguments, QTextStream &out) const
{
    const int connect = arguments.indexOf(QStringLiteral("--connect"));
    if (arguments.contains(QStringLiteral("--disconnect"))) {
        if (const auto account = MirrorAccount::load()) {
            if (credentials)
                credentials->forget(*account);
            MirrorAccount::forget();
            // SQLite keeps the -wal and -shm files beside its database, so all three must go
            // together.
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(statePath + suffix);
            out << "Disconnected from " << account->server.toString() << ". Your tasks stay on this computer.\n";
        } else {
            out << "No account is connected.\n";
        }
        return 0;
    }
    if (connect < 0)
        return std::nullopt;
    // Both values must follow the option. For "quillory --connect URL" the index is 1 and the size
    // 3, so 1 + 2 >= 3 prints the usage.
    if (connect + 2 >= arguments.size()) {
        out << "usage: quillory --connect URL USER\n";
        return 2;
    }
    MirrorAccount account{QUrl(arguments.at(connect + 1)), arguments.at(connect + 2)};
    // A name or password inside the address would end up in files and on the screen.
    if (!account.server.userInfo().isEmpty()) {
        out << "The address must not hold a user name or password. Give the address without them and the user "
               "name as the second argument: quillory --connect https://host/path/ USER\n";
        return 2;
    }
    if (!CalDavClient::isAllowedServer(account.server)) {
        out << "The address must start with https:// (plain http:// only for this computer).\n";
        return 2;
    }
    const auto password = readPassword ? readPassword() : std::nullopt;
    if (!password || password->isEmpty()) {
        out << "No password given; nothing was changed.\n";
        return 1;
    }
    CalDavClient client(account.server, account.user, *password);
    DavResponse failure;
    if (!client.discoverCalendarHome(&failure)) {
        if (failure.failure == DavFailure::unauthorized)
            out << "The server refused the user name or password; nothing was changed.\n";
        else
            out << "Could not reach a calendar account there (" << failure.errorText << "); nothing was changed.\n";
        return 1;
    }
    QString error;
    // Stored before the account is saved, so no account is set up without its password.
    if (!credentials || !credentials->store(account, *password, &error)) {
        out << "The password could not be kept in the desktop's secret service (" << error
            << "); nothing was changed.\n";
        return 1;
    }
    // A different account starts from nothing.
    if (const auto previous = MirrorAccount::load(); previous && previous->credentialKey() != account.credentialKey())
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(statePath + suffix);
    // Comes after the comparison above, because saving overwrites the previous account that load()
    // returns there.
    account.save();
    out << "Connected: your tasks will be mirrored to " << account.server.toString() << " as " << account.user
        << ".\n";
    return 0;
}
