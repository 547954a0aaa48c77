// A WebDAV multistatus reply as the server sends it (a PROPFIND, a REPORT, a sync-collection).
#include "FuzzSupport.h"

#include "mirror/DavMultistatus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const DavMultistatus reply = DavMultistatus::parse(fuzz::bytes(data, size));
    for (const auto &response : reply.responses)
        for (auto it = response.properties.begin(); it != response.properties.end(); ++it)
            DavMultistatus::statusCode(it.value().text);
    return 0;
}
