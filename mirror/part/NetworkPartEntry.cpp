// The one symbol the network library shows: the table the mirror opens it for.
#include "mirror/NetworkPart.h"
#include "mirror/part/KeychainSecretStore.h"
#include "mirror/part/QtHttpChannel.h"

extern "C" __attribute__((visibility("default"))) const void *quillory_network_part()
{
    static const NetworkPartTable table{
        networkpart::version,
        []() -> HttpChannel * { return new QtHttpChannel; },
        []() -> SecretStore * { return new KeychainSecretStore; },
    };
    return &table;
}
