// The notification centre's file of pending reminders as a damaged disk may leave it: loaded,
// and saved again as the centre does (which keeps a damaged file aside).
#include "FuzzSupport.h"

#include "platform/usernotifications/PendingRequestStore.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QDir dir(fuzz::home());
    for (const QString &name : dir.entryList({QStringLiteral("pending.json*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    const QString file = dir.filePath(QStringLiteral("pending.json"));
    fuzz::writeFile(file, fuzz::bytes(data, size));
    usernotifications::PendingRequestStore store(file);
    const auto state = store.load();
    if (!store.save(state))
        return 0;
    // What was saved reads back whole.
    if (usernotifications::PendingRequestStore(file).load().pending.size() != state.pending.size())
        std::abort();
    return 0;
}
