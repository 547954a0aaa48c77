#include "modules/settings/settings/SupportLinks.h"

namespace {
std::optional<SupportLinks> &override()
{
    static std::optional<SupportLinks> links;
    return links;
}
}  // namespace

SupportLinks SupportLinks::current()
{
    if (override())
        return *override();
    // There is no app store on this desktop: the review and store links are the product's
    // own web pages.
    return {QStringLiteral("support@quillory.app"),
            QStringLiteral("https://quillory.app/contact"),
            QStringLiteral("https://quillory.app/review?action=write-review"),
            QStringLiteral("https://quillory.app/download"),
            QStringLiteral("https://quillory.app"),
            QStringLiteral("https://quillory.app/survey")};
}

void SupportLinks::setCurrentForTesting(std::optional<SupportLinks> links)
{
    override() = std::move(links);
}
