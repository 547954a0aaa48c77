// Links found in a task's title and notes, which come from the user, the clipboard or the server.
#include "FuzzSupport.h"

#include "platform/kit/text/LinkDetector.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    for (const auto &link : kit::LinkDetector::detect(text)) {
        // A link lies inside the text it was found in.
        if (link.start < 0 || link.length <= 0 || link.start > text.size() - link.length)
            std::abort();
        kit::LinkDetector::isOpenable(link.url);
    }
    return 0;
}
