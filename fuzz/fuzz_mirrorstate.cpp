// The mirror's state file as a damaged disk or another program may leave it: opened and read
// as a start of the mirror reads it.
#include "FuzzSupport.h"

#include "mirror/MirrorState.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::path("Mirror.sqlite");
    for (const QString &name : QDir(fuzz::home()).entryList({QStringLiteral("Mirror.sqlite*")}, QDir::Files))
        QFile::remove(QDir(fuzz::home()).filePath(name));
    fuzz::writeFile(file, fuzz::bytes(data, size));
    QString error;
    const auto state = MirrorState::open(file, &error);
    if (!state)
        return 0;
    state->meta(QStringLiteral("account"));
    for (const auto &c : state->collections())
        state->collection(c.key);
    const auto resources = state->resources();
    for (auto it = resources.begin(); it != resources.end(); ++it) {
        state->resource(it.key());
        state->resourceByHref(it.value().href);
    }
    return 0;
}
