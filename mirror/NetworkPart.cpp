/*
 * Opens the network library at the first request and makes channels and secret stores through its
 * function table.
 */
#include "mirror/NetworkPart.h"

#include "platform/foundation/LibraryPart.h"

#include <mutex>

namespace networkpart {

const NetworkPartTable *load(QString *error)
{
    static std::once_flag opened;
    static const NetworkPartTable *table = nullptr;
    static QString why;
    // One attempt for the whole process: a failure is not retried, and later callers get the same
    // reason from `why`.
    std::call_once(opened, [] {
        const auto *found = static_cast<const NetworkPartTable *>(foundation::openLibraryPart(libraryName, entryName, &why));
        // A table of another version is not used, as its layout may differ.
        if (found && found->version != version)
            why = QStringLiteral("%1 is of another version").arg(QLatin1String(libraryName));
        else
            table = found;
    });
    if (!table && error)
        *error = why;
    return table;
}

std::unique_ptr<HttpChannel> makeHttpChannel(QString *error)
{
    const NetworkPartTable *part = load(error);
    return std::unique_ptr<HttpChannel>(part ? part->makeHttpChannel() : nullptr);
}

std::unique_ptr<SecretStore> makeSecretStore(QString *error)
{
    const NetworkPartTable *part = load(error);
    return std::unique_ptr<SecretStore>(part ? part->makeSecretStore() : nullptr);
}

}  // namespace networkpart
